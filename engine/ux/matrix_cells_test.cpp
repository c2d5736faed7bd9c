// The cells of a pass read (and write) as the reads by name do: a ledger code without a
// column gets one at its first write, a rider's rates read as rider_rate, and cells outside
// the matrix read 0 and take nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/matrix_cells.h"
#include "engine/ux/tax_test_fixture.h"

namespace engine::ux::testing {
namespace {

TEST_F(TaxCaseTest, LedgerCellsReadAndWriteAsTheCode) {
    ASSERT_FALSE(has_column("15L"));
    const LedgerCells cells("15L");
    EXPECT_EQ(cells.at(50), 0);
    cells.set(50, 1.25);  // allocates the column
    ASSERT_TRUE(has_column("15L"));
    EXPECT_EQ(ledger_at("15L", 50), 1.25);
    set_ledger("15L", 51, 2.5);
    EXPECT_EQ(cells.at(51), 2.5);
    cells.set(52, 0.1);  // kept as the ledger keeps it, a Single
    EXPECT_EQ(cells.at(52), ledger_at("15L", 52));
    EXPECT_EQ(cells.at(52), static_cast<double>(0.1f));
    const rt::Long past = LedgerMatrix.ubound(2) + 1;
    cells.set(past, 7);
    EXPECT_EQ(cells.at(past), 0);
    EXPECT_EQ(cells.at(LedgerMatrix.lbound(2) - 1), 0);
}

// A code read when the program is compiled names the variable its text names.
TEST_F(TaxCaseTest, ColumnCodeNamesTheVariableOfItsText) {
    static constexpr ColumnCode codes[] = {"0G", "11F", "25E", "3L", "500K", "10z"};
    for (const ColumnCode& c : codes) EXPECT_EQ(c.variable(), column_variable(c.text)) << c.text;
    static constexpr ColumnCode code{"11F"};
    static_assert(code.group == 'F' && code.number == 11 && code.text == "11F");
}

// A column by group and number reads as the code of its text, a number outside the group
// (or below 0) as a code without a column.
TEST_F(TaxCaseTest, ColumnCellsByNumberReadAsTheirText) {
    set_ledger("2C", 50, 3.5);
    for (const rt::Long n : {rt::Long{-1}, rt::Long{0}, rt::Long{2}, rt::Long{7}, rt::Long{100000}}) {
        const std::string text = std::to_string(n) + "C";
        EXPECT_EQ(ledger_column_cells('C', n).at(50), ledger_at(text, 50)) << text;
    }
    EXPECT_EQ(ledger_column_cells('C', 2).at(50), 3.5);
}

TEST_F(TaxCaseTest, RiderRateCellsReadAsRiderRate) {
    rt::Array<Integer> slots(0, rider::kLastEntry);
    slots(rider::AdmExp) = 1;
    SetRiderOrder(kLastAge, slots);
    for (Integer a = 0; a <= kLastAge; ++a) set_rider_rate(rider::AdmExp, a, 0.5f + static_cast<Single>(a));
    for (Integer kind : {rider::AdmExp, rider::DIS, Integer{-1}, Integer{rider::kLastEntry + 1}}) {
        const RowCells rates = rider_rate_cells(kind);
        for (Integer a : {Integer{-5}, Integer{0}, Integer{45}, kLastAge, Integer{kLastAge + 1}})
            EXPECT_EQ(rates.at(a), rider_rate(kind, a)) << "kind " << kind << " age " << a;
    }
    EXPECT_EQ(rider_rate_cells(rider::AdmExp).at(45), 45.5f);
}

}  // namespace
}  // namespace engine::ux::testing
