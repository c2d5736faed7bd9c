// The year-end storage of the ledger run on values worked by hand: the premium columns of
// scenarios 0, 3 and 5, the floors of the values, the Florida rule from age 100, a lapse
// kept in force by the guaranteed death benefit only without a loan, a rate-adjusted run,
// and the closing run's year of a nil surrender value.
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ux/ledger_storage.h"
#include "engine/ux/projection_test_fixture.h"

namespace engine::ux::testing {
namespace {

class LedgerStorageTest : public ProjectionCaseTest {
protected:
    // The year of `kind` at `age` ends with these values and a premium of 1,234.50.
    void store(Integer kind, Integer age, Single total, Single surrender, Single death) {
        g_intScenarioKind = kind;
        Age = age;
        Year = static_cast<Integer>(age - kIssueAge + 1);
        TotalValue = total;
        SurrenderValue = surrender;
        DeathBenefit = death;
        RiderDeathBenefit = 0;
        Premium = 1234.5f;
        LapsedThisYear = 0;
        StoreProjectionYear();
    }
};

TEST_F(LedgerStorageTest, PremiumColumnsOfScenarios0_3And5) {
    struct Row {
        Integer kind;
        const char* column;  // nullptr: none written
    };
    for (const Row& r : {Row{0, "9P"}, Row{3, "10P"}, Row{5, "11P"}, Row{4, nullptr}, Row{6, nullptr}}) {
        store(r.kind, 50, 100, 90, 1000);
        for (const char* c : {"9P", "10P", "11P"}) {
            const bool written = r.column && std::string(c) == r.column;
            EXPECT_EQ(ledger_at(c, 50), written ? 1234.5 : 0.0) << "kind " << r.kind << " " << c;
        }
        for (const char* c : {"9P", "10P", "11P"}) set_ledger(c, 50, 0);
    }
}

TEST_F(LedgerStorageTest, ValuesAreFlooredAndTheTotalNeverBelowTheSurrenderValue) {
    store(3, 50, 100, -20, 1000);
    EXPECT_EQ(ledger_at("3S", 50), 0);
    EXPECT_EQ(ledger_at("3C", 50), 100);
    store(3, 51, 2, 3, 1000);
    EXPECT_EQ(ledger_at("3C", 51), 3);
    store(3, 52, -5, -6, 1000);
    EXPECT_EQ(ledger_at("3C", 52), 0);
    EXPECT_EQ(ledger_at("3X", 52), 1000);
}

// From attained age 100 a Florida policy shows its death benefit as its surrender value;
// the total value is not raised to it.
TEST_F(LedgerStorageTest, FloridaSurrenderValueIsTheDeathBenefitFrom100) {
    struct Row {
        const char* state;
        Integer age;
        double surrender;
    };
    for (const Row& r : {Row{"FL", 99, 4000}, Row{"FL", 100, 9000}, Row{"FL", 105, 9000}, Row{"OH", 100, 4000}}) {
        ReportText(rpt::State) = r.state;
        store(1, r.age, 5000, 4000, 9000);
        EXPECT_EQ(ledger_at("1S", r.age), r.surrender) << r.state << " " << r.age;
        EXPECT_EQ(ledger_at("1C", r.age), 5000) << r.state << " " << r.age;
    }
}

// A lapse with the guaranteed death benefit and no loan shows the premiums paid less the
// withdrawals and counts as in force again; with a loan it stays lapsed with nothing.
TEST_F(LedgerStorageTest, GuaranteedDeathBenefitKeepsALapseOnlyWithoutALoan) {
    carry(rider::GDB, 1);
    CumPremium = 6000;
    CumWithdrawals = 1500;
    struct Row {
        const char* name;
        Single loan;
        double death;
        Integer lapse_year;
    };
    for (const Row& r : {Row{"no loan", 0, 4500, 0}, Row{"a loan", 100, 0, 8}}) {
        LoanBalance = r.loan;
        ScenarioLapseYear(1) = 8;
        store(1, kIssueAge + 7, 0, 0, 0);
        EXPECT_EQ(ledger_at("1X", kIssueAge + 7), r.death) << r.name;
        EXPECT_EQ(ledger_at("1X", kLastAge), r.death) << r.name;
        EXPECT_EQ(ScenarioLapseYear(1), r.lapse_year) << r.name;
    }
}

// The first run of a two-run kind keeps only the premium column of its scenario.
TEST_F(LedgerStorageTest, RateAdjustedRunStoresNoValues) {
    g_sngScenarioRateAdjust = 0.01f;
    store(3, 50, 100, 90, 1000);
    EXPECT_EQ(ledger_at("10P", 50), 1234.5);
    EXPECT_EQ(ledger_at("3C", 50), 0);
    EXPECT_EQ(ledger_at("3X", 50), 0);
    g_sngScenarioRateAdjust = 0;
}

// The closing run notes the first year whose surrender value is exactly 0 and ends there.
TEST_F(LedgerStorageTest, ClosingRunNotesTheYearOfANilSurrenderValue) {
    g_intCalcPhase = 4;
    store(3, 52, 10, 0.01f, 100);
    EXPECT_EQ(CaseValues(cv::SurrenderFreeYear), 0);
    EXPECT_EQ(Year, 8);
    store(3, 53, 10, 0, 100);
    EXPECT_EQ(CaseValues(cv::SurrenderFreeYear), 9);
    EXPECT_EQ(Year, g_intProjectionYears);
    EXPECT_EQ(ledger_at("3C", 53), 0);  // the closing run stores no values
}

// The solve runs keep the total value and the premium of the next age; only the policy
// set-up's run ends at a lapse.
TEST_F(LedgerStorageTest, OnlyTheSetUpSolveEndsAtALapse) {
    struct Row {
        Integer phase;
        bool ends;
    };
    set_ledger("0P", 55, 777);
    for (const Row& r : {Row{1, true}, Row{2, false}}) {
        g_intCalcPhase = r.phase;
        ScenarioLapseYear(3) = 5;
        store(3, 54, 321, 300, 1000);
        EXPECT_EQ(ledger_at("3C", 54), 321) << "mode " << r.phase;
        EXPECT_EQ(YearPremium, 777) << "mode " << r.phase;
        EXPECT_EQ(Year, r.ends ? g_intProjectionYears : 10) << "mode " << r.phase;
        EXPECT_EQ(ledger_at("3S", 54), 0) << "mode " << r.phase;  // a solve stores no surrender value
    }
}

// A lapse in year 8 without the guaranteed death benefit: the scenario's values are 0 from
// the lapse age to maturity. The primary scenario (1) keeps this year's premium and loans,
// clears the later loans and goes on; scenario 3 ends.
TEST_F(LedgerStorageTest, LapsedScenarioClearsItsValuesAndOnlyThePrimaryGoesOn) {
    struct Row {
        Integer kind;
        bool primary;
    };
    const Integer age = kIssueAge + 7;
    for (const Row& r : {Row{1, true}, Row{3, false}}) {
        const std::string s = std::to_string(r.kind);
        for (Integer a = age - 1; a <= kLastAge; ++a)
            for (const char* c : {"C", "S", "X"}) set_ledger((s + c).c_str(), a, 50);
        for (Integer a = age; a <= kLastAge; ++a)
            for (const char* c : {"1L", "2L", "6L"}) set_ledger(c, a, 9);
        YearLoan = 100.2571f;  // cut to the cent: 100.25
        YearWithdrawal = 40.509f;  // 40.50
        YearWithdrawalFee = 25;
        LoanBalance = 0;
        ScenarioLapseYear(r.kind) = 8;
        store(r.kind, age, 700, 600, 5000);
        for (Integer a : {age, static_cast<Integer>(age + 1), kLastAge})
            for (const char* c : {"C", "S", "X"}) EXPECT_EQ(ledger_at((s + c).c_str(), a), 0) << s << c << " " << a;
        EXPECT_EQ(ledger_at((s + "C").c_str(), age - 1), 50) << "the year before the lapse is kept";
        EXPECT_EQ(ScenarioLapseYear(r.kind), 8) << s;
        EXPECT_EQ(Year, r.primary ? 8 : g_intProjectionYears) << s;
        EXPECT_EQ(ledger_at("0P", age), r.primary ? 1234.5 : 0.0) << s;
        EXPECT_EQ(ledger_at("1L", age), r.primary ? 100.25 : 9.0) << s;
        EXPECT_EQ(ledger_at("2L", age), r.primary ? 40.5 : 9.0) << s;
        EXPECT_EQ(ledger_at("6L", age), r.primary ? 25.0 : 9.0) << s;
        for (const char* c : {"1L", "2L", "6L"}) {
            EXPECT_EQ(ledger_at(c, age + 1), r.primary ? 0.0 : 9.0) << s << " " << c;
            EXPECT_EQ(ledger_at(c, kLastAge), r.primary ? 0.0 : 9.0) << s << " " << c;
        }
        set_ledger("0P", age, 0);
    }
}

// The note that surrender charges may be recalculated joins the accumulation title once,
// on the primary scenario, after a premium was cut to the guideline limit.
TEST_F(LedgerStorageTest, AccumulationTitleTakesTheSurrenderChargeNoteOnce) {
    struct Row {
        const char* name;
        Integer guideline_state;
        Integer kind;
        const char* title;
    };
    const char* noted = "Accumulation Surrender charges may be Recalced";
    for (const Row& r : {Row{"cut, primary", 1, 1, noted}, Row{"not cut", 0, 1, "Accumulation"},
                         Row{"cut, other scenario", 1, 3, "Accumulation"}}) {
        ReportText(rpt::SolveTitle) = "Accumulation";
        GuidelineState = r.guideline_state;
        store(r.kind, 50, 100, 90, 1000);
        store(r.kind, 51, 100, 90, 1000);
        EXPECT_EQ(ReportText(rpt::SolveTitle), r.title) << r.name;
    }
    GuidelineState = 0;
}

// Scenario 1 keeps its year's charges: the premium charges, the cost of insurance with the
// other charges, twelve times the year's rate of the administration table (10 a month in
// the fixture), the interest and the last month's amount at risk (never below 0). A year
// that lapsed keeps none of the first four.
TEST_F(LedgerStorageTest, ScenarioOneKeepsTheChargeDetailOfAYearInForce) {
    YearPremiumCharges = 60;
    YearCoi = 200;
    YearChargeA = 10;
    YearChargeB = 5;
    YearRiderCharges = 25;
    YearTotalInterest = 88;
    struct Row {
        Integer lapsed;
        Single at_risk;
        double e1, e2, e3, e4, e5;
    };
    Integer age = 50;
    for (const Row& r : {Row{0, 95000, 60, 240, 120, 88, 95000}, Row{0, -10, 60, 240, 120, 88, 0},
                         Row{-1, 95000, 0, 0, 0, 0, 95000}}) {
        MonthAmountAtRisk = r.at_risk;
        g_intScenarioKind = 1;
        Age = age;
        Year = static_cast<Integer>(age - kIssueAge + 1);
        TotalValue = 100;
        SurrenderValue = 90;
        DeathBenefit = 1000;
        LapsedThisYear = static_cast<Integer>(r.lapsed);
        StoreProjectionYear();
        const double want[] = {r.e1, r.e2, r.e3, r.e4, r.e5};
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(ledger_at((std::to_string(n) + "E").c_str(), age), want[n - 1]) << "age " << age << " " << n << "E";
        ++age;
    }
}

}  // namespace
}  // namespace engine::ux::testing
