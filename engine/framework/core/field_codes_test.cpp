#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/field_codes.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/framework_test_fixture.h"
#include "engine/framework/core/lookup_keys.h"
#include "engine/framework/core/report_text_slots.h"

namespace engine {
namespace {

// Lead characters in Windows-1252.
#define PLUSMINUS "\xB1"
#define REGISTERED "\xAE"
#define MACRON "\xAF"

struct Evaluated {
    std::string text;
    Integer length = -9;
    double value = -9;
    Integer status = -9;
};

Evaluated eval(const std::string& code) {
    Evaluated e;
    e.text = FormatMask(code, e.length, e.value, e.status);
    return e;
}

// A code and what FormatMask gives for it: text, status and length output.
struct Row {
    std::string code;
    std::string text;
    Integer status;
    Integer length;
};

void expect_rows(const std::vector<Row>& rows) {
    for (const auto& r : rows) {
        const auto e = eval(r.code);
        EXPECT_EQ(e.text, r.text) << r.code;
        EXPECT_EQ(e.status, r.status) << r.code;
        EXPECT_EQ(e.length, r.length) << r.code;
    }
}

class FieldCodesTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        g_strCompanyID = "DEMOLIFE";
        g_strProductCode = "UX";
        AllocateLedgerColumns();
        CaseValues(cv::IssueAge) = 40;  // issue age
        CaseValues(cv::TraceAge) = 55;
    }
    static Integer col(const char* code) { return *column_variable(code); }
};

TEST_F(FieldCodesTest, NumberMasksByLeadAndOption) {
    CaseValues(cv::MessageValue2) = 250000;
    CaseValues(cv::MessageValue3) = 0.0525;
    CaseValues(cv::MessageValue4) = 1.23456;
    CaseValues(cv::LookupKind) = 0;
    CaseValues(236) = 1.005;
    CaseValues(cv::IncomeGrowth) = 1200;
    CaseValues(cv::MinimumPremiumAtIssue) = -1234.5;
    expect_rows({
        {PLUSMINUS "232" PLUSMINUS, "250,000.00", kFieldNumber, 4},
        {"{232" PLUSMINUS, "250,000", kFieldNumber, 4},
        {REGISTERED "232" PLUSMINUS, "250000", kFieldNumber, 4},
        {MACRON "232" PLUSMINUS, "250000.00", kFieldNumber, 4},
        {"<238" PLUSMINUS, "-1,234", kFieldNumber, 4},  // halves go upward, toward plus infinity
        {PLUSMINUS "238" PLUSMINUS, "-1,234.50", kFieldNumber, 4},
        {"\xC9" "234" PLUSMINUS, "1.2", kFieldNumber, 4},         // lead 201: one decimal
        {"\xCB" "234" PLUSMINUS, "1.235", kFieldNumber, 4},       // lead 203: three decimals
        {"\xD3" "232" PLUSMINUS, "250,000.0", kFieldNumber, 4},   // lead 211: grouped, one decimal
    });
}

TEST_F(FieldCodesTest, OptionLettersOnALedgerValue) {
    const Integer rate_col = col("1W");
    auto at_65 = [&](float v) { LedgerMatrix(rate_col, 65) = v; };
    const struct {
        float value;
        std::string code;
        const char* text;
        double value_out;
    } cases[] = {
        {0.0525f, PLUSMINUS "01WD065P", "5.25%", 5.25},
        {0.0525f, PLUSMINUS "01WD065A", "0.05%", 0.0525},
        {0.0f, PLUSMINUS "01WD065N", "N/A", 0},
        {0.0f, PLUSMINUS "01WD065A", "N/A", 0},
        {0.0f, PLUSMINUS "01WD065K", "0.00", 0},
        {1.23456f, "<01WD065X", "1.235", 1.23456},
        {1.23456f, REGISTERED "01WD065Y", "1.2346", 1.23456},
        {1.005f, PLUSMINUS "01WD065H", "6.17", 6.1677812},
        {1.05f, PLUSMINUS "01WD065I", "5.00", 5.0},
        {0.5f, PLUSMINUS "01WD065J", "50.00", 50},
        {2.5f, "{01WD065K", "2,500", 2500},
        {2500.0f, PLUSMINUS "01WD065L", "2.50", 2.5},
        {1200.0f, PLUSMINUS "01WD065M", "100.00", 100},
        {1199.99f, PLUSMINUS "01WD065M", "99.99", 99.99},
        {250.0f, PLUSMINUS "01WD065Q", "2.50", 2.5},
        {250.0f, PLUSMINUS "01WD065R", "25.00", 25},
        {1200.0f, "{01WD065S", "100", 100},
        {100.0f, "{01WD065T", "1,200", 1200},
        {7.0f, "{01WD065Z", "7", 7},
    };
    for (const auto& c : cases) {
        at_65(c.value);
        const auto e = eval(c.code);
        EXPECT_EQ(e.text, c.text) << c.code;
        EXPECT_NEAR(e.value, c.value_out, 1e-5) << c.code;
        EXPECT_EQ(e.length, 8) << c.code;
    }
}

