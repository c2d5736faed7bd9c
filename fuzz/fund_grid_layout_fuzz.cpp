// The carrier's fund grid layout (premalloc.ini): its columns as the grid reads them, each
// column's colours through the colour reader and the property it names looked up on a fund.
#include "desk/funds/colour_expression.h"
#include "desk/funds/fund_grid.h"
#include "fuzz/fuzz_support.h"
#include "runtime/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const bool cash_value = in.byte() & 1;
    const std::string path = fuzz::fresh_folder("layout") + "/premalloc.ini";
    fuzz::put_file(path, in.rest());
    std::vector<desk::clsColumn> columns;
    std::string caption = "kept";
    desk::clsGrid().ReadGridLayout(columns, "LARKSPUR", path, caption, cash_value);
    const desk::clsData fund;
    for (const desk::clsColumn& c : columns) {
        fuzz::require(cash_value || rt::UCase(c.FieldName) != "CASHVALUE", "a cash value column taken unasked");
        fuzz::runs([&] { desk::colour_value(c.DesktopBackColor); });
        fuzz::runs([&] { desk::colour_value(c.DesktopForeColor); });
        fuzz::runs([&] { fund.property_text(c.FieldName); });
    }
    return 0;
}
