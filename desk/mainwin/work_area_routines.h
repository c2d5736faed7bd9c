#pragma once
// Small routines the work area, the input screens and the dialogs share: fixed-width text
// for the calculation lines, the "not available" warning, the Enter and Escape keys of
// dialogs. (A compared policy's rate of return is CompareValueAtYear, desk/core.)
#include <string>

#include "runtime/basic_types.h"

namespace desk {

inline constexpr rt::Integer kJustifyLeft = 1;

// `text` cut to `width`, padded with blanks on the right (justify 1) or on the left.
void PadText(std::string& result, const std::string& text, rt::Integer width, rt::Integer justify);
std::string padded(const std::string& text, rt::Integer width, rt::Integer justify);

// A beep and a warning: feature + " not available with " + plan + suffix + ".".
void ShowNotAvailable(const std::string& feature, const std::string& plan, const std::string& suffix);

// Enter answers true; Escape closes the active dialog.
void HandleFormKey(rt::Integer key_code, bool& result);

}  // namespace desk
