#pragma once

#include <string>

#include "zorp/CObject.h"
#include "zorp/String.h"

namespace zorp {

/// Splits a text at one separator character, walking a private wide copy of it once from the start. Every token is a
/// copy; an empty piece between separators is the null string, and a separator at the very end yields no last piece.
/// The copy ends at the text's first U+0000. One thread at a time.
class CStringTokenizerEnum : public CObject {
 public:
  CStringTokenizerEnum(const String& text, wchar_t separator);

  /// True while text is left.
  bool hasMore() const;
  /// The text up to the next separator or the end; the null string for an empty piece and past the end.
  String next();

 private:
  const wchar_t separator_;
  const String text_;
  std::wstring copy_;
  size_t cursor_ = 0;
};

}  // namespace zorp
