#include "zorp/String.h"

#include "zorp/CGlobalObjFactory.h"
#include "zorp/TNullString.h"

namespace zorp {
namespace {

IString* held(const IString* text, const P<IString>& otherwise) {
  IString* const result = const_cast<IString*>(text ? text : otherwise.get());
  result->addRef();
  return result;
}

/// Takes over the first reference of a new string.
IString* fresh(P<IString>&& text) { return text.detach(); }

void createEmpty(P<IString>& out) { out = makeObject<CUTF8String>("", -1, -1, CString::kBorrow); }

}  // namespace

String::String() : text_(held(nullptr, CNullUTF8String::getInstance())) {}

String::String(const String& other) : text_(held(other.text_, nullptr)) {}

String::String(const IString* text) : text_(held(text, CNullUTF8String::getInstance())) {}

String::String(Adopted text) : text_(text.text ? text.text : held(nullptr, CNullUTF8String::getInstance())) {}

String::String(const char* text)
    : text_(text ? fresh(makeObject<CCPString>(text)) : held(nullptr, CNullCPString::getInstance())) {}

String::String(const wchar_t* text)
    : text_(text ? fresh(makeObject<CWCharString>(text)) : held(nullptr, CNullWCharString::getInstance())) {}

String::String(const char32_t* text)
    : text_(text ? fresh(makeObject<CUTF32String>(text)) : held(nullptr, CNullUTF32String::getInstance())) {}

String::~String() { text_->release(); }

String String::borrow(const char* text) {
  if (!text) return String();
  return String(adopt(fresh(makeObject<CCPString>(text, -1, -1, CString::kBorrow))));
}

String String::borrow(const wchar_t* text) {
  if (!text) return String(static_cast<const wchar_t*>(nullptr));
  return String(adopt(fresh(makeObject<CWCharString>(text, -1, -1, CString::kBorrow))));
}

String String::getEmpty() { return getLastingService<IString, &createEmpty>(); }

String& String::operator=(const String& other) {
  IString* const previous = text_;
  other.text_->addRef();
  text_ = other.text_;
  previous->release();
  return *this;
}

String String::operator+(const String& text) const { return text_->append(*text.text_); }
String String::operator+(const wchar_t* text) const { return text_->append(text); }
String String::operator+(const char* text) const { return text_->append(text); }

String& String::operator+=(const String& text) { return *this = *this + text; }
String& String::operator+=(const wchar_t* text) { return *this = *this + text; }
String& String::operator+=(const char* text) { return *this = *this + text; }

String String::slice(int32_t from, int32_t to) const { return text_->slice(from, to); }
String String::slice(Position from, Position to) const { return text_->slice(from, to); }
String String::toLowerCase() const { return text_->toLowerCase(); }

String String::replace(const char* placeholder, const char* replacement) const {
  return text_->replaceAll(placeholder, replacement);
}

String String::replace(const char* placeholder, const String& replacement) const {
  const P<CLatin1String> pattern = makeObject<CLatin1String>(placeholder, -1, CString::kBorrow);
  return text_->replaceAll(*pattern, *replacement);
}

String String::replace(const String& placeholder, const String& replacement) const {
  return text_->replaceAll(*placeholder, *replacement);
}

String String::toZeroTerminated() const { return text_->toZeroTerminated(); }

String operator+(const char* text, const String& string) { return string->prepend(text); }
String operator+(const wchar_t* text, const String& string) { return string->prepend(text); }

bool operator==(const String& a, const String& b) {
  return a->getLength() == b->getLength() && a->compare(*b, IString::kStartPosition, -1) == 0;
}
bool operator==(const String& a, const char* b) { return a->compare(b, IString::kStartPosition, -1) == 0; }
bool operator==(const String& a, const wchar_t* b) { return a->compare(b, IString::kStartPosition, -1) == 0; }
bool operator<(const String& a, const String& b) { return a->compare(*b, IString::kStartPosition, -1) < 0; }

}  // namespace zorp
