// The lookup table file table.itf: every section the file names is looked up for a case
// whose key values come from the input's last bytes.
#include <set>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/table_lookup.h"
#include "fuzz/engine_case.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr std::size_t kMostSections = 16;

// The numbers after "#" at line starts, as the table's section headers have them.
std::set<rt::Integer> section_numbers(std::string_view file) {
    std::set<rt::Integer> found;
    for (std::size_t at = file.find('#'); at != std::string_view::npos && found.size() < kMostSections;
         at = file.find('#', at + 1)) {
        long n = 0;
        std::size_t digits = 0;
        for (std::size_t i = at + 1; i < file.size() && digits < 4 && file[i] >= '0' && file[i] <= '9'; ++i, ++digits)
            n = n * 10 + (file[i] - '0');
        if (digits > 0) found.insert(static_cast<rt::Integer>(n));
    }
    return found;
}

void set_case(fuzz::Input& in) {
    engine::g_intIssueAge = in.byte();
    engine::g_intRateClass = in.byte();
    engine::g_intSexCode = in.byte() % 3;
    engine::g_intBand = in.byte() % 6;
    engine::g_intStateNumber = in.byte();
    engine::g_strStateCode = "TX";
    engine::ReportText(engine::rpt::State) = "TX";
    for (int i = 1; i <= 20; ++i) engine::CaseValues(i) = in.byte();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_engine();
    engine::install_field_code_services();
    fuzz::Input in(data, size);
    set_case(in);
    fuzz::put_file(engine::ProgDir + "\\table.itf", in.rest());
    for (rt::Integer section : section_numbers(in.rest())) {
        engine::g_intEngineError = 0;
        fuzz::runs([&] { engine::TableLookup(section, "fallback"); });
    }
    return 0;
}
