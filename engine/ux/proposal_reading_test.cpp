// The proposal reader on small cases: what each input turns into, and the cases it refuses.
#include <gtest/gtest.h>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/ux_test_fixture.h"

namespace engine::ux::testing {
namespace {

using ProposalReadingTest = UxCaseTest;

// Reads the fixture's own case without changes. The other tests alter only a few fields of it, so
// these numbers are also their starting point.
TEST_F(ProposalReadingTest, PlainCaseGivesAgesPremiumsAndOneSegment) {
    read();
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(InsuredName, "Jane Doe");
    EXPECT_EQ(g_intIssueAge, 45);
    EXPECT_EQ(g_intMaturityAge, 99);
    EXPECT_EQ(g_intYearsToMaturity, 55);
    // Equal to the years to maturity only because this product matures at 99: 100 - 45 and 99 + 1
    // - 45 are both 55.
    EXPECT_EQ(YearsTo100, 55);
    EXPECT_EQ(g_intSexCode, 1);
    EXPECT_EQ(g_intRateClass, 2);
    EXPECT_EQ(g_intStateNumber, 36);
    EXPECT_EQ(g_intClientUpdateCode, 0);
    EXPECT_EQ(PremiumOption, "SPECIFIED");
    EXPECT_EQ(PremiumYears, 20);  // A65 from 45
    // The solve age is the issue age plus the parsed years, here 45 + 55.
    EXPECT_EQ(Age34, 100);
    EXPECT_EQ(g_intModeIndex, 1);
    EXPECT_EQ(ledger_at("0P", 45), 3000);
    EXPECT_EQ(ledger_at("0P", 64), 3000);
    // Twenty premiums from age 45 cover 45 to 64, so age 65 is the first without one.
    EXPECT_EQ(ledger_at("0P", 65), 0);
    EXPECT_EQ(FaceByAge(45), 250000);
    EXPECT_EQ(FaceByAge(99), 250000);
    EXPECT_EQ(FaceOptionByAge(60), 1);
    EXPECT_EQ(ReportText(rpt::FaceOption), "Level");
    EXPECT_EQ(SegmentCount, 1);
    EXPECT_EQ(SegmentAmount(1), 250000);
    EXPECT_EQ(SegmentStartAge(1), 45);
    // There is only one segment; entry 2 is the closing one that ReadProposal sets to the issue
    // age.
    EXPECT_EQ(SegmentStartAge(2), 45);
    EXPECT_EQ(ScenarioSetMarker, "2");
    EXPECT_EQ(MidpointScenario, 6);
    EXPECT_EQ(CompanyOptions.EngineOptions(4), 5);  // flat extras rounded by rule 5
}

// Error 99 makes ReadProposal return right after find_product, before set_policy_years could give
// any duration.
TEST_F(ProposalReadingTest, UnknownProductStopsWithError99) {
    ControlText(ctl_text::ProductName) = "NO SUCH PLAN";
    read();
    EXPECT_EQ(g_intEngineError, 99);
    EXPECT_EQ(g_intYearsToMaturity, 0);  // nothing after the product search
}

// Client field 183 says whether the solve is of the face or of the premium, and keeps the
// client's value.
TEST_F(ProposalReadingTest, ClientField183KeepsTheClientsValue) {
    // Both rows start from solve code 35 and differ only in field 183. That field alone decides
    // between the change to 34 and the unchanged 35.
    struct Row {
        const char* name;
        const char* field183;
        Integer code;
        const char* option;
    };
    const Row rows[] = {
        {"a face solve: 35 becomes 34", "Face", 34, "UNKNOWN DB"},
        {"a premium solve stays 35", "Premium", 35, "MINIMUM"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        client({{183, r.field183}, {14, "MAX PREMIUM"}});
        read();
        EXPECT_EQ(ClientData(183), r.field183);
        EXPECT_EQ(g_intClientUpdateCode, r.code);
        EXPECT_EQ(PremiumOption, r.option);
    }
}

// The coverage records of a UX case run 0 to 5, the benefit records 1 to 6, all cleared.
TEST_F(ProposalReadingTest, CoverageRecordsRunFromTheBaseInsured) {
    // The bounds matter because the reader addresses row 0 for the first insured and row 5 for the
    // second directly.
    read();
    EXPECT_EQ(CoverageRecords.lbound(), 0);
    EXPECT_EQ(CoverageRecords.ubound(), 5);
    EXPECT_EQ(CoverageReportRecords.lbound(), 0);
    EXPECT_EQ(CoverageReportRecords.ubound(), 5);
    EXPECT_EQ(BenefitRecords.lbound(), 1);
    EXPECT_EQ(BenefitRecords.ubound(), 6);
}

TEST_F(ProposalReadingTest, GuidelineSingleOptionBecomesSolve41WithAnnualIssuePremium) {
    // The option is given in mixed case and must still match, and the monthly mode must give way
    // to "Annual".
    client({{9, "Guideline Single"}, {10, "Monthly"}, {37, "25000"}});
    read();
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(g_intClientUpdateCode, 41);
    // The displaced solve code was 0, and it becomes the sub code.
    EXPECT_EQ(SolveSubCode, 0);
    EXPECT_EQ(PremiumOption, "SOLVES");
    EXPECT_EQ(g_strPremiumMode, "Annual");
    EXPECT_EQ(ClientData(183), "Premium");
    EXPECT_EQ(ledger_at("0P", 45), 25000);
    EXPECT_EQ(ledger_at("5G", 45), 25000);
    // Code 41 pays once, so both columns are empty from the second year on.
    EXPECT_EQ(ledger_at("0P", 46), 0);
    EXPECT_EQ(ledger_at("5G", 46), 0);
}

TEST_F(ProposalReadingTest, TargetAgeFromTheDurationText) {
    CompanyOptions.EngineOptions(7) = 1;  // age basis
    struct Row {
        const char* name;
        const char* text;
        int age34;
    };
    // From issue age 45, "65" counts 21 years under this option and gives 66, where the plain case
    // counts 20 years for A65. "Y10" gives 45 + 10, and "A40" lies before issue, so its 0 years
    // leave 45.
    for (const Row& r : {Row{"bare_number_is_an_age", "65", 66}, Row{"years", "Y10", 55},
                         Row{"age_before_issue_is_cut_to_0", "A40", 45}}) {
        SCOPED_TRACE(r.name);
        client({{34, r.text}});
        read();
        EXPECT_EQ(Age34, r.age34);
    }
}

TEST_F(ProposalReadingTest, SpecifiedPremiumWithoutPeriodRunsToMaturity) {
    // With no period and the SPECIFIED option, the reader supplies the text itself: maturity 99 +
    // 1 gives "A100".
    client({{38, ""}});
    read();
    EXPECT_EQ(PremiumYears, g_intYearsToMaturity);
    EXPECT_EQ(PremiumPeriodText, "A100");
}

TEST_F(ProposalReadingTest, BandsBelowTheMinimumFaceFoldIntoItsBand) {
    product.set_BandCount(5);
    for (int b = 1; b <= 5; ++b) product.set_BandLimits(b, 10000 * b * b);  // 10k 40k 90k 160k 250k
    // The five bands get codes 11 to 15, so a folded band can be recognized by the code it took
    // over.
    for (int b = 1; b <= 5; ++b) product.set_integer(698 + 2 * (b - 1), static_cast<Integer>(10 + b));
    product.set_single(678 + 8, 1.5f);  // band 3's factor
    g_dblMinimumFace = 100000;          // inside band 3
    read();
    // Bands 1 to 3 all take the minimum face as their limit, and band 3's code and factor with it.
    // Bands 4 and 5 lie above the minimum and keep their own.
    for (int b = 1; b <= 3; ++b) {
        EXPECT_EQ(ProductRecord.BandLimits(b), 100000) << b;
        EXPECT_EQ(product::BandCodes(b), 13) << b;
        EXPECT_EQ(product::BandFactor(b), 1.5f) << b;
    }
    EXPECT_EQ(ProductRecord.BandLimits(4), 160000);
    EXPECT_EQ(product::BandCodes(5), 15);

    // The first fold must not carry over: band 1 is expected at its own limit and code again.
    g_dblMinimumFace = 5000;  // below every band: unchanged
    read();
    EXPECT_EQ(ProductRecord.BandLimits(1), 10000);
    EXPECT_EQ(product::BandCodes(1), 11);
}

TEST_F(ProposalReadingTest, JointCaseIssuesAtTheYoungerAgeWithAnEqualAge) {
    product.set_PlanKind("J");
    struct Row {
        const char* name;
        const char* first;
        const char* second;
        int issue_age, equal_age;
    };
    // The means are 37.5, 45 and 35. The first is rounded down to 37, the second is cut to 30 +
    // 10, and the third stands as it is. In the last row the first insured is the younger, so the
    // issue age does not move.
    for (const Row& r : {Row{"half_rounds_down", "40", "35", 35, 37}, Row{"capped_ten_above_younger", "60", "30", 30, 40},
                         Row{"first_younger", "30", "40", 30, 35}}) {
        SCOPED_TRACE(r.name);
        client({{2, r.first}, {51, r.second}, {53, "Preferred"}});
        read();
        ASSERT_EQ(g_intEngineError, 0);
        EXPECT_EQ(g_intIssueAge, r.issue_age);
        // Keeps the first insured's own age even where the second one's lower age became the issue
        // age.
        EXPECT_EQ(FirstInsuredAge, std::stoi(r.first));
        EXPECT_EQ(JointEqualAge, r.equal_age);
        EXPECT_EQ(CaseValues(cv::JointEqualAge), r.equal_age);
        EXPECT_EQ(RatingMultiple, 1);
    }
}

TEST_F(ProposalReadingTest, MontanaRatesEveryoneUnisex) {
    product.set_PlanKind("J");
    client({{5, "MT"}, {51, "50"}});
    read();
    EXPECT_EQ(g_intSexCode, 0);  // female, yet unisex rates in Montana
    // The second insured's record uses 2 for unisex, unlike the global code checked above.
    EXPECT_EQ(CoverageRecords(5).SexCode, 2);
}

TEST_F(ProposalReadingTest, RidersChosenSetAmountsCeaseAgesAndFlags) {
    product.set_RiderSlot(rider::ADB, 16);
    product.set_RiderSlot(rider::CIR, 20);
    // The multiple in field 49 is 0 to exercise the lower limit of 1, while 47 holds a 2 that must
    // pass through unchanged.
    client({{2, "40"}, {12, "Yes"}, {18, "Yes"}, {45, "100000"}, {49, "0"}, {20, "Yes"}, {81, "10"}, {35, "5"},
            {26, "Yes"}, {47, "2"}});
    read();
    ASSERT_EQ(g_intEngineError, 0);
    const RiderRecord* adb = rider_at(rider::ADB);
    ASSERT_NE(adb, nullptr);
    EXPECT_EQ(adb->BenefitAmount, 100000);
    // Units are thousands of benefit: 100000 / 1000.
    EXPECT_EQ(adb->Amount, 100);
    EXPECT_EQ(adb->Active, 1);
    EXPECT_EQ(CaseValues(cv::AdbFactor), 1);  // factor at least 1
    const RiderRecord* cbr = rider_at(rider::CIR);
    EXPECT_EQ(cbr->Amount, 10);
    EXPECT_EQ(cbr->ToAge, 60);      // the child of 5 reaches 25 when the insured is 60
    EXPECT_EQ(rider_at(rider::Wp)->Amount, 0.1f);
    EXPECT_EQ(CaseValues(cv::WaiverFactor), 2);
    // The insured has no table rating, so the factor is 0 * 0.25 + 1.
    EXPECT_EQ(CaseValues(cv::DisabilityFactor), 1);
    EXPECT_EQ(RiderPremiumOption, "SPECIFIED");
    EXPECT_EQ(ClientData(403), "NO");
    EXPECT_EQ(rider_at(rider::BasePol)->Active, 1);
}

TEST_F(ProposalReadingTest, NoRidersChosenStillSwitchesTheProductsFixedRiders) {
    product.set_RiderSlot(rider::ADB, 16);
    product.set_RiderSlot(rider::SurrRates, 11);
    product.set_RiderSlot(rider::SurrPct, 12);
    // Field 18 asks for the rider, but field 12 declines riders as a whole and wins.
    client({{12, "No"}, {18, "Yes"}, {45, "100000"}});
    read();
    EXPECT_EQ(rider_at(rider::ADB)->Amount, 0);
    // The flag is the sum of the two product slots set above, 11 + 12.
    EXPECT_EQ(rider_at(rider::Sur)->Active, 23);
    EXPECT_EQ(rider_at(rider::BasePol)->Active, 1);
}

TEST_F(ProposalReadingTest, FaceSolveRefusesRatedClassesAndDropsTheSchedule) {
    // A rated insured in a face solve ends with error 44, yet the rating has already been taken
    // over by then, so the multiple can be checked.
    client({{14, "FACE"}, {4, "Rated"}, {29, "B"}});
    read();
    EXPECT_EQ(g_intEngineError, 44);
    EXPECT_EQ(RatingMultiple, 1.5f);  // table B
    // Field 14 still holds "FACE" from the first half. Only the rating is removed and a face
    // schedule added, which raises the conflict that drops the schedule.
    client({{4, "Preferred"}, {29, "0"}, {44, "Yes"}});
    read();
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(g_intClientUpdateCode, 6);
    EXPECT_EQ(FaceScheduleGiven, "No");
}

// An in-force policy from a small fixture: years elapsed, its values, and its status code.
TEST_F(ProposalReadingTest, InforceCaseReadsItsValues) {
    // The slot starts at 14 so that the check for 0 below proves it was cleared. Field 263 is
    // "No", the case in which the reader drops this rider.
    product.set_RiderSlot(rider::MinVanish, 14);
    client({{251, "Yes"}, {254, "5"}, {255, "12000"}, {256, "11000"}, {257, "1"}, {261, "15000"}, {262, "500"},
            {264, "1"}, {265, "0"}, {266, "4000"}, {269, "2"}, {272, "7"}, {277, "0"}, {280, "30"}, {283, "9"},
            {263, "No"}, {273, "Yes"}, {274, "0000"}, {13, "No"}});
    read();
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(InforceYears, 5);
    EXPECT_EQ(g_intStartDuration, 5);
    EXPECT_EQ(CaseValues(cv::InforceYears), 5);
    EXPECT_EQ(CaseValues(cv::InforceAccountValue), 12000);
    EXPECT_EQ(CaseValues(cv::InforcePremiumsPaid), 15000);
    EXPECT_EQ(CaseValues(cv::InforcePremiumOffset), 4000);
    EXPECT_EQ(CaseValues(cv::InforceDeduction), 9);
    EXPECT_EQ(CaseValues(cv::FirstMonth), 1);  // at least 1
    EXPECT_EQ(CaseValues(cv::MecStatus), 2);
    EXPECT_EQ(CaseValues(cv::NoLapseYears), 0);
    EXPECT_EQ(product::RiderBlock(rider::MinVanish), 0);
    // Field 13 is "No" and contributes 0, and the in-force loans add 1 and 0.
    EXPECT_EQ(LoanWithdrawalIndicator, 1);  // raised by field 264
    EXPECT_EQ(ledger_at("1L", 45), 0);      // the schedule's loans are not read: the indicator is only the in-force one
}

TEST_F(ProposalReadingTest, InforceStatusCodes) {
    // The text after the code must not disturb it: only the first four characters are converted.
    client({{251, "Yes"}, {254, "3"}, {274, "1050 lapsed"}});
    read();
    EXPECT_EQ(g_intEngineError, 1050);
    EXPECT_EQ(InforceYears, 0);  // nothing after the status test

    // The three years in force are still set from the first half, so their arrival in InforceYears
    // shows that reading went past the status test.
    client({{274, "1150"}});  // a warning: logged, and the case goes on
    read();
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(InforceYears, 3);
    // Nothing is left in the error global, so the log file is the only trace of the warning.
    EXPECT_NE(bytes_of(session_file(".ERR")).find("In force status noted."), std::string::npos);
}

TEST_F(ProposalReadingTest, LoansAndWithdrawalsComeFromTheSchedule) {
    client({{13, "Yes"}});
    schedule(4, 10000, 5, 21);
    schedule(5, 2000, 2, 30);
    read();
    // Ages map to schedule years counted from issue: 65 is year 21, 70 is year 26 and 74 is year
    // 30.
    EXPECT_EQ(ledger_at("1L", 45 + 20), 10000);
    EXPECT_EQ(ledger_at("1L", 45 + 25), 0);
    EXPECT_EQ(ledger_at("2L", 45 + 29), 2000);
}

}  // namespace
}  // namespace engine::ux::testing
