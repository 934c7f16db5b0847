#include "zorp/CXmlValueStore.h"

#include <tinyxml.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "zorp/CConstArray.h"
#include "zorp/CError.h"
#include "zorp/CMemoryBlock.h"
#include "zorp/CObjectError.h"
#include "zorp/CURIError.h"
#include "zorp/IConstEnum.h"
#include "zorp/IMemoryBlock.h"
#include "zorp/IPathes.h"
#include "zorp/IStream.h"
#include "zorp/IStreamFactory.h"
#include "zorp/IString.h"
#include "zorp/numberText.h"
#include "zorp/stringConv.h"
#include "zorp/unicodeUnits.h"
#include "zorp/valueStoreSteps.h"

namespace zorp {

using unicode::validUTF8;
using valuestore::loadedOr;

namespace {

constexpr char kRootName[] = "valuestore";
constexpr char kLeadingMark[] = "__L__";
constexpr char kBlankMark[] = "__32__";
constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
/// TinyXML reads nested elements by recursion; deeper documents are refused before they reach it.
constexpr int kMaxDepth = 512;

String fromUTF8(std::string_view bytes) { return toUTF8String(bytes.data(), static_cast<int32_t>(bytes.size())); }

bool isAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

/// Whether TinyXML reads the encoded name back as the same name.
bool isXmlName(std::string_view name) {
  if (name.empty()) return false;
  const auto first = static_cast<unsigned char>(name.front());
  if (!isAsciiLetter(first) && first != '_' && first < 0x80) return false;
  return std::all_of(name.begin() + 1, name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return isAsciiLetter(byte) || isAsciiDigit(byte) || byte >= 0x80 || byte == '_' || byte == '-' || byte == '.' ||
           byte == ':';
  });
}

std::string encodedName(const String& name) {
  std::string text = toStdString(name);
  std::string encoded;
  if (!text.empty() && (text.front() == '-' || isAsciiDigit(static_cast<unsigned char>(text.front())))) {
    encoded = kLeadingMark;
  }
  for (const char c : text) {
    if (c == ' ') {
      encoded += kBlankMark;
    } else {
      encoded += c;
    }
  }
  return encoded;
}

/// The encoded name to look a value or child up by. TinyXML reads a name up to its first zero character, so a name
/// that holds one would find another: it is looked up as the empty name, which nothing in a tree has.
std::string lookupName(const String& name) {
  std::string encoded = encodedName(name);
  if (encoded.find('\0') != std::string::npos) encoded.clear();
  return encoded;
}

/// The encoded name, which must be one that the file can hold.
std::string checkedName(const String& name, const char* method) {
  std::string encoded = encodedName(name);
  if (!isXmlName(encoded)) {
    throw CInvalidArgError(String("the name '") + name + "' cannot be stored in XML", method);
  }
  return encoded;
}

/// How deep the document's elements nest, as TinyXML will read them. Where the two could differ, this counts
/// deeper, so that TinyXML never recurses further than it says.
int elementDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  size_t i = 0;
  const auto skipPast = [&](std::string_view end) {
    const size_t found = text.find(end, i);
    i = found == std::string_view::npos ? text.size() : found + end.size();
  };
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::string_view rest = text.substr(i);
    const auto next = static_cast<unsigned char>(rest.size() > 1 ? rest[1] : 0);
    if (rest.starts_with("<!--")) {
      i += 4;
      skipPast("-->");
    } else if (rest.starts_with("<![CDATA[")) {
      i += 9;
      skipPast("]]>");
    } else if (rest.starts_with("</")) {
      i += 2;
      skipPast(">");
      depth = std::max(depth - 1, 0);
    } else if (isAsciiLetter(next) || next == '_' || next >= 0x7F) {
      // A start tag: it ends at the first ">" outside quoted values, and "/>" closes it at once.
      ++i;
      char quote = 0;
      bool empty = false;
      for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          empty = text[i - 1] == '/';
          ++i;
          break;
        }
      }
      if (!empty) deepest = std::max(deepest, ++depth);
    } else {
      // A declaration, a processing instruction or anything else that TinyXML skips up to the next ">".
      ++i;
      skipPast(">");
    }
  }
  return deepest;
}

