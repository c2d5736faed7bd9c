#include "engine/framework/core/state_file.h"

#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/record_bytes.h"
#include "engine/framework/core/report_text_slots.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace engine {

std::string g_strStateName;

void FindState(const std::string& state_code, Integer& state_number) {
    const std::string path = ProgDir + "\\State.Nam";
    g_strStateName.clear();
    CheckFileHeader(path, kStateFileId, kStateVersionLimit);
    if (g_intEngineError > 0) return;

    const std::string wanted = rt::UCase(state_code);
    rt::RecordFile file(path, rt::FileMode::read);
    const rt::Long count = file.record_count(kStateRecordSize);
    for (rt::Long n = 1; n <= count; ++n) {
        RecordBytes r(kStateRecordSize);
        r.assign(file.get_record(n, kStateRecordSize));
        if (rt::UCase(r.text_at(6, 2)) == wanted) {
            state_number = r.byte_at(52);
            g_strStateName = rt::RTrim(r.text_at(8, 20));
            return;
        }
    }
    set_report_text(rpt::MessageItem, state_code);
    g_intEngineError = 92;
}

}  // namespace engine
