#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/String.h"

namespace zorp {

class IArray;
class IConstEnum;
class IURI;

/// Library objects under text names: boxed numbers and truth values (TBoxedValue.h), strings, URIs, arrays of value
/// lists and nested value lists. Names are used as given or, in a list that is not case-sensitive, folded to lower
/// case; either way a name is kept as it was given when its entry was made.
///
/// The typed getters convert between the kinds of number and answer the caller's default when the name is missing or
/// its value has no fitting kind; text is never parsed. A list has no lock: owners that share one guard it.
class IValueList : public virtual IBase {
 public:
  virtual bool isCaseSensitive() const = 0;
  /// Also true for an entry whose value is null.
  virtual bool hasValue(const String& name) const = 0;
  /// Null when there is no entry.
  virtual P<IBase> getValue(const String& name) const = 0;

  /// Only an IBool answers; numbers are not truth values.
  virtual bool getBool(const String& name, bool defaultValue) const = 0;
  /// An IInt, IInt64 (its low 32 bits), IDouble or IFloat (truncated toward zero; INT32_MIN when out of range or not
  /// a number).
  virtual int32_t getInt(const String& name, int32_t defaultValue) const = 0;
  /// An IInt64, IDouble, IInt or IFloat (truncated toward zero; INT64_MIN when out of range or not a number).
  virtual int64_t getInt64(const String& name, int64_t defaultValue) const = 0;
  /// An IFloat, IDouble, IInt64 or IInt, rounded to the nearest float.
  virtual float getFloat(const String& name, float defaultValue) const = 0;
  /// An IDouble, IFloat, IInt64 or IInt.
  virtual double getDouble(const String& name, double defaultValue) const = 0;
  /// A string that is not the null string.
  virtual String getString(const String& name, const String& defaultValue) const = 0;
  virtual P<IURI> getURI(const String& name, IURI* defaultValue) const = 0;
  virtual P<IValueList> getValueList(const String& name, IValueList* defaultValue) const = 0;
  /// A new array holding the value lists of the stored array; empty when there is none. Throws CCastError when the
  /// stored array holds anything but value lists and nulls.
  virtual P<IArray> getArray(const String& name) const = 0;

  /// True when the entry is new; a replaced value keeps the name that its entry was made with.
  virtual bool setValue(const String& name, const P<IBase>& value) = 0;
  virtual bool setInt(const String& name, int32_t value) = 0;
  virtual bool setInt64(const String& name, int64_t value) = 0;
  virtual bool setBool(const String& name, bool value) = 0;
  virtual bool setDouble(const String& name, double value) = 0;
  virtual bool setFloat(const String& name, float value) = 0;
  /// Stores the string object itself, the null string too.
  virtual bool setString(const String& name, const String& text) = 0;
  /// Stores the URI object itself, not a copy.
  virtual bool setURI(const String& name, const P<IURI>& uri) = 0;
  /// Stores a new array of the value lists that `array` holds, null for every other element. `array` is not null and
  /// is not kept.
  virtual bool setArray(const String& name, const P<IArray>& array) = 0;
  /// False when there is no entry.
  virtual bool removeValue(const String& name) = 0;
  virtual void clear() = 0;

  /// The names as given, as strings, in the order of the list's table, which changes as it grows. The list must stay
  /// alive and unchanged while the enumerator is used.
  virtual P<IConstEnum> getNames() const = 0;
  /// A new list with the same entries; the values are shared, not copied.
  virtual P<IValueList> clone() const = 0;
  /// Makes this list a copy of `other`, its case rule included; the values are shared. Assigning a list to itself
  /// changes nothing.
  virtual void assign(const IValueList& other) = 0;
};

}  // namespace zorp
