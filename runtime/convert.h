#pragma once
// Basic conversions between numbers and text: Val, Str, CStr, CInt, CLng, CSng, CDbl, Int, Fix, Round.
#include <string>
#include <string_view>

#include "runtime/basic_types.h"

namespace rt {

// The leading number of a text: blanks, tabs and line feeds are ignored anywhere ("  1 2 3" is 123),
// "&H"/"&O" prefixes, an exponent; reading stops at the first other character. A number too
// large for a Double (or a radix value past 32 bits) raises 6, as Basic's Val does.
double Val(std::string_view s);

// Str: a leading blank for a non-negative number, no leading zero (" .1", "-.5"), an exponent
// when the number needs one ("1E+20"); Single shows 7 significant digits, Double 15.
std::string Str(double v);
std::string Str(float v);
std::string Str(Long v);
std::string Str(std::int64_t v);
std::string Str(Currency v);
std::string Str(bool v);  // "True"/"False"
std::string Str(const char*) = delete;

// CStr: as Str without the leading blank; booleans as "True"/"False".
std::string CStr(double v);
std::string CStr(float v);
std::string CStr(Long v);
std::string CStr(std::int64_t v);
std::string CStr(Currency v);
std::string CStr(bool v);
std::string CStr(std::string_view v);
std::string CStr(const char* v);

// Numeric text for CInt/CLng/CSng/CDbl/CCur: blanks around, sign, thousands separators,
// a decimal point, an exponent, "&H"/"&O", a leading "$". Anything else raises 13.
bool IsNumeric(std::string_view s);
double CDbl(std::string_view s);
inline double CDbl(double v) { return v; }
float CSng(std::string_view s);
// Out of the Single range raises 6.
float CSng(double v);
// Round half to even; out of range raises 6.
Integer CInt(double v);
Integer CInt(std::string_view s);
Long CLng(double v);
Long CLng(std::string_view s);
Currency CCur(double v);
Currency CCur(std::string_view s);
bool CBool(double v);

// Int rounds toward minus infinity, Fix toward zero; both keep the type.
double Int(double v);
float Int(float v);
double Fix(double v);
float Fix(float v);
// Banker's rounding at `digits` decimals (0..22); negative digits raise 5.
double Round(double v, int digits = 0);

// Sgn and Abs as Basic has them.
int Sgn(double v);

// Hex/Oct: two's complement for negatives, as Basic shows them (Hex(-1) is "FFFFFFFF",
// of an Integer "FFFF").
std::string Hex(Long v);
std::string Hex(Integer v);
std::string Oct(Long v);

}  // namespace rt
