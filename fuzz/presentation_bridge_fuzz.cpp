// The presentation bridge file as the summary and composite ledgers read it: the header's
// items and at most the years asked for, never more values than the header announces.
#include "desk/core/presentation_bridge.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const rt::Integer most_years = in.byte() % 130;
    const std::string path = fuzz::scratch_path("Bridge.");
    fuzz::put_file(path, in.rest());
    desk::PresentationBridge b;
    if (!fuzz::runs([&] { b = desk::ReadPresentationBridge(path, most_years); })) return 0;
    fuzz::require(b.years >= 0 && b.years <= most_years, "the years are cut to those asked for");
    fuzz::require(b.columns >= 0, "no negative column count");
    fuzz::require(b.values.size() <= std::size_t(b.years) * std::size_t(b.columns), "no value past the table");
    for (rt::Long y = 0; y <= b.years + 1; ++y) (void)b.value(y, b.columns + 1);
    return 0;
}