[[noreturn]] void raiseParseError(IInStream* stream) {
  const P<IURI> uri = stream->getURI();
  const String file = uri ? uri->getFileName() : String::borrow("?");
  throw CParseError(
      String::borrow("XML Parse Error in file '%FILE%', line %LINE%.").replace("%LINE%", "?").replace("%FILE%", file));
}

}  // namespace

// --- making and ending stores -------------------------------------------------------------------------------------

CXmlValueStore::CXmlValueStore(IURI* uri, int32_t flags)
    : document_(std::make_unique<TiXmlDocument>()), uri_(uri->clone()), flags_(flags) {
  CXmlValueStore::reload();
}

CXmlValueStore::CXmlValueStore(CXmlValueStore* parent, TiXmlElement* element, int32_t flags)
    : element_(element), parent_(parent), flags_(flags) {
  root().children_.push_back(this);
}

CXmlValueStore::~CXmlValueStore() {
  if (parent_) std::erase(root().children_, this);
}

CXmlValueStore& CXmlValueStore::root() {
  CXmlValueStore* store = this;
  while (store->parent_) store = store->parent_;
  return *store;
}

TiXmlElement& CXmlValueStore::element() const {
  if (!element_) {
    throw CInvalidObjectStateError("the store's element has been deleted or read again from the file", this);
  }
  return *element_;
}

void CXmlValueStore::detachChildren(const TiXmlElement* removed) {
  for (CXmlValueStore* child : children_) {
    if (!child->element_) continue;
    bool below = removed == nullptr;
    for (const TiXmlNode* node = child->element_; node && !below; node = node->Parent()) below = node == removed;
    if (below) child->element_ = nullptr;
  }
}

void CXmlValueStore::markChanged() {
  for (CXmlValueStore* store = this; store; store = store->parent_) store->modified_ = true;
}

// --- the file -----------------------------------------------------------------------------------------------------

std::unique_ptr<TiXmlDocument> CXmlValueStore::parseDocument(IInStream* stream) {
  const int64_t size = stream->getSize();
  if (size < 0 || size >= std::numeric_limits<int32_t>::max()) raiseParseError(stream);
  std::string text(static_cast<size_t>(size), '\0');
  stream->readFully(text.data(), static_cast<int32_t>(size));
  stream->close();
  // The tree holds UTF-8 alone, as the file is written. A file without a byte-order mark whose bytes are no UTF-8 is
  // code-page text, as a JSON file is; in a marked one, bytes that form no character go now, so that a name made of
  // nothing else makes this file unreadable, not the next one that the store writes. What is left is UTF-8 whatever
  // the file declares, and is read as such, so that a character reference gives the character's UTF-8 bytes
  // (TinyXML's guess would make a single byte of it where the file has no byte-order mark).
  const bool marked = std::string_view(text).starts_with(
      std::string_view(reinterpret_cast<const char*>(kByteOrderMark), sizeof kByteOrderMark));
  if (!marked && !unicode::isValidUTF8(text)) {
    text = toStdString(toCPString(text.data(), static_cast<int32_t>(text.size())));
  } else {
    text = validUTF8(text);
  }
  if (elementDepth(text) > kMaxDepth) raiseParseError(stream);

  auto document = std::make_unique<TiXmlDocument>();
  TiXmlBase::SetCondenseWhiteSpace(true);
  document->Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (document->Error()) raiseParseError(stream);
  return document;
}

std::string CXmlValueStore::documentBytes() const {
  TiXmlPrinter printer;
  printer.SetIndent("\t");
  printer.SetLineBreak("\n");
  element().Accept(&printer);
  std::string bytes(reinterpret_cast<const char*>(kByteOrderMark), sizeof kByteOrderMark);
  bytes += validUTF8(std::string_view(printer.CStr(), printer.Size()));
  return bytes;
}

void CXmlValueStore::flush() {
  if (parent_) {
    parent_->flush();
    return;
  }
  if (!modified_ || !uri_) return;
  // The bytes are made before the file is opened, which empties it.
  const std::string bytes = documentBytes();
  const P<IOutStream> stream = getStreamManager()->openOutStream(uri_, kShareNone, kCreateAlways, false);
  stream->write(bytes.data(), static_cast<int32_t>(bytes.size()));
  stream->close();
}

