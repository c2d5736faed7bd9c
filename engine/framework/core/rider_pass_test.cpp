#include "engine/framework/core/rider_pass.h"

#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/rate_test_fixture.h"
#include "engine/framework/core/rider_order.h"
#include "runtime/strings.h"

namespace engine::testing {
namespace {

// Logs every hook the pass calls. Rate reads are answered here ("handled"), so the log shows
// which table was read for which rider and with which band, and no rate file is needed.
class RecordingModule : public ProductModule {
public:
    std::vector<std::string> log;
    Integer handle_rider = -1;      // LoadRiderRates says it read this rider itself
    std::string failing_file;       // a rate read of this file sets 1407

    void EditInitial(Integer& kind) override { log.push_back("EditInitial " + std::to_string(kind)); }
    void LoadSegmentRates() override { log.push_back("LoadSegmentRates"); }
    void LoadRiderRates(Integer& rider, Integer& slot, Integer& handled) override {
        handled = rider == handle_rider ? 1 : 0;
        if (rider != 0) log.push_back("LoadRiderRates " + std::to_string(rider) + " " + std::to_string(slot));
    }
    void CalcRiderColumns(Integer& rider, Integer& slot, Integer& first, Integer& last) override {
        log.push_back("CalcRiderColumns " + std::to_string(rider) + " " + std::to_string(slot) + " " +
                      std::to_string(first) + " " + std::to_string(last));
    }
    void LoadRiderRateFiles() override { log.push_back("LoadRiderRateFiles"); }
    void CalcBasePremium(Integer&) override { log.push_back("CalcBasePremium"); }
    void CalcPremiumSchedule(Integer&) override { log.push_back("CalcPremiumSchedule"); }
    void SetPremiumByOption(Integer&, double, double, double) override { log.push_back("SetPremiumByOption"); }
    void CalcTargetMinimum(Integer& from, Integer& to) override {
        log.push_back("CalcTargetMinimum " + std::to_string(from) + " " + std::to_string(to));
    }
    void CalcSegmentValues(Integer& kind) override { log.push_back("CalcSegmentValues " + std::to_string(kind)); }
    void ReadProductRateFile(Integer& handled, RateReadArguments a) override {
        handled = 1;
        log.push_back("rates " + rt::Trim(a.file_name) + " band " + std::to_string(a.selector2));
        if (rt::Trim(a.file_name) == failing_file) g_intEngineError = 1407;
    }

    bool has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
    std::vector<std::string> starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : log)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
};

// Rider.dat record n reads table "Tn.RAT" and leaves the active flag alone.
RiderFileRecord table_record(int n) {
    RiderFileRecord r;
    r.Description = "table " + std::to_string(n);
    r.Years = 99;
    r.DurationKind = "A";
    r.ControlValue = 99;
    r.RateFileNames[0] = "T" + std::to_string(n) + ".RAT";
    r.SegmentKinds[0] = "U";
    return r;
}

class RiderPassTest : public RateTest {
protected:
    void SetUp() override {
        RateTest::SetUp();
        reset_rider_order();
        reset_ledger_columns();
        bind_product_module(&module);
        g_strProductCode = "UX";
        g_strCompanyID = "LARKSPUR";
        g_intIssueAge = 45;
        g_intMaturityAge = 99;
        std::vector<RiderFileRecord> records;
        for (int n = 1; n <= 9; ++n) records.push_back(table_record(n));
        rider_file(records);
        OpenRiderFile();
    }

    // Slots and their Rider.dat records; the riders of the listed slots are put on the case.
    void offer(std::initializer_list<std::pair<int, int>> slot_tables, std::initializer_list<int> active_slots) {
        rt::Array<Integer> slots(0, 212);
        for (auto [slot, table] : slot_tables) slots(slot) = static_cast<Integer>(table);
        SetRiderOrder(121, slots);
        for (int s : active_slots) RiderRecords(RiderOrder(s)).Active = 1;
    }
    std::string read(int table) const { return "rates T" + std::to_string(table) + ".RAT band " + std::to_string(g_intBand); }