TEST_F(FieldCodesTest, LedgerSourcesPickTheirRow) {
    g_intStartDuration = 3;
    const Integer c = col("10Z");
    for (Integer age = 0; age <= 121; ++age) LedgerMatrix(c, age) = age;
    const struct {
        std::string code;
        double value;
        Integer length;
    } cases[] = {
        {"<10ZC065", 65, 7},   // an attained age
        {"<10ZY010", 49, 7},   // policy year 10: issue age + 9
        {"<10ZR010", 52, 7},   // after the start duration
        {"<10ZI", 40, 4},      // the issue age
        {"<10ZA", 55, 4},      // CaseValues(cv::TraceAge)
        {"<10ZJK", 40000, 5},  // option from position 6
        {"<10ZBK", 55000, 5},
        {"<10ZD065K", 65000, 8},
        {"<10ZZ010K", 49000, 8},
        {"<10ZS010K", 52000, 8},
        {"<10ZC200", 0, 7},    // past the ledger
    };
    for (const auto& k : cases) {
        const auto e = eval(k.code);
        EXPECT_EQ(e.value, k.value) << k.code;
        EXPECT_EQ(e.length, k.length) << k.code;
        EXPECT_EQ(e.status, kFieldNumber) << k.code;
    }
}

TEST_F(FieldCodesTest, TextSourcesComeBackWithoutAMask) {
    ReportText(rpt::PlanType) = " Jane Doe ";
    ClientData(15) = "EVERY YEAR ";
    AgentData(5) = " Agent ";
    ControlText.redim(1, 25);
    ControlText(ctl_text::ProductName) = "  Demo UL  ";
    g_strCompanyLabel = " Demo Life ";
    FootnoteTextTable(3, 4) = "  see note  ";
    FootnoteValueTable(3, 4) = 1234.5;
    expect_rows({
        {"<007]", " Jane Doe ", kFieldText, 4},
        {"<007#", " Jane Doe ", kFieldText, 4},
        {"<015>", "EVERY YEAR ", kFieldText, 4},
        {"<A05>", "", kFieldNotFound, 4},   // field 1005 is past the client data
        {"[005A", " Agent ", kFieldText, 4},
        {"[009N", "Demo UL", kFieldText, 4},
        {"{903NO", "Demo Life", kFieldText, 5},
        {"<003T004", "see note", kFieldText, 7},
        {"<003U004", "1,235", kFieldNumber, 7},
        {"<036T000", "", kFieldNotFound, 7},
        {"<601]", "", kFieldNotFound, 4},
        {"<000~", "", kFieldNotFound, 4},  // no such source
    });
    EXPECT_EQ(eval("<<").text, "<");
    EXPECT_EQ(eval("<<").length, 1);
    EXPECT_EQ(eval("").status, -9);  // nothing set for an empty code
}

