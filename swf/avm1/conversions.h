// Conversions between primitives, as the format's player makes them. Those
// that may call a script (an object's valueOf or toString) live in the
// machine instead.
#pragma once

#include <cstdint>
#include <string>

namespace swf {

// Flash prints 15 significant digits, so 0.1 + 0.2 shows as 0.3, and
// switches to exponent form below 1e-5 and from 1e15 up ("1e+21").
std::string NumberToString(double n);
// Integer part in another base (2 to 36), as Number.prototype.toString does.
std::string NumberToString(double n, int radix);

// Whole-text conversion: leading white space allowed; from version 6
// "0x" reads as hex and a leading 0 with octal digits only as octal ("010"
// is 8); anything else that is not a number gives NaN.
double StringToNumber(const std::string& text, int swfVersion);

// Version 4 reads the number at the start of the text and ignores the
// rest: "150a" is 150, and a text with no number in front is 0.
double LeadingNumber(const std::string& text);

// Wraps modulo 2^32 as the bitwise operators do; NaN and infinities give 0.
int32_t ToInt32(double n);
uint32_t ToUint32(double n);

// Frame, depth and property numbers: NaN gives 0, and the range is cut to
// plus or minus a billion, so adding a small offset cannot overflow.
int ToClampedInt(double n);

// Before version 7 a text is true when it reads as a non-zero number; from 7
// when it is not empty.
bool StringToBoolean(const std::string& text, int swfVersion);

}  // namespace swf
