/*
 * Keeps the screen definitions, screen names and label texts shared by the screens. Loading
 * empties all three, then fills the definitions and names from the company's file.
 */
#include "desk/screens/screen_set.h"

#include "desk/core/desk_globals.h"
#include "platform/message_box.h"
#include "runtime/paths.h"

namespace desk {

ScreenSet g_udtScreens;
rt::Array<std::string> g_aryScreenNames(0, kLastScreen);
rt::Array<std::string> g_aryLabelTexts(0, kLastLabelSlot);

void LoadScreenSet() {
    reset_screen_set();
    const std::string path = ProgDir + g_strCompanyDir + "\\" + kScreenFileName;
    if (!rt::file_exists(path)) return;
    try {
        g_udtScreens = decode_screens(rt::read_file(path));
    } catch (const rt::Error& e) {
        plat::MsgBox("The screen definitions '" + shown_path(path) + "' could not be read." + g_strLineBreak +
                         e.description,
                     plat::vbCritical);
        g_udtScreens.clear();
    }
    // A number outside the name array gets no name, but find_screen can still return its
    // definition if it is 1 or more.
    for (const ScreenDefinition& s : g_udtScreens)
        if (s.number >= 0 && s.number <= kLastScreen) g_aryScreenNames(s.number) = s.name;
}

// The pointer leads into g_udtScreens, so it must not be kept across a reset or reload.
const ScreenDefinition* find_screen(rt::Integer number) {
    if (number < 1) return nullptr;
    for (const ScreenDefinition& s : g_udtScreens)
        if (s.number == number) return &s;
    return nullptr;
}

void reset_screen_set() {
    g_udtScreens.clear();
    g_aryScreenNames.clear();
    g_aryLabelTexts.clear();
}

}  // namespace desk
