#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "zorp/CCPString.h"
#include "zorp/CLatin1String.h"
#include "zorp/CUTF16String.h"
#include "zorp/CUTF32String.h"
#include "zorp/CUTF8String.h"
#include "zorp/CWCharString.h"
#include "zorp/String.h"

namespace zorp {

inline void PrintTo(const IString::Position& p, std::ostream* out) {
  *out << "{" << p.index << ", " << p.offset << "}";
}

}  // namespace zorp

// The same text in every encoding and argument kind, so that one table of cases runs through all of them.
namespace zorp::test {

/// Code points as UTF-16 units.
inline std::wstring wide(const std::u32string& text) {
  std::wstring units;
  for (const char32_t c : text) {
    if (c >= 0x10000) {
      units += static_cast<wchar_t>(0xD800 | ((c - 0x10000) >> 10));
      units += static_cast<wchar_t>(0xDC00 | (c & 0x3FF));
    } else {
      units += static_cast<wchar_t>(c);
    }
  }
  return units;
}

inline std::string latin1(const std::u32string& text) { return std::string(text.begin(), text.end()); }

inline bool fitsLatin1(const std::u32string& text) {
  for (const char32_t c : text) {
    if (c > 0xFF) return false;
  }
  return true;
}

inline bool isAscii(const std::u32string& text) {
  for (const char32_t c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

inline String utf32(const std::u32string& text) {
  return makeObject<CUTF32String>(text.data(), static_cast<int32_t>(text.size()));
}

/// The code points of a string.
inline std::u32string codePoints(const String& text) {
  std::u32string result;
  IString::Position at = IString::kStartPosition;
  while (at.index < text->getLength()) result += static_cast<char32_t>(text->nextChar(at));
  return result;
}

struct Form {
  const char* name;
  String text;
};

/// `text` as a string of each class that can hold it, and as a slice out of a longer UTF-8 string, which is not
/// zero-terminated. The code page is used for ASCII text only, as its other characters depend on the system.
inline std::vector<Form> forms(const std::u32string& text) {
  const String utf8 = makeObject<CUTF8String>(*utf32(text));
  std::vector<Form> result = {
      {"UTF-8", utf8},
      {"UTF-16", makeObject<CUTF16String>(wide(text).data(), static_cast<int32_t>(2 * wide(text).size()))},
      {"wide", makeObject<CWCharString>(wide(text).c_str())},
      {"UTF-32", utf32(text)},
  };
  if (fitsLatin1(text)) result.push_back({"Latin-1", makeObject<CLatin1String>(latin1(text).c_str())});
  if (isAscii(text)) result.push_back({"code page", makeObject<CCPString>(latin1(text).c_str())});
  const String framed = makeObject<CUTF8String>(*(String(U"<") + utf8 + ">"));
  result.push_back({"slice", framed->slice(1, framed->getLength() - 1)});
  return result;
}

}  // namespace zorp::test

namespace zorp::test {

/// Calls `check(kind, argument)` with the text as wide text, as Latin-1 text when it fits, and as each string form.
template <class Check>
void forEachArgument(const std::u32string& text, Check check) {
  const std::wstring units = wide(text);
  check("wide text", units.c_str());
  if (fitsLatin1(text)) {
    const std::string bytes = latin1(text);
    check("Latin-1 text", bytes.c_str());
  }
  for (const Form& form : forms(text)) check(form.name, *form.text);
}

/// Twenty code points before the text, so that the interesting part lies beyond the first batch of sixteen.
inline std::u32string afterABatch(const std::u32string& text) { return U"0123456789ABCDEFGHIJ" + text; }

}  // namespace zorp::test
