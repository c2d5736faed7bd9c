// A solve's results written back: the client fields in the form they were entered, the
// schedules from the first projected year to age 100 or maturity, and the client file as
// the workbench reads it back. The solve is not run here: the test sets what it leaves.
#include <gtest/gtest.h>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "engine/framework/core/client_file.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/ux/client_update.h"
#include "engine/ux/report_test_fixture.h"

namespace engine::ux::testing {
namespace {

class ClientUpdateTest : public ReportCaseTest {
protected:
    void SetUp() override {
        ReportCaseTest::SetUp();
        ControlText(ctl_text::ClientFile) = "TempBkup.ACD";
        read_projected();
        for (Long a = 45; a <= 99; ++a) set_ledger("0P", a, a < 65 ? 2534.57f : 0);
        // What a premium solve leaves.
        g_intClientUpdateCode = 8;
        PremiumAmountCy = rt::Currency::from_double(2534.567);
        PremiumYears = 20;
        PremiumPeriodText = "A65";
        FaceAmountCy = rt::Currency::from_double(250000);
        ComponentAmounts(0) = 5000;
        WriteClientFile(client_path());
    }
    std::string client_path() const { return UserDir + "\\" + ControlText(ctl_text::ClientFile); }
    // The client as the workbench loads it.
    void load_in_workbench() {
        desk::reset_desk_globals();
        desk::UserDir = UserDir;
        rt::Integer mode = -1;
        desk::LoadClientFile(mode);
    }
};

TEST_F(ClientUpdateTest, PremiumSolveWritesItsPremiumFromTheFirstYearToAge100) {
    schedule(4, 777, 100);
    UpdateClientFile();
    EXPECT_EQ(ClientData(37), "2534.57");
    EXPECT_EQ(ClientData(38), "A65");
    EXPECT_EQ(ClientData(100), "5000.00");
    EXPECT_EQ(ClientData(101), "0.00");
    EXPECT_EQ(ClientData(6), "250000");
    EXPECT_FLOAT_EQ(ClientSchedules(3, 1), 2534.57f);
    EXPECT_FLOAT_EQ(ClientSchedules(3, 20), 2534.57f);
    EXPECT_EQ(ClientSchedules(3, 21), 0);
    // Maturity age 99: year 56 is age 100, repeating age 99's values but for the face.
    FaceByAge(100) = 123456;
    set_ledger("0P", 99, 50);
    UpdateClientFile();
    EXPECT_EQ(ClientSchedules(3, 56), 50);
    EXPECT_EQ(ClientSchedules(1, 56), 123456);
    EXPECT_EQ(ClientSchedules(1, 55), 250000);
    EXPECT_EQ(ClientSchedules(3, 57), 0);
    EXPECT_EQ(ClientSchedules(4, 10), 777);  // no loans or withdrawals: left as they were
}

TEST_F(ClientUpdateTest, FaceSolveLeavesThePremiumsAndWritesTheFace) {
    g_intClientUpdateCode = 6;
    FaceAmountCy = rt::Currency::from_double(312345.6);
    for (Long a = 45; a <= 121; ++a) FaceByAge(a) = 312346;
    UpdateClientFile();
    EXPECT_EQ(ClientData(6), "312346");
    EXPECT_EQ(ClientSchedules(3, 1), 3000);  // the client's own premium schedule
    EXPECT_EQ(ClientSchedules(3, 21), 0);
    EXPECT_EQ(ClientSchedules(1, 1), 312346);
    EXPECT_EQ(ClientSchedules(1, 56), 312346);
}

TEST_F(ClientUpdateTest, PremiumPeriodInTheFormItWasEntered) {
    struct Row {
        const char* entered;
        Integer age_basis;
        const char* written;
    };
    const Row rows[] = {{"A65", 0, "A65"}, {"a70", 0, "A65"}, {"A65", 1, "A64"}, {"Y20", 0, "Y20"}, {"20", 0, "20"}};
    for (const Row& r : rows) {
        PremiumPeriodText = r.entered;
        CompanyOptions.EngineOptions(7) = r.age_basis;
        UpdateClientFile();
        EXPECT_EQ(ClientData(38), r.written) << r.entered << " basis " << r.age_basis;
    }
}

TEST_F(ClientUpdateTest, LoansAndWithdrawalsNetOfTheirLoanPart) {
    LoanWithdrawalIndicator = 3;
    set_ledger("1L", 50, 1000);
    set_ledger("2L", 55, 800);
    set_ledger("6L", 55, 300);
    UpdateClientFile();
    EXPECT_EQ(ClientSchedules(4, 6), 1000);
    EXPECT_EQ(ClientSchedules(5, 11), 500);
    EXPECT_EQ(ClientSchedules(4, 1), 0);
}

TEST_F(ClientUpdateTest, InForceCaseWritesFromItsFirstProjectedYear) {
    InforceYears = 3;
    UpdateClientFile();
    EXPECT_EQ(ClientSchedules(3, 3), 3000);  // elapsed years keep the client's premium
    EXPECT_FLOAT_EQ(ClientSchedules(3, 4), 2534.57f);
}

TEST_F(ClientUpdateTest, TheWorkbenchReadsTheSolvedClientBack) {
    UpdateClientFile();
    load_in_workbench();
    EXPECT_EQ(desk::g_aryData(1), "Doe, Jane");
    EXPECT_EQ(desk::g_aryData(37), "2534.57");
    EXPECT_EQ(desk::g_aryData(38), "A65");
    EXPECT_EQ(desk::g_aryData(100), "5000.00");
    EXPECT_FLOAT_EQ(desk::g_aryValues(3, 1), 2534.57f);
    EXPECT_EQ(desk::g_aryValues(3, 21), 0);
    EXPECT_EQ(desk::g_aryValues(1, 55), 250000);
}

}  // namespace
}  // namespace engine::ux::testing
