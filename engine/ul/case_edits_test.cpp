// The UL engine's own case edits on the demo client with one input changed at a time.
#include <gtest/gtest.h>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ul/case_edits.h"
#include "engine/ul/policy_setup.h"
#include "engine/ul/ul_module.h"
#include "engine/ul/ul_test_fixture.h"
#include "tests/support/row_name.h"

namespace engine::ul::testing {
namespace {

class CaseEditsTest : public ULModuleTest {
protected:
    void SetUp() override {
        ULModuleTest::SetUp();
        set_up_case();
    }
    std::string error_file() const {
        const std::string path = session_file(".ERR");
        return rt::file_exists(path) ? rt::read_file(path) : std::string();
    }
};

struct EditCase {
    const char* name;
    void (*change)();
    bool corrections;           // client field 298 "YES"
    bool final_edit;            // EditFinal, else EditInitial(1)
    Integer error;              // left in g_intEngineError
    const char* logged;         // part of the error file, "" for none
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditTableTest : public CaseEditsTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditTableTest, ErrorAndMessage) {
    const EditCase& c = GetParam();
    ClientData(298) = c.corrections ? "YES" : "No";
    c.change();
    if (c.final_edit) EditFinal();
    else EditInitial(1);
    EXPECT_EQ(g_intEngineError, c.error);
    if (*c.logged) EXPECT_NE(error_file().find(c.logged), std::string::npos) << error_file();
    else EXPECT_EQ(error_file(), "");
}

void loan_under_minimum() { set_ledger("1L", 60, 249.99); }
void loan_at_minimum() { set_ledger("1L", 60, 250); }
void monthly_premium_under_minimum() {
    g_strPremiumMode = "Monthly";
    g_intModeIndex = 4;
    set_ledger("0P", 55, 179.88);  // 14.99 a month
}
// A first-year lump sum does not carry the small premiums of later years.
void small_premiums_after_a_lump_sum() {
    monthly_premium_under_minimum();
    for (Integer r = 55; r <= 64; ++r) set_ledger("0P", r, 179.88);
    g_sngLumpSumTotal = 100;
}
// A lump sum of 100 at issue and the demo's 9,000 for ten years: the years after pay nothing.
void small_lump_sum() {
    LumpSums(2) = 100;
    g_sngLumpSumTotal = 100;
}
// 150 a year paid semi-annually, the mode as the client file spells it.
void semi_annual_premium_under_minimum() {
    g_strPremiumMode = "Semi-Annual";
    g_intModeIndex = 2;
    set_ledger("0P", 55, 150);
}
void face_held() { CaseValues(cv::MinimumFaceHeld) = 1; }
void face_above_maximum() { FaceSchedule(60) = 100000001; }
void face_below_minimum() { FaceSchedule(60) = 10000; }
// A premium under the minimum, and a finding of a later check.
void small_premium_and_face_held() {
    monthly_premium_under_minimum();
    CaseValues(cv::MinimumFaceHeld) = 1;
}
void child_rider_changed() {
    ul_rider(46)->BenefitAmount = 30;
    ul_rider(46)->Amount = 25;
}

const EditCase kEditCases[] = {
    {"LoanUnderTheMinimumIsDropped", loan_under_minimum, false, false, 0, "A loan or withdrawal of"},
    {"LoanAtTheMinimumPasses", loan_at_minimum, false, false, 0, ""},
    {"MonthlyPremiumUnderTheMinimum", monthly_premium_under_minimum, false, true, 24, ""},
    {"SmallPremiumAfterTheFirstYearsLumpSum", small_premiums_after_a_lump_sum, false, true, 24, ""},
    {"LumpSumIsNoPremiumInTheYearsWithout", small_lump_sum, false, true, 0, ""},
    {"SemiAnnualPremiumUnderTheMinimum", semi_annual_premium_under_minimum, false, true, 24, ""},
    {"FaceAboveTheMaximum", face_above_maximum, false, true, 8, ""},
    {"FaceAboveTheMaximumWithTheOverride", face_above_maximum, true, true, 0, ""},
    {"FaceBelowTheMinimumEvenWithTheOverride", face_below_minimum, true, true, 8, ""},
    // With the override a small premium is no error, but the edits end at it: the later
    // checks do not run; without the small premium they do.
    {"OverrideEndsTheEditsAtASmallPremium", small_premium_and_face_held, true, true, 0, ""},
    {"LaterChecksRunWithoutASmallPremium", face_held, true, true, 0, "held at the minimum face"},
    // A changed child rider is reported; the rider total check is one carrier's only.
    {"ChildRiderChangedWithoutRiderTotalCheck", child_rider_changed, false, true, 0, "was changed to"},
};

INSTANTIATE_TEST_SUITE_P(Rows, EditTableTest, ::testing::ValuesIn(kEditCases),
                         kest::testing::RowName());

TEST_F(CaseEditsTest, SmallPremiumIsReportedInTheFirstYearWithoutALumpSum) {
    small_premiums_after_a_lump_sum();
    EditFinal();
    EXPECT_EQ(g_intEngineError, 24);
    EXPECT_EQ(g_sngErrorValue3, 2);  // policy year 2: the lump sum counted in year 1 only
}

TEST_F(CaseEditsTest, LoanUnderTheMinimumIsSetToNothing) {
    loan_under_minimum();
    EditInitial(1);
    EXPECT_EQ(ledger_at("1L", 60), 0);
    EXPECT_EQ(ReportText(rpt::MessageItem), "Loans");
    EXPECT_EQ(error_file().find("Rider amounts applied"), std::string::npos);
}

TEST_F(CaseEditsTest, RiderAmountsAreBroughtWithinTheirLimits) {
    ul_rider(36)->BenefitAmount = 600000;  // accidental death above the face
    ul_rider(46)->BenefitAmount = 40;      // children's units above 25
    EditInitial(-1);
    EXPECT_EQ(ul_rider(36)->Amount, 500);
    EXPECT_EQ(ul_rider(46)->Amount, 25);
}

}  // namespace
}  // namespace engine::ul::testing
