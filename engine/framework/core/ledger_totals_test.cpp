#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/ledger_totals.h"

#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/number_format.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/rider_order.h"

namespace engine::testing {
namespace {

class LedgerTotalsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        reset_ledger_columns();
        reset_ledger_totals();
        reset_rider_order();
        g_strProductCode = "UX";
        g_strCompanyID = "LARKSPUR";
        AllocateLedgerColumns();
        rt::Array<Integer> slots(0, 212);
        SetRiderOrder(121, slots);
        g_intIssueAge = 35;
        g_intMaturityAge = 120;
    }

    // A level case: premium 1200 in 0P, monthly charge 5 and yearly 10 on the first stream,
    // monthly 2 on the second, cash values in 1S and 3S.
    void level_case(double face_after_5_years) {
        for (rt::Long i = 35; i <= 120; ++i) {
            set_ledger("0P", i, 1200);
            const double face = i < 40 ? 100000 : face_after_5_years;
            set_ledger("1X", i, face);
            set_ledger("3X", i, face);
            ModalRates(i) = 5;
            ModalRates(i + 100) = 2;
            ModalRates(i + 200) = 10;
        }
        set_ledger("1S", 44, 9000);
        set_ledger("3S", 44, 8000);
        set_ledger("1S", 54, 22000);
        set_ledger("3S", 54, 20000);
    }

    std::vector<std::string> texts(rt::Long first = 403, rt::Long last = 410) {
        std::vector<std::string> t;
        for (rt::Long k = first; k <= last; ++k) t.push_back(ReportText(k));
        return t;
    }
};

// Expected values from ledger_totals_reference.py (NAIC closed forms at 5%).
TEST_F(LedgerTotalsTest, CostIndexesMatchTheNaicFormula) {
    struct Case {
        const char* company;
        double lump_sum;
        double later_face;
        std::vector<std::string> expected;
    } cases[] = {
        {"LARKSPUR", 5000, 100000, {"17.93", "11.87", "17.47", "10.65", "15.58", "9.82", "15.12", "8.78"}},
        {"GALVERN", 0, 50000, {"15.070", "7.308", "14.481", "5.748", "17.456", "8.905", "16.773", "7.367"}},
    };
    for (const Case& c : cases) {
        SetUp();
        g_strCompanyID = c.company;
        ComponentAmounts(0) = static_cast<rt::Single>(c.lump_sum);
        level_case(c.later_face);
        CalcCostIndexes();
        EXPECT_EQ(texts(), c.expected) << c.company;
        EXPECT_EQ(g_sngComponentTotal, c.lump_sum);
        EXPECT_EQ(ledger_at("3P", 80), 1200);  // the second stream is the premium for UX
        for (const std::string& t : texts(411, 422)) EXPECT_EQ(t, " N/A ");
    }
}

TEST_F(LedgerTotalsTest, ShortCasesAndStartDurations) {
    level_case(100000);
    g_intMaturityAge = 43;  // matures within 10 years
    CalcCostIndexes();
    for (const std::string& t : texts(403, 422)) EXPECT_EQ(t, " N/A ");

    g_intMaturityAge = 120;
    g_intStartDuration = 5;  // bases of 15 and 25 years, from the fifth year on
    set_ledger("1S", 54, 12000);
    CalcCostIndexes();
    // Payments of 1130 a year against 100000: the payment index is 11.30 whatever the years.
    EXPECT_EQ(ReportText(405), "11.30");
    const double s15 = (std::pow(1.05, 15) - 1) / 0.05 * 1.05;
    EXPECT_EQ(ReportText(406), FormatByCompany((1130 * s15 - 12000) * 1000 / (100000 * s15), "####0.00"));
    EXPECT_EQ(ReportText(409), "11.30");
    // The third basis has 0 + 5 years.
    EXPECT_EQ(ReportText(413), "11.30");

    // A first coverage segment of 8 years ends both bases of the first stream.
    g_intStartDuration = 0;
    SegmentYears(1) = 8;
    CalcCostIndexes();
    EXPECT_EQ(texts(), (std::vector<std::string>{" N/A ", " N/A ", " N/A ", " N/A ", " N/A ", " N/A ", " N/A ", " N/A "}));
}

TEST_F(LedgerTotalsTest, PremiumTotalsAndLabels) {
    CompanyOptions.EngineOptions(7) = 1;  // age base
    g_intMaturityAge = 40;
    CaseValues(cv::PaymentsPerYear) = 1;
    for (rt::Long i = 35; i <= 40; ++i) {
        set_ledger("4P", i, 1000);
        set_ledger("1L", i, 100);
        set_ledger("1C", i, 50.0 * (i - 34));
    }
    PrepareLedgerTotals();
    EXPECT_EQ(CaseValues(cv::CostIndexRate), 5);
    EXPECT_EQ(LedgerMatrix(-1, 35), 35);
    EXPECT_EQ(LedgerMatrix(-2, 40), 6);
    EXPECT_EQ(ledger_at("5Q", 35), 50);
    EXPECT_EQ(ledger_at("5Q", 38), 50);
    EXPECT_EQ(ledger_at("5P", 36), 900);
    EXPECT_EQ(ledger_at("7P", 40), 5400);
    EXPECT_EQ(ledger_at("8P", 40), 6000);
    // 900 a year accumulated at 5% from each year's start: 900 x s(6).
    const double s6 = (std::pow(1.05, 6) - 1) / 0.05 * 1.05;
    EXPECT_NEAR(ledger_at("6P", 40), 900 * s6, 0.01);
}

