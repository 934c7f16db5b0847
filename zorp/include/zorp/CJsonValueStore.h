#pragma once

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/CVariantMap.h"
#include "zorp/IURI.h"
#include "zorp/IValueStore.h"
#include "zorp/IValueStoreFactory.h"

namespace zorp {

/// A value store over a JSON file that holds one object. Values are its members, child stores are members that are
/// objects; both share one name space, and any text is a name. The file is read when the store is opened and by
/// reload(); changes stay in memory until flush() of the store that was opened by URI writes the whole document,
/// indented, as UTF-8 without a byte-order mark.
///
/// Access flags are enforced: reading needs kValueStoreRead, changing and flushing kValueStoreWrite, and a missing
/// flag throws CFileAccessDeniedError "No read access" or "No write access" before anything changes. A store opened
/// without read access starts empty, and its first flush replaces the file.
///
/// A child store shares its part of the document with its parent and keeps that part alive by itself. Once the
/// parent reloads or loads another document, what a child opened before changes no longer reaches the file. A load
/// or reload that fails keeps the document as it was.
class CJsonValueStore : public CObject, public IValueStore {
 public:
  /// Opens the store on the file, which is read when the flags allow it and the file exists.
  CJsonValueStore(IURI* uri, int32_t flags, bool pretty = true);
  /// A child store on `map`, which it shares with the caller. It has no file of its own.
  static void create(P<IValueStore>& out, const char* file, int line, const P<CVariantMap>& map, int32_t flags);

  /// Reads a document from `stream` (the encoding of its byte-order mark, else UTF-8, else the code page). An object
  /// becomes the content, anything else an empty one, and the store forgets its file.
  void load(IInStream* stream) override;
  /// Writes the document to `stream` in one write, then flushes the stream.
  void store(IOutStream* stream) override;
  int32_t getAccessFlags() const override;

  void storeString(const String& name, const String& value) override;
  void storeInt(const String& name, int32_t value) override;
  void storeInt64(const String& name, int64_t value) override;
  void storeBool(const String& name, bool value) override;
  void storeDouble(const String& name, double value) override;
  /// Binary values are not offered: CException "Not implemented", after the access check.
  void storeBinary(const String& name, const IMemoryBlock* block) override;
  void storeBinaryData(const String& name, const void* data, int32_t size) override;

  // `found` receives whether the member was there in a kind that the operation reads.
  String loadString(const String& name, const String& defaultValue, bool* found = nullptr) override;
  /// An integer member that fits 32 bits.
  int32_t loadInt(const String& name, int32_t defaultValue, bool* found = nullptr) override;
  int64_t loadInt64(const String& name, int64_t defaultValue, bool* found = nullptr) override;
  /// A boolean member, or a string member, which gives whether it is exactly "true".
  bool loadBool(const String& name, bool defaultValue, bool* found = nullptr) override;
  /// A double member, or an integer one: a double with no fraction is written without one.
  double loadDouble(const String& name, double defaultValue, bool* found = nullptr) override;
  /// Throws CMethodNotImplementedError, after the access check.
  P<IMemoryBlock> loadBinary(const String& name, const P<IMemoryBlock>& defaultValue, bool* found = nullptr) override;

  /// Opening an existing child needs kValueStoreRead in `flags`; creating one (in place of a member of another kind)
  /// needs kValueStoreWrite both in `flags` and in this store's own flags.
  P<IValueStore> openStore(const String& name, int32_t flags) override;
  /// Any member, child stores included.
  bool hasValue(const String& name) override;
  bool hasStore(const String& name) override;
  /// Every member's name, child stores included, in the order of the names.
  P<IConstEnum> getValueNames() override;
  P<IConstEnum> getStoreNames() override;
  /// Each removes the member, whatever its kind.
  void deleteValue(const String& name) override;
  void deleteStore(const String& name) override;

  /// Writes the whole document to the file; a child store and a store that has loaded a stream have none.
  void flush() override;
  void reload() override;
  /// Copies texts, integers, doubles, booleans and child stores; other members are skipped.
  void assignTo(IValueStore* target) override;

 private:
  CJsonValueStore(const P<CVariantMap>& map, int32_t flags);

  [[noreturn]] void deny(const char* description) const;
  void requireRead() const;
  void requireWrite() const;
  String documentText() const;
  static void writeText(IOutStream* stream, const String& text);

  const bool pretty_;
  const int32_t flags_;
  P<IURI> uri_;
  P<CVariantMap> document_;
};

/// Serves the "file" URIs whose extension is ".json", in any case.
class CJsonValueStoreFactory : public CObject, public IValueStoreFactory {
 public:
  P<IValueStore> createValueStore(IURI* uri, int32_t flags) override;
};

}  // namespace zorp
