#pragma once
// The allocation tab's fund grid: the funds of the premium allocation file with the part of
// the premium the client puts in each, kept in the client's fund and percent pairs (field
// 417 the mode, positions 1 to 20 in fields 421 to 460 and 21 to 100 in 601 to 760, fund
// number first).
#include <QObject>
#include <string>
#include <vector>

#include "runtime/basic_types.h"

class QLabel;
class QTableWidget;
class QWidget;

namespace engine {
struct FundRecord;
}

namespace desk {

struct FundShare {
    rt::Long fund = 0;
    double percent = 0;
    bool operator==(const FundShare&) const = default;
};

// The pairs the client holds, empty positions ("0" or blank funds) left out.
std::vector<FundShare> read_allocation_pairs();
// Writes the shares as percents from position 1 on and clears the positions after them.
void write_allocation_pairs(const std::vector<FundShare>& shares);

// The funds of the premium allocation file that can be chosen: deleted ones ("D") are left out.
std::vector<const engine::FundRecord*> ReadGridData();

class FundGrid : public QObject {
public:
    explicit FundGrid(QObject* parent) : QObject(parent) {}
    // Builds the grid and its total into `page` and shows the client's shares.
    void build(QWidget* page);
    void FillFundGrid();
    void UpdateAllocationTotals();
    QTableWidget* grid() const { return grid_; }

    // The grid of an allocation tab's page, none on other pages.
    static FundGrid* of(QWidget* page);
    // Lays the grid out anew on `page`.
    static void lay_out(QWidget* page);

private:
    void percent_edited();

    QTableWidget* grid_ = nullptr;
    QLabel* total_ = nullptr;
    std::vector<rt::Long> funds_;  // the fund number of each row
    bool filling_ = false;
};

}  // namespace desk