TEST_F(LedgerTotalsTest, MonthlyPaymentsAreValuedAtTheYearsStart) {
    g_intMaturityAge = 35;
    CaseValues(cv::PaymentsPerYear) = 12;
    CaseValues(cv::LumpSumAtIssue) = 120;
    set_ledger("4P", 35, 1320);
    PrepareLedgerTotals();
    // 120 paid at issue, then 1200 in 12 instalments: each instalment of 100 discounted at
    // the monthly equivalent of 5% to the year's start, then accumulated a year at 5%.
    double pv = 0;
    const double v = std::pow(1.05, -1.0 / 12);
    for (int k = 0; k < 12; ++k) pv += 100 * std::pow(v, k);
    EXPECT_NEAR(ledger_at("6P", 35), (120 + pv) * 1.05, 0.01);
}

TEST_F(LedgerTotalsTest, TermProductsAndSegments) {
    g_strProductCode = "TM";
    g_strCompanyID = "TORVANE";
    g_intMaturityAge = 37;
    for (rt::Long i = 35; i <= 37; ++i) {
        set_ledger("3P", i, 10);
        set_ledger("1P", i, 20);
        set_ledger("8P", i, 30);
        set_ledger("2P", i, 40);
        set_ledger("0P", i, i < 37 ? 500 : 800);
    }
    RiderRecords(RiderType(rider::Cov)).Amount = 250;
    RiderRecords(RiderType(rider::Cov)).ToAge = 36;
    set_ledger("2X", 35, 5);
    SegmentYears(3) = 2;
    set_ledger("3C", 36, 7);
    set_ledger("1S", 35, -4);
    PrepareLedgerTotals();
    EXPECT_EQ(ledger_at("12P", 37), 30);
    EXPECT_EQ(ledger_at("13P", 37), 60);
    EXPECT_EQ(ledger_at("14P", 37), 90);
    EXPECT_EQ(ledger_at("15P", 37), 0);    // TORVANE keeps no fourth sum
    EXPECT_EQ(ledger_at("8P", 37), 30);    // TM leaves 8P alone
    EXPECT_EQ(ledger_at("10Z", 3), 1);     // premium changes at age 37, policy year 3
    EXPECT_EQ(ledger_at("10Z", 2), 0);
    EXPECT_EQ(ledger_at("2W", 35), 250005);
    EXPECT_EQ(ledger_at("1W", 37), 0);     // the rider ends at 36
    EXPECT_EQ(CaseValues(cv::InitialDeathBenefit), 250000);
    EXPECT_EQ(ledger_at("3C", 36), 0);     // third segment over after 2 years
    EXPECT_EQ(ledger_at("1S", 35), 0);     // negative surrender values become 0
}

TEST_F(LedgerTotalsTest, LongTermCareOnlyAddsItsFourRows) {
    g_strProductCode = "LT";
    for (rt::Long r = 1; r <= 5; ++r) {
        set_ledger("8P", r, 10.0 * r);
        set_ledger("4P", r, 1);
    }
    PrepareLedgerTotals();
    EXPECT_EQ(ledger_at("10P", 4), 41);
    EXPECT_EQ(ledger_at("10P", 5), 0);
    EXPECT_EQ(LedgerMatrix(-1, 35), 0);
}

// The first year of a new premium or outlay prints, with no note from the carrier: a planned
// premium that stops, an outlay that changes with a lump sum, and the one carrier whose
// term premiums change by design.
TEST_F(LedgerTotalsTest, TheYearAPremiumOrOutlayChangesIsPrinted) {
    struct Case {
        const char* name;
        const char* company;
        const char* product;
        const char* column;
        rt::Long last_age_of_old_amount;
        rt::Long marked_year;  // 0: none
    } cases[] = {
        {"premium stops after year 20", "LARKSPUR", "UX", "0P", 54, 21},
        {"outlay changes after year 26", "LARKSPUR", "UL", "4P", 60, 27},
        {"premium change of the last year", "LARKSPUR", "UX", "0P", 63, 30},
        {"VELORUSA term premiums", "VELORUSA", "TM", "0P", 54, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_strCompanyID = c.company;
        g_strProductCode = c.product;
        g_intMaturityAge = 64;
        for (rt::Long i = 35; i <= 64; ++i) set_ledger(c.column, i, i <= c.last_age_of_old_amount ? 3000 : 500);
        PrepareLedgerTotals();
        for (rt::Long y = 1; y <= 30; ++y)
            EXPECT_EQ(ledger_at("10Z", y), y == c.marked_year ? 1 : 0) << "year " << y;
    }
}

}  // namespace
}  // namespace engine::testing
