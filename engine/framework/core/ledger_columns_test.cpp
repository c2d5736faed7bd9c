#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/ledger_columns.h"

#include <gtest/gtest.h>

#include "engine/framework/core/framework_test_fixture.h"
#include "engine/framework/core/ledger_print_years.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"

namespace engine {
namespace {

class LedgerColumnsTest : public testing::FrameworkTest {
protected:
    static Integer col(const char* code) { return *column_variable(code); }
    void allocate_for(const char* product) {
        g_strProductCode = product;
        AllocateLedgerColumns();
    }
};

TEST_F(LedgerColumnsTest, TableBlockIsLaidOutInBridgeOrder) {
    const struct {
        char group;
        Long n;
        Long element;
    } cases[] = {
        {'P', 0, 1},    {'P', 50, 51},   {'U', 0, 52},    {'G', 0, 103},  {'G', 99, 202},
        {'L', 0, 203},  {'M', 50, 559},  {'D', 0, 560},   {'Z', 10, 870}, {'F', 0, 1060},
        {'H', 0, 1111}, {'T', 99, 1410}, {'K', 0, 1411},  {'K', 500, 1911},
    };
    for (const auto& c : cases) {
        ColumnTables(c.element) = 77;
        EXPECT_EQ(*column_variable(c.group, c.n), 77) << c.group << c.n;
        ColumnTables(c.element) = 0;
    }
    EXPECT_EQ(column_variable('P', 51), nullptr);
    EXPECT_EQ(column_variable('V', 1), nullptr);
    EXPECT_EQ(column_variable('K', 501), nullptr);
    EXPECT_NE(column_variable("10z"), nullptr);
}

TEST_F(LedgerColumnsTest, StandardColumnsOfAUxCaseInAllocationOrder) {
    allocate_for("UX");
    const struct {
        const char* code;
        Integer column;
    } cases[] = {
        {"0P", 1},  {"15P", 16}, {"10Z", 17}, {"16P", 18}, {"17P", 19}, {"20P", 20}, {"21P", 21},
        {"0G", 22}, {"3G", 25},  {"1S", 26},  {"1C", 27},  {"6C", 37},  {"1W", 38},  {"6X", 49},
        {"1Y", 50}, {"1M", 51},  {"7M", 63},  {"9Y", 64},  {"1E", 65},  {"5E", 69},  {"25E", 70},
        {"1L", 71}, {"6L", 76},  {"0Q", 77},  {"5Q", 82},  {"1T", 83},  {"51T", 84}, {"1F", 85},
        {"3F", 86}, {"2F", 87},  {"4F", 88},  {"12F", 96}, {"4G", 97},  {"8G", 101}, {"9G", 0},
        {"10G", 102}, {"11G", 103}, {"10Y", 104}, {"12Y", 106}, {"3U", 107}, {"15Z", 108}, {"25Z", 109},
        {"7L", 110}, {"15L", 118}, {"11Z", -1}, {"12Z", -2}, {"0U", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(col(c.code), c.column) << c.code;
    EXPECT_EQ(used_columns(), 117);  // counted before the last one was given
    EXPECT_EQ(LedgerMatrix.ubound(1), 119);  // the ledger grows to hold every column UX writes
}

TEST_F(LedgerColumnsTest, ProductsFixAndAddTheirOwnColumns) {
    allocate_for("GP");
    EXPECT_EQ(col("25P"), 26);
    EXPECT_EQ(col("10Z"), 27);

    reset_ledger_columns();
    allocate_for("LT");
    EXPECT_EQ(col("10Z"), 17);
    EXPECT_EQ(col("16P"), 0);
    EXPECT_EQ(col("1F"), 0);

    reset_ledger_columns();
    allocate_for("TM");
    EXPECT_EQ(col("0U"), 65);
    EXPECT_EQ(col("3U"), 68);
    EXPECT_EQ(col("1E"), 69);

    reset_ledger_columns();
    allocate_for("PL");  // the most columns: the ledger grows to hold them
    EXPECT_EQ(col("7S"), 65);
    EXPECT_EQ(col("9P"), 10);  // already fixed
    EXPECT_EQ(col("7M"), 63);  // already given with the common columns
    EXPECT_EQ(col("0D"), 69);
    EXPECT_EQ(col("22X"), 95);
    EXPECT_EQ(col("12F"), 127);
    EXPECT_EQ(used_columns(), 126);
    EXPECT_EQ(LedgerMatrix.ubound(1), 128);
    EXPECT_EQ(LedgerMatrix.lbound(1), kLedgerColumnFirst);
    EXPECT_EQ(LedgerMatrix.ubound(2), kLedgerAgeLast);
}

TEST_F(LedgerColumnsTest, ColumnByCodeAllocatesOnFirstUse) {
    allocate_for("TM");  // 100 columns: the ledger keeps its size
    const Integer first = ColumnByCode("7Q");
    EXPECT_EQ(first, 101);
    EXPECT_EQ(ColumnByCode("7q"), first);
    EXPECT_EQ(ColumnByCode("8Q"), 102);
    EXPECT_EQ(ColumnByCode("11Z"), -1);  // the age label and policy year columns are kept
    EXPECT_EQ(ColumnByCode("12Z"), -2);
    EXPECT_EQ(ColumnByCode("1V"), 0);   // no group of the table
    EXPECT_EQ(ColumnByCode(""), 0);
    EXPECT_EQ(ColumnByCode("700K"), 0);  // extended K columns are off
    ExtendedKColumns.redim(0, 800);
    g_blnExtendedKColumns = true;
    EXPECT_EQ(ColumnByCode("700K"), 103);
    EXPECT_EQ(ExtendedKColumns(700), 103);
    EXPECT_EQ(g_intEngineError, 0);
}

TEST_F(LedgerColumnsTest, AColumnPastTheLedgerIsAnEngineErrorNotAWrite) {
    allocate_for("TM");
    for (Long n = 0; n <= 9; ++n) ColumnByCode(std::to_string(n) + "H");  // 101 to 110
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(ColumnByCode("10H"), 0);
    EXPECT_EQ(g_intEngineError, kErrLedgerColumnBound);
    EXPECT_EQ(ReportText(rpt::MessageItem), "10H");
    EXPECT_EQ(g_sngMessageValue1, 111);
    // The print side's own allocation is not limited: it builds its matrix afterwards.
    g_intEngineError = 0;
    Integer k = 0;
    AllocateColumn(k);
    EXPECT_EQ(k, 112);
    EXPECT_EQ(g_intEngineError, 0);
}

TEST_F(LedgerColumnsTest, AllocateColumnTakesTheLowestFreeNumber) {
    *column_variable('P', 0) = 1;
    *column_variable('K', 500) = 2;
    *column_variable('Z', 11) = -1;
    *column_variable('G', 99) = 4;
    Integer v = 0;
    AllocateColumn(v);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(used_columns(), 3);
    Integer held = 9;
    AllocateColumn(held);
    EXPECT_EQ(held, 9);
    for (Long n = 1; n <= 1000; ++n) ColumnTables(n) = static_cast<Integer>(n);  // every number taken
    Integer none = 0;
    AllocateColumn(none);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(used_columns(), 1000);
}

TEST_F(LedgerColumnsTest, ColumnValueByCodeReadsByGroup) {
    allocate_for("UX");
    g_intIssueAge = 40;
    LedgerMatrix(col("1M"), 6) = 12.5f;
    LedgerMatrix(col("3G"), 65) = 7;
    LedgerMatrix(0, 65) = 3;
    ClientSchedules(2, 6) = 99;
    RiderOrder(60) = 4;
    RiderRateMatrix.redim(0, 5, 0, 121);
    RiderRateMatrix(4, 45) = 1.75f;

    const struct {
        Integer n;
        const char* group;
        Integer row;
        Integer column;
        double value;
        Integer row_after;
    } cases[] = {
        {1, "M", 45, 51, 12.5, 6},      // an age turned into a policy year
        {3, " g ", 65, 25, 7, 65},
        {3, "G", 200, 25, 0, 200},      // past the ledger: 0
        {1, "B", 65, 0, 3, 65},         // unknown group: column 0
        {2, "V", 45, 2, 99, 6},         // the yearly schedules
        {9, "V", 45, 9, 0, 6},
        {60, "0", 45, -104, 1.75, 45},  // rider rate of slot 60
        {213, "1", 45, 0, 0, 45},
        {60, "0", 122, -104, 0, 122},
    };
    for (const auto& c : cases) {
        Integer row = c.row;
        double value = -1;
        EXPECT_EQ(ColumnValueByCode(c.n, c.group, row, value), c.column) << c.n << c.group;
        EXPECT_DOUBLE_EQ(value, c.value) << c.n << c.group;
        EXPECT_EQ(row, c.row_after) << c.n << c.group;
    }
}

TEST_F(LedgerColumnsTest, ParseAgeOrYearByReportLanguage) {
    const struct {
        const char* language;
        Integer age_offset;
        const char* text;
        Integer row;
    } cases[] = {
        {"ENG", 0, "A65", 30}, {"ENG", 0, "Y10", 10}, {"ENG", 0, "12", 12},  {"ENG", 0, "a65", 30},
        {"SPA", 0, "E65", 30}, {"spa", 0, "A10", 10}, {"ENG", 1, "A65", 31}, {"ENG", 0, "A20", 0},
        {"ENG", 0, "", 0},     {"ENG", 0, "Y", 0},    {"ENG", 0, "-4", 0},   {"ENG", 0, "A99999", 32767},
    };
    ControlText.redim(1, 25);
    for (const auto& c : cases) {
        ControlText(ctl_text::ReportLanguage) = c.language;
        CompanyOptions.EngineOptions(7) = c.age_offset;
        EXPECT_EQ(ParseAgeOrYear(c.text, 35), c.row) << c.language << " " << c.text;
    }
}

class PrintYearsTest : public LedgerColumnsTest {
protected:
    void SetUp() override {
        LedgerColumnsTest::SetUp();
        allocate_for("UX");
        g_strCompanyID = "DEMOLIFE";
        g_intMaturityAge = 100;
    }
    std::string printed(Integer issue_age) {
        SetLedgerPrintYears(issue_age);
        std::string years;
        for (Long y = 0; y <= kLedgerAgeLast; ++y)
            if (LedgerMatrix(col("10Z"), y) == 1) years += std::to_string(y) + " ";
        return years;
    }
    static std::string range(int from, int to, int step = 1) {
        std::string s;
        for (int y = from; y <= to; y += step) s += std::to_string(y) + " ";
        return s;
    }
};

TEST_F(PrintYearsTest, EveryYearAndTheDefault) {
    ClientData(15) = "Every Year";
    EXPECT_EQ(printed(45), range(1, 100));
    ClientData(15) = "";
    EXPECT_EQ(printed(45), range(1, 20) + range(25, 55, 5) + "56 ");
}

TEST_F(PrintYearsTest, SpecifiedYearsAndAges) {
    ClientData(15) = "SPECIFIED";
    ClientData(56) = "Y5";
    ClientData(57) = "A70";
    ClientData(58) = "72";
    ClientData(59) = "45";  // not above the issue age
    CaseValues(cv::SpecialSegment) = -99;
    EXPECT_EQ(printed(45), "1 2 3 4 5 10 15 20 25 27 56 ");
    ClientData(56) = "";  // no first span: 20 years
    EXPECT_EQ(printed(45), range(1, 20) + "25 27 56 ");
}

TEST_F(PrintYearsTest, CarrierRules) {
    ClientData(15) = "SPECIFIED";
    ClientData(56) = "Y3";
    ClientData(57) = "Y6";
    CaseValues(cv::SpecialSegment) = -99;
    g_strCompanyID = "CRESLO";
    g_strPlanSeries = "MG2";
    EXPECT_EQ(printed(45), "1 2 3 ");  // no fifth years when the span is short, nothing more
    g_strPlanSeries = "UL1";
    EXPECT_EQ(printed(45), "1 2 3 56 ");
    g_strCompanyID = "GALVERN";
    EXPECT_EQ(printed(45), range(1, 10) + range(15, 55, 5) + "56 ");
    g_strCompanyID = "HOLVENT";
    g_strProductCode = "AS";
    EXPECT_EQ(printed(45), "1 2 3 ");
    g_strCompanyID = "HOLBERN";
    EXPECT_EQ(printed(45), "1 2 3 21 56 ");
}

}  // namespace
}  // namespace engine
