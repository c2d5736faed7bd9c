#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/framework_routines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/framework/core/array_helpers.h"
#include "engine/framework/core/framework_test_fixture.h"
#include "engine/framework/core/listed_cases.h"

namespace engine {
namespace {

using FrameworkRoutinesTest = testing::FrameworkTest;

TEST_F(FrameworkRoutinesTest, MonthlyRateByKind) {
    // Expected: the formulas in double precision, stored as singles (Python:
    // struct.unpack("f", struct.pack("f", (1 + float32(0.06)) ** (1 / 12) - 1)) gives 0.00486755).
    const struct {
        float rate;
        Integer kind;
        float expected;
    } cases[] = {
        {0.06f, 1, 0.0048675504f},
        {0.06f, 0, 0.06f},
        {0.06f, 3, 0.005f},
        {5.0f, 2, static_cast<float>(1000 * (1 - std::pow(1 - 5.0 / 1000, 1.0 / 12)))},
        {5.0f, 4, static_cast<float>((1 - std::pow(0.995, 1.0 / 12)) * 1000 / std::pow(0.995, 1.0 / 12))},
        {0.0f, 1, 0.0f},
    };
    for (const auto& c : cases) {
        float rate = c.rate;
        EXPECT_FLOAT_EQ(MonthlyRate(rate, c.kind), c.expected) << c.rate << " kind " << c.kind;
    }
    float rate = 0.06f;
    EXPECT_NEAR(MonthlyRate(rate, 1), 0.00486755, 5e-9);
}

TEST_F(FrameworkRoutinesTest, MonthlyRateCapsTheCallersRateAndKeepsOneEntry) {
    float rate = 1500;
    EXPECT_FLOAT_EQ(MonthlyRate(rate, 2), 1000);
    EXPECT_FLOAT_EQ(rate, 1000);
    EXPECT_FLOAT_EQ(g_sngLastMonthlyRate, 1500);  // the entry keeps the rate given

    float interest = 0.06f;
    const float first = MonthlyRate(interest, 1);
    g_sngLastMonthlyResult = 42;  // a repeated call answers from the entry
    EXPECT_FLOAT_EQ(MonthlyRate(interest, 1), 42);
    EXPECT_FLOAT_EQ(MonthlyRate(interest, 3), 0.005f);  // another kind recomputes
    EXPECT_FLOAT_EQ(MonthlyRate(interest, 1), first);
    EXPECT_THROW(MonthlyRate(interest, 5), rt::Error);
}

TEST_F(FrameworkRoutinesTest, AmountsAndRates) {
    EXPECT_FLOAT_EQ(UnitsInRange(250000, 50000, 200000), 200);
    EXPECT_FLOAT_EQ(UnitsInRange(30000, 50000, 200000), 0);
    EXPECT_FLOAT_EQ(UnitsInRange(50000, 50000, 200000), 50);
}

TEST_F(FrameworkRoutinesTest, MinOfProductsPicksTheLargerRateWithCountOneAndTheSmallerWithMinusOne) {
    struct Case {
        const char* name;
        Integer count;
        float a, b, result, difference;
    };
    // The option-3 share of the face at age 80 is the smaller of 15 x 0.04 and 1.
    for (const Case& c : {Case{"ten, larger first", 10, 1.5f, 1.2f, 1.5f, 3},
                          Case{"one, larger second", 1, 1.2f, 1.5f, 1.5f, 0.3f},
                          Case{"minus one, option-3 share at 80", -1, 0.6f, 1.0f, 0.6f, 0.4f},
                          Case{"minus one, joint issue age", -1, 52, 47, 47, 5},
                          Case{"equal products take rate b", 0, 1.0f, 2.0f, 2.0f, 0}}) {
        float difference = -1;
        EXPECT_FLOAT_EQ(MinOfProducts(c.count, c.a, c.b, difference), c.result) << c.name;
        EXPECT_FLOAT_EQ(difference, c.difference) << c.name;
    }
}

TEST_F(FrameworkRoutinesTest, FillGrowthColumnWritesTheIncomeAndClearsTheNeighbours) {
    const Integer value_col = 5, cleared_col = 7;
    auto fill_all = [] {
        for (rt::Long a = 0; a <= kLedgerAgeLast; ++a)
            for (Integer c : {5, 7, 8}) LedgerMatrix(c, a) = 9;
    };
    g_lngIncomeAmount = 1000;
    g_lngIncomeStartAge = 65;
    g_lngIncomeYears = 3;

    g_strCompanyID = "DEMOLIFE";
    fill_all();
    FillGrowthColumn(value_col, cleared_col);
    for (rt::Long a = 65; a <= 67; ++a) EXPECT_FLOAT_EQ(LedgerMatrix(value_col, a), 1000) << a;
    EXPECT_FLOAT_EQ(LedgerMatrix(value_col, 64), 9);
    EXPECT_FLOAT_EQ(LedgerMatrix(value_col, 68), 9);
    EXPECT_FLOAT_EQ(LedgerMatrix(cleared_col, 64), 9);
    for (rt::Long a = 65; a <= kLedgerAgeLast; ++a) {
        EXPECT_FLOAT_EQ(LedgerMatrix(cleared_col, a), 0) << a;
        EXPECT_FLOAT_EQ(LedgerMatrix(cleared_col + 1, a), 0) << a;
    }

    g_strCompanyID = "TORVANE";
    CaseValues(cv::IncomeGrowth) = 0.03;
    fill_all();
    FillGrowthColumn(value_col, cleared_col);
    EXPECT_FLOAT_EQ(LedgerMatrix(value_col, 66), 1030);
    EXPECT_FLOAT_EQ(LedgerMatrix(value_col, 67), 1060.9f);
    EXPECT_FLOAT_EQ(LedgerMatrix(cleared_col, 67), 0);
    EXPECT_FLOAT_EQ(LedgerMatrix(cleared_col, 68), 9);  // later ages stay for this carrier

    g_lngIncomeStartAge = 119;  // years running past the ledger stop at its last age
    g_lngIncomeYears = 10;
    EXPECT_NO_THROW(FillGrowthColumn(value_col, cleared_col));
    EXPECT_FLOAT_EQ(LedgerMatrix(value_col, kLedgerAgeLast), 1000 * 1.03f * 1.03f);
    g_lngIncomeStartAge = -3;  // and years before the ledger's first age
    g_lngIncomeYears = 3;
    EXPECT_NO_THROW(FillGrowthColumn(value_col, cleared_col));
    EXPECT_FLOAT_EQ(LedgerMatrix(value_col, -1), 1000 * 1.03f * 1.03f);
}

TEST_F(FrameworkRoutinesTest, NamesAndNumbersAsText) {
    const struct {
        const char* name;
        const char* expected;
    } names[] = {
        {"Smith, John", "John Smith"},
        {"Smith,John  ", "John Smith"},
        {"Smith, John >> joint with Mary", "John Smith"},
        {"John Smith", "John Smith"},
        {"Smith, John, Jr.", "John, Jr. Smith"},
        {"", ""},
    };
    for (const auto& n : names) EXPECT_EQ(NameFirstLast(n.name), n.expected) << n.name;
    EXPECT_EQ(LongText(250000), "250000");
    EXPECT_EQ(LongText(-5), "-5");
}

TEST_F(FrameworkRoutinesTest, SumArrayAddsInSinglePrecision) {
    rt::Array<rt::Single> tenths(0, 9);
    tenths.fill(0.1f);
    EXPECT_EQ(SumArray(tenths), 1.0000001f);
    EXPECT_EQ(SumArray(rt::Array<rt::Single>()), 0);
    rt::Array<rt::Single> huge(0, 1);
    huge.fill(3e38f);
    EXPECT_THROW(SumArray(huge), rt::Error);
    int a = 1, b = 2;
    SwapValues(a, b);
    EXPECT_EQ(a * 10 + b, 21);
}

class ListedCasesTest : public testing::FrameworkTest {
protected:
    void fill_tables() {
        CaseTableReference.redim(1, 3);
        DspTable.redim(1, 3, 0, 1);
        DspIds.redim(0, 1);
        DspIds(0) = 15;
        DspIds(1) = 56;
        DspTable(2, 1) = "SPECIFIED";
        OdspTable.redim(1, 3, 0, 0);
        OdspIds.redim(0, 0);
        OdspIds(0) = 7;
        OdspTable(3, 0) = "Jane Doe";
        CalcTable.redim(1, 3, 0, 1);
        CalcIds.redim(0, 1);
        CalcIds(0) = 47;
        CalcIds(1) = 1;
        CalcTable(1, 1) = 250000;
    }
};

TEST_F(ListedCasesTest, EmptyReferenceTableGivesTheDefaults) {
    EXPECT_EQ(DspVar(1, 15), "");
    EXPECT_EQ(OdspVar(1, 7), "");
    EXPECT_EQ(CalcVar(1, 47), 0);
    CaseTableResult r;
    CaseTableValue(r, "other", 1, 1);
    EXPECT_EQ(r.text, "0");
    EXPECT_EQ(CaseTablePosition(DspIds, 1, 15), kNoCasePosition);
}

TEST_F(ListedCasesTest, ValuesByIndexAndId) {
    fill_tables();
    EXPECT_EQ(CaseTablePosition(DspIds, 2, 56), 1);
    EXPECT_EQ(CaseTablePosition(DspIds, 4, 56), kNoCasePosition);  // index past the reference
    EXPECT_EQ(CaseTablePosition(DspIds, 2, 99), kNoCasePosition);
    EXPECT_EQ(DspVar(2, 56), "SPECIFIED");
    EXPECT_EQ(DspVar(2, 99), "");
    EXPECT_EQ(OdspVar(3, 7), "Jane Doe");
    EXPECT_EQ(CalcVar(1, 1), 250000);
    EXPECT_EQ(CalcVar(1, 99), 0);
    CaseTableResult r;
    CaseTableValue(r, " calc ", 1, 1);
    EXPECT_TRUE(r.is_number);
    EXPECT_EQ(r.number, 250000);
    CaseTableValue(r, "XYZ", 1, 1);
    EXPECT_EQ(r.text, "0");
}

}  // namespace
}  // namespace engine
