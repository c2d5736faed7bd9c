// The report texts of a UX case: the rider code list, the carrier texts by state, the
// insured's texts, the run's time stamp from the report clock and the option letter.
#include <gtest/gtest.h>

#include "engine/ux/report_test_fixture.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/report_texts.h"

namespace engine::ux::testing {
namespace {

class ReportTextsTest : public ReportCaseTest {
protected:
    void riders(const std::vector<std::string>& codes) {
        RiderRecords.redim(0, static_cast<Long>(codes.size()));
        for (std::size_t k = 0; k < codes.size(); ++k) RiderRecords(static_cast<Long>(k + 1)).RiderCode = codes[k];
    }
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
        RidersChosen = "Yes";
        riders(r.codes);
        set_report_texts();
        EXPECT_EQ(ReportText(187), r.list) << r.name;
        EXPECT_EQ(RidersChosen, r.chosen) << r.name;
    }
}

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
        ReportText(5) = r.state;
        set_report_texts();
        EXPECT_EQ(ReportText(143), r.t143) << r.state;
        EXPECT_EQ(ReportText(144), "Home Office: Columbus, Ohio") << r.state;
        EXPECT_EQ(ReportText(192), r.t192) << r.state;
        EXPECT_EQ(ReportText(322), r.t322) << r.state;
        EXPECT_EQ(ReportText(323), "Flexible Premium Universal Life") << r.state;
        EXPECT_EQ(ReportText(324), r.t324) << r.state;
    }
}

TEST_F(ReportTextsTest, InsuredAndCaseTexts) {
    read_projected();
    set_report_texts();
    EXPECT_EQ(ReportText(151), "Ohio");
    EXPECT_EQ(ReportText(152), "Non-Tobacco");
    EXPECT_EQ(ReportText(183), "Female");
    EXPECT_EQ(ReportText(190), "Jane Doe");
    EXPECT_EQ(ReportText(2), "45");
    EXPECT_EQ(ReportText(4), "2");
    EXPECT_EQ(ReportText(10), "Annual");
    EXPECT_EQ(ReportText(109), "FLEX");  // ControlText(ctl_text::ProductName)
    EXPECT_EQ(ReportText(353), "GL");
    EXPECT_EQ(ReportText(371), "Policyowner");
    EXPECT_EQ(ReportText(378), "policy");

    ClientData.redim_preserve(0, 999);  // a client file of the workbench holds 999 fields
    ClientData(995) = "Selected Balanced Strategy";
    set_report_texts();
    EXPECT_EQ(ReportText(190), "Sample Client");
}

TEST_F(ReportTextsTest, JuvenileClassAndJointTexts) {
    client({{2, "17"}});
    read_projected();
    ProductRecord.set_PlanKind("J");
    CoverageRecords(0).SexText = "Male     ";
    CoverageRecords(5).SexText = "Female   ";
    CoverageRecords(5).ClassText = "Preferred   ";
    ClientData(50) = "Doe, John >> second insured";
    set_report_texts();
    EXPECT_EQ(ReportText(152), "Juvenile");
    EXPECT_EQ(ReportText(146), "Male");
    EXPECT_EQ(ReportText(182), "Female");
    EXPECT_EQ(ReportText(156), "Preferred");
    EXPECT_EQ(ReportText(186), "John Doe");
    EXPECT_EQ(ReportText(80), "J");
}

TEST_F(ReportTextsTest, TimeStampComesFromTheReportClock) {
    read_projected();
    ReportClock = [] { return rt::DateTimeSerial(2026, 3, 9, 14, 5, 7); };
    set_report_texts();
    EXPECT_EQ(ReportText(181), "14:05:07");
    EXPECT_EQ(ReportText(185), "03-09-2026");
}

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
        EXPECT_EQ(ReportText(189), r.letter) << r.option << "/" << r.base;
        EXPECT_EQ(ReportText(184), r.increasing) << r.option << "/" << r.base;
    }
}

TEST_F(ReportTextsTest, WaiverAndIncomeRiderRenamedForCostsAndIncome) {
    read_projected();
    RiderRecord* waiver = rider_at(25);
    ASSERT_NE(waiver, nullptr);
    waiver->RiderCode = "WP";
    waiver->Amount = 1;
    ClientData(174) = "Costs and Income";
    set_report_texts();
    EXPECT_EQ(waiver->RiderCode, "DWIR");
    EXPECT_EQ(waiver->Field1, "Disability Waiver and Income Rider");
    EXPECT_NE(ReportText(187).find("DWIR "), std::string::npos);
}

}  // namespace
}  // namespace engine::ux::testing
