#include "zorp/CTextFileReader.h"

#include <algorithm>
#include <utility>

#include "zorp/CException.h"
#include "zorp/CMemoryIOStream.h"
#include "zorp/CStringLineTokenizerEnum.h"
#include "zorp/IStreamFactory.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

constexpr int32_t kCopyBuffer = 1024;

/// Wide text up to its first zero character.
String upToZero(const String& wide) { return toWCharString(reinterpret_cast<const wchar_t*>(wide->getData()), -1); }

/// UTF-32 text of `size` bytes in the byte order given, which the bytes are turned into in place.
String decodeUTF32(uint8_t* bytes, int32_t size, bool bigEndian) {
  const int32_t units = size / 4;
  if (bigEndian) {
    for (int32_t i = 0; i < units; ++i) {
      std::swap(bytes[4 * i], bytes[4 * i + 3]);
      std::swap(bytes[4 * i + 1], bytes[4 * i + 2]);
    }
  }
  return upToZero(toWCharString(toUTF32String(bytes, units)));
}

String decodeAssumed(uint8_t* bytes, int32_t size, int encoding) {
  const auto* text = reinterpret_cast<const char*>(bytes);
  switch (encoding) {
    case CTextFileReader::kLatin1:
      return toLatin1String(text, size);
    case CTextFileReader::kUTF8:
      return utf8ToWCharString(bytes, size);
    case CTextFileReader::kUTF16:
      return utf16ToWCharString(bytes, size);
    case CTextFileReader::kUTF32:
      return decodeUTF32(bytes, size, false);
    default:
      return toCPString(text, size);
  }
}

String decodeMarked(uint8_t* bytes, int32_t size, CTextFileReader::Mark mark) {
  switch (mark) {
    case CTextFileReader::kMarkUTF16BigEndian:
      for (int32_t i = 0; i + 1 < size; i += 2) std::swap(bytes[i], bytes[i + 1]);
      return utf16ToWCharString(bytes, size);
    case CTextFileReader::kMarkUTF16LittleEndian:
      return utf16ToWCharString(bytes, size);
    case CTextFileReader::kMarkUTF32BigEndian:
      return decodeUTF32(bytes, size, true);
    case CTextFileReader::kMarkUTF32LittleEndian:
      return decodeUTF32(bytes, size, false);
    default:
      return utf8ToWCharString(bytes, size);  // the other marks are read as UTF-8
  }
}

}  // namespace

CTextFileReader::CTextFileReader(IURI* uri, int encoding) {
  load(getStreamManager()->openInStream(uri, kShareAll), encoding);
}

CTextFileReader::CTextFileReader(IInStream* stream, int encoding) { load(stream, encoding); }

CTextFileReader::~CTextFileReader() {
  lines_ = nullptr;
  source_ = nullptr;
}

void CTextFileReader::load(IInStream* stream, int encoding) {
  source_ = stream;
  const P<CMemoryIOStream> copy = makeObject<CMemoryIOStream>();
  copy->writeFrom(stream, nullptr, kCopyBuffer, nullptr);
  const P<IMemoryBlock> block = copy->getMemoryBlock();
  uint8_t* const bytes = block->getData();
  const int32_t size = block->getSize();
  const Mark mark = detectByteOrderMark(bytes, std::min(size, 4));
  if (size == 0) {
    text_ = String::getEmpty();
  } else if (mark == kNoMark) {
    text_ = decodeAssumed(bytes, size, encoding);
  } else {
    const int32_t skipped = markLength(mark);
    text_ = decodeMarked(bytes + skipped, size - skipped, mark);
  }
  lines_ = makeObject<CStringLineTokenizerEnum>(text_);
}

CTextFileReader::Mark CTextFileReader::detectByteOrderMark(const uint8_t* b, int32_t count) {
  if (count >= 4) {
    switch (b[0]) {
      case 0x00:
        return b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF ? kMarkUTF32BigEndian : kNoMark;
      case 0xFF:
        if (b[1] != 0xFE) return kNoMark;
        return b[2] == 0x00 && b[3] == 0x00 ? kMarkUTF32LittleEndian : kMarkUTF16LittleEndian;
      case 0xDD:
        return b[1] == 0x73 && b[2] == 0x66 && b[3] == 0x73 ? kMarkUTFEBCDIC : kNoMark;
      case 0x84:
        return b[1] == 0x31 && b[2] == 0x95 && b[3] == 0x33 ? kMarkGB18030 : kNoMark;
      case 0x2B:  // "+/v" and one of "89+/": plain text may well begin with "+/"
        return b[1] == 0x2F && b[2] == 0x76 && (b[3] == 0x38 || b[3] == 0x39 || b[3] == 0x2B || b[3] == 0x2F)
                   ? kMarkUTF7
                   : kNoMark;
      default:
        break;
    }
  }
  if (count >= 3) {
    if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return kMarkUTF8;
    if (b[0] == 0xF7 && b[1] == 0x64 && b[2] == 0x4C) return kMarkUTF1;
    if (b[0] == 0x0E && b[1] == 0xFE && b[2] == 0xFF) return kMarkSCSU;
    if (b[0] == 0xFB && b[1] == 0xEE && b[2] == 0x28) return kMarkBOCU1;
  }
  if (count >= 2) {
    if (b[0] == 0xFE && b[1] == 0xFF) return kMarkUTF16BigEndian;
    if (b[0] == 0xFF && b[1] == 0xFE) return kMarkUTF16LittleEndian;
  }
  return kNoMark;
}

int32_t CTextFileReader::markLength(Mark mark) {
  switch (mark) {
    case kNoMark:
      return 0;
    case kMarkUTF16BigEndian:
    case kMarkUTF16LittleEndian:
      return 2;
    case kMarkUTF8:
    case kMarkUTF1:
    case kMarkSCSU:
    case kMarkBOCU1:
      return 3;
    default:
      return 4;
  }
}

bool CTextFileReader::hasMoreLines() { return lines_->hasMore(); }

void CTextFileReader::rewind() { lines_ = makeObject<CStringLineTokenizerEnum>(text_); }

String CTextFileReader::readLine() {
  if (!lines_->hasMore()) throw CException("Error readline. No more lines to read");
  const String line = lines_->next();
  return line->isNull() ? String::getEmpty() : line;
}

String CTextFileReader::readAll() {
  String all = String::getEmpty();
  for (bool first = true; lines_->hasMore(); first = false) {
    if (!first) all += "\n";
    all += lines_->next();
  }
  return all;
}

int CTextFileReader::getLineCount() {
  const P<CStringLineTokenizerEnum> lines = makeObject<CStringLineTokenizerEnum>(text_);
  int count = 0;
  for (; lines->hasMore(); lines->next()) ++count;
  return count;
}

String CTextFileReader::getText() { return text_; }

}  // namespace zorp
