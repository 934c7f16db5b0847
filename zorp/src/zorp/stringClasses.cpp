// The string classes: one CString per encoding, and the services that hold their null strings.
#include "zorp/CCPString.h"
#include "zorp/CLatin1String.h"
#include "zorp/CUTF16String.h"
#include "zorp/CUTF32String.h"
#include "zorp/CUTF8String.h"
#include "zorp/CWCharString.h"

namespace zorp {

// A negative size means that the caller gives none, as adoptCPString does for text that ends in a
// zero; `size < 0` tells CString so.
CCPString::CCPString(const void* data, int32_t size, int32_t length, int32_t mode)
    : CString(data, size, length, size < 0, CCPCharEncoding::getInstance(), mode) {}
CCPString::CCPString(const IString& source) : CString(source, CCPCharEncoding::getInstance()) {}
// The file and line arguments go unused; the signature is the one that converted() in
// stringConv.cpp calls on every class.
void CCPString::create(P<IString>& out, const char*, int, const IString& source) {
  out = makeObject<CCPString>(source);
}

// Latin-1 has one byte per character, so a single count serves as both size and length.
CLatin1String::CLatin1String(const char* text, int32_t length, int32_t mode) : CString(text, length, mode) {}
CLatin1String::CLatin1String(const IString& source) : CString(source, CLatin1CharEncoding::getInstance()) {}
void CLatin1String::create(P<IString>& out, const char*, int, const IString& source) {
  out = makeObject<CLatin1String>(source);
}

CUTF8String::CUTF8String(const void* data, int32_t size, int32_t length, int32_t mode)
    : CString(data, size, length, size < 0, CUTF8CharEncoding::getInstance(), mode) {}
CUTF8String::CUTF8String(const IString& source) : CString(source, CUTF8CharEncoding::getInstance()) {}
void CUTF8String::create(P<IString>& out, const char*, int, const IString& source) {
  out = makeObject<CUTF8String>(source);
}

// `size` is in bytes, not in wchar_t units: toWCharString passes 2 * count.
CWCharString::CWCharString(const wchar_t* text, int32_t size, int32_t length, int32_t mode)
    : CString(text, size, length, size < 0, CUTF16CharEncoding::getInstance(), mode) {}
CWCharString::CWCharString(const IString& source) : CString(source, CUTF16CharEncoding::getInstance()) {}
void CWCharString::create(P<IString>& out, const char*, int, const IString& source) {
  out = makeObject<CWCharString>(source);
}

// Shares its encoding with CWCharString, but takes untyped data.
CUTF16String::CUTF16String(const void* data, int32_t size, int32_t length, int32_t mode)
    : CString(data, size, length, size < 0, CUTF16CharEncoding::getInstance(), mode) {}

// `count` is in characters of four bytes, so 5 characters give a size of 20. A negative count
// becomes a size of -1, meaning none given.
CUTF32String::CUTF32String(const void* data, int32_t count, int32_t mode)
    : CString(data, count < 0 ? -1 : 4 * count, count, count < 0, CUTF32CharEncoding::getInstance(), mode) {}

}  // namespace zorp
