#pragma once

#include <cstdint>

#include "zorp/P.h"
#include "zorp/String.h"

// Numbers, Base64 and hexadecimal as text.
namespace zorp {

class IMemoryBlock;
class IMemoryManager;

/// The whole text as an integer in `radix` (2 to 36; letters of either case are the digits above 9), with an
/// optional "-" or "+" for the signed forms. Anything else, or a number that needs more bits than the type has,
/// throws CParseError "Error parsing integer.". A number that fits the width unsigned, such as FFFFFFFF, gives the
/// signed value of those bits.
int32_t parseInt(const String& text, int32_t radix = 10);
/// As parseInt(), but `otherwise` in place of any CException.
int32_t parseInt(const String& text, int32_t otherwise, int32_t radix);
uint32_t parseUInt(const String& text, int32_t radix = 10);
int64_t parseInt64(const String& text, int32_t radix = 10);
uint64_t parseUInt64(const String& text, int32_t radix = 10);
/// The whole text as a decimal number in the C runtime's locale; "d" may stand for "e". Anything else throws
/// CParseError "Error parsing floating point value.".
double parseDouble(const String& text);

/// Decimal, with "-" before negative numbers.
String intToString(int32_t value);
String int64ToString(int64_t value);
/// The "%g" form: six significant digits, trailing zeros dropped, "1e+20" for large and small magnitudes.
String doubleToString(double value);
/// False for an empty text; otherwise whether every UTF-16 unit is a digit to the C runtime.
bool isAllDigits(const String& text);

/// Base64 (RFC 4648) without line breaks.
String base64Encode(const void* bytes, int32_t count);
/// The bytes of the first `length` / 4 groups of Base64 text, in a block from `manager` when one is given. Characters
/// outside the alphabet are not refused; they give unspecified bytes.
P<IMemoryBlock> base64Decode(const char* text, int32_t length, IMemoryManager* manager = nullptr);

/// Writes the bytes that the text's pairs of hexadecimal digits spell into `block` from `offset` on, after setting its
/// size to `offset` + the pairs; an odd last digit is ignored. Throws CParseError "Error parsing hex data." at the
/// first character that is no hexadecimal digit, with the bytes before it written.
void hexToBytes(const String& text, IMemoryBlock* block, int32_t offset);
/// Two lower-case hexadecimal digits per byte.
String bytesToHex(const void* bytes, int32_t count);

}  // namespace zorp
