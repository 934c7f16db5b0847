#pragma once

#include <windows.h>

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/IValueStore.h"
#include "zorp/IValueStoreFactory.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {

/// The base key of that name: "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT" or "HKEY_USERS",
/// compared exactly. Any other name throws CError "Unknown registry base key: " and the name.
HKEY getRegistryBaseKey(const String& name);

/// A value store over one registry key: its values are the store's values and its sub-keys the child stores. Every
/// read and write goes to the registry at once, so flush() and reload() have nothing to do.
///
/// Texts are REG_SZ, 32-bit integers and booleans REG_DWORD, 64-bit integers REG_QWORD, doubles their 8 bytes as
/// REG_BINARY and binary data REG_BINARY. A load of a value of another type or length gives the default; one of
/// the right type that is longer than asked for throws the system's "more data" error.
///
/// A store opened without kValueStoreWrite on a key that does not exist has no key: its loads give their defaults,
/// its lists are empty, writing throws the system's access-denied error and deleting CFileNotFoundError. With
/// kValueStoreWrite the key is created, with every missing key above it. Registry failures become library errors
/// through raiseSystemError().
class CRegistryValueStore : public CObject, public IValueStore {
 public:
  /// `view` 0 is the process's own registry view, 1 the 64-bit and 2 the 32-bit one.
  CRegistryValueStore(HKEY root, const String& subKeyPath, int32_t flags, unsigned char view = 0);

  /// RegSetValueExW on the key.
  virtual void writeValue(const String& name, int32_t type, const void* data, int32_t size);
  /// Creates the key, and the keys above it where they are missing. The caller owns the handle.
  virtual HKEY createKey(HKEY root, const String& subKeyPath, int32_t access);

  /// Whether the value has the type and exactly `size` bytes, which are then in `buffer`.
  bool readValue(const String& name, int32_t type, void* buffer, int32_t size, bool* found);
  /// A new block with the value's bytes when it has the type, else null.
  P<IMemoryBlock> readBinaryValue(const String& name, int32_t type, bool* found);

  /// Not offered.
  void load(IInStream* stream) override;
  /// Not offered.
  void store(IOutStream* stream) override;
  int32_t getAccessFlags() const override;

  void storeString(const String& name, const String& value) override;
  void storeInt(const String& name, int32_t value) override;
  void storeInt64(const String& name, int64_t value) override;
  void storeBool(const String& name, bool value) override;
  void storeDouble(const String& name, double value) override;
  void storeBinary(const String& name, const IMemoryBlock* block) override;
  void storeBinaryData(const String& name, const void* data, int32_t size) override;

  /// The text without its terminating zero; a value of fewer than 2 bytes gives the default.
  String loadString(const String& name, const String& defaultValue, bool* found = nullptr) override;
  int32_t loadInt(const String& name, int32_t defaultValue, bool* found = nullptr) override;
  int64_t loadInt64(const String& name, int64_t defaultValue, bool* found = nullptr) override;
  /// Any value but 0 is true.
  bool loadBool(const String& name, bool defaultValue, bool* found = nullptr) override;
  double loadDouble(const String& name, double defaultValue, bool* found = nullptr) override;
  P<IMemoryBlock> loadBinary(const String& name, const P<IMemoryBlock>& defaultValue, bool* found = nullptr) override;

  /// The sub-key, opened with `flags`; null when it does not exist and `flags` lack kValueStoreWrite.
  P<IValueStore> openStore(const String& name, int32_t flags) override;
  bool hasValue(const String& name) override;
  bool hasStore(const String& name) override;
  /// In the registry's order.
  P<IConstEnum> getValueNames() override;
  P<IConstEnum> getStoreNames() override;
  void deleteValue(const String& name) override;
  /// The sub-key and everything below it. An empty name, which would stand for this key, throws CInvalidArgError.
  void deleteStore(const String& name) override;

  void flush() override;
  void reload() override;
  /// Copies texts (REG_EXPAND_SZ unexpanded), integers (REG_DWORD_BIG_ENDIAN by its value), 64-bit integers,
  /// binary values and, recursively, sub-keys. Other types, and values that cannot be read as their type says, are
  /// skipped. A value whose type cannot be asked for throws CException "CRegistryValueStore::assignTo failed with
  /// '<code>'".
  void assignTo(IValueStore* target) override;

 private:
  /// The text of a value of `type`, without its terminating zero; null when there is none of that type.
  P<IString> readText(const String& name, DWORD type);
  P<IConstEnum> listNames(bool subKeys);

  UniqueRegistryKey key_;
  const int32_t flags_;
};

/// Serves the URIs of the scheme "registry", in any case: "registry:HKEY_CURRENT_USER/Software/Example" is the
/// key Software\Example of HKEY_CURRENT_USER.
class CRegistryValueStoreFactory : public CObject, public IValueStoreFactory {
 public:
  P<IValueStore> createValueStore(IURI* uri, int32_t flags) override;
};

}  // namespace zorp::win32
