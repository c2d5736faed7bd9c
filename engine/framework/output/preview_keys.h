#pragma once
// The testing keys of the preview window: while a projection waits on its year-by-year
// display, a key says what it does next (next year, back to year 1, stop, another
// scenario). The state is shared with the projection that waits for the key.
#include <functional>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace engine {

using rt::Integer;

// Key codes the window and the projection exchange.
inline constexpr Integer kKeyEnter = 13;
inline constexpr Integer kKeyEscape = 27;
inline constexpr Integer kKeyMovedBack = 69;  // the scenario moved to an earlier one
inline constexpr Integer kKeyF7 = 118;
// The zoom keys: + and -.
inline constexpr Integer kKeyAdd = 107;
inline constexpr Integer kKeySubtract = 109;

struct TestingKeyState {
    bool KeysShown = false;   // the projection's display waits for a key
    bool ActuaryKeys = false; // cleared by Esc
    Integer LastKey = 0;
    bool KeyPressed = false;
    bool Continue = false;
    Integer FirstIndex = 0, LastIndex = 0, CurrentIndex = 0;
    rt::Array<Integer> ScenarioKind{0, 0};  // the PSI of each scenario; negative: skipped
    Integer MidpointPsi = -1;
};
extern TestingKeyState TestingKeys;
void reset_testing_keys();

// What an accepted key does in the window: close it, print the current report.
struct TestingKeyActions {
    std::function<void()> close_window;
    std::function<void()> print_current_report;
    std::function<Integer()> current_report;
    std::function<void()> clear_preview_open;
};

// Applies a testing key; an accepted key comes back as key code 0.
void TestInKey(Integer& key_code, Integer& shift_state, const TestingKeyActions& actions);
// Moves the current scenario: -2 previous, -1 next, else to the first scenario of that PSI.
void SearchPSI(Integer target, Integer& key);

// Closing the window while the projection waits: it sees Esc unless a key was taken.
void ClosePreviewKeys();

}  // namespace engine
