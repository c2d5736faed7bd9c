// The funds the grid reads for a client from the premium allocation file: in file order or
// a stored order, filtered or not. Every fund returned is offered, under a number of its own.
#include <set>

#include "desk/core/desk_globals.h"
#include "desk/funds/fund_grid.h"
#include "desk/support/portfolio_file.h"
#include "fuzz/desk_case.h"
#include "runtime/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_workbench();
    desk::reset_portfolio_tables();
    fuzz::Input in(data, size);
    const std::uint8_t choice = in.byte();
    const rt::Integer column = rt::Integer(in.byte() % 22);
    const std::string file = fuzz::company_file("PremAl.Ali");
    fuzz::put_file(file, in.rest());
    rt::Array<std::string> client(0, choice & 4 ? 999 : 600);
    client(421) = "1";
    client(422) = "100";
    desk::FundCollection funds;
    fuzz::desk_runs([&] {
        desk::clsGrid().ReadGridData(file, "LARKSPUR", "PLAN", client, funds, fuzz::company_file("state.nam"), choice & 1,
                                     choice & 2, column);
    });
    std::set<rt::Long> numbers;
    for (const desk::clsData& f : funds.items()) {
        fuzz::require(rt::UCase(f.Status()) != "D", "a fund marked D offered");
        fuzz::require(numbers.insert(f.Index).second, "two funds of one number");
        // The client gave fund 1 its whole premium; an empty pair names fund 0.
        const bool given = f.Index == 1 ? f.DSP == "100" : f.DSP == "0" || (f.Index == 0 && f.DSP.empty());
        fuzz::require(given, "an allocation the client did not give");
    }
    return 0;
}