void CXmlValueStore::reload() {
  if (parent_ || !uri_) return;
  if (getPathes()->fileExists(uri_)) {
    const P<IInStream> stream = getStreamManager()->openInStream(uri_, kShareRead);
    std::unique_ptr<TiXmlDocument> document = parseDocument(stream);
    // Only a document that could be read replaces the tree, and no child keeps pointing into the old one.
    detachChildren(nullptr);
    element_ = nullptr;
    document_ = std::move(document);
  }
  if (!document_->RootElement()) document_->LinkEndChild(new TiXmlElement(kRootName));
  element_ = document_->RootElement();
}

// --- what is not offered --------------------------------------------------------------------------------------------

void CXmlValueStore::load(IInStream* /*stream*/) { throw CMethodNotImplementedError("CXmlValueStore::load"); }

void CXmlValueStore::store(IOutStream* /*stream*/) { throw CMethodNotImplementedError("CXmlValueStore::store"); }

void CXmlValueStore::storeBinary(const String& /*name*/, const IMemoryBlock* /*block*/) {
  throw CMethodNotImplementedError();
}

void CXmlValueStore::assignTo(IValueStore* /*target*/) { throw CMethodNotImplementedError("CXmlValueStore::assignTo"); }

int32_t CXmlValueStore::getAccessFlags() const { return flags_; }

// --- values -------------------------------------------------------------------------------------------------------

void CXmlValueStore::storeString(const String& name, const String& value) {
  TiXmlElement& target = element();
  const std::string encoded = checkedName(name, "CXmlValueStore::storeString");
  const std::string text = toStdString(value);
  if (text.find('\0') != std::string::npos) {
    throw CInvalidArgError("a text with a zero character cannot be stored in XML", "CXmlValueStore::storeString");
  }
  target.SetAttribute(encoded.c_str(), text.c_str());
  markChanged();
  flush();
}

void CXmlValueStore::storeInt(const String& name, int32_t value) { storeString(name, intToString(value)); }

void CXmlValueStore::storeInt64(const String& name, int64_t value) { storeString(name, int64ToString(value)); }

void CXmlValueStore::storeBool(const String& name, bool value) {
  storeString(name, String::borrow(value ? "true" : "false"));
}

void CXmlValueStore::storeDouble(const String& name, double value) { storeString(name, doubleToString(value)); }

void CXmlValueStore::storeBinaryData(const String& name, const void* data, int32_t size) {
  storeString(name, base64Encode(data, size));
}

namespace {

/// The attribute's text, or null when the element has none of that name.
const char* attributeText(const TiXmlElement& element, const String& name) {
  return element.Attribute(lookupName(name).c_str());
}

/// The number in an attribute's text: 0 for the empty text, otherwise what `parse` reads, which throws CParseError
/// for a text that is no number. Nothing without the attribute.
template <class Number, class Parse>
std::optional<Number> numberIn(const char* text, Parse parse) {
  if (!text) return std::nullopt;
  if (!*text) return Number{};
  return parse(toUTF8String(text));
}

/// A double that the store wrote in words: the infinities and NaN, which are no number to parseDouble().
std::optional<double> specialDouble(std::string_view text) {
  for (const double special : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()}) {
    if (toStdString(doubleToString(special)) == text) return special;
  }
  return std::nullopt;
}

}  // namespace

String CXmlValueStore::loadString(const String& name, const String& defaultValue, bool* found) {
  const char* const text = attributeText(element(), name);
  // A character reference beyond U+10FFFF gives bytes that are no UTF-8: they go, as they do from the file.
  return loadedOr(text ? std::optional<String>(fromUTF8(validUTF8(text))) : std::nullopt, defaultValue, found);
}

int32_t CXmlValueStore::loadInt(const String& name, int32_t defaultValue, bool* found) {
  return loadedOr(
      numberIn<int32_t>(attributeText(element(), name), [](const String& text) { return parseInt(text, 10); }),
      defaultValue, found);
}

int64_t CXmlValueStore::loadInt64(const String& name, int64_t defaultValue, bool* found) {
  return loadedOr(
      numberIn<int64_t>(attributeText(element(), name), [](const String& text) { return parseInt64(text, 10); }),
      defaultValue, found);
}

