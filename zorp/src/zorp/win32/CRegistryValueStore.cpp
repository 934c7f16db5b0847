#include "zorp/win32/CRegistryValueStore.h"

#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "zorp/CConstArray.h"
#include "zorp/CEmptyEnum.h"
#include "zorp/CError.h"
#include "zorp/CMemoryBlock.h"
#include "zorp/CObjectError.h"
#include "zorp/IConstEnum.h"
#include "zorp/IMemoryBlock.h"
#include "zorp/IString.h"
#include "zorp/IURI.h"
#include "zorp/stringConv.h"
#include "zorp/valueStoreSteps.h"
#include "zorp/win32/systemError.h"
#include "zorp/win32/windowsVersion.h"

namespace zorp::win32 {

using valuestore::loadedOr;

namespace {

const wchar_t* wide(const String& text) { return static_cast<const wchar_t*>(text->getData()); }

/// The UTF-16 form of a key path or value name. Windows reads a name up to its first zero character, so a name that
/// holds one would stand for a shorter one, another key or value: it is refused.
String registryName(const String& name) {
  String units = toWCharString(name);
  const auto* const begin = static_cast<const wchar_t*>(units->getData());
  const auto* const end = begin + units->getSize() / 2;
  if (std::find(begin, end, L'\0') != end) {
    throw CInvalidArgError(String("the registry name '") + name + "' holds a zero character");
  }
  return units;
}

/// The attempts at reading a value that keeps growing while it is read.
constexpr int kReadAttempts = 8;

/// The UTF-16 text of a value's bytes. Only a terminating zero goes: text stored without one keeps its last
/// character.
String textOf(IMemoryBlock* data) {
  const auto* const units = reinterpret_cast<const wchar_t*>(data->getConstData());
  int32_t count = data->getSize() / 2;
  if (count > 0 && units[count - 1] == L'\0') --count;
  return toWCharString(units, count);
}

/// A value of a fixed width, when the store holds one of the type with exactly that many bytes.
template <class Fixed>
std::optional<Fixed> fixedValue(CRegistryValueStore& store, const String& name, DWORD type) {
  Fixed value{};
  if (!store.readValue(name, static_cast<int32_t>(type), &value, sizeof value, nullptr)) return std::nullopt;
  return value;
}

struct BaseKey {
  const char* name;
  HKEY key;
};

}  // namespace

HKEY getRegistryBaseKey(const String& name) {
  static const BaseKey kBaseKeys[] = {
      {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
      {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
      {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
      {"HKEY_USERS", HKEY_USERS},
  };
  for (const BaseKey& base : kBaseKeys) {
    if (name->equalsAt(base.name)) return base.key;
  }
  throw CError(String("Unknown registry base key: ") + name);
}

// --- the key ------------------------------------------------------------------------------------------------------

CRegistryValueStore::CRegistryValueStore(HKEY root, const String& subKeyPath, int32_t flags, unsigned char view)
    : flags_(flags) {
  REGSAM access = static_cast<REGSAM>(view) * 256;  // 1: KEY_WOW64_64KEY, 2: KEY_WOW64_32KEY
  if (flags & kValueStoreRead) access |= KEY_READ;
  if (flags & kValueStoreWrite) {
    key_.reset(CRegistryValueStore::createKey(root, subKeyPath, static_cast<int32_t>(access | KEY_WRITE)));
    return;
  }
  const String path = registryName(subKeyPath);
  const LSTATUS status = ::RegOpenKeyExW(root, wide(path), 0, access, key_.put());
  if (status == ERROR_FILE_NOT_FOUND) return;
  if (status != ERROR_SUCCESS) raiseSystemError(static_cast<uint32_t>(status));
}

HKEY CRegistryValueStore::createKey(HKEY root, const String& subKeyPath, int32_t access) {
  const String path = registryName(subKeyPath);
  const auto create = [&](HKEY& key) {
    return ::RegCreateKeyExW(root, wide(path), 0, nullptr, REG_OPTION_NON_VOLATILE, static_cast<REGSAM>(access),
                             nullptr, &key, nullptr);
  };
  HKEY key = nullptr;
  LSTATUS status = create(key);
  if (status == ERROR_FILE_NOT_FOUND) {
    const IString::Position separator = path->lastIndexOf(static_cast<int32_t>(L'\\'));
    if (separator.isValid()) {
      const UniqueRegistryKey parent(createKey(root, path.slice(IString::kStartPosition, separator), access));
      status = create(key);
    }
  }
  if (status != ERROR_SUCCESS) raiseSystemError(static_cast<uint32_t>(status));
  return key;
}

void CRegistryValueStore::writeValue(const String& name, int32_t type, const void* data, int32_t size) {
  if (!key_) raiseSystemError(ERROR_ACCESS_DENIED);
  const String valueName = registryName(name);
  const LSTATUS status = ::RegSetValueExW(key_.get(), wide(valueName), 0, static_cast<DWORD>(type),
                                          static_cast<const BYTE*>(data), static_cast<DWORD>(size));
  if (status != ERROR_SUCCESS) raiseSystemError(static_cast<uint32_t>(status));
}

bool CRegistryValueStore::readValue(const String& name, int32_t type, void* buffer, int32_t size, bool* found) {
  bool result = false;
  if (key_) {
    const String valueName = registryName(name);
    DWORD storedType = 0;
    auto length = static_cast<DWORD>(size);
    const LSTATUS status =
        ::RegQueryValueExW(key_.get(), wide(valueName), nullptr, &storedType, static_cast<BYTE*>(buffer), &length);
    if (status == ERROR_SUCCESS) {
      result = storedType == static_cast<DWORD>(type) && length == static_cast<DWORD>(size);
    } else if (status != ERROR_FILE_NOT_FOUND) {
      raiseSystemError(static_cast<uint32_t>(status));
    }
  }
  if (found) *found = result;
  return result;
}

P<IMemoryBlock> CRegistryValueStore::readBinaryValue(const String& name, int32_t type, bool* found) {
  if (found) *found = false;
  if (!key_) return nullptr;
  const String valueName = registryName(name);
  DWORD storedType = 0;
  DWORD length = 0;
  LSTATUS status = ::RegQueryValueExW(key_.get(), wide(valueName), nullptr, &storedType, nullptr, &length);
  if (status == ERROR_FILE_NOT_FOUND) return nullptr;
  if (status != ERROR_SUCCESS) raiseSystemError(static_cast<uint32_t>(status));
  // The value may change between the two queries: one that vanishes or changes its type gives nothing, one that
  // grows is read again, one that shrinks gives the bytes it has.
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    if (storedType != static_cast<DWORD>(type)) return nullptr;
    P<IMemoryBlock> block = makeObject<CMemoryBlock>(static_cast<int32_t>(length));
    status = ::RegQueryValueExW(key_.get(), wide(valueName), nullptr, &storedType, static_cast<BYTE*>(block->getData()),
                                &length);
    if (status == ERROR_FILE_NOT_FOUND) return nullptr;
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) raiseSystemError(static_cast<uint32_t>(status));
    if (storedType != static_cast<DWORD>(type)) return nullptr;
    block->setSize(static_cast<int32_t>(length));
    if (found) *found = true;
    return block;
  }
  raiseSystemError(ERROR_MORE_DATA);
}

P<IString> CRegistryValueStore::readText(const String& name, DWORD type) {
  const P<IMemoryBlock> data = readBinaryValue(name, static_cast<int32_t>(type), nullptr);
  if (!data) return nullptr;
  return textOf(data);
}

// --- the whole store ------------------------------------------------------------------------------------------------

void CRegistryValueStore::load(IInStream* /*stream*/) { throw CMethodNotImplementedError("CRegistryValueStore::load"); }

void CRegistryValueStore::store(IOutStream* /*stream*/) {
  throw CMethodNotImplementedError("CRegistryValueStore::store");
}

int32_t CRegistryValueStore::getAccessFlags() const { return flags_; }

void CRegistryValueStore::flush() {}

void CRegistryValueStore::reload() {}

// --- values -------------------------------------------------------------------------------------------------------

void CRegistryValueStore::storeString(const String& name, const String& value) {
  const String text = toWCharString(value);
  writeValue(name, REG_SZ, text->getData(), text->getSize() + 2);
}

void CRegistryValueStore::storeInt(const String& name, int32_t value) { writeValue(name, REG_DWORD, &value, 4); }

void CRegistryValueStore::storeInt64(const String& name, int64_t value) { writeValue(name, REG_QWORD, &value, 8); }

void CRegistryValueStore::storeBool(const String& name, bool value) {
  const int32_t number = value ? 1 : 0;
  writeValue(name, REG_DWORD, &number, 4);
}

void CRegistryValueStore::storeDouble(const String& name, double value) { writeValue(name, REG_BINARY, &value, 8); }

void CRegistryValueStore::storeBinary(const String& name, const IMemoryBlock* block) {
  writeValue(name, REG_BINARY, block->getConstData(), block->getSize());
}

void CRegistryValueStore::storeBinaryData(const String& name, const void* data, int32_t size) {
  writeValue(name, REG_BINARY, data, size);
}

String CRegistryValueStore::loadString(const String& name, const String& defaultValue, bool* found) {
  const P<IMemoryBlock> data = readBinaryValue(name, REG_SZ, nullptr);
  return loadedOr(data && data->getSize() >= 2 ? std::optional<String>(textOf(data)) : std::nullopt, defaultValue,
                  found);
}

int32_t CRegistryValueStore::loadInt(const String& name, int32_t defaultValue, bool* found) {
  return loadedOr(fixedValue<int32_t>(*this, name, REG_DWORD), defaultValue, found);
}

int64_t CRegistryValueStore::loadInt64(const String& name, int64_t defaultValue, bool* found) {
  return loadedOr(fixedValue<int64_t>(*this, name, REG_QWORD), defaultValue, found);
}

bool CRegistryValueStore::loadBool(const String& name, bool defaultValue, bool* found) {
  const std::optional<int32_t> value = fixedValue<int32_t>(*this, name, REG_DWORD);
  return loadedOr(value ? std::optional<bool>(*value != 0) : std::nullopt, defaultValue, found);
}

double CRegistryValueStore::loadDouble(const String& name, double defaultValue, bool* found) {
  return loadedOr(fixedValue<double>(*this, name, REG_BINARY), defaultValue, found);
}

P<IMemoryBlock> CRegistryValueStore::loadBinary(const String& name, const P<IMemoryBlock>& defaultValue, bool* found) {
  P<IMemoryBlock> data = readBinaryValue(name, REG_BINARY, found);
  return data ? data : defaultValue;
}

// --- sub-keys and names -------------------------------------------------------------------------------------------

P<IValueStore> CRegistryValueStore::openStore(const String& name, int32_t flags) {
  if (!key_) return nullptr;
  const P<CRegistryValueStore> child = makeObject<CRegistryValueStore>(key_.get(), name, flags, 0);
  return child->key_ ? P<IValueStore>(child) : nullptr;
}

bool CRegistryValueStore::hasValue(const String& name) {
  if (!key_) return false;
  const String valueName = registryName(name);
  return ::RegQueryValueExW(key_.get(), wide(valueName), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool CRegistryValueStore::hasStore(const String& name) {
  if (!key_) return false;
  const String keyName = registryName(name);
  UniqueRegistryKey subKey;
  return ::RegOpenKeyExW(key_.get(), wide(keyName), 0, KEY_QUERY_VALUE, subKey.put()) == ERROR_SUCCESS;
}

P<IConstEnum> CRegistryValueStore::listNames(bool subKeys) {
  if (!key_) return makeObject<CEmptyEnum>();
  DWORD longestKey = 0;
  DWORD longestValue = 0;
  LSTATUS status = ::RegQueryInfoKeyW(key_.get(), nullptr, nullptr, nullptr, nullptr, &longestKey, nullptr, nullptr,
                                      &longestValue, nullptr, nullptr, nullptr);
  if (status != ERROR_SUCCESS) raiseSystemError(static_cast<uint32_t>(status));
  const DWORD capacity = std::max<DWORD>(2 * (subKeys ? longestKey : longestValue), 2048) + 2;
  std::vector<wchar_t> buffer(capacity);
  P<IConstArray> names;
  CConstArray::create(names, __FILE__, __LINE__);
  for (DWORD index = 0;; ++index) {
    DWORD length = capacity;
    status = subKeys ? ::RegEnumKeyExW(key_.get(), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr)
                     : ::RegEnumValueW(key_.get(), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status != ERROR_SUCCESS) raiseSystemError(static_cast<uint32_t>(status));
    names->add(toWCharString(buffer.data(), static_cast<int32_t>(length)).get());
  }
  return names->getConstEnum();
}

P<IConstEnum> CRegistryValueStore::getValueNames() { return listNames(false); }

P<IConstEnum> CRegistryValueStore::getStoreNames() { return listNames(true); }

void CRegistryValueStore::deleteValue(const String& name) {
  if (!key_) raiseSystemError(ERROR_FILE_NOT_FOUND);
  const String valueName = registryName(name);
  const LSTATUS status = ::RegDeleteValueW(key_.get(), wide(valueName));
  if (status != ERROR_SUCCESS) raiseSystemError(static_cast<uint32_t>(status));
}

void CRegistryValueStore::deleteStore(const String& name) {
  if (name->isEmpty())
    throw CInvalidArgError("an empty name stands for the store's own key", "CRegistryValueStore::deleteStore");
  if (!key_) raiseSystemError(ERROR_FILE_NOT_FOUND);
  const String keyName = registryName(name);
  const LSTATUS status =
      isWindowsNT() ? ::SHDeleteKeyW(key_.get(), wide(keyName)) : ::RegDeleteKeyW(key_.get(), wide(keyName));
  if (status != ERROR_SUCCESS) raiseSystemError(static_cast<uint32_t>(status));
}

void CRegistryValueStore::assignTo(IValueStore* target) {
  const P<IConstEnum> values = getValueNames();
  while (values->hasMore()) {
    const String name = castTo<IString>(values->next().get());
    const String valueName = registryName(name);
    DWORD type = 0;
    const LSTATUS status = ::RegQueryValueExW(key_.get(), wide(valueName), nullptr, &type, nullptr, nullptr);
    if (status != ERROR_SUCCESS) {
      throw CException(
          String("CRegistryValueStore::assignTo failed with '") + toUTF8String(std::to_string(status).c_str()) + "'",
          String::getEmpty());
    }
    switch (type) {
      case REG_SZ:
      case REG_EXPAND_SZ:
        if (const P<IString> text = readText(name, type)) target->storeString(name, text);
        break;
      case REG_BINARY:
        if (const P<IMemoryBlock> data = readBinaryValue(name, REG_BINARY, nullptr)) target->storeBinary(name, data);
        break;
      case REG_DWORD:
        if (const auto value = fixedValue<int32_t>(*this, name, REG_DWORD)) target->storeInt(name, *value);
        break;
      case REG_DWORD_BIG_ENDIAN:
        if (const auto value = fixedValue<uint32_t>(*this, name, REG_DWORD_BIG_ENDIAN)) {
          const uint32_t v = *value;
          target->storeInt(name,
                           static_cast<int32_t>((v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24)));
        }
        break;
      case REG_QWORD:
        if (const auto value = fixedValue<int64_t>(*this, name, REG_QWORD)) target->storeInt64(name, *value);
        break;
      default:
        break;
    }
  }
  const P<IConstEnum> subKeys = getStoreNames();
  while (subKeys->hasMore()) {
    valuestore::assignChild(*this, *target, castTo<IString>(subKeys->next().get()));
  }
}

// --- factory ------------------------------------------------------------------------------------------------------

P<IValueStore> CRegistryValueStoreFactory::createValueStore(IURI* uri, int32_t flags) {
  if (!uri->isScheme("registry")) return nullptr;
  const String path = uri->getPath();
  const IString::Position separator = path->indexOf(static_cast<int32_t>('/'));
  const String baseName = separator.isValid() ? path.slice(IString::kStartPosition, separator) : path;
  const String subKeyPath = separator.isValid()
                                ? String(path.slice(path->advancePosition(separator, 1))).replace("/", "\\")
                                : String::getEmpty();
  return makeObject<CRegistryValueStore>(getRegistryBaseKey(baseName), subKeyPath, flags, 0);
}

}  // namespace zorp::win32
