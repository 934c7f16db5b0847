#pragma once

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/IStream.h"
#include "zorp/ITextFileReader.h"

namespace zorp {

class CStringLineTokenizerEnum;

/// Reads a whole text file or stream into memory and decodes it: by its byte-order mark when it has one, else in the
/// encoding it is told to assume. Meant for configuration-sized files.
class CTextFileReader : public CObject, public virtual ITextFileReader {
 public:
  /// What to assume for a text without a byte-order mark. Any other value is taken as the code page.
  enum Encoding : int {
    kCodePage = 0,
    kLatin1 = 1,
    kUTF8 = 2,
    kUTF16 = 3,  // little-endian
    kUTF32 = 4,  // little-endian
  };

  /// What a byte-order mark stands for; kNoMark for none.
  enum Mark : int {
    kNoMark = 0,
    kMarkUTF8 = 1,
    kMarkUTF16BigEndian = 2,
    kMarkUTF16LittleEndian = 3,
    kMarkUTF32BigEndian = 4,
    kMarkUTF32LittleEndian = 5,
    kMarkUTF7 = 6,
    kMarkUTF1 = 7,
    kMarkUTFEBCDIC = 8,
    kMarkSCSU = 9,
    kMarkBOCU1 = 10,
    kMarkGB18030 = 11,
  };

  /// Opens the URI through the stream manager, letting others read, write and delete the file meanwhile; the
  /// manager's failures pass out.
  CTextFileReader(IURI* uri, int encoding);
  CTextFileReader(IInStream* stream, int encoding);
  ~CTextFileReader() override;

  /// Reads the rest of `stream` and decodes it; the source's failures pass out.
  void load(IInStream* stream, int encoding);

  bool hasMoreLines() override;
  void rewind() override;
  String readLine() override;
  String readAll() override;
  int getLineCount() override;
  String getText() override;

  /// The mark that the first `count` bytes (at most 4) begin with.
  static Mark detectByteOrderMark(const uint8_t* bytes, int32_t count);
  /// The length of a mark.
  static int32_t markLength(Mark mark);

 private:
  String text_;
  P<IInStream> source_;
  P<CStringLineTokenizerEnum> lines_;
};

}  // namespace zorp