TEST_F(FieldCodesTest, ControlValues) {
    ControlValues.redim(1, 19);
    ControlValues(ctl_value::Face) = 45;
    g_intCompanyNumber = 3;
    g_dblMaximumFace = 5000000;
    expect_rows({
        {"{002NO", "45", kFieldNumber, 5},
        {"{002NK", "45,000", kFieldNumber, 5},
        {"{020NO", "", kFieldNotFound, 5},
        {"{902NO", "3", kFieldNumber, 5},
        {"{907NO", "5,000,000", kFieldNumber, 5},
        {"{911NO", "19", kFieldNumber, 5},
        {"{999NO", "", kFieldNotFound, 5},
        {"{-01NO", "", kFieldNotFound, 5},
    });
}

TEST_F(FieldCodesTest, RiderFieldsBySlot) {
    rt::Array<Integer> slots(0, 212);
    slots(60) = 12;
    SetRiderOrder(121, slots);
    RiderRecord& r = RiderRecords(RiderOrder(60));
    r.RiderCode = "COV  ";
    r.Amount = 250;
    r.RateKey = 2;
    r.Active = 1;
    r.Field14 = 0.5;
    expect_rows({
        {"{060E007", "250,000", kFieldNumber, 7},
        {"{060E000", "COV", kFieldText, 7},
        {"{060E049", "3", kFieldNumber, 7},
        {"{060E050", "12", kFieldNumber, 7},
        {"{060E051", "13", kFieldNumber, 7},
        {"{060E014", "500", kFieldNumber, 7},
        {"{060E099", "0", kFieldNumber, 7},
        {"{213E007", "", kFieldNotFound, 7},
        {"{060F007K", "250,000,000", kFieldNumber, 8},
    });
}

TEST_F(FieldCodesTest, CoverageAndBenefitFields) {
    CoverageRecords(-1).TableRating = 4;
    CoverageRecords(1).Amount = rt::Currency::from_double(250);
    CoverageRecords(1).ClassText = std::string("Preferred\0\0\0", 12);
    CoverageRecords(1).PermanentFlatExtra = rt::Currency::from_double(30);
    CoverageRecords(1).Field22 = 6;
    CoverageReportRecords(1).Field53 = " Term ";
    BenefitRecords(2).Amount = 100;
    BenefitRecords(2).Field0 = " GIR ";
    expect_rows({
        {"{-05H", "4", kFieldNumber, 4},        // record -1
        {"{104H", "250,000", kFieldNumber, 4},  // amount in thousands
        {"[113H", "Preferred", kFieldText, 4},
        {PLUSMINUS "188H", "2.50", kFieldNumber, 4},  // monthly flat extra
        {"{123H", "7", kFieldNumber, 4},
        {"[153H", "Term", kFieldText, 4},
        {"{119H", "0", kFieldNumber, 4},
        {"{600H", "", kFieldNotFound, 4},
        {"{201G", "100,000", kFieldNumber, 4},
        {"[200G", "GIR", kFieldText, 4},
        {"{001G", "", kFieldNotFound, 4},        // benefit records start at 1
    });
}

TEST_F(FieldCodesTest, ProductFieldsByTheirNumbers) {
    ProductRecord.set_PlanSeries("UL1");
    ProductRecord.set_MaturityAge(121);
    ProductRecord.set_BandLimits(2, 100000);
    ProductRecord.set_text(404, 208, std::string("Notes\0\0", 7));
    ProductRecord.set_single(1290, 0.04f);
    expect_rows({
        {"<002P", "UL1", kFieldText, 4},
        {"<151P", "121", kFieldNumber, 4},
        {"<122P", "100,000", kFieldNumber, 4},
        {"<035P", "Notes", kFieldText, 4},
        {PLUSMINUS "034OxxxP", "4.00%", kFieldNumber, 5},  // option from position 9
        {"<036P", "", kFieldNotFound, 4},
        {"<232P", "", kFieldNotFound, 4},
        {"<000P", "", kFieldNotFound, 4},
    });
}

// A premium allocation file of one fund, number 7.
bool one_fund(Integer fund, Integer k, FieldValue& v) {
    if (fund != 7) return false;
    if (k == 120) v = FieldValue::of(7);
    if (k == 122) v = FieldValue::of_text("Growth");
    if (k == 125) v = FieldValue::of(0.0125);
    return true;
}

