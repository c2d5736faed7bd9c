/*
 * Keeps the allocation tab's fund table in step with the fund and percent pairs that the client
 * holds in g_aryData. Filling joins two sources: the funds of the allocation file give the rows,
 * and the client's pairs give the percents. An edit goes the other way: the whole table is read
 * back and replaces the pairs, and the total is then summed from the pairs, not from the cells.
 * The rows and funds_ share one order, so a row number is also the index of its fund number.
 */
#include "desk/mainwin/input_tab_allocation.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/screens/form_utilities.h"
#include "engine/framework/core/premium_allocation_records.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

using plat::qt::from_q;
using plat::qt::to_q;

// The pairs lie in two runs of fields: position 20 uses 459 and 460, position 21 goes on at 601
// and 602, and position 100 ends at 759 and 760.
constexpr int kPositions = 100;

// The fund field of position p (1 to 100); its percent follows it.
rt::Integer pair_field(int p) { return static_cast<rt::Integer>(p <= 20 ? 421 + 2 * (p - 1) : 601 + 2 * (p - 21)); }

// Commas are taken out before the conversion, so "1,250.5" reads as 1250.5.
double percent_of(const std::string& text) {
    std::string plain = text;
    ReplaceAllText(",", "", plain);
    return rt::Val(plain);
}

}  // namespace

std::vector<FundShare> read_allocation_pairs() {
    std::vector<FundShare> shares;
    for (int p = 1; p <= kPositions; ++p) {
        const rt::Long fund = rt::CLng(rt::Val(g_aryData(pair_field(p))));
        if (fund != 0) shares.push_back({fund, percent_of(g_aryData(pair_field(p) + 1))});
    }
    return shares;
}

void write_allocation_pairs(const std::vector<FundShare>& shares) {
    g_aryData(417) = "Percent";
    // Each position is rewritten: with two shares, positions 1 and 2 take them and 3 to 100 become
    // "0", so no pair of a longer earlier list stays behind.
    for (int p = 1; p <= kPositions; ++p) {
        const bool held = p <= static_cast<int>(shares.size());
        g_aryData(pair_field(p)) = held ? std::to_string(shares[p - 1].fund) : "0";
        g_aryData(pair_field(p) + 1) = held ? rt::CStr(shares[p - 1].percent) : "0";
    }
}

std::vector<const engine::FundRecord*> ReadGridData() {
    std::vector<const engine::FundRecord*> funds;
    if (!rt::file_exists(premium_allocation_path())) return funds;
    ReadWritePremAlloc("READ");
    // The pointers lead into g_aryFunds, so they hold only until that array is refilled or
    // resized.
    for (std::size_t k = 1; k < g_aryFunds.size(); ++k)
        if (rt::UCase(g_aryFunds[k].Code) != "D") funds.push_back(&g_aryFunds[k]);
    return funds;
}

void FundGrid::build(QWidget* page) {
    grid_ = new QTableWidget(0, 2, page);
    grid_->setObjectName("grdPremAlloc");
    grid_->setHorizontalHeaderLabels({"Fund", "Percent"});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    grid_->setGeometry(8, 32, 600, 240);
    grid_->setColumnWidth(0, 460);
    total_ = new QLabel(page);
    total_->setObjectName("lblAllocationTotal");
    total_->setGeometry(8, 278, 600, 20);
    QObject::connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (column == 1 && row >= 0) percent_edited();
    });
    // The total label must exist by now, because filling ends with UpdateAllocationTotals.
    FillFundGrid();
    grid_->show();
    total_->show();
}

void FundGrid::FillFundGrid() {
    // setItem raises cellChanged; while this flag is up percent_edited returns at once, which
    // keeps a half-filled table from overwriting the client's pairs.
    filling_ = true;
    const std::vector<FundShare> shares = read_allocation_pairs();
    const std::vector<const engine::FundRecord*> funds = ReadGridData();
    grid_->setRowCount(static_cast<int>(funds.size()));
    funds_.clear();
    for (const engine::FundRecord* f : funds) {
        const int row = static_cast<int>(funds_.size());
        funds_.push_back(f->FundNumber);
        auto* name = new QTableWidgetItem(to_q(rt::Trim(f->FundName)));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        grid_->setItem(row, 0, name);
        double percent = 0;
        for (const FundShare& s : shares)
            if (s.fund == f->FundNumber) percent = s.percent;
        grid_->setItem(row, 1, new QTableWidgetItem(percent ? to_q(rt::CStr(percent)) : QString()));
    }
    filling_ = false;
    UpdateAllocationTotals();
}

void FundGrid::UpdateAllocationTotals() {
    double total = 0;
    for (const FundShare& s : read_allocation_pairs()) total += s.percent;
    total_->setText(to_q("Total: " + rt::CStr(total) + "%"));
}

// The grid's shares, in its order, replace the client's pairs.
void FundGrid::percent_edited() {
    if (filling_) return;
    std::vector<FundShare> shares;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const double percent = percent_of(from_q(grid_->item(r, 1) ? grid_->item(r, 1)->text() : QString()));
        if (percent != 0) shares.push_back({funds_[static_cast<std::size_t>(r)], percent});
    }
    write_allocation_pairs(shares);
    g_blnClientChanged = true;
    UpdateAllocationTotals();
}

FundGrid* FundGrid::of(QWidget* page) {
    // FundGrid has no Q_OBJECT macro, so it is found with dynamic_cast and not with qobject_cast.
    for (QObject* child : page->children())
        if (auto* grid = dynamic_cast<FundGrid*>(child)) return grid;
    return nullptr;
}

void FundGrid::lay_out(QWidget* page) {
    // On a first layout of() gives null and the delete does nothing.
    delete of(page);
    (new FundGrid(page))->build(page);
}

}  // namespace desk
