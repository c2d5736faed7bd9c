#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/report_texts.h"

#include <vector>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rider_order.h"
#include "runtime/dates.h"
#include "tools/table_text.h"

namespace engine::testing {
namespace {

CoverageRecord rated(Integer table, const char* code, double temporary, Integer years, double permanent) {
    CoverageRecord c;
    c.RatedFlag = 1;
    c.TableRating = table;
    c.TableCode = code;
    c.TemporaryFlatExtra = rt::Currency::from_double(temporary);
    c.FlatExtraYears = years;
    c.PermanentFlatExtra = rt::Currency::from_double(permanent);
    return c;
}

class ReportTextsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        reset_ledger_columns();
        reset_rider_order();
        reset_product_file();
        g_strProductCode = "UX";
        g_strCompanyID = "LARKSPUR";
        g_strPlanSeries = "A10";
        AllocateLedgerColumns();
        SetRiderOrder(121, rt::Array<Integer>(0, 212));
        g_intIssueAge = 45;
        g_intMaturityAge = 120;
        put(prog("table.itf"),
            tools::compile_table_text(
                "[#599 'coverage product text by the insured's age]\nkeys: 1, 3231,3,1, END\n"
                "row: 045 | Flexible Premium Adjustable Life\nrow: 030 | Second life's plan\n"
                "[#600 'class descriptions by class and kind]\nkeys: 2, 3233,2,1, 3235,1,1, END\n"
                "row: 02 | 0 | Preferred Nonsmoker\nrow: 02 | 1 | Nonsmoker\nrow: 03 | 0 | Standard Smoker\n"
                "[#594 'long-term care table wording]\nkeys: 1, 3235,1,1, END\nrow: 0 | Table rated care\n"
                "[#597 'company wording]\nkeys: 1, 3235,1,1, END\nrow: 0 | Larkspur Mutual Life\nrow: 3 | Flex UL\n"
                "[#593 'form number]\nkeys: 1, 3235,1,1, END\nrow: 9 | never\n"
                "[#586 'a footnote text]\nkeys: 1, 3235,1,1, END\nrow:   | Footnote 386\n"));
    }
};

TEST_F(ReportTextsTest, RatingWording) {
    struct Case {
        CoverageRecord coverage;
        double temporary_indicator;
        const char* product;
        const char* expected;
    } cases[] = {
        {rated(2, "B ", 5, 10, 0), 0, "UX", " Table B,  $5.00 per $1000 for  10 years"},
        {rated(0, "  ", 0, 0, 0), 0, "UX", ""},
        {rated(4, "D", 0, 0, 0), 0, "UX", " Table D"},
        {rated(0, "  ", 0, 0, 2.5), 0, "UX", " $2.50 per $1,000 permanent extra"},
        {rated(1, "A ", 7.5, 5, 1), 0, "UX", " Table A,  $7.50 per $1000 for  5 years,  $1.00 per $1,000 permanent extra"},
        {rated(0, "  ", 5, 0, 0), 0, "UX", ""},  // a flat extra without years is no flat extra
        {rated(0, "  ", 3, 12, 0), 1, "UX",
         " $3.00 per $1000 for  12 years $3.00 per $1000 Temporary for 12 remaining years"},
        {rated(2, "B ", 0, 0, 0), 0, "LT", "Table rated care"},
        {rated(0, "  ", 0, 0, 4), 0, "LT", " $4.00 per $1,000 permanent extra"},
    };
    for (const Case& c : cases) {
        CaseValues(cv::InforceYears) = c.temporary_indicator;
        g_strProductCode = c.product;
        EXPECT_EQ(rating_description(c.coverage), c.expected);
    }
    CoverageRecord not_rated = rated(2, "B ", 5, 10, 0);
    not_rated.RatedFlag = 0;
    EXPECT_EQ(rating_description(not_rated), "");
}

