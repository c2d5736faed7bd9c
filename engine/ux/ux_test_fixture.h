#pragma once
// A UX case for the module's tests: a small product (search name "FLEX", maturity age 99,
// bands from 10,000, 100,000 and 250,000), a state file, a table.itf with the solve codes
// and rating classes, and a client whose fields a test sets before it reads the proposal.
#include <string>
#include <vector>

#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/fund_rate_file_writer.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/rate_test_fixture.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/state_file.h"
#include "engine/ux/proposal_reading.h"
#include "engine/ux/ux_globals.h"
#include "engine/ux/ux_module.h"

namespace engine::ux::testing {

inline constexpr const char* kTestTable = R"([#581 'solve code by client field 14]
keys: 1,4014,20,1,END
row: NONE                 | 0000 0000
row: FACE                 | 0006 0000
row: MAX PREMIUM          | 0035 0000
row: GAP                  | 0042 0000
row:                      | 0000 0000

[#592 'messages]
keys: 1,3230,4,1,END
row: 0051 | 0 The face schedule is ignored because the face is solved.
row: 0018 | 1 The face decrease in policy year {233} is more than the allowed {232}.
row: 1150 | 0 In force status noted.

[#601 'rate class and rated flag by class text]
keys: 1,1231,12,1,END
row: PREFERRED    | 01 0
row: NON-TOBACCO  | 02 1
row: TOBACCO      | 03 1
row: RATED        | 02 -1
)";

// A Rider.dat record whose rate is `rate` at every age (read option 99: the file name is
// the rate).
inline RiderFileRecord level_rate(const std::string& rate) {
    RiderFileRecord r;
    r.Description = "Level " + rate;
    r.ReadOption = 99;
    r.Years = 120;
    r.DurationKind = "A";
    r.ControlValue = 99;
    r.RateFileNames[0] = rate;
    r.RepeatCounts[0] = 1;
    r.SegmentEnds[0] = 120;
    r.SegmentKinds[0] = "U";
    return r;
}

class UxCaseTest : public engine::testing::RateTest {
protected:
    void SetUp() override {
        RateTest::SetUp();
        reset_ux_globals();
        reset_ledger_columns();
        reset_rider_order();
        reset_premium_mode();
        reset_framework_routines();
        reset_premium_allocation();
        bind_product_module(&module_);
        product.set_ProductName("FLEX");
        product.set_ProductCode("UX");
        product.set_PlanSeries("LFX");
        product.set_MaturityAge(99);
        product.set_TableStep(0.25f);
        product.set_integer(337, 75);  // last increase age
        product.set_BandCount(3);
        for (int b = 1; b <= 3; ++b) {
            product.set_BandLimits(b, b == 1 ? 10000 : b == 2 ? 100000 : 250000);
            product.set_integer(698 + 2 * (b - 1), static_cast<Integer>(b));
        }
        product.set_single(612, 2);    // guaranteed 2% ...
        product.set_integer(636, 120); // ... for 120 years
        table(kTestTable);
        put(prog("State.Nam"), state_file_bytes({{"OH", "Ohio", 36}, {"MT", "Montana", 27}, {"NY", "New York", 33},
                                                  {"NJ", "New Jersey", 31}, {"MA", "Massachusetts", 22}}));
        ControlText = rt::Array<std::string>(1, kMinControlTexts);
        ControlText(ctl_text::ProductName) = "FLEX";
        g_dblMinimumFace = 20000;
        g_dblMaximumFace = 99999999;
        CompanyOptions.EngineAmount = 10000;  // the minimum face increase
        client({{1, "Doe, Jane"}, {2, "45"}, {3, "Female"}, {4, "Non-Tobacco"}, {5, "OH"}, {6, "250000"},
                {7, "UL"}, {9, "Specified"}, {10, "Annual"}, {14, "None"}, {32, "Current"}, {34, "A100"},
                {38, "A65"}, {43, "Level"}, {44, "No"}, {183, "Premium"}, {298, "No"}});
        schedule(1, 250000, 100);
        schedule(2, 1, 100);
        schedule(3, 3000, 20);
    }
    void TearDown() override {
        RateTest::TearDown();
        reset_ux_globals();
    }

    void client(const std::vector<std::pair<int, std::string>>& fields) {
        for (const auto& [n, text] : fields) ClientData(n) = text;
    }
    // Column `column` of the yearly schedule from policy year `from` for `years` years.
    void schedule(int column, rt::Single value, int years, int from = 1) {
        for (int y = from; y < from + years && y <= kScheduleYearLast; ++y) ClientSchedules(column, y) = value;
    }
    // Writes the product and reads the proposal.
    void read() {
        put(RatesDir + "Products.dat", products_file_bytes({product}));
        g_intEngineError = 0;
        module_.ReadProposalCE();
    }
    void rates_file(const std::vector<FundRateRecord>& records, const std::string& name = "Rovo.rat") {
        product.set_text(251, 12, name);
        put(prog(name), fund_rate_file_bytes(records));
    }

    ProductFileRecord product;
    UXCmpw module_;
};

}  // namespace engine::ux::testing
