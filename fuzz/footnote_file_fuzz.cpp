// Footnote files (SYFOOTW.ITF, <pp>FOOTW.ITF): the engines' index of the file in both slots
// and the file's write reading back the same.
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/reports/footnote_file.h"
#include "engine/framework/reports/report_state.h"
#include "fuzz/engine_case.h"
#include "fuzz/fuzz_support.h"

namespace {

// A damaged file is refused with its own fault.
bool reads(const std::string& bytes, engine::FootnoteFileData& data) {
    try {
        data = engine::read_footnote_file(bytes);
        return true;
    } catch (const engine::FootnoteFileFault&) {
        return false;
    }
}

void file_round_trip(const std::string& file) {
    engine::FootnoteFileData data;
    if (!reads(file, data)) return;
    const std::string written = engine::footnote_file_bytes(data);
    engine::FootnoteFileData back;
    fuzz::require(reads(written, back), "footnote file: written file refused");
    fuzz::require_same(written, engine::footnote_file_bytes(back), "footnote file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_engine();
    engine::reset_report_state();
    engine::reset_footnote_files();
    const std::string file(reinterpret_cast<const char*>(data), size);
    const std::string path = engine::ProgDir + "\\ULFOOTW.ITF";
    fuzz::put_file(path, file);
    for (engine::Integer slot : {engine::kSystemFootnotes, engine::kProductFootnotes}) {
        fuzz::runs([&] { engine::OpenFootnoteFile(path, slot); });
        engine::g_intEngineError = 0;
    }
    file_round_trip(file);
    return 0;
}
