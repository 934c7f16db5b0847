#include "zorp/CJsonPrinter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "zorp/CUTF8CharEncoding.h"
#include "zorp/CVariant.h"
#include "zorp/CVariantArray.h"
#include "zorp/CVariantMap.h"
#include "zorp/CVariantNull.h"
#include "zorp/IString.h"
#include "zorp/stringConv.h"
#include "zorp/unicodeUnits.h"

namespace zorp {

namespace {

/// Doubles in the "%g" form: six significant digits, as the variants' text has them.
void appendNumber(std::string& out, double value) {
  char text[32];
  out.append(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr);
}

template <class Integer>
void appendNumber(std::string& out, Integer value) {
  char text[24];
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

/// The escape \uXXXX of one UTF-16 code unit.
void appendUnitEscape(std::string& out, uint32_t unit) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(unit >> shift) & 0xF];
}

/// The text with the escapes of a JSON string. Bytes that are no UTF-8 are left out, as decoding the text would
/// skip them, and a surrogate that a string holds alone (an escape can make one) is written as its escape, which
/// reads back as the same unit; so the result is always valid UTF-8.
void appendEscaped(std::string& out, const String& text) {
  const String utf8 = toUTF8String(text);
  const auto* const bytes = static_cast<const unsigned char*>(utf8->getData());
  const int32_t size = utf8->getSize();
  int32_t plain = 0;  // start of the bytes not yet copied
  const auto copyPlain = [&](int32_t end) {
    out.append(reinterpret_cast<const char*>(bytes + plain), static_cast<size_t>(end - plain));
  };
  for (int32_t i = 0; i < size;) {
    const unsigned char c = bytes[i];
    if (c >= 0x80) {
      int32_t codePoint = 0;
      const int32_t next = utf8DecodeChar(codePoint, bytes, size, i);
      const auto unit = static_cast<uint32_t>(codePoint);
      if (next > i && (unicode::isHighSurrogate(unit) || unicode::isLowSurrogate(unit))) {
        copyPlain(i);
        appendUnitEscape(out, unit);
        plain = i = next;
      } else if (next > i) {
        i = next;
      } else {
        copyPlain(i);
        plain = ++i;
      }
      continue;
    }
    if (c >= 0x20 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    copyPlain(i);
    plain = ++i;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        appendUnitEscape(out, c);
    }
  }
  copyPlain(size);
}

}  // namespace

CJsonPrinter::CJsonPrinter(bool pretty) : pretty_(pretty) {}

String CJsonPrinter::printValue(const IVariant* value) {
  writeValue(value);
  return finish();
}

String CJsonPrinter::printObject(const CVariantMap& map) {
  writeObject(map);
  return finish();
}

String CJsonPrinter::printArray(const CVariantArray& array) {
  writeArray(array);
  return finish();
}

String CJsonPrinter::escapeString(const String& text) {
  std::string out;
  appendEscaped(out, text);
  return unicode::validUTF8String(out);
}

String CJsonPrinter::finish() {
  String text = unicode::validUTF8String(out_);
  out_.clear();
  depth_ = 0;
  return text;
}

void CJsonPrinter::newLine() {
  if (!pretty_) return;
  out_ += '\n';
  out_.append(static_cast<size_t>(depth_), '\t');
}

void CJsonPrinter::writeValue(const IVariant* value) {
  // Every variant class is final, so its exact type names its kind: cheaper than a chain of casts.
  const std::type_info& kind = value ? typeid(*value) : typeid(void);
  if (kind == typeid(CVariantMap)) {
    writeObject(static_cast<const CVariantMap&>(*value));
  } else if (kind == typeid(CVariantArray)) {
    writeArray(static_cast<const CVariantArray&>(*value));
  } else if (kind == typeid(CVariantString)) {
    writeString(static_cast<const CVariantString&>(*value).getValue());
  } else if (kind == typeid(CVariantInt64)) {
    appendNumber(out_, static_cast<const CVariantInt64&>(*value).getValue());
  } else if (kind == typeid(CVariantBoolean)) {
    out_ += static_cast<const CVariantBoolean&>(*value).getValue() ? "true" : "false";
  } else if (kind == typeid(CVariantDouble) && std::isfinite(static_cast<const CVariantDouble&>(*value).getValue())) {
    appendNumber(out_, static_cast<const CVariantDouble&>(*value).getValue());
  } else if (kind == typeid(CVariantInt32)) {
    appendNumber(out_, static_cast<const CVariantInt32&>(*value).getValue());
  } else if (kind == typeid(CVariantUInt64)) {
    appendNumber(out_, static_cast<const CVariantUInt64&>(*value).getValue());
  } else {
    out_ += "null";  // a null, no value, or a value that JSON cannot hold
  }
}

void CJsonPrinter::writeString(const String& text) {
  out_ += '"';
  appendEscaped(out_, text);
  out_ += '"';
}

void CJsonPrinter::writeArray(const CVariantArray& array) {
  out_ += '[';
  if (pretty_) out_ += '\n';
  ++depth_;
  for (int32_t i = 0, count = array.getCount(); i < count; ++i) {
    if (i > 0) {
      out_ += ',';
      if (pretty_) out_ += '\n';
    }
    if (pretty_) out_.append(static_cast<size_t>(depth_), '\t');
    writeValue(array.get(i));
  }
  --depth_;
  newLine();
  out_ += ']';
}

void CJsonPrinter::writeObject(const CVariantMap& map) {
  out_ += '{';
  if (pretty_) out_ += '\n';
  ++depth_;
  bool first = true;
  map.forEach([this, &first](const String& name, const IVariant* value) {
    if (!first) {
      out_ += ',';
      if (pretty_) out_ += '\n';
    }
    first = false;
    if (pretty_) out_.append(static_cast<size_t>(depth_), '\t');
    writeString(name);
    out_ += ':';
    if (pretty_) out_ += ' ';
    writeValue(value);
  });
  --depth_;
  newLine();
  out_ += '}';
}

}  // namespace zorp
