/*
 * Runs SetUpGrid for the occupation kind on a real QTableWidget and checks what the grid then
 * holds. The fixture points ProgDir at the test's own program folder, so a test decides what is
 * found by writing Occupat.eng there or not. The grids start with an earlier cell, which shows
 * whether old contents go.
 */
#include "desk/mainwin/grid_setup.h"

#include <QTableWidget>

#include "desk/mainwin/program_links.h"
#include "desk/mainwin/window_test_fixture.h"

namespace desk {
namespace {

class GridSetupTest : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ProgDir = inst.prog;
        grid = std::make_unique<QTableWidget>();
        grid->resize(400, 200);
    }
    // A cell without an item reads as an empty string, so an expected "" also holds for a cell
    // that was never set.
    std::string text(int row, int column) const {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text().toStdString() : std::string();
    }
    std::unique_ptr<QTableWidget> grid;  // made once the test's application exists
};

// The file as the occupations command writes it from its text list.
TEST_F(GridSetupTest, OccupationGridListsEveryOccupationTheCommandWrote) {
    inst.write(inst.prog + "/Occupat.eng",
               occupation_file_bytes({"Accountant" + std::string(62, '.') + " 1A", "Baker", "Zookeeper" + std::string(63, ' ') + "4"}));
    // A grid of no columns would not take the earlier cell (nor free it).
    grid->setColumnCount(1);
    grid->setRowCount(7);
    grid->setItem(6, 0, new QTableWidgetItem("earlier"));
    ASSERT_EQ(text(6, 0), "earlier");
    SetUpGrid(*grid, kGridOccupations);
    ASSERT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Occupation");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Class");
    // 0.85 to 0.15 is about 5.67; the tolerance leaves room for widths in whole pixels.
    EXPECT_NEAR(double(grid->columnWidth(0)) / grid->columnWidth(1), 0.85 / 0.15, 0.2);
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(text(0, 0), " Accountant");
    EXPECT_EQ(text(0, 1), "1A");
    EXPECT_EQ(text(1, 0), " Baker");
    EXPECT_EQ(text(1, 1), "");
    EXPECT_EQ(text(2, 0), " Zookeeper");
    EXPECT_EQ(text(2, 1), "4");
}

TEST_F(GridSetupTest, MissingOccupationFileLeavesTheGridCleared) {
    grid->setColumnCount(1);
    grid->setRowCount(2);
    grid->setItem(0, 0, new QTableWidgetItem("earlier"));
    SetUpGrid(*grid, kGridOccupations);
    EXPECT_EQ(text(0, 0), "");
    // The column count is still the earlier 1: without the file the two-column layout is not
    // applied.
    EXPECT_EQ(grid->columnCount(), 1);

    // A file that exists but lists no occupation still gets the two columns, only without rows.
    inst.write(inst.prog + "/Occupat.eng", occupation_file_bytes({}));
    SetUpGrid(*grid, kGridOccupations);
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->rowCount(), 0);
}

}  // namespace
}  // namespace desk
