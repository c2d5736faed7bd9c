// Field-code expansion of report templates, messages and definitions, over a case whose
// values come from the input's last bytes.
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/premium_allocation.h"
#include "fuzz/engine_case.h"
#include "fuzz/fuzz_support.h"

namespace {

// Takes at most 70 bytes off the input's end: 24 for the twelve values, up to 9 for each of the
// five texts, one for the age. A short input leaves zeros and empty texts.
void fill_case(fuzz::Input& in) {
    for (rt::Long i = 1; i <= 12; ++i) engine::CaseValues(i) = in.integer();
    for (rt::Long i = 1; i <= 5; ++i) engine::ReportText(i) = in.text(8);
    // Keeps the age at 0 to 99, below the maturity age: a byte of 137 gives 37.
    engine::g_intIssueAge = static_cast<rt::Integer>(in.byte() % 100);
    engine::g_intMaturityAge = 100;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_engine();
    engine::install_field_code_services();
    engine::install_fund_field_service();
    fuzz::Input in(data, size);
    // Must come before in.rest(), which returns only what is left.
    fill_case(in);
    const std::string text(in.rest());
    fuzz::runs([&] { engine::ExpandFieldCodes(text); });
    rt::Integer length = 0, status = 0;
    double value = 0;
    fuzz::runs([&] { engine::FormatMask(text, length, value, status); });
    return 0;
}