TEST_F(FieldCodesTest, FundFieldsByNumberAndBySlot) {
    fund_field_service = one_fund;
    ClientData(423) = "7";  // fund slot 2
    ClientSchedules.redim(0, 22, 0, 120);
    ClientSchedules(20, 3) = 7;
    ClientSchedules(22, 3) = 1500;
    expect_rows({
        {"<007Q122", "Growth", kFieldText, 8},
        {PLUSMINUS "007Q125P", "1.25%", kFieldNumber, 8},
        {"<002M122", "Growth", kFieldText, 8},
        {"<007Q500", "1,500", kFieldNumber, 8},
        {"<007Q000", "0", kFieldNumber, 8},
        {"<007Q999", "0", kFieldNumber, 8},
        {"<008Q122", "0", kFieldNumber, 8},     // no such fund
        {"[008Q122", "", kFieldText, 8},
        {"<001M122", "0", kFieldNumber, 8},     // an empty slot
        {"<030M122", "0", kFieldNumber, 8},     // client data not that long
    });
}

TEST_F(FieldCodesTest, ReportCodeTablesTakeTenCharacters) {
    CaseTableReference.redim(1, 2);
    CalcTable.redim(0, 5, 0, 0);
    CalcIds.redim(0, 0);
    CalcIds(0) = 2;
    CalcTable(1, 0) = 1234;
    ReportCodeTexts.redim(0, 3, 1, 2);
    ReportCodeTexts(1, 2) = " Case two ";
    ReportCodeNumbers.redim(0, 3, 1, 2);
    ReportCodeNumbers(3, 1) = 42;
    expect_rows({
        {"{002W0001", "1,234", kFieldNumber, 9},
        {"g002W0001", " Case two ", kFieldText, 9},
        {"G001W0009", "", kFieldText, 9},
        {"N001W0003", "42", kFieldNumber, 9},  // "N" and "G" leads come only from report definitions
        {"N003W0009", "0", kFieldNumber, 9},
        {"X003W0001", "", kFieldNotFound, 9},
    });
}

TEST_F(FieldCodesTest, ExpandFieldCodesInRunningText) {
    CaseValues(cv::MessageValue2) = 250000;
    ControlValues.redim(1, 19);
    ControlValues(3) = 12;
    ProductRecord.set_MaturityAge(95);
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {"Face {232" PLUSMINUS " now", "Face 250,000 now"},
        {"a << b", "a < b"},
        {"1 {{ 2 [[ 3 " PLUSMINUS PLUSMINUS, "1 { 2 [ 3 " PLUSMINUS},
        {"x<    y", "xy"},  // a lead with blanks is dropped with them
        {"end<12", "end"},  // at the end the lead takes what is left
        {"W: {002W0001 done", "W: 0done"},  // the tenth character goes with the code
        {"N: {003NO!", "N: 12!"},
        {"O: <151OabcK!", "O: 95,000bcK!"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandFieldCodes(c.text, 0), c.expected) << c.text;
}

TEST_F(FieldCodesTest, ClearColumnTablesEmptiesTheComposerTables) {
    FootnoteTextTable(35, 35) = "x";
    FootnoteValueTable(0, 0) = 2;
    FootnoteList.Count = 3;
    FootnoteList.Rows(35) = 4;
    ClearColumnTables();
    EXPECT_EQ(FootnoteTextTable(35, 35), "");
    EXPECT_EQ(FootnoteValueTable(0, 0), 0);
    EXPECT_EQ(FootnoteList.Count, 0);
    EXPECT_EQ(FootnoteList.Rows(35), 0);
}

TEST_F(FieldCodesTest, MessagesAndLookupKeysUseTheFieldCodes) {
    install_field_code_services();
    CaseValues(cv::MessageError) = 956;
    ASSERT_NE(expand_field_codes_service, nullptr);
    EXPECT_EQ(expand_field_codes_service("Error <230" PLUSMINUS), "Error 956");
    Integer length = 0, status = 0;
    double value = 0;
    ASSERT_NE(format_mask_service, nullptr);
    EXPECT_EQ(format_mask_service("<230" PLUSMINUS, length, value, status), "956");
    EXPECT_EQ(status, kFieldNumber);
}

}  // namespace
}  // namespace engine
