#include "engine/ux/projection_rates.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/projection_globals.h"

namespace engine::ux {
namespace {

class LedgerCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_engine_globals();
        reset_ledger_columns();
        reset_projection_globals();
        allocate_case_arrays();
    }
    void TearDown() override { reset_projection_globals(); }
};

TEST_F(LedgerCellTest, AgesWrittenTogetherAreReadOneByOne) {
    set_cells("3C", 50, 55, 12.5);  // 3C has no column yet: the first age gives it one
    set_cell("3S", 52, 7);
    for (Long age = 49; age <= 56; ++age) EXPECT_EQ(cell("3C", age), age >= 50 && age <= 55 ? 12.5 : 0.0) << age;
    EXPECT_EQ(cell("3S", 52), 7.0);
    EXPECT_NE(*column_variable("3C"), *column_variable("3S"));
    // Ages past either end of the matrix raise the subscript error: before the first age
    // nothing is written, past the last age the ages within are written first.
    const Long first = LedgerMatrix.lbound(2), last = LedgerMatrix.ubound(2);
    EXPECT_THROW(set_cells("3C", first - 3, first + 1, 2), rt::Error);
    EXPECT_EQ(cell("3C", first), 0.0);
    EXPECT_THROW(set_cells("3C", last - 1, last + 4, 5), rt::Error);
    EXPECT_EQ(cell("3C", last - 1), 5.0);
    EXPECT_EQ(cell("3C", last), 5.0);
    EXPECT_EQ(cell("3S", last), 0.0);
}

TEST_F(LedgerCellTest, ColumnsAreLookedUpAfreshEachRun) {
    for (const char* code : {"4C", "130K"}) {  // by its slot, and past the slots by its text
        EXPECT_EQ(cell(code, 50), 0.0) << code;
        LedgerMatrix(ColumnByCode(code), 50) = 9;  // given a column behind the run's back
        EXPECT_EQ(cell(code, 50), 0.0) << code;
        reset_run_state();
        EXPECT_EQ(cell(code, 50), 9.0) << code;
    }
}

// The same by a code built from its number and letter, read and then written: a column kept
// in its slot from one run is not the next run's.
TEST_F(LedgerCellTest, CodesByNumberAreLookedUpAfreshEachRun) {
    for (const auto& [n, group] : {std::pair<Integer, char>{4, 'C'}, {130, 'K'}}) {
        const column_code code(n, group);
        const std::string text = std::to_string(n) + group;
        EXPECT_EQ(cell(code, 50), 0.0) << text;
        LedgerMatrix(ColumnByCode(text), 50) = 9;
        EXPECT_EQ(cell(code, 50), 0.0) << text;
        reset_run_state();
        EXPECT_EQ(cell(code, 50), 9.0) << text;
        set_cell(code, 51, 2);
        EXPECT_EQ(LedgerMatrix(ColumnByCode(text), 51), 2.0f) << text;
        EXPECT_EQ(cell(code, 51), 2.0) << text;
    }
}

// A rider's presence is read once a run: a rider added, taken off or renumbered within a run
// counts from the next.
TEST_F(LedgerCellTest, RiderPresenceIsReadAfreshEachRun) {
    rt::Array<Integer> slots(0, rider::kLastEntry);
    slots(rider::GIR) = 1;
    SetRiderOrder(99, slots);
    const Integer gir = RiderType(rider::GIR);
    ASSERT_GT(gir, 0);
    EXPECT_FALSE(run_rider_present(rider::GIR));
    RiderRecords(gir).Amount = 5;
    EXPECT_FALSE(run_rider_present(rider::GIR));
    reset_run_state();
    EXPECT_TRUE(run_rider_present(rider::GIR));
    RiderRecords(gir).Amount = 0;
    reset_run_state();
    EXPECT_FALSE(run_rider_present(rider::GIR));
    RiderRecords(gir).Amount = 5;
    RiderType(rider::GIR) = 0;  // no rider of the kind any more
    reset_run_state();
    EXPECT_FALSE(run_rider_present(rider::GIR));
    reset_rider_order();
}

// A code built from its number and letter reaches the same run column as its text, by its
// slot below 128 and by its text past the slots; outside the matrix a read raises.
TEST_F(LedgerCellTest, CodeByNumberAndLetterSharesTheColumnOfItsText) {
    for (const auto& [n, group] : {std::pair<Integer, char>{3, 'C'}, {130, 'K'}}) {
        const column_code code(n, group);
        const std::string text = std::to_string(n) + group;
        set_cell(code, 50, 4.5);
        EXPECT_EQ(cell(text, 50), 4.5) << text;
        set_cell(text, 51, 6);
        EXPECT_EQ(cell(code, 51), 6.0) << text;
        EXPECT_EQ(std::string_view(code), text);
        for (const Long age : {LedgerMatrix.ubound(2) + 1, LedgerMatrix.lbound(2) - 1}) {
            try {
                cell(code, age);
                ADD_FAILURE() << text << " read at " << age;
            } catch (const rt::Error& e) {
                EXPECT_EQ(e.number, rt::err::subscript) << text;
            }
        }
    }
}

TEST_F(LedgerCellTest, CodeWithoutAGroupWritesNothing) {
    set_cells("1#", 50, 52, 3);
    EXPECT_EQ(cell("1#", 51), 0.0);
}

}  // namespace
}  // namespace engine::ux
