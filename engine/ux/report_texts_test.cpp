// The report texts of a UX case: the rider code list, the carrier texts by state, the
// insured's texts, the run's time stamp from the report clock and the option letter.
#include <gtest/gtest.h>

#include "engine/framework/core/report_text_slots.h"
#include "engine/ux/report_test_fixture.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/report_texts.h"

namespace engine::ux::testing {
namespace {

// Plants riders or carrier texts in a freshly projected case, so that each test can run
// set_report_texts on known input and check the slots it filled.
class ReportTextsTest : public ReportCaseTest {
protected:
    // Codes go in from record 1, and record 0 gets none. The redim replaces the case's own riders,
    // so the list depends on the given codes alone.
    void riders(const std::vector<std::string>& codes) {
        RiderRecords.redim(0, static_cast<Long>(codes.size()));
        for (std::size_t k = 0; k < codes.size(); ++k) RiderRecords(static_cast<Long>(k + 1)).RiderCode = codes[k];
    }
    // Two of the texts end in blanks, the company name in 20 of them, so the tests also see that
    // the carrier texts are trimmed.
    void carrier_texts() {
        CompanyOptions.CompanyName = "Demo Life Insurance Company" + std::string(20, ' ');
        CompanyOptions.CompanyText143 = "Distributed by Demo Securities";
        CompanyOptions.CompanyText144 = "Home Office: Columbus, Ohio  ";
        CompanyOptions.CompanyText145 = "Member of the Demo Group";
        CompanyOptions.CompanyText322 = "DLIC";
        CompanyOptions.CompanyText324 = "Form 1234";
        ProductRecord.set_text(116, 80, "Flexible Premium Universal Life");
    }
};

// Codes are trimmed and compared whole and without regard to case: "ADBR", "ADB", "adbr" list as
// "ADBR ADB ", since ADB is not taken for a repeat of ADBR but adbr is. Each listed code is
// followed by one blank.
TEST_F(ReportTextsTest, RiderCodesOnceEachInRecordOrder) {
    struct Row {
        const char* name;
        std::vector<std::string> codes;
        const char* list;
        const char* chosen;
    };
    const std::vector<Row> rows = {
        {"no riders", {}, "None", "No"},
        {"blank records only", {"", "     "}, "None", "No"},
        {"a repeated code once", {"ADB", " ADB ", "WP"}, "ADB WP ", "Yes"},
        {"a prefix of a listed code", {"ADBR", "ADB", "adbr"}, "ADBR ADB ", "Yes"},
    };
    for (const Row& r : rows) {
        read_projected();
        // Starts from "Yes" so that a "No" can only come from the call under test.
        RidersChosen = "Yes";
        riders(r.codes);
        set_report_texts();
        EXPECT_EQ(ReportText(rpt::RiderCodes), r.list) << r.name;
        EXPECT_EQ(RidersChosen, r.chosen) << r.name;
    }
}

// The NY row replaces the company name and the short name and blanks the form text, while its
// distributor text stays. The PR row replaces the distributor text alone. OH shows the texts as
// the company record gives them.
TEST_F(ReportTextsTest, CarrierTextsByState) {
    struct Row {
        const char* state;
        const char* t143;
        const char* t192;
        const char* t322;
        const char* t324;
    };
    const Row rows[] = {
        {"OH", "Distributed by Demo Securities", "Demo Life Insurance Company", "DLIC", "Form 1234"},
        {"NY", "Distributed by Demo Securities", "Quillmarsden Financial Rovo Insurance Company", "ZEPHA", ""},
        {"PR", "Distributor:  Tamberlynx, Inc.", "Demo Life Insurance Company", "DLIC", "Form 1234"},
    };
    for (const Row& r : rows) {
        read_projected();
        carrier_texts();
        // The state slot is input as well as output: the carrier step reads it to pick its
        // overrides, so it is set after the case is read and before the call.
        ReportText(rpt::State) = r.state;
        set_report_texts();
        EXPECT_EQ(ReportText(rpt::CompanyText4), r.t143) << r.state;
        EXPECT_EQ(ReportText(rpt::CompanyText2), "Home Office: Columbus, Ohio") << r.state;
        EXPECT_EQ(ReportText(rpt::CompanyName), r.t192) << r.state;
        EXPECT_EQ(ReportText(rpt::CompanyText6), r.t322) << r.state;
        EXPECT_EQ(ReportText(rpt::ShortProductName), "Flexible Premium Universal Life") << r.state;
        EXPECT_EQ(ReportText(rpt::CompanyText5), r.t324) << r.state;
    }
}

TEST_F(ReportTextsTest, InsuredAndCaseTexts) {
    read_projected();
    set_report_texts();
    EXPECT_EQ(ReportText(rpt::StateName), "Ohio");
    EXPECT_EQ(ReportText(rpt::RateClass), "Non-Tobacco");
    EXPECT_EQ(ReportText(rpt::Sex), "Female");
    EXPECT_EQ(ReportText(rpt::InsuredName), "Jane Doe");
    EXPECT_EQ(ReportText(rpt::IssueAge), "45");
    EXPECT_EQ(ReportText(rpt::ScenarioMarker), "2");
    EXPECT_EQ(ReportText(rpt::PremiumMode), "Annual");
    EXPECT_EQ(ReportText(109), "FLEX");  // ControlText(ctl_text::ProductName)
    EXPECT_EQ(ReportText(rpt::TaxTest), "GL");
    EXPECT_EQ(ReportText(rpt::OwnerWord), "Policyowner");
    EXPECT_EQ(ReportText(rpt::PolicyWordLast), "policy");

    ClientData.redim_preserve(0, 999);  // a client file of the workbench holds 999 fields
    // Written in mixed case because the strategy is compared in upper case. The second call on the
    // same case shows that the sample name replaces the client's name already in the slot.
    ClientData(995) = "Selected Balanced Strategy";
    set_report_texts();
    EXPECT_EQ(ReportText(rpt::InsuredName), "Sample Client");
}

// The plan becomes joint only after the case is read, so record 5 of the second life is filled by
// hand. Field 50 must lose its tail from ">>" on and have its parts swapped: "Doe, John >> second
// insured" prints as "John Doe".
TEST_F(ReportTextsTest, JuvenileClassAndJointTexts) {
    client({{2, "17"}});
    read_projected();
    ProductRecord.set_PlanKind("J");
    CoverageRecords(0).SexText = "Male     ";
    CoverageRecords(5).SexText = "Female   ";
    CoverageRecords(5).ClassText = "Preferred   ";
    ClientData(50) = "Doe, John >> second insured";
    set_report_texts();
    EXPECT_EQ(ReportText(rpt::RateClass), "Juvenile");
    EXPECT_EQ(ReportText(rpt::FirstInsuredSex), "Male");
    EXPECT_EQ(ReportText(rpt::SecondInsuredSex), "Female");
    EXPECT_EQ(ReportText(rpt::SecondInsuredClass), "Preferred");
    EXPECT_EQ(ReportText(rpt::SecondInsuredName), "John Doe");
    EXPECT_EQ(ReportText(rpt::InsuredKind), "J");
}

// The chosen time has one-digit parts, so the test pins the leading zeros, the 24-hour clock and
// the month-first date. TearDown puts the real clock back.
TEST_F(ReportTextsTest, TimeStampComesFromTheReportClock) {
    read_projected();
    ReportClock = [] { return rt::DateTimeSerial(2026, 3, 9, 14, 5, 7); };
    set_report_texts();
    EXPECT_EQ(ReportText(rpt::RunTime), "14:05:07");
    EXPECT_EQ(ReportText(rpt::RunDate), "03-09-2026");
}

// The company's base shifts the printed character: option 1 is "1", character 49, and a base of 16
// makes it 65, "A"; option 2 becomes "B". Whether the face increases depends on the option alone,
// not on the base.
TEST_F(ReportTextsTest, OptionLetterFromTheCompanysOffset) {
    struct Row {
        Integer option, base;
        const char* letter;
        const char* increasing;
    };
    const Row rows[] = {{1, 0, "1", "No"}, {2, 0, "2", "Yes"}, {1, 16, "A", "No"}, {2, 16, "B", "Yes"}};
    for (const Row& r : rows) {
        read_projected();
        FaceOptionByAge(45) = r.option;
        CompanyOptions.OptionLabelBase = r.base;
        set_report_texts();
        EXPECT_EQ(ReportText(rpt::FaceOptionLetter), r.letter) << r.option << "/" << r.base;
        EXPECT_EQ(ReportText(rpt::IncreasingFace), r.increasing) << r.option << "/" << r.base;
    }
}

TEST_F(ReportTextsTest, WaiverAndIncomeRiderRenamedForCostsAndIncome) {
    read_projected();
    RiderRecord* waiver = rider_at(25);
    ASSERT_NE(waiver, nullptr);
    waiver->RiderCode = "WP";
    // The rename asks for an amount above 0, so the smallest whole one will do.
    waiver->Amount = 1;
    ClientData(174) = "Costs and Income";
    set_report_texts();
    EXPECT_EQ(waiver->RiderCode, "DWIR");
    EXPECT_EQ(waiver->Field1, "Disability Waiver and Income Rider");
    // Finding the new code in the list proves that the rename came before the listing.
    EXPECT_NE(ReportText(rpt::RiderCodes).find("DWIR "), std::string::npos);
}

}  // namespace
}  // namespace engine::ux::testing
