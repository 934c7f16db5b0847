// Comparison, matching in place, hashing and collation.
#include <cwchar>
#include <string>
#include <typeinfo>

#include "CStringEngine.h"
#include "zorp/CObjectError.h"
#include "zorp/String.h"
#include "zorp/stringConv.h"

namespace zorp {

using engine::Case;
using engine::Cursor;

namespace {

template <class Text>
int32_t compareText(const IString& self, const Text& text, IString::Position start, int32_t maxCount, Case mode,
                    bool prefixOnly = false) {
  Cursor here = engine::cursorFrom(self, start);
  Cursor other(text);
  return engine::compareFrom(here, other, maxCount, prefixOnly, mode);
}

template <class Text>
bool equalsText(const IString& self, const Text& text, IString::Position start, int32_t maxCount, Case mode) {
  Cursor other(text);
  if (maxCount == -1 && other.total >= 0) {
    const int32_t rest = start.isValid() ? self.getLength() - start.index : 0;
    if (rest != other.total) return false;
  }
  Cursor here = engine::cursorFrom(self, start);
  return engine::compareFrom(here, other, maxCount, false, mode) == 0;
}

/// Where the last `count` code points begin, found from the end where the encoding allows it.
IString::Position positionFromEnd(const IString& self, int32_t count) {
  const int32_t length = self.getLength();
  const IString::Position end{length, self.getSize()};
  if (count == 0) return end;
  if (!self.canDecodeBackward()) return self.getPosition(length - count);
  Cursor back(self.getData(), self.getSize(), self.getEncoding().get(), &end, length, false);
  IString::Position at = end;
  for (int32_t i = 0; i < count && back.next(); ++i) at = back.position();
  return at;
}

template <class Text>
bool endsWithText(const IString& self, const Text& text, Case mode) {
  Cursor other(text);
  const int32_t n = other.remaining();
  if (self.getLength() < n) return false;
  Cursor here = engine::cursorFrom(self, positionFromEnd(self, n));
  other.reset();
  return engine::compareFrom(here, other, n, false, mode) == 0;
}

int32_t collateWide(const String& a, const String& b) {
  return std::wcscoll(static_cast<const wchar_t*>(toWCharString(a)->getData()),
                      static_cast<const wchar_t*>(toWCharString(b)->getData()));
}

}  // namespace

int32_t CString::hashCode() const {
  uint32_t hash = 0;
  Cursor cursor(*this);
  while (cursor.next()) hash = ((hash << 3) ^ (hash >> 2) ^ static_cast<uint32_t>(cursor.current())) & 0x7FFFFFFF;
  return static_cast<int32_t>(hash);
}

int32_t CString::compare(const wchar_t* text, Position start, int32_t maxCount) const {
  return compareText(*this, text, start, maxCount, Case::kExact);
}
int32_t CString::compare(const char* text, Position start, int32_t maxCount) const {
  return compareText(*this, text, start, maxCount, Case::kExact);
}
int32_t CString::compare(const IString& text, Position start, int32_t maxCount) const {
  return compareText(*this, text, start, maxCount, Case::kExact);
}

int32_t CString::compareIgnoreCase(const wchar_t* text, Position start, int32_t maxCount) const {
  return compareText(*this, text, start, maxCount, Case::kFold);
}
int32_t CString::compareIgnoreCase(const char* text, Position start, int32_t maxCount) const {
  return compareText(*this, text, start, maxCount, Case::kFold);
}
int32_t CString::compareIgnoreCase(const IString& text, Position start, int32_t maxCount) const {
  return compareText(*this, text, start, maxCount, Case::kFold);
}

// Collation reads narrow text in the code page, unlike every other operation.
int32_t CString::collate(const wchar_t* text) const {
  return std::wcscoll(static_cast<const wchar_t*>(toWCharString(String(this))->getData()), text);
}
int32_t CString::collate(const char* text) const { return collate(*String::borrow(text)); }
int32_t CString::collate(const IString& text) const { return collateWide(String(this), String(&text)); }

int32_t CString::collateIgnoreCase(const wchar_t* text) const { return collateIgnoreCase(*String::borrow(text)); }
int32_t CString::collateIgnoreCase(const char* text) const { return collateIgnoreCase(*String::borrow(text)); }
int32_t CString::collateIgnoreCase(const IString& text) const { return collateWide(toLowerCase(), text.toLowerCase()); }

bool CString::equalsAt(const wchar_t* text, Position start, int32_t maxCount) const {
  return equalsText(*this, text, start, maxCount, Case::kExact);
}
bool CString::equalsAt(const char* text, Position start, int32_t maxCount) const {
  return equalsText(*this, text, start, maxCount, Case::kExact);
}
bool CString::equalsAt(const IString& text, Position start, int32_t maxCount) const {
  return equalsText(*this, text, start, maxCount, Case::kExact);
}

bool CString::equalsAtIgnoreCase(const wchar_t* text, Position start, int32_t maxCount) const {
  return equalsText(*this, text, start, maxCount, Case::kFold);
}
bool CString::equalsAtIgnoreCase(const char* text, Position start, int32_t maxCount) const {
  return equalsText(*this, text, start, maxCount, Case::kFold);
}
bool CString::equalsAtIgnoreCase(const IString& text, Position start, int32_t maxCount) const {
  return equalsText(*this, text, start, maxCount, Case::kFold);
}

bool CString::startsWith(const wchar_t* text, Position start) const {
  return compareText(*this, text, start, -1, Case::kExact, true) == 0;
}
bool CString::startsWith(const char* text, Position start) const {
  return compareText(*this, text, start, -1, Case::kExact, true) == 0;
}
bool CString::startsWith(const IString& text, Position start) const {
  return compareText(*this, text, start, -1, Case::kExact, true) == 0;
}

bool CString::startsWithIgnoreCase(const wchar_t* text, Position start) const {
  return compareText(*this, text, start, -1, Case::kFold, true) == 0;
}
bool CString::startsWithIgnoreCase(const char* text, Position start) const {
  return compareText(*this, text, start, -1, Case::kFold, true) == 0;
}
bool CString::startsWithIgnoreCase(const IString& text, Position start) const {
  return compareText(*this, text, start, -1, Case::kFold, true) == 0;
}

bool CString::endsWith(const wchar_t* text) const { return endsWithText(*this, text, Case::kExact); }
bool CString::endsWith(const char* text) const { return endsWithText(*this, text, Case::kExact); }
bool CString::endsWith(const IString& text) const { return endsWithText(*this, text, Case::kExact); }
bool CString::endsWithIgnoreCase(const wchar_t* text) const { return endsWithText(*this, text, Case::kFold); }
bool CString::endsWithIgnoreCase(const char* text) const { return endsWithText(*this, text, Case::kFold); }
bool CString::endsWithIgnoreCase(const IString& text) const { return endsWithText(*this, text, Case::kFold); }

int32_t CString::compareTo(const IBase* other) const {
  if (!other) throw CInvalidArgError("other", "compareTo", this);
  if (const IString* const text = castTo<IString>(other)) return compare(*text, kStartPosition, -1);
  // A string never equals anything else: the class names decide, and ties go after.
  return std::string(typeid(*this).name()) < std::string(typeid(*other).name()) ? -1 : 1;
}

}  // namespace zorp