TEST_F(ReportTextsTest, InsuredsGetTheirTextsFromTheLookupSections) {
    CoverageRecords(1) = rated(2, "B ", 5, 10, 0);
    CoverageRecords(1).IssueAge = 45;
    CoverageRecords(1).RateClass = 2;
    CoverageRecords(1).ClassText = "PREFERRED NS";
    CoverageRecords(1).LastAge = 94;
    CoverageRecords(1).Amount = rt::Currency::from_double(100);
    CoverageRecords(2).IssueAge = 30;
    CoverageRecords(2).RateClass = 3;
    CoverageRecords(2).LastAge = 64;
    CoverageRecords(3).Amount = rt::Currency::from_double(25);
    CoverageRecords(3).LastAge = 70;
    CoverageReportRecords(1).Field52 = "John Doe";
    CoverageReportRecords(1).Field53 = "Male 45";
    CoverageReportRecords(2).Field52 = "Mary Doe";
    RiderRecords(RiderType(rider::Cov)).Amount = 250;
    RiderRecords(RiderType(rider::PIR)).Amount = 10;
    RiderRecords(RiderType(rider::GIR)).Amount = 50;
    RiderRecords(RiderType(rider::FIR)).Amount = 2;
    RiderRecords(RiderType(rider::Cov)).RiderCode = "COV  ";
    RiderRecords(RiderType(rider::Cov)).ToAge = 64;
    BenefitRecords(1).Amount = 1;
    BenefitRecords(1).Field2 = 100;
    BenefitRecords(1).Field0 = "SURVIVOR ";
    CaseValues(cv::FaceAmount) = 500;
    ProductRecord.set_text(91, 25, "Larkspur Flex UL");
    ProductRecord.set_text(6, 80, "Larkspur Mutual Life Insurance Company");
    ClientData(197) = "Prepared for John Doe";
    SetCommonReportTexts();
    ASSERT_EQ(g_intEngineError, 0);
    // Riders 10 + 250 and half of 50 (a survivor benefit), in thousands, plus 500.
    EXPECT_EQ(CoverageReportRecords(1).Field57, 285500 + 100000);
    EXPECT_EQ(CoverageReportRecords(2).Field57, 285500);
    EXPECT_EQ(CoverageReportRecords(3).Field57, 25000);
    EXPECT_EQ(CoverageReportRecords(4).Field58, "");  // no amount, not base or second
    const CoverageReportRecord& base = CoverageReportRecords(1);
    EXPECT_EQ(base.Field58, "Flexible Premium Adjustable Life");
    EXPECT_EQ(base.Field54, "Preferred Nonsmoker");
    EXPECT_EQ(base.Field55, "Nonsmoker");
    EXPECT_EQ(base.Field56, " Table B,  $5.00 per $1000 for  10 years");
    EXPECT_EQ(base.Field51, 50);
    EXPECT_EQ(CoverageReportRecords(2).Field58, "Second life's plan");
    EXPECT_EQ(CoverageReportRecords(2).Field54, "Standard Smoker");
    EXPECT_EQ(CoverageReportRecords(2).Field55, "Unknown");
    EXPECT_EQ(CoverageReportRecords(2).Field51, 20);
    EXPECT_EQ(RiderRecords(RiderType(rider::Cov)).Field9, 20);
    EXPECT_EQ(BenefitRecords(1).Field5, 56);
    EXPECT_EQ(CaseValues(cv::RiderAmount), 2000);
    EXPECT_EQ(CaseValues(181), 10000);
    EXPECT_EQ(CaseValues(188), 3200);
    EXPECT_EQ(CaseValues(cv::RiderAmount), 2000);
    EXPECT_EQ(ReportText(rpt::ClientWording), "Prepared for John Doe");
    EXPECT_EQ(ReportText(rpt::PlanSeries), "A10");
    EXPECT_EQ(ReportText(rpt::RiskClass), "John Doe");
    EXPECT_EQ(ReportText(rpt::RiskClassCopy), "John Doe");
    EXPECT_EQ(ReportText(rpt::SecondRiskClass), "Mary Doe");
    EXPECT_EQ(ReportText(rpt::RiskClassLine), "Male 45 John Doe");
    EXPECT_EQ(ReportText(rpt::IllustrationName), "Larkspur Flex UL");
    EXPECT_EQ(ReportText(rpt::FormNumber), "Unavailable");
    EXPECT_EQ(ReportText(rpt::ProductCompany), "Larkspur Mutual Life");
    EXPECT_EQ(ReportText(rpt::ShortProductName), "Flex UL");
    EXPECT_EQ(ReportText(386), "Footnote 386");
    EXPECT_EQ(ReportText(rpt::FormSectionFirst), "");
    EXPECT_EQ(ReportText(rpt::SectionWord), "Section");
}

TEST_F(ReportTextsTest, NewYorkSeriesEiPrintsTheProductRecordsOwnNames) {
    ReportText(rpt::State) = "NY";
    g_strPlanSeries = "EI ";
    ProductRecord.set_text(91, 25, "Empire Index");
    ProductRecord.set_text(6, 80, "Larkspur of New York");
    CaseValues(cv::BaseFormIndicator) = 5;
    SetCommonReportTexts();
    EXPECT_EQ(ReportText(rpt::IllustrationName), "Empire Index");
    EXPECT_EQ(ReportText(rpt::FormNumber), "M16339ZEPHA1205");
    EXPECT_EQ(ReportText(rpt::ProductCompany), "Larkspur of New York");
    EXPECT_EQ(ReportText(rpt::BaseFormNumber), "");  // the form indicator needs an A series
    g_strPlanSeries = "A20";
    SetCommonReportTexts();
    EXPECT_EQ(ReportText(rpt::BaseFormNumber), "MDI01 1005");
}

