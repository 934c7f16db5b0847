#pragma once

#include <string>

#include "zorp/CObject.h"
#include "zorp/IVariant.h"
#include "zorp/String.h"

namespace zorp {

class CVariantArray;
class CVariantMap;

/// Writes variants as JSON text, in a pretty form (one element per line, a tab per level) or a compact one (no
/// blank between tokens). Objects come out in the order of their names. Strings are escaped as JSON requires;
/// doubles take the "%g" form (six significant digits), and a value that JSON cannot hold (an infinity, NaN, a
/// missing element or a variant of an unknown class) is written as null, so that the text can always be read back.
/// One printer serves one print at a time.
class CJsonPrinter : public CObject {
 public:
  explicit CJsonPrinter(bool pretty);

  /// The JSON text of the value, as UTF-8.
  String printValue(const IVariant* value);
  String printObject(const CVariantMap& map);
  String printArray(const CVariantArray& array);
  /// The text with the escapes of a JSON string, without the quotes.
  static String escapeString(const String& text);

 private:
  void writeValue(const IVariant* value);
  void writeObject(const CVariantMap& map);
  void writeArray(const CVariantArray& array);
  void writeString(const String& text);
  void newLine();
  String finish();

  const bool pretty_;
  int depth_ = 0;
  std::string out_;
};

}  // namespace zorp
