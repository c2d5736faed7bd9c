// The carrier's model portfolios (Portfolio.INI): every count the read leaves fits its table.
#include "desk/support/portfolio_file.h"
#include "desk/support/setup_errors.h"
#include "fuzz/desk_case.h"

// Clears the portfolio tables left by the previous input, registers the INI library and reads the
// input as the portfolio file. The result of the guarded read is not looked at, so the limits must
// hold after a refused read as well.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_workbench();
    desk::reset_portfolio_tables();
    desk::register_ini_library();
    fuzz::put_file(fuzz::company_file("Portfolio.INI"), std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::desk_runs([] { desk::ReadPortfoliosText(); });
    fuzz::require(desk::g_intPortfolioCount >= 0 && desk::g_intPortfolioCount <= 20, "portfolio count");
    fuzz::require(desk::g_intAssetTypeCount >= 0 && desk::g_intAssetTypeCount <= 50, "asset type count");
    // The count was checked above, so the index stays within 0 to 19.
    for (rt::Integer p = 0; p < desk::g_intPortfolioCount; ++p)
        fuzz::require(desk::g_aryPortfolios(p).AssetCount <= 51, "asset entries of a portfolio");
    return 0;
}