double CXmlValueStore::loadDouble(const String& name, double defaultValue, bool* found) {
  const char* const text = attributeText(element(), name);
  const std::optional<double> special = text ? specialDouble(text) : std::nullopt;
  return loadedOr(special ? special : numberIn<double>(text, [](const String& number) { return parseDouble(number); }),
                  defaultValue, found);
}

bool CXmlValueStore::loadBool(const String& name, bool defaultValue, bool* found) {
  const char* const text = attributeText(element(), name);
  return loadedOr(text ? std::optional<bool>(std::string_view(text) == "true") : std::nullopt, defaultValue, found);
}

P<IMemoryBlock> CXmlValueStore::loadBinary(const String& name, const P<IMemoryBlock>& defaultValue, bool* /*found*/) {
  const char* const text = attributeText(element(), name);
  if (!text || !*text) return defaultValue;
  return base64Decode(text, static_cast<int32_t>(std::char_traits<char>::length(text)));
}

// --- child stores and names ---------------------------------------------------------------------------------------

P<IValueStore> CXmlValueStore::openStore(const String& name, int32_t flags) {
  TiXmlElement& parent = element();
  TiXmlElement* child = parent.FirstChildElement(lookupName(name).c_str());
  if (!child) {
    if (!(flags & kValueStoreWrite)) return nullptr;
    const std::string encoded = checkedName(name, "CXmlValueStore::openStore");
    child = parent.LinkEndChild(new TiXmlElement(encoded.c_str()))->ToElement();
    markChanged();
    flush();
  }
  return P<IValueStore>::adopt(new CXmlValueStore(this, child, flags));
}

bool CXmlValueStore::hasValue(const String& name) { return attributeText(element(), name) != nullptr; }

bool CXmlValueStore::hasStore(const String& name) {
  return element().FirstChildElement(lookupName(name).c_str()) != nullptr;
}

P<IConstEnum> CXmlValueStore::getValueNames() {
  P<IConstArray> names;
  CConstArray::create(names, __FILE__, __LINE__);
  for (const TiXmlAttribute* attribute = element().FirstAttribute(); attribute; attribute = attribute->Next()) {
    names->add(decodeName(toUTF8String(attribute->Name())).get());
  }
  return names->getConstEnum();
}

P<IConstEnum> CXmlValueStore::getStoreNames() {
  P<IConstArray> names;
  CConstArray::create(names, __FILE__, __LINE__);
  for (const TiXmlElement* child = element().FirstChildElement(); child; child = child->NextSiblingElement()) {
    names->add(decodeName(toUTF8String(child->Value())).get());
  }
  return names->getConstEnum();
}

void CXmlValueStore::deleteValue(const String& name) {
  element().RemoveAttribute(lookupName(name).c_str());
  markChanged();
  flush();
}

void CXmlValueStore::deleteStore(const String& name) {
  TiXmlElement& parent = element();
  TiXmlElement* const child = parent.FirstChildElement(lookupName(name).c_str());
  if (!child) return;
  root().detachChildren(child);
  parent.RemoveChild(child);
  markChanged();
  flush();
}

// --- names --------------------------------------------------------------------------------------------------------

String CXmlValueStore::encodeName(const String& name) { return fromUTF8(encodedName(name)); }

String CXmlValueStore::decodeName(const String& name) {
  std::string text = toStdString(name);
  constexpr std::string_view kLeading(kLeadingMark);
  if (text.starts_with(kLeading) && text.size() > kLeading.size() &&
      (text[kLeading.size()] == '-' || isAsciiDigit(static_cast<unsigned char>(text[kLeading.size()])))) {
    text.erase(0, kLeading.size());
  }
  std::string decoded;
  constexpr std::string_view kBlank(kBlankMark);
  for (size_t i = 0; i < text.size();) {
    if (std::string_view(text).substr(i).starts_with(kBlank)) {
      decoded += ' ';
      i += kBlank.size();
    } else {
      decoded += text[i++];
    }
  }
  return fromUTF8(decoded);
}

// --- factory ------------------------------------------------------------------------------------------------------

P<IValueStore> CXmlValueStoreFactory::createValueStore(IURI* uri, int32_t flags) {
  if (!uri->isScheme("file") || !uri->isExtension(".xml")) return nullptr;
  return makeObject<CXmlValueStore>(uri, flags);
}

}  // namespace zorp
