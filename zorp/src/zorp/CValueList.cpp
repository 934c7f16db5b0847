/*
 * Keeps named values as boxed objects in a table and converts between them and plain types. Each
 * access by name goes through keyOf, which folds the case when the list ignores it, while the
 * entry keeps the name as it was written. Typed setters wrap their argument and end in setValue;
 * typed getters look the object up with find and ask for a suitable interface, falling back to a
 * default. Copies go through assign and share the value objects.
 */
#include "zorp/CValueList.h"

#include <cmath>
#include <limits>

#include "zorp/CArray.h"
#include "zorp/CObjectError.h"
#include "zorp/IURI.h"
#include "zorp/TBoxedValue.h"

namespace zorp {

namespace {

constexpr const char* kSourceFile = "zorp/src/zorp/CValueList";

/// Truncated toward zero; the least Integer when the value does not fit or is not a number.
template <class Integer>
Integer truncated(double value) {
  constexpr double kLimit = -static_cast<double>(std::numeric_limits<Integer>::min());  // a power of two, exact
  // NaN fails both comparisons and so gets the least value. For int32_t, -2147483648.5 passes and
  // truncates to the minimum, while 2147483648.0 does not pass. For int64_t, kLimit + 1 rounds
  // back to kLimit, so the exact minimum takes the other return, with the same result.
  if (value > -kLimit - 1 && value < kLimit) return static_cast<Integer>(value);
  return std::numeric_limits<Integer>::min();
}

}  // namespace

CValueList::CValueList(bool caseSensitive) : caseSensitive_(caseSensitive) {}

// The initial true is only provisional, since assign takes over the setting of the source. The
// qualified call makes plain that no override runs during construction.
CValueList::CValueList(const CValueList& source) : CObject(), IValueList(), caseSensitive_(true) {
  CValueList::assign(source);
}

void CValueList::create(P<CValueList>& out, const char* file, int line, const CValueList& source) {
  TCreatable<CValueList>::create(out, file, line, source);
}

String CValueList::keyOf(const String& name) const { return caseSensitive_ ? name : name.toLowerCase(); }

// Null means either that the name is missing or that a null value is stored; hasValue tells the
// two apart.
IBase* CValueList::find(const String& name) const {
  const Table::Node* node = table_.find(keyOf(name), nullptr);
  return node ? node->value.value.get() : nullptr;
}

String CValueList::getStringValue(const String& name) const { return String(castTo<IString>(find(name))); }

bool CValueList::isCaseSensitive() const { return caseSensitive_; }

bool CValueList::hasValue(const String& name) const { return table_.find(keyOf(name), nullptr) != nullptr; }

P<IBase> CValueList::getValue(const String& name) const { return find(name); }

// Only a stored boolean counts; a number or a string gives the default.
bool CValueList::getBool(const String& name, bool defaultValue) const {
  const IBool* value = castTo<IBool>(find(name));
  return value ? value->getValue() : defaultValue;
}

// The order of the casts decides for an object that answers to several number interfaces. A 64-bit
// integer keeps its low 32 bits, so 4294967297 gives 1, whereas a double of that size gives the
// least int32_t. Strings are not parsed.
int32_t CValueList::getInt(const String& name, int32_t defaultValue) const {
  const IBase* value = find(name);
  if (const IInt* number = castTo<IInt>(value)) return number->getValue();
  if (const IInt64* number = castTo<IInt64>(value)) return static_cast<int32_t>(number->getValue());
  if (const IDouble* number = castTo<IDouble>(value)) return truncated<int32_t>(number->getValue());
  if (const IFloat* number = castTo<IFloat>(value)) return truncated<int32_t>(number->getValue());
  return defaultValue;
}

int64_t CValueList::getInt64(const String& name, int64_t defaultValue) const {
  const IBase* value = find(name);
  if (const IInt64* number = castTo<IInt64>(value)) return number->getValue();
  if (const IDouble* number = castTo<IDouble>(value)) return truncated<int64_t>(number->getValue());
  if (const IInt* number = castTo<IInt>(value)) return number->getValue();
  if (const IFloat* number = castTo<IFloat>(value)) return truncated<int64_t>(number->getValue());
  return defaultValue;
}

float CValueList::getFloat(const String& name, float defaultValue) const {
  const IBase* value = find(name);
  if (const IFloat* number = castTo<IFloat>(value)) return number->getValue();
  if (const IDouble* number = castTo<IDouble>(value)) return static_cast<float>(number->getValue());
  // Goes through double first, so a large value can be rounded twice.
  if (const IInt64* number = castTo<IInt64>(value)) return static_cast<float>(static_cast<double>(number->getValue()));
  if (const IInt* number = castTo<IInt>(value)) return static_cast<float>(number->getValue());
  return defaultValue;
}

double CValueList::getDouble(const String& name, double defaultValue) const {
  const IBase* value = find(name);
  if (const IDouble* number = castTo<IDouble>(value)) return number->getValue();
  if (const IFloat* number = castTo<IFloat>(value)) return number->getValue();
  // Exact up to 2^53; 9007199254740993 becomes 9007199254740992.
  if (const IInt64* number = castTo<IInt64>(value)) return static_cast<double>(number->getValue());
  if (const IInt* number = castTo<IInt>(value)) return number->getValue();
  return defaultValue;
}

// A stored null string counts as missing and gives the default.
String CValueList::getString(const String& name, const String& defaultValue) const {
  const IString* text = castTo<IString>(find(name));
  return text && !text->isNull() ? String(text) : defaultValue;
}

P<IURI> CValueList::getURI(const String& name, IURI* defaultValue) const {
  IURI* uri = castTo<IURI>(find(name));
  return uri ? uri : defaultValue;
}

P<IValueList> CValueList::getValueList(const String& name, IValueList* defaultValue) const {
  IValueList* list = castTo<IValueList>(find(name));
  return list ? list : defaultValue;
}

// Gives a new array on each call, empty when the name is missing or holds something else. Adding
// to it does not change the list, but its elements are the stored objects themselves. An element
// that is not a value list makes the cast throw.
P<IArray> CValueList::getArray(const String& name) const {
  P<IArray> lists;
  CArray::create(lists, kSourceFile, __LINE__, 10);
  if (IArray* stored = castTo<IArray>(find(name))) {
    for (int32_t i = 0; i < stored->getCount(); ++i) lists->add(castToOrThrow<IValueList>(stored->get(i)));
  }
  return lists;
}

// Returns true for a new name and false for a replaced value. A replacement keeps the first
// spelling: in a list that ignores case, setting "Size" and then "SIZE" leaves one entry, named
// "Size".
bool CValueList::setValue(const String& name, const P<IBase>& value) {
  const String key = keyOf(name);
  if (Table::Node* node = table_.find(key, nullptr)) {
    node->value.value = value;
    return false;
  }
  table_.set(key, Entry{name, value});
  return true;
}

bool CValueList::setInt(const String& name, int32_t value) { return setValue(name, makeObject<CInt>(value)); }
bool CValueList::setInt64(const String& name, int64_t value) { return setValue(name, makeObject<CInt64>(value)); }
bool CValueList::setBool(const String& name, bool value) { return setValue(name, makeObject<CBool>(value)); }
bool CValueList::setDouble(const String& name, double value) { return setValue(name, makeObject<CDouble>(value)); }
bool CValueList::setFloat(const String& name, float value) { return setValue(name, makeObject<CFloat>(value)); }
bool CValueList::setString(const String& name, const String& text) { return setValue(name, text.get()); }
bool CValueList::setURI(const String& name, const P<IURI>& uri) { return setValue(name, uri.get()); }

// Stores a new array, so later additions to the caller's array have no effect here. The array must
// not be null.
bool CValueList::setArray(const String& name, const P<IArray>& array) {
  P<IArray> lists;
  CArray::create(lists, kSourceFile, __LINE__, 10);
  for (int32_t i = 0; i < array->getCount(); ++i) {
    // The type test alone: a delegate is not asked.
    lists->add(dynamic_cast<IValueList*>(array->get(i)));
  }
  return setValue(name, lists.get());
}

bool CValueList::removeValue(const String& name) { return table_.remove(keyOf(name)); }

void CValueList::clear() { table_.clear(); }

// The enumeration works on the list's own table, not on a copy, so the list has to outlive it and
// should not be changed while it runs.
P<IConstEnum> CValueList::getNames() const {
  P<IConstEnum> names;
  CNameEnum::create(names, kSourceFile, __LINE__, &table_);
  return names;
}

P<IValueList> CValueList::clone() const {
  P<CValueList> copy;
  create(copy, kSourceFile, __LINE__, *this);
  return copy;
}

void CValueList::assign(const IValueList& other) {
  // Without this test, clear would empty the source before it is read.
  if (&other == static_cast<const IValueList*>(this)) return;
  clear();
  // Set between clear and the first setValue, because keyOf depends on it: entries stored under
  // the other setting might no longer be found.
  caseSensitive_ = other.isCaseSensitive();
  for (const P<IConstEnum> names = other.getNames(); names->hasMore();) {
    const String name(castTo<IString>(names->next().get()));
    setValue(name, other.getValue(name));
  }
}

// Starts at the first entry, so hasMore is valid without a call to reset.
CValueList::CNameEnum::CNameEnum(const Table* table) : table_(table) { CNameEnum::reset(); }

void CValueList::CNameEnum::create(P<IConstEnum>& out, const char* file, int line, const Table* table) {
  TCreatable<CNameEnum>::create(out, file, line, table);
}

bool CValueList::CNameEnum::hasMore() { return cursor_.node != nullptr; }

// The count is not provided, and -1 says so; callers have to loop with hasMore.
int32_t CValueList::CNameEnum::getCount() { return -1; }

PC<IBase> CValueList::CNameEnum::nextConst() {
  // Reading past the last name throws, so hasMore has to be asked first.
  if (!cursor_.node) throw CEndOfEnumError(this);
  // Taken before the cursor moves on, and in the spelling of the entry, not the folded key.
  const String name = cursor_.node->value.name;
  cursor_ = table_->next(cursor_);
  return PC<IBase>(name.get());
}

void CValueList::CNameEnum::reset() { cursor_ = table_->first(); }

}  // namespace zorp
