#include "engine/ux/trace/trace_keys.h"

#include "engine/allprint/trace/trace_keys.h"
#include "engine/ux/report_globals.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

bool TraceTestInKey(Integer key_code, TracePage& page) {
    const TraceKeyTargets targets{&DetailFlag, &RestartCode, &TestKeyPressed, MidpointScenario};
    if (key_code == kKeyEnd) {
        // Ends the projection as a move to an earlier scenario does.
        LeaveTraceKey(kKeyEnd, targets);
        return true;
    }
    return ApplyTraceKey(key_code, page, targets);
}

}  // namespace engine::ux
