// Where a file below one root goes below another, and local copies of files from any file system.

#include <windows.h>

#include <vector>

#include "zorp/CError.h"
#include "zorp/CMersenneTwisterRandomNumberGenerator.h"
#include "zorp/CURI.h"
#include "zorp/IFileObject.h"
#include "zorp/IFileSystemManager.h"
#include "zorp/ILocalCopyProgressListener.h"
#include "zorp/IStreamFactory.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/fileNameRules.h"
#include "zorp/win32/localPaths.h"

namespace zorp::win32 {
namespace {

constexpr int32_t kCopyBlockSize = 65535;
constexpr DWORD kEmptySourcePollMillis = 250;
constexpr uint32_t kSuffixRange = 100000;

bool isFolderRoot(const IURI* root) {
  return root && !root->isEmpty() && root->hasTrailingSlash() && !root->isRelative();
}

// Whole scheme texts, case-sensitively; a missing one differs from every other.
bool sameSchemeText(const IURI* a, const IURI* b) {
  if (!a || !b || !a->hasScheme() || !b->hasScheme()) return false;
  return a->getScheme() == b->getScheme();
}

// A reference without scheme made of the path alone, escaped as the URI class escapes a path.
P<IURI> referenceOf(const String& path, const String& fragment = String()) {
  return makeObject<CURI>(String(), path, String(), String(), String(), String(), fragment);
}

String withoutLeadingSlash(const String& path) { return path->startsWith("/") ? path.slice(1) : path; }

// Whether the decoded path of `uri` lies below that of `root` without climbing out of it on the way.
bool staysBelow(const IURI* uri, const IURI* root) {
  const String path = uri->getPath();
  const String rootPath = root->getPath();
  if (!path->startsWith(*rootPath)) return false;
  // A "\" is a separator too once the path is a Windows path.
  IString::Position position = rootPath->getPosition(rootPath->getLength());
  const String rest = path.slice(position);
  IString::Position cursor = IString::kStartPosition;
  const IString::WideCharSet separators{L"/\\"};
  while (cursor.isValid()) {
    const String segment = rest->nextTokenAnyChar(cursor, separators);
    if (segment->isNull()) break;
    if (segment == "." || segment == "..") return false;
  }
  return true;
}

}  // namespace

P<IURI> CSystem::mapToTargetURI(const IURI* source, const IURI* sourceRoot, const IURI* targetRoot) {
  if (!source || source->isEmpty() || !isFolderRoot(targetRoot)) return nullptr;
  if (!source->isRelative() && !isFolderRoot(sourceRoot)) return nullptr;

  P<IURI> relative = source->clone();
  if (!relative->isRelative()) {
    relative->makeRelative(sourceRoot);
    if (!relative->isRelative()) return nullptr;  // of another scheme than its root
  }
  if (targetRoot->isScheme(String::borrow(kFileScheme)) && !sameSchemeText(targetRoot, sourceRoot)) {
    // A name of another file system, made fit for Windows: every forbidden character, the colon included, in
    // percent form, and every "%" then as "_".
    const String cleaned = makeValidPath(withoutLeadingSlash(relative->getPath()), String(), false);
    relative = referenceOf(cleaned->replaceAll("%", "_"));
  }
  const String wpd = String::borrow("wpd"), wmd = String::borrow("wmd");
  if ((targetRoot->isScheme(wpd) || targetRoot->isScheme(wmd)) && targetRoot->hasFragment()) {
    relative = referenceOf(withoutLeadingSlash(relative->getPath()), targetRoot->getFragment());
  }
  relative->resolve(targetRoot);
  if (!staysBelow(relative, targetRoot)) return nullptr;
  return relative;
}

P<IURI> CSystem::copyToLocalFile(const IURI* folder, const IURI* source, ILocalCopyProgressListener* listener) {
  // Exactly "file": a local file needs no copy.
  if (source->hasScheme() && source->getScheme() == "file") return source->clone();
  CMersenneTwisterRandomNumberGenerator random;
  createFolder(folder, false);
  const P<IFileObject> object = getFileSystemManager()->getFileObject(source);
  if (!object) return nullptr;

  // The name is one literal segment: "#", "?" and "%" in it are characters, not parts of a URI.
  String localName = makeValidFileName(object->getName(), "_");
  if (localName->isEmpty()) localName = "_";
  P<IURI> target = inFolder(localName, folder);
  while (fileExists(target)) {
    const IString::Position dot = localName->lastIndexOf('.');
    const String stem = dot.isValid() ? localName.slice(IString::kStartPosition, dot) : localName;
    const String extension = dot.isValid() ? localName.slice(dot) : String::getEmpty();
    const uint32_t n = (random.getNext() >> 1) % kSuffixRange;
    target = inFolder(stem + "-" + String(std::to_string(n).c_str()) + extension, folder);
  }

  const P<IStreamManager>& streams = getStreamManager();
  const P<IInStream> input = streams->openInStream(const_cast<IURI*>(source), kShareRead);
  if (!input) {
    throw CError(String("could not open in stream for local filecopy: uri: ") + source->toASCIIString());
  }
  const P<IOutStream> output = streams->openOutStream(target, kShareNone, kCreateAlways, false);
  if (!output) {
    throw CError(String("could not open target out stream for local filecopy: uri: ") + target->toASCIIString());
  }
  std::vector<uint8_t> buffer(kCopyBlockSize);
  while (!input->isEof()) {
    const int32_t count = input->read(buffer.data(), kCopyBlockSize);
    if (count < 0) throw CException("Input stream read error");
    if (count == 0) {
      ::Sleep(kEmptySourcePollMillis);  // a source that has nothing yet, such as a device still busy
      continue;
    }
    output->write(buffer.data(), count);
    if (listener && !listener->onLocalCopyProgress(localName, input->getPosition(), input->getSize())) return nullptr;
  }
  return target;
}

}  // namespace zorp::win32
