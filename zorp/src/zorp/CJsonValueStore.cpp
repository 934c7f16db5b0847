#include "zorp/CJsonValueStore.h"

#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "zorp/CArray.h"
#include "zorp/CJsonParser.h"
#include "zorp/CJsonPrinter.h"
#include "zorp/CObjectError.h"
#include "zorp/CURIError.h"
#include "zorp/CVariant.h"
#include "zorp/IConstEnum.h"
#include "zorp/IPathes.h"
#include "zorp/IStream.h"
#include "zorp/IStreamFactory.h"
#include "zorp/IString.h"
#include "zorp/stringConv.h"
#include "zorp/valueStoreSteps.h"

namespace zorp {

using valuestore::loadedOr;

namespace {

/// The document that parsed text stands for: an object, else an empty one.
P<CVariantMap> documentOf(const P<IVariant>& parsed) {
  if (CVariantMap* const map = castTo<CVariantMap>(parsed.get())) return map;
  return makeObject<CVariantMap>();
}

/// The value of a member of the class that `member` points to, or nothing when it points to none.
template <class Kind>
auto valueOf(const Kind* member) -> std::optional<std::decay_t<decltype(member->getValue())>> {
  if (!member) return std::nullopt;
  return member->getValue();
}

/// Whether the store's file is there. The system object answers this for "file" URIs, the only ones a store is
/// opened on, by asking the path service.
bool fileExists(IURI* uri) { return getPathes()->fileExists(uri); }

}  // namespace

CJsonValueStore::CJsonValueStore(IURI* uri, int32_t flags, bool pretty)
    : pretty_(pretty), flags_(flags), uri_(uri->clone()), document_(makeObject<CVariantMap>()) {
  CJsonValueStore::reload();
}

CJsonValueStore::CJsonValueStore(const P<CVariantMap>& map, int32_t flags)
    : pretty_(true), flags_(flags), document_(map) {}

void CJsonValueStore::create(P<IValueStore>& out, const char* /*file*/, int /*line*/, const P<CVariantMap>& map,
                             int32_t flags) {
  const P<IValueStore> previous = std::move(out);
  out = P<IValueStore>::adopt(new CJsonValueStore(map, flags));
}

void CJsonValueStore::deny(const char* description) const {
  throw CFileAccessDeniedError(description, uri_ ? OptionalURI(uri_) : OptionalURI());
}

void CJsonValueStore::requireRead() const {
  if (!(flags_ & kValueStoreRead)) deny("No read access");
}

void CJsonValueStore::requireWrite() const {
  if (!(flags_ & kValueStoreWrite)) deny("No write access");
}

// --- the whole document -------------------------------------------------------------------------------------------

void CJsonValueStore::load(IInStream* stream) {
  const P<CJsonParser> parser = makeObject<CJsonParser>();
  const P<IVariant> parsed = parser->parse(CJsonParser::readStreamText(stream));
  // Only a document that could be read replaces the old one.
  document_ = documentOf(parsed);
  uri_ = nullptr;
}

String CJsonValueStore::documentText() const { return CJsonPrinter(pretty_).printValue(document_); }

void CJsonValueStore::writeText(IOutStream* stream, const String& text) {
  const String utf8 = toUTF8String(text);
  stream->write(utf8->getData(), utf8->getSize());
  stream->flush();
}

void CJsonValueStore::store(IOutStream* stream) { writeText(stream, documentText()); }

int32_t CJsonValueStore::getAccessFlags() const { return flags_; }

void CJsonValueStore::flush() {
  requireWrite();
  if (!uri_) return;
  // The text is made before the file is opened, which empties it.
  const String text = documentText();
  const P<IOutStream> stream = getStreamManager()->openOutStream(uri_, kShareNone, kCreateAlways, false);
  writeText(stream, text);
  stream->close();
}

void CJsonValueStore::reload() {
  if (!uri_ || !(flags_ & kValueStoreRead)) return;
  P<CVariantMap> document;
  if (fileExists(uri_)) {
    const P<CJsonParser> parser = makeObject<CJsonParser>();
    document = documentOf(parser->parseFile(uri_));
  } else {
    document = makeObject<CVariantMap>();
  }
  document_ = document;
}

// --- values -------------------------------------------------------------------------------------------------------

void CJsonValueStore::storeString(const String& name, const String& value) {
  requireWrite();
  document_->setString(name, value);
}

void CJsonValueStore::storeInt(const String& name, int32_t value) {
  requireWrite();
  document_->setInt64(name, value);
}

void CJsonValueStore::storeInt64(const String& name, int64_t value) {
  requireWrite();
  document_->setInt64(name, value);
}

void CJsonValueStore::storeBool(const String& name, bool value) {
  requireWrite();
  document_->setBool(name, value);
}

void CJsonValueStore::storeDouble(const String& name, double value) {
  requireWrite();
  document_->setDouble(name, value);
}

void CJsonValueStore::storeBinary(const String& /*name*/, const IMemoryBlock* /*block*/) {
  requireWrite();
  throw CException("Not implemented", String());
}

void CJsonValueStore::storeBinaryData(const String& /*name*/, const void* /*data*/, int32_t /*size*/) {
  requireWrite();
  throw CException("Not implemented", String());
}

String CJsonValueStore::loadString(const String& name, const String& defaultValue, bool* found) {
  requireRead();
  return loadedOr(valueOf(document_->getAs<CVariantString>(name)), defaultValue, found);
}

int32_t CJsonValueStore::loadInt(const String& name, int32_t defaultValue, bool* found) {
  requireRead();
  std::optional<int32_t> value;
  if (const std::optional<int64_t> number = valueOf(document_->getAs<CVariantInt64>(name))) {
    if (*number >= std::numeric_limits<int32_t>::min() && *number <= std::numeric_limits<int32_t>::max()) {
      value = static_cast<int32_t>(*number);
    }
  }
  return loadedOr(value, defaultValue, found);
}

int64_t CJsonValueStore::loadInt64(const String& name, int64_t defaultValue, bool* found) {
  requireRead();
  return loadedOr(valueOf(document_->getAs<CVariantInt64>(name)), defaultValue, found);
}

bool CJsonValueStore::loadBool(const String& name, bool defaultValue, bool* found) {
  requireRead();
  std::optional<bool> value = valueOf(document_->getAs<CVariantBoolean>(name));
  if (const auto* const text = document_->getAs<CVariantString>(name)) value = text->getValue()->equalsAt("true");
  return loadedOr(value, defaultValue, found);
}

double CJsonValueStore::loadDouble(const String& name, double defaultValue, bool* found) {
  requireRead();
  std::optional<double> value = valueOf(document_->getAs<CVariantDouble>(name));
  // A double without a fraction is written without one, and so reads back as an integer.
  if (const auto* const integer = document_->getAs<CVariantInt64>(name))
    value = static_cast<double>(integer->getValue());
  return loadedOr(value, defaultValue, found);
}

P<IMemoryBlock> CJsonValueStore::loadBinary(const String& /*name*/, const P<IMemoryBlock>& /*defaultValue*/,
                                            bool* /*found*/) {
  requireRead();
  throw CMethodNotImplementedError("CJsonValueStore::loadBinary");
}

// --- child stores and names ---------------------------------------------------------------------------------------

P<IValueStore> CJsonValueStore::openStore(const String& name, int32_t flags) {
  P<CVariantMap> child = document_->getMap(name, nullptr);
  if (child) {
    if (!(flags & kValueStoreRead)) deny("No read access");
  } else {
    if (!(flags & kValueStoreWrite)) return nullptr;
    requireWrite();
    child = makeObject<CVariantMap>();
    document_->set(name, child);
  }
  P<IValueStore> store;
  create(store, __FILE__, __LINE__, child, flags);
  return store;
}

bool CJsonValueStore::hasValue(const String& name) { return document_->has(name); }

bool CJsonValueStore::hasStore(const String& name) { return document_->getMap(name, nullptr) != nullptr; }

P<IConstEnum> CJsonValueStore::getValueNames() { return document_->getKeys()->getConstEnum(); }

P<IConstEnum> CJsonValueStore::getStoreNames() {
  P<IArray> names;
  CArray::create(names, __FILE__, __LINE__, 10);
  document_->forEach([&names](const String& name, const IVariant* value) {
    if (castTo<CVariantMap>(value)) names->add(name.get());
  });
  return names->getConstEnum();
}

void CJsonValueStore::deleteValue(const String& name) {
  requireWrite();
  document_->remove(name);
}

void CJsonValueStore::deleteStore(const String& name) {
  requireWrite();
  document_->remove(name);
}

void CJsonValueStore::assignTo(IValueStore* target) {
  // A copy of the entries, since the target may be this very document.
  const P<IArray> names = document_->getKeys();
  for (int32_t i = 0, count = names->getCount(); i < count; ++i) {
    const String name = castTo<IString>(names->get(i));
    const P<IVariant> value = document_->get(name);
    if (const auto* const number = castTo<CVariantUInt64>(value.get())) {
      target->storeInt64(name, static_cast<int64_t>(number->getValue()));
    } else if (const auto* const integer = castTo<CVariantInt64>(value.get())) {
      target->storeInt64(name, integer->getValue());
    } else if (const auto* const text = castTo<CVariantString>(value.get())) {
      target->storeString(name, text->getValue());
    } else if (const auto* const real = castTo<CVariantDouble>(value.get())) {
      target->storeDouble(name, real->getValue());
    } else if (const auto* const boolean = castTo<CVariantBoolean>(value.get())) {
      target->storeBool(name, boolean->getValue());
    } else if (castTo<CVariantMap>(value.get())) {
      valuestore::assignChild(*this, *target, name);
    }
  }
}

// --- factory ------------------------------------------------------------------------------------------------------

P<IValueStore> CJsonValueStoreFactory::createValueStore(IURI* uri, int32_t flags) {
  if (!uri->isScheme("file") || !uri->isExtension(".json")) return nullptr;
  return makeObject<CJsonValueStore>(uri, flags);
}

}  // namespace zorp
