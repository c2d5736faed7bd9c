/*
 * Runs the preview's key handling on behalf of a waiting trace. The engine's globals are copied
 * into the shared TestingKeys, the key is applied there, and the outcome is copied back. Loading
 * must come first, because TestingKeys may still hold another window's state.
 */
#include "engine/allprint/trace/trace_keys.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/output/preview_keys.h"
#include "engine/framework/reports/report_state.h"

namespace engine {

namespace {

// The preview's key state from the projection's: the scenarios, the testing scenario, the
// trace switch and the actuary keys.
void load_key_state(const TraceKeyTargets& targets) {
    TestingKeyState& t = TestingKeys;
    t.FirstIndex = g_intFirstScenario;
    t.LastIndex = g_intLastScenario;
    t.CurrentIndex = g_intTestScenario;
    t.ScenarioKind = ScenarioTable;
    t.MidpointPsi = targets.midpoint;
    t.Continue = *targets.detail != 0;
    t.ActuaryKeys = g_blnTesting != 0;
}

void store_key_state(const TraceKeyTargets& targets) {
    const TestingKeyState& t = TestingKeys;
    g_intTestScenario = t.CurrentIndex;
    // The two switches are only ever cleared here, so a nonzero value the engine had set keeps its
    // exact number.
    if (!t.Continue) *targets.detail = 0;
    if (!t.ActuaryKeys) g_blnTesting = 0;
    *targets.key = t.LastKey;
    *targets.pressed = -1;
}

}  // namespace

bool ApplyTraceKey(Integer key_code, TracePage& page, const TraceKeyTargets& targets) {
    load_key_state(targets);
    TestingKeyActions actions;
    actions.close_window = [&page] { page.unload(); };
    actions.current_report = [] { return CurrentReport; };
    Integer shift = 0;
    engine::TestInKey(key_code, shift, actions);
    // TestInKey zeroes a key it has handled; for others the engine's globals stay untouched and
    // the wait goes on.
    if (key_code != 0) return false;
    store_key_state(targets);
    return true;
}

void LeaveTraceKey(Integer key_code, const TraceKeyTargets& targets) {
    load_key_state(targets);
    TestingKeys.LastKey = key_code;
    store_key_state(targets);
}

}  // namespace engine