TEST_F(ReportTextsTest, DatesOfTheRunAndOfTheReportedYear) {
    const double now = rt::DateTimeSerial(2005, 3, 7, 15, 45, 0);
    struct Case {
        const char* policy_date;
        Integer start_duration;
        const char* expected;
    } cases[] = {
        {"3/7/99", 0, "3/7/2000"},
        {"3/7/05", 0, "3/7/2005"},
        {"3/7/99", 3, "3/7/2003"},
        {"3/7/99", 6, "3/7/2005"},
    };
    for (const Case& c : cases) {
        ClientData(278) = c.policy_date;
        g_intStartDuration = c.start_duration;
        set_report_date_texts(now);
        EXPECT_EQ(ReportText(rpt::PolicyDate), c.expected) << c.policy_date << " " << c.start_duration;
    }
    EXPECT_EQ(ReportText(rpt::RunDate), "March 7, 2005 3:45pm");
    set_report_date_texts(rt::DateTimeSerial(2005, 3, 7, 9, 5, 0));
    EXPECT_EQ(ReportText(rpt::RunDate), "March 7, 2005 9:05am");
}

TEST_F(ReportTextsTest, CaliforniaAgeRule) {
    struct Case {
        const char* state;
        const char* product;
        const char* plan_kind;
        Integer issue_age;
        double second_age;
        double expected;
    } cases[] = {
        {"CA", "UX", " ", 60, 0, 1}, {"CA", "UX", " ", 59, 0, 0}, {"NV", "UX", " ", 70, 0, 0},
        {"CA", "UX", "J", 50, 65, 1}, {"CA", "UX", "J", 65, 50, 0}, {"CA", "VL", " ", 70, 0, 0},
    };
    for (const Case& c : cases) {
        ReportText(rpt::State) = c.state;
        g_strProductCode = c.product;
        ProductRecord.set_PlanKind(c.plan_kind);
        g_intIssueAge = c.issue_age;
        CaseValues(cv::FirstLifeAge) = 50;
        CaseValues(cv::SecondLifeAge) = c.second_age;
        SetCommonReportTexts();
        EXPECT_EQ(CaseValues(cv::CaliforniaAgeRule), c.expected) << c.state << " " << c.product << " " << c.issue_age;
    }
}

TEST_F(ReportTextsTest, CoverageYearsAreCapped) {
    struct Case {
        Integer end_age;
        double cap;
        Integer first_segment;
        Integer expected;
    } cases[] = {{64, 0, 0, 20}, {64, 15, 0, 15}, {64, 25, 0, 20}, {64, 0, 10, 10}, {64, 15, 12, 12}, {44, 0, 5, 0}};
    for (const Case& c : cases) {
        CaseValues(cv::CoverageYearsCap) = c.cap;
        SegmentYears(1) = c.first_segment;
        EXPECT_EQ(CoverageYears(c.end_age), c.expected) << c.end_age << " " << c.cap << " " << c.first_segment;
    }
}

TEST_F(ReportTextsTest, PrintedRowsAndTheFirstChangeOf2Y) {
    ClientData(8) = "Home Protector  ";
    CaseValues(cv::HomeRows) = 3;
    SegmentYears(2) = 7;
    for (rt::Long a = 45; a <= 120; ++a) set_ledger("2Y", a, a < 52 ? 100 : 200);
    SetCommonReportTexts();
    EXPECT_EQ(ledger_at("10Z", 1), 1);
    EXPECT_EQ(ledger_at("10Z", 3), 1);
    EXPECT_EQ(ledger_at("10Z", 4), 0);
    EXPECT_EQ(ledger_at("10Z", 7), 1);  // a segment's last year always prints
    EXPECT_EQ(CaseValues(cv::FaceOptionChangeAge), 52);
    ClientData(364) = "yes";  // the HOME rule waived: the usual printed years
    SetCommonReportTexts();
    EXPECT_EQ(ledger_at("10Z", 4), 1);
}

// The standard years (1 to 20, then every fifth) leave out years 21 to 24 of a loan taken in
// years 21 to 25 and the years each basis lapses; they print, or the reader of the loans
// ledger misses the amounts its rows add up to and the year a value becomes 0.
TEST_F(ReportTextsTest, YearsOfLoansWithdrawalsAndLapsesPrintWithTheStandardYears) {
    g_intMaturityAge = 99;
    for (rt::Long y = 21; y <= 25; ++y) set_ledger("1L", 45 + y - 1, 10000);
    set_ledger("2L", 45 + 32 - 1, 500);
    CaseValues(cv::LapseYear1) = 42;  // current
    CaseValues(cv::LapseYear3) = 31;  // guaranteed
    CaseValues(cv::LapseYear6) = 76;  // midpoint: in force, years to age 121 (past the ledger)
    SetCommonReportTexts();
    std::vector<int> printed;
    for (int y = 1; y <= 60; ++y)
        if (ledger_at("10Z", y) == 1) printed.push_back(y);
    std::vector<int> expected;
    for (int y = 1; y <= 25; ++y) expected.push_back(y);
    for (int y : {30, 31, 32, 35, 40, 42, 45, 50, 55}) expected.push_back(y);
    EXPECT_EQ(printed, expected);
}

}  // namespace
}  // namespace engine::testing
