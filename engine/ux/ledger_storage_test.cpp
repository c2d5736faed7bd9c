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

}  // namespace
}  // namespace engine::ux::testing
