/*
 * Makes strings of a chosen encoding, from raw data or from another string. Raw data goes through
 * fresh(), with a mode that says whether the string copies, adopts or borrows it; the functions
 * that copy answer a null pointer with the encoding's null string. String arguments go through
 * converted(), which converts only when the encoding differs.
 */
#include "zorp/stringConv.h"

#include "zorp/TNullString.h"

namespace zorp {
namespace {

constexpr char kFile[] = "zorp/src/zorp/stringConv";

template <class StringClass, class... Args>
String fresh(Args... args) {
  return makeObject<StringClass>(args...);
}

/// `text` in the encoding with `tag`, zero-terminated, made with Class::create when it must be converted.
template <class Class>
String converted(const String& text, uint32_t tag, const P<IString>& null) {
  // Text that already has the encoding is not converted, and is returned as it is when a zero ends
  // it.
  if (text->hasEncoding(tag)) return text->isZeroTerminated() ? text : String(text->toZeroTerminated());
  // A null string of another encoding becomes this encoding's null string, not an empty one.
  if (text->isNull()) return null;
  P<IString> result;
  Class::create(result, kFile, __LINE__, *text);
  return result;
}

}  // namespace

String toCPString(const char* text, int32_t size) {
  return text ? fresh<CCPString>(text, size, -1, CString::kCopy) : String(CNullCPString::getInstance());
}

String toLatin1String(const char* text, int32_t length) {
  return text ? fresh<CLatin1String>(text, length, CString::kCopy) : String(CNullLatin1String::getInstance());
}

String toWCharString(const wchar_t* text, int32_t count) {
  // The count is in units and the class wants bytes; a negative count stays -1, so that the text
  // is read up to its zero.
  return text ? fresh<CWCharString>(text, count < 0 ? -1 : 2 * count, -1, CString::kCopy)
              : String(CNullWCharString::getInstance());
}

String toUTF16String(const void* data, int32_t size) {
  return data ? fresh<CUTF16String>(data, size, -1, CString::kCopy) : String(CNullUTF16String::getInstance());
}

String toUTF32String(const void* data, int32_t count) {
  return data ? fresh<CUTF32String>(data, count, CString::kCopy) : String(CNullUTF32String::getInstance());
}

String toUTF8String(const void* data, int32_t size) {
  return data ? fresh<CUTF8String>(data, size, -1, CString::kCopy) : String(CNullUTF8String::getInstance());
}

String utf16ToWCharString(const void* data, int32_t size) {
  // An odd last byte is half a unit: it is left out so that the terminator stays aligned.
  if (size > 0) size &= ~1;
  const String wide = toWCharString(toUTF16String(data, size));
  // Copies again from the bare pointer without a size, so the result ends at the first zero unit
  // even if the data goes on after it.
  return toWCharString(static_cast<const wchar_t*>(wide->getData()), -1);
}

String utf8ToWCharString(const void* data, int32_t size) {
  const String wide = toWCharString(toUTF8String(data, size));
  return toWCharString(static_cast<const wchar_t*>(wide->getData()), -1);
}

// The string takes over the array, so the caller must give up ownership, as codePageText does with
// release().
String adoptCPString(char* text) { return fresh<CCPString>(text, -1, -1, CString::kAdopt); }
String adoptWCharString(wchar_t* text) { return fresh<CWCharString>(text, -1, -1, CString::kAdopt); }

String wrapWCharString(const wchar_t* text, int32_t count) {
  // The units are borrowed, so they must outlive the string. Null is not tested here.
  return fresh<CWCharString>(text, 2 * count, -1, CString::kBorrow);
}

String toCPString(const String& text) { return converted<CCPString>(text, kCodePageTag, CNullCPString::getInstance()); }

String toLatin1String(const String& text) {
  return converted<CLatin1String>(text, kLatin1Tag, CNullLatin1String::getInstance());
}

String toUTF8String(const String& text) {
  return converted<CUTF8String>(text, kUTF8Tag, CNullUTF8String::getInstance());
}

String toWCharString(const String& text) {
  return converted<CWCharString>(text, kUTF16Tag, CNullWCharString::getInstance());
}

std::string toStdString(const String& text) {
  const String utf8 = toUTF8String(text);
  // Built with the explicit size, so zeros within the text are kept.
  return std::string(static_cast<const char*>(utf8->getData()), utf8->getSize());
}

std::wstring toStdWString(const String& text) {
  const String wide = toWCharString(text);
  return std::wstring(static_cast<const wchar_t*>(wide->getData()), wide->getSize() / 2);
}

}  // namespace zorp
