#include "engine/ux/trace/trace_keys.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/output/preview_keys.h"
#include "engine/framework/reports/report_state.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

// The preview's key state from the projection's: the scenarios, the testing scenario, the
// trace switch and the actuary keys.
void load_key_state() {
    TestingKeyState& t = TestingKeys;
    t.FirstIndex = g_intFirstScenario;
    t.LastIndex = g_intLastScenario;
    t.CurrentIndex = g_intTestScenario;
    t.ScenarioKind = ScenarioTable;
    t.MidpointPsi = MidpointScenario;
    t.Continue = DetailFlag != 0;
    t.ActuaryKeys = g_blnTesting != 0;
}

void store_key_state() {
    const TestingKeyState& t = TestingKeys;
    g_intTestScenario = t.CurrentIndex;
    if (!t.Continue) DetailFlag = 0;
    if (!t.ActuaryKeys) g_blnTesting = 0;
    RestartCode = t.LastKey;
    TestKeyPressed = -1;
}

}  // namespace

bool TraceTestInKey(Integer key_code, TracePage& page) {
    load_key_state();
    if (key_code == kKeyEnd) {
        // Ends the projection as a move to an earlier scenario does.
        TestingKeys.LastKey = kKeyEnd;
        store_key_state();
        return true;
    }
    TestingKeyActions actions;
    actions.close_window = [&page] { page.unload(); };
    actions.current_report = [] { return CurrentReport; };
    Integer shift = 0;
    engine::TestInKey(key_code, shift, actions);
    if (key_code != 0) return false;
    store_key_state();
    return true;
}

}  // namespace engine::ux
