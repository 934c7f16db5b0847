#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zorp/CObject.h"
#include "zorp/IURI.h"
#include "zorp/IValueStore.h"
#include "zorp/IValueStoreFactory.h"

class TiXmlDocument;
class TiXmlElement;

namespace zorp {

/// A value store over an XML file that holds one element per store: values are attributes of their store's
/// element, child stores are child elements. The file is read when the store is opened; every change is made in
/// memory and the whole file is written again at once, as UTF-8 with a byte-order mark and a tab per level.
///
/// Names are encoded so that XML can hold them: "__L__" goes in front of a leading "-" or digit, and every blank
/// becomes "__32__". A name that is still no XML name after that (empty, or holding "<", "=", "/", quotes and the
/// like) throws CInvalidArgError before anything changes. Booleans are stored as "true" and "false", integers in
/// decimal, doubles with six significant digits, binary data as Base64.
///
/// The flags are reported, not enforced. A child store keeps its root, and with it the tree, alive. A child whose
/// element has been deleted, or whose root has read the file again, is detached: its operations throw
/// CInvalidObjectStateError. A reload that fails keeps the tree as it was.
class CXmlValueStore : public CObject, public IValueStore {
 public:
  /// Opens the store on the file and reads it when it exists; a missing file gives an empty "valuestore" element
  /// and is not written until the first change. A file that is no XML throws CParseError.
  CXmlValueStore(IURI* uri, int32_t flags);
  ~CXmlValueStore() override;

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
  /// Not offered.
  void storeBinary(const String& name, const IMemoryBlock* block) override;
  void storeBinaryData(const String& name, const void* data, int32_t size) override;

  /// `found` receives whether the attribute exists.
  String loadString(const String& name, const String& defaultValue, bool* found = nullptr) override;
  // An empty text gives 0; any other that is no number throws CParseError.
  int32_t loadInt(const String& name, int32_t defaultValue, bool* found = nullptr) override;
  int64_t loadInt64(const String& name, int64_t defaultValue, bool* found = nullptr) override;
  double loadDouble(const String& name, double defaultValue, bool* found = nullptr) override;
  /// True exactly for the text "true".
  bool loadBool(const String& name, bool defaultValue, bool* found = nullptr) override;
  /// The decoded bytes; an empty or missing attribute gives the default block.
  P<IMemoryBlock> loadBinary(const String& name, const P<IMemoryBlock>& defaultValue, bool* found = nullptr) override;

  /// The first child element of that name; with kValueStoreWrite in `flags` a missing one is appended and written.
  P<IValueStore> openStore(const String& name, int32_t flags) override;
  bool hasValue(const String& name) override;
  bool hasStore(const String& name) override;
  /// In the order of the attributes, names decoded.
  P<IConstEnum> getValueNames() override;
  /// In the order of the child elements, names decoded.
  P<IConstEnum> getStoreNames() override;
  /// The file is written again even when there was no such value.
  void deleteValue(const String& name) override;
  /// Removes the first child element of that name, with everything in it.
  void deleteStore(const String& name) override;

  /// Writes the file once anything has changed since the store was opened; a child store asks its root.
  void flush() override;
  /// Reads the file again when it exists; a child store does nothing.
  void reload() override;
  /// Not offered.
  void assignTo(IValueStore* target) override;

  /// The name as it stands in the file.
  static String encodeName(const String& name);
  /// The name as a caller gave it: a leading "__L__" before "-" or a digit goes, and every "__32__" is a blank again.
  static String decodeName(const String& name);

 private:
  CXmlValueStore(CXmlValueStore* parent, TiXmlElement* element, int32_t flags);

  TiXmlElement& element() const;
  CXmlValueStore& root();
  void markChanged();
  /// Detaches the open children whose element is `removed` or lies below it; every child when it is null.
  void detachChildren(const TiXmlElement* removed);
  static std::unique_ptr<TiXmlDocument> parseDocument(IInStream* stream);
  /// The file's bytes: the byte-order mark and the store's element, printed.
  std::string documentBytes() const;

  std::unique_ptr<TiXmlDocument> document_;  // the root's; null in a child
  TiXmlElement* element_ = nullptr;          // null once detached
  const P<CXmlValueStore> parent_;
  P<IURI> uri_;
  bool modified_ = false;
  const int32_t flags_;
  std::vector<CXmlValueStore*> children_;  // in the root: every child store alive
};

/// Serves the "file" URIs whose extension is ".xml", in any case.
class CXmlValueStoreFactory : public CObject, public IValueStoreFactory {
 public:
  P<IValueStore> createValueStore(IURI* uri, int32_t flags) override;
};

}  // namespace zorp
