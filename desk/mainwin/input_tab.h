#pragma once
// The input tab's state: which screen each tab shows and whether the tab is being laid out.
#include "runtime/basic_types.h"
#include "desk/core/desk_globals.h"
#include "runtime/bounded_array.h"

namespace desk {

inline constexpr rt::Integer kClientScreen = 2;
inline constexpr rt::Integer kAllocationScreen = 2001;
inline constexpr int kNotesTab = 5;
inline constexpr int kAllocationTab = 6;

extern rt::Array<rt::Integer> g_aryTabScreen;  // 0 to 8: the screen of tab t, 0 for none
extern rt::Integer g_intCurrentScreen;
extern bool g_blnSettingUpScreen;

// The screens of tabs 1 to 4 for the client's plan (fields 7 and 799 set right first).
void choose_tab_screens();

void reset_input_tab();

}  // namespace desk
