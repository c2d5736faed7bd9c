// The ledger cells of a pass read and write as the column's code does: a code without a
// column gets one at its first write, and ages outside the ledger read 0 and take nothing.
#include <gtest/gtest.h>

#include "engine/ux/ledger_cells.h"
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

}  // namespace
}  // namespace engine::ux::testing
