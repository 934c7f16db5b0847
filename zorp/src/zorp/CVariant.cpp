#include "zorp/CVariant.h"

#include <charconv>

#include "zorp/CArray.h"
#include "zorp/CVariantArray.h"
#include "zorp/CVariantMap.h"
#include "zorp/CVariantNull.h"
#include "zorp/ICharEncoding.h"
#include "zorp/IString.h"
#include "zorp/numberText.h"
#include "zorp/stringConv.h"

namespace zorp {

namespace detail {

String variantText(bool value) { return String::borrow(value ? "true" : "false"); }
String variantText(int32_t value) { return intToString(value); }
String variantText(int64_t value) { return int64ToString(value); }

String variantText(uint64_t value) {
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return toUTF8String(text, static_cast<int32_t>(end - text));
}

String variantText(double value) { return doubleToString(value); }

}  // namespace detail

// --- null ---------------------------------------------------------------------------------------------------------

String CVariantNull::toText() const { return String::borrow("null"); }

P<IVariant> CVariantNull::clone() const { return makeObject<CVariantNull>(); }

// --- array --------------------------------------------------------------------------------------------------------

void CVariantArray::add(P<IVariant> element) {
  if (elements_.empty()) elements_.reserve(4);
  elements_.push_back(std::move(element));
}

P<IVariant> CVariantArray::get(int32_t index) const {
  if (index < 0 || index >= getCount()) return nullptr;
  return elements_[static_cast<size_t>(index)];
}

int32_t CVariantArray::getCount() const { return static_cast<int32_t>(elements_.size()); }

P<IEnum> CVariantArray::getEnum() const {
  P<IArray> snapshot;
  CArray::create(snapshot, __FILE__, __LINE__, 10);
  snapshot->setCount(getCount());
  for (int32_t i = 0, count = getCount(); i < count; ++i) snapshot->set(i, elements_[static_cast<size_t>(i)]);
  return snapshot->getEnum();
}

String CVariantArray::toText() const {
  String text = String::getEmpty();
  for (int32_t i = 0, count = getCount(); i < count; ++i) {
    if (i > 0) text += ", ";
    if (const P<IVariant> element = get(i)) text += element->toText();
  }
  return text;
}

P<IVariant> CVariantArray::clone() const {
  const P<CVariantArray> copy = makeObject<CVariantArray>();
  for (int32_t i = 0, count = getCount(); i < count; ++i) {
    const P<IVariant> element = get(i);
    copy->add(element ? element->clone().get() : nullptr);
  }
  return copy;
}

// --- map ----------------------------------------------------------------------------------------------------------

bool CVariantMap::NameOrder::operator()(const String& a, const String& b) const {
  const int32_t sizeA = a->getSize();
  const int32_t sizeB = b->getSize();
  const int order =
      std::char_traits<char>::compare(static_cast<const char*>(a->getData()), static_cast<const char*>(b->getData()),
                                      static_cast<size_t>(sizeA < sizeB ? sizeA : sizeB));
  return order < 0 || (order == 0 && sizeA < sizeB);
}

String CVariantMap::key(const String& name) { return toUTF8String(name); }

CVariantMap::Entries::const_iterator CVariantMap::find(const String& name) const {
  // UTF-8 compares as it is, zero-terminated or not; only other encodings need a copy.
  return name->hasEncoding(kUTF8Tag) ? entries_.find(name) : entries_.find(key(name));
}

CVariantMap::CVariantMap(const CVariantMap& source) : CObject(source), IVariant(source) {
  for (const auto& [name, value] : source.entries_) set(name, value ? value->clone().get() : nullptr);
}

P<IVariant> CVariantMap::get(const String& name) const {
  const auto entry = find(name);
  return entry == entries_.end() ? nullptr : entry->second;
}

bool CVariantMap::has(const String& name) const { return find(name) != entries_.end(); }

P<IArray> CVariantMap::getKeys() const {
  P<IArray> keys;
  CArray::create(keys, __FILE__, __LINE__, 10);
  for (const auto& entry : entries_) keys->add(entry.first.get());
  return keys;
}

int32_t CVariantMap::getCount() const { return static_cast<int32_t>(entries_.size()); }

bool CVariantMap::getBool(const String& name, bool defaultValue) const {
  const auto* const value = getAs<CVariantBoolean>(name);
  return value ? value->getValue() : defaultValue;
}

double CVariantMap::getDouble(const String& name, double defaultValue) const {
  const auto* const value = getAs<CVariantDouble>(name);
  return value ? value->getValue() : defaultValue;
}

int64_t CVariantMap::getInt64(const String& name, int64_t defaultValue) const {
  const auto* const value = getAs<CVariantInt64>(name);
  return value ? value->getValue() : defaultValue;
}

String CVariantMap::getString(const String& name, const String& defaultValue) const {
  const auto* const value = getAs<CVariantString>(name);
  return value ? value->getValue() : defaultValue;
}

P<CVariantMap> CVariantMap::getMap(const String& name, const P<CVariantMap>& defaultValue) const {
  CVariantMap* const map = getAs<CVariantMap>(name);
  return map ? P<CVariantMap>(map) : defaultValue;
}

void CVariantMap::set(const String& name, P<IVariant> value) {
  const auto entry = (name->hasEncoding(kUTF8Tag) && name->isZeroTerminated() ? entries_.try_emplace(name)
                                                                              : entries_.try_emplace(key(name)))
                         .first;
  const P<IVariant> old = std::move(entry->second);  // released once the map no longer shows it
  entry->second = std::move(value);
}

void CVariantMap::setString(const String& name, const String& value) { set(name, makeObject<CVariantString>(value)); }
void CVariantMap::setBool(const String& name, bool value) { set(name, makeObject<CVariantBoolean>(value)); }
void CVariantMap::setDouble(const String& name, double value) { set(name, makeObject<CVariantDouble>(value)); }
void CVariantMap::setInt64(const String& name, int64_t value) { set(name, makeObject<CVariantInt64>(value)); }

void CVariantMap::remove(const String& name) {
  const auto entry = find(name);
  if (entry == entries_.end()) return;
  const P<IVariant> old = std::move(entry->second);  // released after the map no longer shows it
  entries_.erase(entry);
}

String CVariantMap::toText() const {
  String text = String::getEmpty();
  for (const auto& [name, value] : entries_) {
    text += "Key: ";
    text += name;
    text += "\nValue: ";
    if (value) text += value->toText();
    text += "\n";
  }
  return text;
}

P<IVariant> CVariantMap::clone() const { return makeObject<CVariantMap>(*this); }

}  // namespace zorp
