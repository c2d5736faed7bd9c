// The initial edits: rider amounts cut to their limits, the increase rider's face
// increases, and the errors with the values their messages print.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/initial_edits.h"
#include "engine/ux/ux_test_fixture.h"

namespace engine::ux::testing {
namespace {

class InitialEditsTest : public UxCaseTest {
protected:
    void read_face(Single face) {
        client({{6, std::to_string(static_cast<long>(face))}});
        schedule(1, face, 100);
        read();
        ASSERT_EQ(g_intEngineError, 0);
    }
};

TEST_F(InitialEditsTest, AccidentalDeathIsCutToItsLimits) {
    struct Row {
        const char* name;
        Single face, benefit, units;
    };
    for (const Row& r : {Row{"capped_at_1_5_times_the_face", 80000, 200000, 120}, Row{"below_10000", 80000, 8000, 0},
                         Row{"within", 80000, 50000, 50}, Row{"capped_at_150000", 500000, 200000, 150},
                         Row{"face_too_small_for_any", 6000, 9000, 0}}) {
        SCOPED_TRACE(r.name);
        read_face(r.face);
        rider_at(rider::ADB)->BenefitAmount = r.benefit;
        EditInitial(-1);
        EXPECT_EQ(g_intEngineError, 0);
        EXPECT_FLOAT_EQ(rider_at(rider::ADB)->Amount, r.units);
    }
}

TEST_F(InitialEditsTest, WaiverIsAtMostTwoTenThousandthsOfTheFaceAnd30) {
    struct Row {
        Single face, benefit, amount;
    };
    for (const Row& r : {Row{100000, 25, 20}, Row{100000, 15, 15}, Row{1000000, 200, 30}}) {
        read_face(r.face);
        rider_at(rider::Wp)->BenefitAmount = r.benefit;
        EditInitial(-1);
        EXPECT_EQ(rider_at(rider::Wp)->Amount, r.amount) << r.face << " " << r.benefit;
    }
}

TEST_F(InitialEditsTest, IncreaseRiderCompoundsTheFaceUntilAWithdrawal) {
    read_face(100000);
    client({{368, "Y10"}});
    RiderRecord* gir = rider_at(rider::GIR);
    gir->BenefitAmount = 0.05f;
    EditInitial(-1);
    for (Integer j = 1; j <= 10; ++j)
        EXPECT_EQ(ledger_at("4Y", 45 + j), std::nearbyint(static_cast<float>((std::pow(1.05, j) - 1) * 100000))) << j;  // as a single, halves to even
    EXPECT_EQ(ledger_at("4Y", 60), ledger_at("4Y", 55));  // level after the tenth year
    EXPECT_EQ(gir->ToAge, 55);
    EXPECT_EQ(CaseValues(cv::IncreaseYears), 10);

    set_ledger("2L", 49, 5000);  // a withdrawal in the fifth year stops the increases
    EditInitial(-1);
    EXPECT_EQ(gir->ToAge, 48);
    EXPECT_EQ(ledger_at("4Y", 60), ledger_at("4Y", 48));
    EXPECT_EQ(CaseValues(cv::IncreaseYears), 10);
}

// More increase years than the ledger has ages: the increases run to its last age, 121.
TEST_F(InitialEditsTest, IncreaseYearsPastTheLedgerStopAtItsLastAge) {
    read_face(100000);
    g_intMaturityAge = 121;
    g_intYearsToMaturity = 121 + 1 - 45;
    for (Integer a = 45; a <= 121; ++a) FaceByAge(a) = 100000;
    client({{368, "Y100"}});
    RiderRecord* gir = rider_at(rider::GIR);
    gir->BenefitAmount = 0.01f;
    EditInitial(-1);
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(gir->ToAge, 121);
    EXPECT_EQ(CaseValues(cv::IncreaseYears), 100);
    EXPECT_EQ(ledger_at("4Y", 121), std::nearbyint(static_cast<float>((std::pow(1.01, 76) - 1) * 100000)));
}

TEST_F(InitialEditsTest, OtherInsuredEndingWithinTheNoLapseYears) {
    product.set_RiderSlot(rider::MinVanish, 1);
    read_face(250000);
    RiderRecord* period = rider_at(rider::MinVanish);
    ASSERT_NE(period, nullptr);
    period->IssueRate = 10;
    CoverageRecords(2).Amount = rt::Currency::from_double(50);
    CoverageRecords(2).LastAge = 50;  // ends before 45 + 10 - 1
    EditInitial(-1);
    EXPECT_EQ(g_intEngineError, kErrCoverageEnds);
    EXPECT_EQ(g_sngMessageValue1, 10);

    g_intEngineError = 0;
    client({{298, "Yes"}});
    EditInitial(-1);
    EXPECT_EQ(g_intEngineError, 0);
}

TEST_F(InitialEditsTest, ModalPremiumUnderTheCategoryMinimum) {
    CompanyOptions.CompanyCategory = 5;
    product.set_single(750 + 12, 0.0833333f);  // monthly factor
    client({{10, "Monthly"}});
    struct Row {
        const char* name;
        Single yearly;
        Integer error;
    };
    for (const Row& r : {Row{"exactly_50", 600, 0}, Row{"49_99", 599.88f, kErrModalPremium}}) {
        SCOPED_TRACE(r.name);
        schedule(3, r.yearly, 20);
        read();
        EditInitial(2);
        EXPECT_EQ(g_intEngineError, r.error);
        if (r.error != 0) {
            EXPECT_FLOAT_EQ(g_sngMessageValue1, 49.99f);
        }
    }
}

// A warning text lets the mode move up; from a weekly mode there is none to move to, and
// the case stops with error 54 rather than loop.
TEST_F(InitialEditsTest, ModalPremiumWarningLengthensTheModeOrStops) {
    std::string warning_table = kTestTable;
    warning_table.insert(warning_table.find("row: 0051"), "row: 0054 | 0 The premium mode was changed.\n");
    table(warning_table);
    CompanyOptions.CompanyCategory = 6;
    for (int m = 1; m <= 8; ++m) product.set_single(750 + 4 * (m - 1), 1.0f / annual_payments(static_cast<Integer>(m)));
    schedule(3, 180, 20);
    client({{10, "Quarterly"}});
    read();
    EditInitial(2);
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(g_strPremiumMode, "Semi-Annual");  // 45 a quarter is 90 a half year: enough
    EXPECT_EQ(g_intModeIndex, 2);
    EXPECT_FLOAT_EQ(g_sngMessageValue1, 90);

    g_strCompanyID = "GALVERN";  // the carrier with weekly premiums
    client({{10, "Weekly"}});
    read();
    ASSERT_EQ(g_intModeIndex, 8);
    EditInitial(2);
    EXPECT_EQ(g_intEngineError, kErrModalPremium);
}

TEST_F(InitialEditsTest, LoansUnderTheMinimumIncomeAreDropped) {
    CompanyOptions.EngineOptions(10) = 250;
    client({{13, "Yes"}});
    schedule(4, 0.4f, 1, 3);
    schedule(4, 100, 1, 5);
    schedule(5, 200, 1, 7);
    read();
    EditInitial(1);
    EXPECT_EQ(g_intEngineError, kErrIncomeBelowMinimum);  // the test table has no text for 19: an error
    EXPECT_FLOAT_EQ(ledger_at("1L", 47), 0.4f);
    EXPECT_EQ(ledger_at("1L", 49), 0);
    EXPECT_EQ(ledger_at("2L", 51), 0);
    EXPECT_EQ(g_sngMessageValue1, 49);
    EXPECT_EQ(g_sngMessageValue2, 100);
    EXPECT_EQ(g_sngMessageValue3, 250);
}

}  // namespace
}  // namespace engine::ux::testing
