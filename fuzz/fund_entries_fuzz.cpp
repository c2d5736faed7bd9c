// The fund records the product edits read of the company's premium allocation file.
#include "desk/edits/edit_context.h"
#include "fuzz/desk_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_workbench();
    fuzz::Input in(data, size);
    fuzz::put_file(fuzz::company_file("premal.ali"), in.rest());
    std::vector<desk::FundEntry> funds;
    fuzz::desk_runs([&] { funds = desk::read_fund_entries(); });
    for (const desk::FundEntry& f : funds) fuzz::require(f.Status.size() <= 1, "a fund's status is one letter");
    return 0;
}
