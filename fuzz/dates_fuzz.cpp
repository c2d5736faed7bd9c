// Date texts: the runtime's CDate, whose date written back reads as the same moment, and
// the engines' date normaliser of the proposal fields.
#include <cmath>

#include "engine/framework/core/data_file_checks.h"
#include "fuzz/fuzz_support.h"
#include "runtime/dates.h"
#include "runtime/format.h"

namespace {

void runtime_date(std::string_view text) {
    if (!rt::IsDate(text)) return;
    const rt::Date d = rt::CDate(text);
    const int year = rt::Year(d);
    if (year < 100 || year > 9999) return;
    // To the second, as the text form holds it.
    const rt::Date written = rt::CDate(rt::FormatDate(d, "yyyy-mm-dd hh:nn:ss"));
    fuzz::require(std::fabs(written - d) * 86400 < 0.5, "date text");
}

void engine_date(std::string_view text, rt::Integer year_form) {
    std::string date(text);
    rt::Integer month = 0, day = 0, year = 0, invalid = 0;
    double years_since = 0;
    engine::ParseDate(date, "06-15-2026", month, day, year, invalid, years_since, year_form);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const rt::Integer year_form = in.byte() % 2 ? -1 : 0;
    const std::string_view text = in.rest();
    fuzz::runs([&] { runtime_date(text); });
    fuzz::runs([&] { engine_date(text, year_form); });
    return 0;
}
