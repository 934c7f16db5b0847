#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/String.h"

namespace zorp {

class IConstEnum;
class IInStream;
class IMemoryBlock;
class IOutStream;

/// The access flags given when a store is opened. Each store says which it enforces.
inline constexpr int32_t kValueStoreRead = 1;
/// Write access; given to openStore(), also the request to create a missing child.
inline constexpr int32_t kValueStoreWrite = 2;

/// A persistent, hierarchical store of named values: texts, 32- and 64-bit integers, booleans, doubles and binary
/// data, and named child stores, kept in a medium that outlives the process (a file, a registry key). A child store
/// works on the same data as the store it was opened from. Whether values and children share one name space, and
/// which names are allowed, is each store's rule.
///
/// A store and the children opened from it share their data without a lock: use them from one thread at a time.
/// An operation that a store does not offer throws CMethodNotImplementedError, naming it.
class IValueStore : public virtual IBase {
 public:
  /// Replaces the whole content with the document read from `stream`.
  virtual void load(IInStream* stream) = 0;
  /// Writes the whole content to `stream` as one document.
  virtual void store(IOutStream* stream) = 0;
  virtual int32_t getAccessFlags() const = 0;

  // Each sets the named value, replacing any value of that name.
  virtual void storeString(const String& name, const String& value) = 0;
  virtual void storeInt(const String& name, int32_t value) = 0;
  virtual void storeInt64(const String& name, int64_t value) = 0;
  virtual void storeBool(const String& name, bool value) = 0;
  virtual void storeDouble(const String& name, double value) = 0;
  /// The bytes of `block`, which the call does not keep.
  virtual void storeBinary(const String& name, const IMemoryBlock* block) = 0;
  virtual void storeBinaryData(const String& name, const void* data, int32_t size) = 0;

  // Each gives the named value, or `defaultValue` itself when there is none. Where the store reports presence,
  // `found`, when not null, receives whether the value was there.
  virtual String loadString(const String& name, const String& defaultValue, bool* found = nullptr) = 0;
  virtual int32_t loadInt(const String& name, int32_t defaultValue, bool* found = nullptr) = 0;
  virtual int64_t loadInt64(const String& name, int64_t defaultValue, bool* found = nullptr) = 0;
  virtual bool loadBool(const String& name, bool defaultValue, bool* found = nullptr) = 0;
  virtual double loadDouble(const String& name, double defaultValue, bool* found = nullptr) = 0;
  /// A new block with the bytes, or `defaultValue` itself.
  virtual P<IMemoryBlock> loadBinary(const String& name, const P<IMemoryBlock>& defaultValue,
                                     bool* found = nullptr) = 0;

  /// The named child, opened with `flags`; with kValueStoreWrite a missing child is created, else it gives null.
  virtual P<IValueStore> openStore(const String& name, int32_t flags) = 0;
  virtual bool hasValue(const String& name) = 0;
  virtual bool hasStore(const String& name) = 0;
  /// The value names, each an IString.
  virtual P<IConstEnum> getValueNames() = 0;
  /// The child store names, each an IString.
  virtual P<IConstEnum> getStoreNames() = 0;
  /// Nothing changes when there is no such value.
  virtual void deleteValue(const String& name) = 0;
  /// Removes the child with everything in it; nothing changes when there is none.
  virtual void deleteStore(const String& name) = 0;

  /// Makes the medium hold the current content.
  virtual void flush() = 0;
  /// Replaces the content with what the medium holds.
  virtual void reload() = 0;
  /// Writes every value into `target` with its store operations, and every child into the target's child of the
  /// same name, recursively. The target is neither cleared first nor flushed.
  virtual void assignTo(IValueStore* target) = 0;
};

}  // namespace zorp