    RecordingModule module;
};

TEST_F(RiderPassTest, EachKindIsHandledItsWay) {
    // 0: Misc; 5: BasePol; 25: Wp; 60: Cov; 70: OIR; 141: AdmExp (read); 186: a filler (off).
    offer({{0, 1}, {5, 2}, {25, 3}, {60, 4}, {70, 5}, {141, 6}, {186, 7}}, {0, 5, 25, 60, 70});
    const Integer filler = RiderOrder(186), oir = RiderOrder(70);
    CalcRiderPass();
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(module.log.front(), "LoadSegmentRates");
    EXPECT_EQ(module.log[1], "EditInitial -1");
    EXPECT_EQ(module.starting("rates"), (std::vector<std::string>{read(1), read(2), read(3), read(4), read(6)}));
    EXPECT_EQ(rt::RTrim(RiderRecords(RiderOrder(141)).Field1), "table 6");
    EXPECT_TRUE(module.has("CalcRiderColumns " + std::to_string(oir) + " 70 1 5"));
    EXPECT_EQ(RiderRecords(oir).Active, 0);  // computed once
    EXPECT_EQ(RiderRecords(filler).Active, 0);  // no branch knows it: off
    EXPECT_EQ(rt::Trim(RiderRecords(filler).Field1), "");
    // The base policy of a UX case loads the rate files right after its own rates.
    const auto base = std::find(module.log.begin(), module.log.end(), read(2));
    ASSERT_NE(base, module.log.end());
    EXPECT_EQ(*(base + 1), "LoadRiderRateFiles");
    // Sur (a fixed kind, active from the start) loads the segment rates a second time.
    EXPECT_EQ(module.starting("LoadSegmentRates").size(), 2u);
    // Five-slot riders are visited once, on their first slot: 27 groups, the divider and the
    // one-slot riders.
    EXPECT_FALSE(module.has("LoadRiderRates " + std::to_string(RiderOrder(0)) + " 1"));
    EXPECT_EQ(module.log.back(), "CalcTargetMinimum 45 99");
    EXPECT_EQ(g_intRateLookupKey, 0);

    // A second pass, as the UX module runs it, does not compute the other insureds again.
    module.log.clear();
    CalcRiderPass();
    EXPECT_TRUE(module.starting("CalcRiderColumns").empty());
}

TEST_F(RiderPassTest, TailByProduct) {
    struct Case {
        const char* product;
        const char* plan_kind;
        std::vector<std::string> tail;
    } cases[] = {
        {"UX", " ", {"CalcBasePremium", "CalcPremiumSchedule", "SetPremiumByOption", "CalcTargetMinimum 45 99"}},
        {"UX", "J", {"CalcTargetMinimum 45 99", "CalcSegmentValues 0", "CalcSegmentValues -1", "SetPremiumByOption"}},
        {"LT", " ", {"CalcBasePremium", "CalcPremiumSchedule", "SetPremiumByOption", "CalcTargetMinimum 45 45"}},
        {"PL", " ", {"CalcBasePremium", "SetPremiumByOption", "CalcBasePremium", "CalcPremiumSchedule",
                     "SetPremiumByOption", "CalcTargetMinimum 45 99"}},
    };
    for (const Case& c : cases) {
        g_strProductCode = c.product;
        ProductRecord.set_PlanKind(c.plan_kind);
        offer({}, {});
        module.log.clear();
        CalcRiderPass();
        ASSERT_GE(module.log.size(), c.tail.size());
        EXPECT_EQ(std::vector<std::string>(module.log.end() - static_cast<long>(c.tail.size()), module.log.end()), c.tail)
            << c.product << " " << c.plan_kind;
    }
}

TEST_F(RiderPassTest, ErrorsStopThePass) {
    offer({{0, 1}, {5, 2}, {25, 3}}, {0, 5, 25});
    module.failing_file = "T1.RAT";
    CalcRiderPass();
    EXPECT_EQ(g_intEngineError, 1407);
    EXPECT_FALSE(module.has(read(2)));
    EXPECT_FALSE(module.has("LoadRiderRateFiles"));
    EXPECT_FALSE(module.has("CalcBasePremium"));

    module.log.clear();
    CalcRiderPass();  // set on entry: nothing runs
    EXPECT_TRUE(module.log.empty());
}

TEST_F(RiderPassTest, ModuleThatReadsARiderItselfKeepsTheCoreOut) {
    offer({{25, 3}}, {25});
    module.handle_rider = RiderOrder(25);
    CalcRiderPass();
    EXPECT_FALSE(module.has(read(3)));
    EXPECT_TRUE(module.has("LoadRiderRates " + std::to_string(RiderOrder(25)) + " 25"));
}

TEST_F(RiderPassTest, ContinuationSlotsOfAFiveSlotRider) {
    // Slot 10 offers nothing itself; its continuation slots 11 and 12 carry tables.
    offer({{11, 7}, {12, 8}}, {11});
    const Integer first = RiderOrder(10), second = RiderOrder(11), third = RiderOrder(12);
    RiderRecords(second).RiderCode = "CONT ";
    ReadRiderSlotRates(first, 10);
    EXPECT_EQ(module.starting("rates"), (std::vector<std::string>{read(7), read(8)}));
    EXPECT_EQ(RiderRecords(first).Active, 1);   // took the active continuation's flag
    EXPECT_EQ(RiderRecords(second).RiderCode, "     ");
    EXPECT_EQ(RiderRecords(third).RiderCode, "     ");
    EXPECT_EQ(rt::RTrim(RiderRecords(third).Field1), "table 8");
    EXPECT_EQ(rt::RTrim(RiderRecords(first).Field1), "");  // its own rates are not read
}

TEST_F(RiderPassTest, CoverageRatesUseTheMappedBand) {
    g_strCompanyID = "VELORUSA";
    ProductRecord.set_BandCount(2);
    ProductRecord.set_BandLimits(1, 0);
    ProductRecord.set_BandLimits(2, 500000);
    AllocateLedgerColumns();
    offer({{60, 4}}, {60});
    RiderRecords(RiderOrder(60)).Amount = 250;
    FaceByAge(45) = 300000;
    BandMapping(2) = 4;
    CalcRiderPass();
    EXPECT_EQ(g_intBand, 2);
    EXPECT_TRUE(module.has("rates T4.RAT band 4"));
    EXPECT_EQ(ledger_at("12X", 1), 300000);
}

}  // namespace
}  // namespace engine::testing
