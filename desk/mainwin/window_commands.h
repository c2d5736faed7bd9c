#pragma once
// The main window's own keys and its save question, without the window: the steps that
// later parts of the window own come in as hooks.
#include <functional>

#include "runtime/basic_types.h"

class QWidget;

namespace desk {

struct MainWindowHooks {
    std::function<void()> update_dsp;                 // copies the input tab into the client
    std::function<void(rt::Integer)> calc_policy;     // the request entry, with an action code
    std::function<void()> show_premiums;              // the premiums view of the work area
    // The same, asked from another form: a sub-screen (its fields already taken) or the
    // yearly schedule grid; the main window's input tab is not taken then.
    std::function<void(QWidget*)> show_premiums_from;
    std::function<void()> save_defaults;              // the Save command of global-defaults mode
};
extern MainWindowHooks g_mainWindowHooks;

// True from Options > Global defaults until the defaults are saved or left: the window's
// client is the company's defaults then, whatever command names the action meanwhile.
extern bool g_blnEditingDefaults;

// Key codes and shift bits the window's key handler takes.
inline constexpr int vbKeyF1 = 112;
inline constexpr int vbKeyF6 = 117;
inline constexpr int vbKeyF8 = 119;
inline constexpr int vbKeyF12 = 123;
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// The window's keys (it sees every key first). True when the key was consumed.
bool Form_KeyDown(int key_code, int shift);

// Asks whether to save the changed client. `cancel` comes back true when the user
// cancelled, or when "Yes" could not save (no name given, or the save refused). While the
// global defaults are being edited, "Yes" saves them as the defaults, never as a client.
void Ask2Save(bool& cancel);

void reset_window_commands();

}  // namespace desk
