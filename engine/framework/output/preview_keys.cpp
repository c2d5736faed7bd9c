/*
 * Turns key presses in the preview into changes of the shared TestingKeys state, which the waiting
 * projection reads. TestInKey records the key, apply_key decides whether it is accepted and acts
 * on it, and SearchPSI moves the current scenario. Accepted keys come back as 0, refused ones
 * unchanged.
 */
#include "engine/framework/output/preview_keys.h"

namespace engine {

TestingKeyState TestingKeys;

void reset_testing_keys() { TestingKeys = TestingKeyState{}; }

namespace {

bool skipped(Integer index) { return TestingKeys.ScenarioKind(index) < 0; }

// Passes over skipped scenarios but stops at FirstIndex even if that one is skipped, so the index
// stays in range. On the first scenario nothing changes, not even the key.
void step_back(Integer& key) {
    TestingKeyState& t = TestingKeys;
    if (t.CurrentIndex <= t.FirstIndex) return;
    key = kKeyMovedBack;
    t.Continue = false;
    do --t.CurrentIndex;
    while (skipped(t.CurrentIndex) && t.CurrentIndex != t.FirstIndex);
}

void step_forward() {
    TestingKeyState& t = TestingKeys;
    if (t.CurrentIndex >= t.LastIndex) return;
    t.Continue = false;
    do ++t.CurrentIndex;
    while (skipped(t.CurrentIndex) && t.CurrentIndex != t.LastIndex);
}

// Takes the first match from the start of the range. Skipped scenarios hold negative values and so
// cannot match; without a match nothing changes. Moving back is told through the key and leaves
// Continue alone, while staying or moving on clears it.
void jump_to_psi(Integer psi, Integer& key) {
    TestingKeyState& t = TestingKeys;
    for (Integer i = t.FirstIndex; i <= t.LastIndex; ++i) {
        if (t.ScenarioKind(i) != psi) continue;
        if (i < t.CurrentIndex) key = kKeyMovedBack;
        else t.Continue = false;
        t.CurrentIndex = i;
        return;
    }
}

// The PSI a scenario key selects; -1 for keys that are no scenario key.
Integer psi_of_key(Integer key) {
    switch (key) {
    case 'Z': return 0;
    case 'C': return 1;
    case 'O': return 2;
    case 'G': return 3;
    case 'X': return 4;
    case 'Y': return 5;
    case 'H': return 7;
    default: return -1;
    }
}

// True when the key is accepted.
bool apply_key(Integer key, const TestingKeyActions& actions) {
    TestingKeyState& t = TestingKeys;
    if (key == kKeyEnter || key == 'B' || key == 'S') return true;
    if (key == kKeyEscape) {
        t.Continue = false;
        t.ActuaryKeys = false;
        if (actions.close_window) actions.close_window();
        return true;
    }
    // The right and down arrows are accepted only while the current report is below 2.
    if (key == 39 || key == 40) return actions.current_report && actions.current_report() < 2;
    if (const Integer psi = psi_of_key(key); psi >= 0) {
        SearchPSI(psi, t.LastKey);
        return true;
    }
    switch (key) {
    case 'M':
        // MidpointPsi is -1 when unset, which SearchPSI would take as "next scenario".
        if (t.MidpointPsi >= 0) SearchPSI(t.MidpointPsi, t.LastKey);
        return true;
    case 'N': SearchPSI(-1, t.LastKey); return true;
    case 'P': SearchPSI(-2, t.LastKey); return true;
    case kKeyF7:
        if (actions.print_current_report) actions.print_current_report();
        return true;
    default: return false;
    }
}

}  // namespace

void SearchPSI(Integer target, Integer& key) {
    if (target == -2) step_back(key);
    else if (target == -1) step_forward();
    else jump_to_psi(target, key);
}

void TestInKey(Integer& key_code, Integer& shift_state, const TestingKeyActions& actions) {
    // Set before apply_key, because a search may replace it with kKeyMovedBack.
    TestingKeys.LastKey = key_code;
    if (!apply_key(key_code, actions)) {
        TestingKeys.LastKey = 0;
        return;
    }
    key_code = 0;
    shift_state = 0;
    TestingKeys.KeyPressed = true;
    if (actions.clear_preview_open) actions.clear_preview_open();
}

void ClosePreviewKeys() {
    TestingKeyState& t = TestingKeys;
    if (t.LastKey == 0 || t.LastKey == kKeyEscape) {
        t.Continue = false;
        t.ActuaryKeys = false;
        t.LastKey = kKeyEscape;
    }
    t.KeyPressed = true;
}

}  // namespace engine
