#pragma once
// Small routines the work area, the input screens and the comparison form share: fixed-width
// text for the calculation lines, the "not available" warning, a compared policy's rate of
// return, the Enter and Escape keys of dialogs.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

inline constexpr rt::Integer kJustifyLeft = 1;

// `text` cut to `width`, padded with blanks on the right (justify 1) or on the left.
void PadText(std::string& result, const std::string& text, rt::Integer width, rt::Integer justify);
std::string padded(const std::string& text, rt::Integer width, rt::Integer justify);

// A beep and a warning: feature + " not available with " + plan + suffix + ".".
void ShowNotAvailable(const std::string& feature, const std::string& plan, const std::string& suffix);

// What the comparison form keeps for the rate of return.
struct CompareValues {
    rt::Integer year = 0;        // y, 0 to 120
    rt::Integer years = 0;       // N
    rt::Array<rt::Single> value1{0, 120}, value2{0, 120}, value3{0, 170};
    rt::Array<rt::Single> result{0, 120};
};
extern CompareValues g_udtCompareValues;

// The rate (percent, -100 to 100) at which premiums 1..N grow to value 1 at the year; -100
// when all three values are 0 there. Stored as a single at the year of the result array.
void CompareValueAtYear(const rt::Array<double>& premiums, double& result);

// Enter answers true; Escape closes the active dialog.
void HandleFormKey(rt::Integer key_code, bool& result);

}  // namespace desk
