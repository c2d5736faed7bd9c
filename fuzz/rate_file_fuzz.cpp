// Rate files read by every read option for a case and a range picked by the input's last
// bytes.
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rate_files.h"
#include "fuzz/engine_case.h"
#include "fuzz/fuzz_support.h"

namespace {
// The read options the readers know, and one they do not.
constexpr rt::Integer kOptions[] = {3, 4, 6, 7, 9, 15, 44, 76, 83, 84, 85, 86, 87, 99, 304, 762, 763, 1};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_engine();
    fuzz::Input in(data, size);
    const rt::Integer option = kOptions[in.byte() % std::size(kOptions)];
    const rt::Integer repeat = in.byte() % 8;
    const rt::Integer start = in.byte() % 121;
    rt::Integer end = static_cast<rt::Integer>(start + in.byte() % 121);
    const rt::Integer selector1 = in.byte() % 4;
    const rt::Integer selector2 = in.byte() % 4;
    engine::g_intIssueAge = start;
    engine::g_intMaturityAge = static_cast<rt::Integer>(95 + in.byte() % 26);
    engine::g_intSexCode = in.byte() % 3;
    engine::g_intRateClass = in.byte() % 8;
    engine::g_intBand = in.byte() % 6;
    fuzz::put_file(engine::RatesDir + "RATE.RAT", in.rest());

    rt::Single value = 0;
    fuzz::runs([&] { engine::ReadRateFile("RATE.RAT", value, option, repeat, start, end, 120, selector1, selector2); });
    return 0;
}
