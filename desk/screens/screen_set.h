#pragma once
// The screen definitions the input tab is built from, read once when the window loads.
#include <string>

#include "desk/screens/format/screen_file.h"
#include "runtime/bounded_array.h"

namespace desk {

extern ScreenSet g_udtScreens;
extern rt::Array<std::string> g_aryScreenNames;  // 0 to 200, by screen number
// The texts the dynamic labels show, by slot 0 to 20: the birth dates (1, 7), solve
// information (2 to 6) and ages at a date (8, 9).
extern rt::Array<std::string> g_aryLabelTexts;

// Reads ProgDir + company folder + "\Screens.dat"; without the file there are no screens.
// A file that cannot be read is reported and leaves no screens.
void LoadScreenSet();
// The definition of screen `number`, none for 0 or a number without one.
const ScreenDefinition* find_screen(rt::Integer number);

void reset_screen_set();

}  // namespace desk
