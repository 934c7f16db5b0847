/*
 * Turns icon URIs into icon objects and builds such URIs. The scheme picks the source: the system
 * image list, an icon file, a module's resources, pixels packed as base64 into the URI, or a raw
 * handle. tryLoadIcon gets the handle, notes whether the new CIcon has to destroy it, and gives
 * null when there is none, which loadIcon turns into an error. The functions that build URIs write
 * what the loading side parses, so both ends of a format must change together.
 */
#include "zorp/win32/CIconFactory.h"

#include <shellapi.h>

#include <cstring>
#include <vector>

#include "zorp/CBase64InStream.h"
#include "zorp/CBase64OutStream.h"
#include "zorp/CError.h"
#include "zorp/CGlobalObjFactory.h"
#include "zorp/CStringInStream.h"
#include "zorp/CStringOutStream.h"
#include "zorp/IPathes.h"
#include "zorp/numberText.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CIcon.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/resources.h"
#include "zorp/win32/windowsVersion.h"

namespace zorp::win32 {
namespace {

constexpr int32_t kHeaderSize = 8;  // width and height, 32 bits each
constexpr int32_t kSmallIconSize = 16;

// The URIs for one icon id: one for Windows 6.0 and later, one for older systems. A negative
// number after the comma is a resource id, not a position: -15 asks for resource 15.
struct StandardIcon {
  const char* vista;
  const char* earlier;
};

// The position in this table is the id callers pass, so entries must keep their order. Id 2 gives
// imageres.dll,-15 or, on older systems, shell32.dll,-3.
constexpr StandardIcon kStandardIcons[] = {
    {"winresicon:shell32.dll,-1", "winresicon:shell32.dll,-1"},
    {"winresicon:imageres.dll,-2", "winresicon:shell32.dll,-2"},
    {"winresicon:imageres.dll,-15", "winresicon:shell32.dll,-3"},
    {"winresicon:imageres.dll,-5", "winresicon:shell32.dll,-4"},
    {"winresicon:imageres.dll,-4", "winresicon:shell32.dll,-5"},
    {"winresicon:imageres.dll,-25", "winresicon:shell32.dll,-18"},
    {"winresicon:imageres.dll,-113", "winresicon:shell32.dll,-236"},
    {"winresicon:imageres.dll,-1024", "winresicon:shell32.dll,-44"},
    {"winresicon:shell32.dll,-242", "winresicon:shell32.dll,-242"},
    {"winresicon:shell32.dll,-299", "winresicon:shell32.dll,-299"},
    {"winresicon:imageres.dll,-61", "winresicon:shell32.dll,-302"},
    {"winresicon:shell32.dll,-319", "winresicon:shell32.dll,-319"},
    {"winresicon:explorer.exe,-101", "winresicon:explorer.exe,-101"},
};
constexpr const char* kDefaultStandardIcon = "winresicon:shell32,-1";

constexpr char kWinHandle[] = "winHandle";

// Rebuilds a file URI from the two parts makeIconFileURI kept, path and host, so that a file on a
// network share is still found.
String localPathOfFile(const String& path, const String& host) {
  const P<IURI> file = makeObject<CURI>(String("file"), path, host, String(), String(), String(), String());
  return getPathes()->uriToLocalPath(file, false);
}

// Null stays null, which lets the callers tell a missing path from an empty one.
String withoutLeadingSlash(const String& path) {
  if (path->isNull()) return path;
  return path->startsWith("/") ? path.slice(1) : path;
}

// A module's icon as ExtractIconExW numbers them: the small one when either side is 16.
HICON extractIcon(const String& localPath, int32_t index, bool small) {
  UniqueIcon icon;
  const UINT count = small ? ::ExtractIconExW(WideText(localPath), index, nullptr, icon.put(), 1)
                           : ::ExtractIconExW(WideText(localPath), index, icon.put(), nullptr, 1);
  // A missing file gives UINT_MAX on some systems: only a count of icons counts.
  if (count == 0 || count == UINT_MAX) return nullptr;
  return icon.detach();
}

std::vector<uint8_t> decodeEmbedded(const IURI* uri) {
  const String text = toCPString(uri->getPath());
  const P<IInStream> source = makeObject<CStringInStream>(static_cast<const char*>(text->getData()));
  const P<IInStream> decoded = makeObject<CBase64InStream>(source);
  std::vector<uint8_t> bytes;
  uint8_t chunk[4096];
  while (!decoded->isEof()) {
    const int32_t count = decoded->read(chunk, sizeof chunk);
    // A read that yields nothing ends the loop even if the stream does not report its end, so
    // broken input cannot keep it spinning.
    if (count <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + count);
  }
  return bytes;
}

}  // namespace

// Builds an icon from the layout createEmbeddedIconURI writes: width, height, then 32-bit pixels
// with the top row first. Input that is too short or has a size of zero or less gives null. The
// caller owns the icon returned.
HICON iconOfEmbeddedBytes(const uint8_t* bytes, size_t count) {
  if (count < kHeaderSize) return nullptr;
  int32_t width, height;
  std::memcpy(&width, bytes, 4);
  std::memcpy(&height, bytes + 4, 4);
  if (width <= 0 || height <= 0) return nullptr;
  // Each side is at most 2^31 - 1, so the product stays just below 2^64 and cannot wrap. The
  // subtraction in the next check cannot either, since count is at least 8 here. A 16 by 16 icon
  // needs 1024 bytes after the header.
  const uint64_t pixelBytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4;
  if (pixelBytes > count - kHeaderSize) return nullptr;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(pixelBytes);
  const HDC context = ::CreateCompatibleDC(nullptr);
  if (!context) return nullptr;
  void* bits = nullptr;
  const UniqueBitmap colour(::CreateDIBSection(context, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ::DeleteDC(context);
  if (!colour || !bits) return nullptr;
  // Rows of 32-bit pixels need no padding in a DIB, so one copy fills the whole bitmap.
  std::memcpy(bits, bytes + kHeaderSize, static_cast<size_t>(pixelBytes));
  // An all-zero mask: the alpha channel decides what shows.
  const size_t maskRow = ((static_cast<size_t>(width) + 15) / 16) * 2;
  // CreateBitmap expects rows padded to 16 bits: a width of 16 takes 2 bytes a row, a width of 17
  // takes 4.
  const std::vector<uint8_t> maskBits(maskRow * static_cast<size_t>(height), 0);
  const UniqueBitmap mask(::CreateBitmap(width, height, 1, 1, maskBits.data()));
  if (!mask) return nullptr;
  ICONINFO icon{};
  icon.fIcon = TRUE;
  icon.hbmMask = mask.get();
  icon.hbmColor = colour.get();
  // CreateIconIndirect copies both bitmaps, so ours can be deleted on return.
  return ::CreateIconIndirect(&icon);
}

// The path carries the handle as a decimal number, so handle 0x10027 gives "/65575";
// getIconHandleOfURI reads it back.
CWin32IconHandleURI::CWin32IconHandleURI(HICON handle)
    : CURI(kWinHandle,
           "/" + String(std::to_string(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle))).c_str()),
           String(), String(), String(), String(), String()),
      handle_(handle) {}

CWin32IconHandleURI::~CWin32IconHandleURI() = default;

// Gives up ownership only: the number in the path stays, so the URI can still be resolved to the
// handle.
HICON CWin32IconHandleURI::releaseHandle() { return handle_.detach(); }

P<IURI> makeSystemIconURI(int32_t index) {
  return makeObject<CURI>(String(("winsysicon:" + std::to_string(index)).c_str()));
}

// The index travels in the fragment. With -1, tryLoadIcon loads the file as a single icon instead
// of extracting one by number.
P<IURI> makeIconFileURI(const String& localPath, int32_t index) {
  const P<IURI> file = getPathes()->localPathToURI(localPath);
  return makeObject<CURI>(String("iconfile"), file->getPath(), file->getHost(), String(), String(), String(),
                          String(std::to_string(index).c_str()));
}

P<IURI> makeIconHandleURI(HICON handle) { return makeObject<CWin32IconHandleURI>(handle); }

// An empty authority means the program's own executable; otherwise it is the module handle written
// as a number. No reference is taken, so the module must stay loaded while the URI is in use.
HMODULE getResourceModule(const IURI* uri) {
  const String authority = uri->getAuthority();
  if (authority->isEmpty()) return ::GetModuleHandleW(nullptr);
  return reinterpret_cast<HMODULE>(static_cast<intptr_t>(parseInt64(authority)));
}

String getResourceName(const IURI* uri) {
  const String name = withoutLeadingSlash(uri->getPath());
  if (name->isNull()) return name;
  return name->replaceAll(L"*", L"#");
}

HICON getIconHandleOfURI(const IURI* uri) {
  const String number = withoutLeadingSlash(uri->getPath());
  if (number->isNull()) return nullptr;
  return reinterpret_cast<HICON>(static_cast<uintptr_t>(parseUInt64(number)));
}

// Handles module resources, raw handles and, for any other scheme, files. For a raw handle the
// size and flags play no part, and a URI that owned the handle loses it here, so the caller must
// take over its destruction.
HICON loadIconHandle(const IURI* uri, int32_t width, int32_t height, UINT loadFlags) {
  if (uri->isScheme(String::borrow("winModRes"))) {
    const HMODULE module = getResourceModule(uri);
    const String name = getResourceName(uri);
    if (name->isNull()) return nullptr;
    return static_cast<HICON>(::LoadImageW(module, WideText(name), IMAGE_ICON, width, height, loadFlags));
  }
  if (uri->isScheme(kWinHandle)) {
    if (auto* const owner = dynamic_cast<CWin32IconHandleURI*>(const_cast<IURI*>(uri))) owner->releaseHandle();
    return getIconHandleOfURI(uri);
  }
  const String path = getPathes()->uriToLocalPath(uri, false);
  if (path->isNull()) return nullptr;
  return static_cast<HICON>(
      ::LoadImageW(nullptr, WideText(path), IMAGE_ICON, width, height, loadFlags | LR_LOADFROMFILE));
}

CIconFactory::CIconFactory() {
  wchar_t path[2000] = {};
  ::GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  SHFILEINFOW info{};
  // The result is the system's own small image list, which must not be destroyed. The executable's
  // path merely serves to make the call; what it puts into info is not used.
  systemImageList_ =
      reinterpret_cast<HIMAGELIST>(::SHGetFileInfoW(path, 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  vista_ = isWindowsVersionAtLeast(6, 0, static_cast<uint32_t>(-1), static_cast<uint32_t>(-1));
}

const char* CIconFactory::standardIconText(int32_t id, bool vista) {
  if (id < 0 || id >= static_cast<int32_t>(std::size(kStandardIcons))) return kDefaultStandardIcon;
  return vista ? kStandardIcons[id].vista : kStandardIcons[id].earlier;
}

P<IURI> CIconFactory::getStandardIconURI(int32_t id) { return makeObject<CURI>(String(standardIconText(id, vista_))); }

P<IIcon> CIconFactory::loadIcon(const IURI* uri, int32_t width, int32_t height) {
  P<IIcon> icon = tryLoadIcon(uri, width, height);
  if (!icon) throw CError("Error loading icon " + uri->toString());
  return icon;
}

P<IIcon> CIconFactory::tryLoadIcon(const IURI* uri, int32_t width, int32_t height) {
  HICON handle = nullptr;
  bool owns = true;
  if (uri->isScheme(String::borrow("winsysicon"))) {
    // ImageList_GetIcon creates a new icon on each call, so the CIcon has to own it.
    handle = ::ImageList_GetIcon(systemImageList_, parseInt(uri->getSchemeSpecificPart()), ILD_TRANSPARENT);
  } else if (uri->isScheme(String::borrow("iconfile"))) {
    const String path = localPathOfFile(uri->getPath(), uri->getHost());
    const String fragment = uri->getFragment();
    // An absent fragment or -1 means that the file as a whole is the icon.
    if (!fragment->isEmpty() && fragment != "-1") {
      // An icon of a file that holds several: ExtractIconExW numbers them as the index does.
      handle = extractIcon(path, parseInt(fragment, 0, 10), width == kSmallIconSize || height == kSmallIconSize);
    } else {
      handle = static_cast<HICON>(::LoadImageW(nullptr, WideText(path), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                               ::GetSystemMetrics(SM_CYSMICON), LR_LOADFROMFILE | LR_SHARED));
      owns = false;  // a shared icon belongs to the system
    }
  } else if (uri->isScheme(String::borrow("winresicon"))) {
    const String path = uri->getPath();
    // "imageres.dll,-15" splits into the module "imageres.dll" and the index -15. Without a comma
    // the index is 0, the module's first icon.
    const IString::Position comma = path->indexOf(',', 0);
    const String module = comma.isValid() ? path.slice(IString::kStartPosition, comma) : path;
    const int32_t index = comma.isValid() ? parseInt(path.slice(path->advancePosition(comma, 1)), 0, 10) : 0;
    const String local = getPathes()->uriToLocalPath(getPathes()->localPathToURI(module), false);
    handle = extractIcon(local, index, width == kSmallIconSize || height == kSmallIconSize);
  } else if (uri->isScheme(String::borrow("embeddedresourceicon"))) {
    const std::vector<uint8_t> bytes = decodeEmbedded(uri);
    handle = iconOfEmbeddedBytes(bytes.data(), bytes.size());
  } else if (uri->isScheme(kWinHandle)) {
    // Only a URI that still owns its handle hands it on; any other leaves it to its owner.
    auto* const owner = dynamic_cast<CWin32IconHandleURI*>(const_cast<IURI*>(uri));
    // This must be read before loadIconHandle, which empties the owner. A second load from the
    // same URI therefore gets the handle without ownership.
    owns = owner && owner->getHandle();
    handle = loadIconHandle(uri, width, height, 0);
  } else {
    handle = loadIconHandle(uri, ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    owns = false;
  }
  if (!handle) return nullptr;
  return makeObject<CIcon>(handle, owns);
}

// The width comes from the stride, so 64 bytes a row mean 16 pixels and any padding would count as
// pixels. With a negative stride, pixels must point at the top row, and the rows that follow lie
// at lower addresses.
P<IURI> CIconFactory::createEmbeddedIconURI(const void* pixels, int32_t stride, int32_t height) {
  const P<CStringOutStream> text = makeObject<CStringOutStream>();
  const P<CBase64OutStream> encoder = makeObject<CBase64OutStream>(text);
  const int32_t rowBytes = stride < 0 ? -stride : stride;
  const int32_t header[2] = {rowBytes / 4, height};
  encoder->write(header, sizeof header);
  const auto* const rows = static_cast<const uint8_t*>(pixels);
  for (int32_t row = 0; row < height; ++row) {
    encoder->write(rows + static_cast<ptrdiff_t>(row) * stride, rowBytes);
  }
  // Base64 works in groups of three bytes, so the remainder has to be written out before the text
  // is taken.
  encoder->flush();
  return makeObject<CURI>(String("embeddedresourceicon"), text->getString(), String(), String(), String(), String(),
                          String());
}

}  // namespace zorp::win32

namespace zorp {

const P<IIconFactory>& getIconFactory() {
  return getService<IIconFactory, createDefault<IIconFactory, win32::CIconFactory>>();
}

}  // namespace zorp
