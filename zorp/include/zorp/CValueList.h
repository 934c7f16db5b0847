#pragma once

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/IConstEnum.h"
#include "zorp/IValueList.h"
#include "zorp/TSimpleHashTable.h"

namespace zorp {

class CValueList : public CObject, public IValueList {
 public:
  /// What the table keeps under a key: the name as it was given when the entry was made, and the value.
  struct Entry {
    String name;
    P<IBase> value;
  };
  using Table = TSimpleHashTable<String, Entry>;

  /// Yields the names of a list's table without holding the list.
  class CNameEnum : public CObject, public IConstEnum {
   public:
    explicit CNameEnum(const Table* table);
    static void create(P<IConstEnum>& out, const char* file, int line, const Table* table);

    bool hasMore() override;
    int32_t getCount() override;
    void reset() override;

   protected:
    PC<IBase> nextConst() override;

   private:
    const Table* table_;
    Table::Cursor cursor_;  // at the name that next() gives
  };

  /// An empty list; names are folded to lower case unless `caseSensitive`.
  explicit CValueList(bool caseSensitive);
  CValueList(const CValueList& source);

  /// A new list that has been assigned `source`.
  static void create(P<CValueList>& out, const char* file, int line, const CValueList& source);

  /// The text stored under the name; the null string when there is none.
  String getStringValue(const String& name) const;

  bool isCaseSensitive() const override;
  bool hasValue(const String& name) const override;
  P<IBase> getValue(const String& name) const override;
  bool getBool(const String& name, bool defaultValue) const override;
  int32_t getInt(const String& name, int32_t defaultValue) const override;
  int64_t getInt64(const String& name, int64_t defaultValue) const override;
  float getFloat(const String& name, float defaultValue) const override;
  double getDouble(const String& name, double defaultValue) const override;
  String getString(const String& name, const String& defaultValue) const override;
  P<IURI> getURI(const String& name, IURI* defaultValue) const override;
  P<IValueList> getValueList(const String& name, IValueList* defaultValue) const override;
  P<IArray> getArray(const String& name) const override;
  bool setValue(const String& name, const P<IBase>& value) override;
  bool setInt(const String& name, int32_t value) override;
  bool setInt64(const String& name, int64_t value) override;
  bool setBool(const String& name, bool value) override;
  bool setDouble(const String& name, double value) override;
  bool setFloat(const String& name, float value) override;
  bool setString(const String& name, const String& text) override;
  bool setURI(const String& name, const P<IURI>& uri) override;
  bool setArray(const String& name, const P<IArray>& array) override;
  bool removeValue(const String& name) override;
  void clear() override;
  P<IConstEnum> getNames() const override;
  P<IValueList> clone() const override;
  void assign(const IValueList& other) override;

 private:
  String keyOf(const String& name) const;
  /// The value stored under the name, or null.
  IBase* find(const String& name) const;

  Table table_;
  bool caseSensitive_;
};

}  // namespace zorp
