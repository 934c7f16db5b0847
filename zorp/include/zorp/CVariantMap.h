#pragma once

#include <cstdint>
#include <map>

#include "zorp/CObject.h"
#include "zorp/IArray.h"
#include "zorp/IVariant.h"
#include "zorp/P.h"

namespace zorp {

/// A JSON object: one value per name, kept in the order of the names' code points, case-sensitive ("B" before "a",
/// "a" before "ab"). The map holds its values by reference; setting or removing a name releases the old value.
/// Nothing here raises: a missing name or a value of another kind gives the caller's default.
class CVariantMap final : public CObject, public IVariant, public TCreatable<CVariantMap> {
 public:
  CVariantMap() = default;
  /// A deep copy: each value of `source` is cloned.
  CVariantMap(const CVariantMap& source);
  CVariantMap& operator=(const CVariantMap&) = delete;

  /// The value of that name, or null.
  P<IVariant> get(const String& name) const;
  bool has(const String& name) const;
  /// A new array of the names, as IString objects, in order.
  P<IArray> getKeys() const;
  int32_t getCount() const;

  /// The value of that name when it is of exactly the class `Kind` (CVariantString, CVariantMap, ...), else null.
  /// The map keeps the value; the pointer serves while the map does not change.
  template <class Kind>
  Kind* getAs(const String& name) const {
    const auto entry = find(name);
    return entry == entries_.end() ? nullptr : castTo<Kind>(entry->second.get());
  }

  // The value when it is of exactly that class, else the default: there is no conversion between kinds.
  bool getBool(const String& name, bool defaultValue) const;
  double getDouble(const String& name, double defaultValue) const;
  int64_t getInt64(const String& name, int64_t defaultValue) const;
  String getString(const String& name, const String& defaultValue) const;
  /// The map itself, not a copy.
  P<CVariantMap> getMap(const String& name, const P<CVariantMap>& defaultValue) const;

  /// Makes `value` the value of that name, in place of any other.
  void set(const String& name, P<IVariant> value);
  void setString(const String& name, const String& value);
  void setBool(const String& name, bool value);
  void setDouble(const String& name, double value);
  void setInt64(const String& name, int64_t value);
  /// Nothing happens when there is no such name.
  void remove(const String& name);

  /// Calls `visit(name, value)` for each entry in order. The map must not change meanwhile.
  template <class Visit>
  void forEach(Visit&& visit) const {
    for (const auto& [name, value] : entries_) visit(name, value.get());
  }

  /// For each entry in order: "Key: ", the name, LF, "Value: ", the value's text, LF.
  String toText() const override;
  P<IVariant> clone() const override;

 private:
  /// Names are kept as UTF-8, whose bytes sort as their code points do.
  struct NameOrder {
    bool operator()(const String& a, const String& b) const;
  };
  using Entries = std::map<String, P<IVariant>, NameOrder>;
  /// The name as the map keeps it: UTF-8.
  static String key(const String& name);
  Entries::const_iterator find(const String& name) const;

  Entries entries_;
};

}  // namespace zorp
