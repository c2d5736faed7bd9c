// The UX segment rate list and the cost-of-insurance rates read from it: a small case whose
// select, ultimate and guaranteed rate files come from the input, with a face schedule of up
// to three segments the input's last bytes choose.
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/product_file_writer.h"
#include "engine/framework/core/rate_file_writer.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/segment_coi_rate.h"
#include "engine/ux/segment_rates.h"
#include "engine/ux/ux_globals.h"
#include "engine/ux/ux_module.h"
#include "fuzz/engine_case.h"
#include "fuzz/fuzz_support.h"
#include "tools/table_text.h"

namespace {

using namespace engine;

// Builds a whole small case on disk and in the engine's globals, then asks for cost-of-insurance
// rates by segment and age. Only the three rate files hold raw input; the product, state, rider
// and lookup files are well formed, so that the case can get as far as the rates. The proposal is
// read first, then the rider file is opened and its rate files loaded, and a set engine error ends
// the run at the next check.
constexpr const char* kTable = R"([#601 'rate class and rated flag by class text]
keys: 1,1231,12,1,END
row: PREFERRED    | 01 0
row: NON-TOBACCO  | 02 1
row: TOBACCO      | 03 1
)";

// Names up to two rate files for one rider record; without a second name that entry is set to
// empty text.
RiderFileRecord table_record(const std::string& first, const std::string& second = "") {
    RiderFileRecord r;
    r.Description = "COI";
    r.RateFileNames[0] = first;
    r.RateFileNames[1] = second;
    return r;
}

// The product record behind the case: its name matches the product name put in ControlText, and
// its maturity age of 99 lies just above the highest age asked for, 98.
ProductFileRecord flex_product() {
    ProductFileRecord product;
    product.set_ProductName("FLEX");
    product.set_ProductCode("UX");
    product.set_PlanSeries("LFX");
    product.set_MaturityAge(99);
    product.set_TableStep(0.25f);
    product.set_integer(337, 75);
    product.set_BandCount(3);
    for (int b = 1; b <= 3; ++b) {
        product.set_BandLimits(b, b == 1 ? 10000 : b == 2 ? 100000 : 250000);
        // Bands 1, 2 and 3 go to positions 698, 700 and 702.
        product.set_integer(698 + 2 * (b - 1), static_cast<Integer>(b));
    }
    // The slot values 1 and 2 follow the order in which the two records are written to Rider.dat.
    product.set_RiderSlot(6, 1);
    product.set_RiderSlot(8, 2);
    return product;
}

void client(const std::vector<std::pair<int, std::string>>& fields) {
    for (const auto& [n, text] : fields) ClientData(n) = text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_engine();
    reset_rating_classes();
    reset_case_driver();
    ux::reset_ux_globals();
    reset_premium_mode();
    reset_framework_routines();
    // Static because the engine is given its address; the binding is cleared before returning.
    static UXCmpw module;
    bind_product_module(&module);
    fuzz::Input in(data, size);
    const int segments = 1 + in.byte() % 3;
    // Cut points in steps of 8 bytes: bytes 3 and 2 give 24 and 40, so SEL.RAT gets bytes 0 to 23,
    // ULT.RAT 24 to 39 and GTD.RAT the rest.
    const std::size_t split1 = in.byte() * 8u, split2 = split1 + in.byte() * 8u;
    const int age = 20 + in.byte() % 60;
    const std::string_view bytes = in.rest();
    auto part = [&](std::size_t from, std::size_t to) {
        // Both ends are held to the input's size, so a cut past the end gives a short or empty
        // file: with 30 bytes and cuts at 24 and 40, ULT.RAT gets 6 bytes and GTD.RAT none.
        return bytes.substr(std::min(from, bytes.size()), std::min(to, bytes.size()) - std::min(from, bytes.size()));
    };
    fuzz::put_file(RatesDir + "SEL.RAT", part(0, split1));
    fuzz::put_file(RatesDir + "ULT.RAT", part(split1, split2));
    fuzz::put_file(RatesDir + "GTD.RAT", part(split2, bytes.size()));
    fuzz::put_file(RatesDir + "Rider.dat", rider_file_bytes({table_record("SEL.RAT", "ULT.RAT"), table_record("GTD.RAT")}));
    fuzz::put_file(RatesDir + "Products.dat", products_file_bytes({flex_product()}));
    fuzz::put_file(ProgDir + "\\State.Nam", state_file_bytes({{"OH", "Ohio", 36}}));
    fuzz::put_file(ProgDir + "\\table.itf", tools::compile_table_text(kTable));
    ControlText = rt::Array<std::string>(1, kMinControlTexts);
    ControlText(ctl_text::ProductName) = "FLEX";
    g_dblMinimumFace = 20000;
    g_dblMaximumFace = 99999999;
    CompanyOptions.EngineAmount = 10000;
    client({{1, "Doe, Jane"}, {2, std::to_string(age)}, {3, "Female"}, {4, "Non-Tobacco"}, {5, "OH"},
            {6, "250000"}, {7, "UL"}, {9, "Specified"}, {10, "Annual"}, {14, "None"}, {32, "Current"},
            {34, "A100"}, {38, "A65"}, {43, "Level"}, {44, segments > 1 ? "Yes" : "No"}, {183, "Premium"},
            {298, segments > 1 ? "Yes" : "No"}});
    // The face is 100000 for years 1 to 5; from year 6 it stays there for a pick of 1, rises to
    // 150000 for 2 and drops to 60000 for 3.
    for (int y = 1; y <= 100 && y <= kScheduleYearLast; ++y)
        ClientSchedules(1, y) = static_cast<Single>(y <= 5 || segments == 1 ? 100000 : segments == 2 ? 150000 : 60000);
    fuzz::runs([&] {
        module.ReadProposalCE();
        if (g_intEngineError > 0) return;
        OpenRiderFile();
        ux::LoadRiderRateFiles();
        if (g_intEngineError > 0) return;
        const ux::CoiRateBasis basis = ux::coi_rate_basis("");
        // Runs one past SegmentCount, so a segment number after the last is asked for as well.
        for (Integer segment = 1; segment <= ux::SegmentCount + 1; ++segment)
            for (Integer at : {Integer(age), Integer(age + 10), Integer(98)}) {
                Single flat_extra = 0, rate = 0;
                ux::SegmentCoiRate(basis, 1, at, segment, flat_extra, rate, 100000, 0, 0);
                if (g_intEngineError > 0) return;
            }
    });
    bind_product_module(nullptr);
    return 0;
}
