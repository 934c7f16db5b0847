#pragma once

#include "zorp/IBase.h"
#include "zorp/String.h"

namespace zorp {

/// A decoded text, read line by line or whole. Lines end at line feeds; carriage returns are left out of them, and
/// a final line feed adds no empty line.
class ITextFileReader : public virtual IBase {
 public:
  virtual bool hasMoreLines() = 0;
  /// Back to the first line.
  virtual void rewind() = 0;
  /// The next line, without its line feed; an empty line is the empty string. Throws CException "Error readline.
  /// No more lines to read" when none is left.
  virtual String readLine() = 0;
  /// Every line that is left, joined with line feeds.
  virtual String readAll() = 0;
  /// The number of lines of the whole text, wherever reading stands.
  virtual int getLineCount() = 0;
  /// The whole text as decoded, carriage returns included.
  virtual String getText() = 0;
};

}  // namespace zorp
