// Report definition files (<pp>Ledg.RPT): the engines' load of the file with a ledger report
// for each report it defines, and each record's write reading back the same.
#include <string>
#include <vector>

#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/reports/report_definition.h"
#include "engine/framework/reports/report_state.h"
#include "engine/framework/reports/report_table.h"
#include "fuzz/engine_case.h"
#include "fuzz/fuzz_support.h"

namespace {

std::string written(const engine::ReportDefinition& def) {
    rt::ByteWriter out;
    engine::write_report_definition(out, def);
    return out.take();
}

// The records one after another, up to the first one cut short.
void records_round_trip(std::string_view file) {
    rt::ByteReader in(file);
    while (!in.at_end()) {
        engine::ReportDefinition def;
        if (!fuzz::runs([&] { engine::read_report_definition(in, def); })) return;
        const std::string first = written(def);
        engine::ReportDefinition back;
        rt::ByteReader again(first);
        engine::read_report_definition(again, back);
        fuzz::require(again.at_end(), "report definition record: length");
        fuzz::require_same(first, written(back), "report definition record");
    }
}

// A ledger for each report the file defines, as many as the report table holds.
void add_ledgers() {
    std::vector<engine::Integer> numbers;
    for (const engine::ReportDefinition& def : engine::ReportDefinitions) numbers.push_back(def.ReportNumber);
    for (std::size_t i = 0; i < numbers.size() && engine::ReportCount < engine::kMaxReports; ++i) {
        engine::g_intEngineError = 0;
        const std::string title = std::to_string(numbers[i]);
        fuzz::runs([&] {
            engine::AddReport(engine::kLedger, title, 0, "", 0, 0, 0, 10, 0, "", 0, 0, 0, 0, "");
        });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_engine();
    engine::reset_report_state();
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    engine::ReportFilePath = engine::ProgDir + "\\ULLedg.RPT";
    fuzz::put_file(engine::ReportFilePath, file);
    fuzz::runs([] { engine::LoadReportFile(); });
    if (engine::g_intEngineError == 0) add_ledgers();
    records_round_trip(file);
    return 0;
}
