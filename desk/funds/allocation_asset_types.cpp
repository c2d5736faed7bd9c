// The product allocation view's carrier options: every risk question answered first, the
// asset-type list beside the grid (for TORVANE the suggested portfolio's asset types, or the
// carrier's one asset allocation fund after the last answer "1"), and the compact layout.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <algorithm>

#include "desk/core/desk_globals.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/funds/allocation_module.h"
#include "desk/funds/allocation_tab.h"
#include "desk/funds/risk_questions.h"
#include "desk/screens/flex_grid.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/portfolio_file.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr int kTwips = 15;
constexpr int kProductViewHeight = 410;
constexpr rt::Long kFirstFundField = cf::FundPairFirst, kFirstShareField = cf::FundPairFirst + 1;
constexpr rt::Long kFundsByModelField = cf::AssetAllocationFund;
constexpr const char* kAssetAllocationType = "ASSET ALLOCATION";
constexpr const char* kAnswersMissing = "Please answer all of the Risk Tolerance questions before allocating funds.";

const char* const kAssetLabelNames[7] = {"lblAssetTypes",  "lblAssetTypeMaxAlloc", "lblAssetTypeMaxAlloc2",
                                         "lblAssetMax",    "lblCurAssetTypeAlloc", "Label3(3)",
                                         "Label3(4)"};
const char* const kAssetLabelTexts[7] = {"Asset Types:", "Maximum allocation", "for this asset type:", "", "",
                                         "Current allocation", "for this asset type:"};

std::string last_answer() { return g_aryData(kRiskAnswerField + g_intTotalQuestions); }

const engine::FundRecord* fund_numbered(rt::Long number) {
    for (std::size_t k = 1; k < g_aryFunds.size(); ++k)
        if (g_aryFunds[k].FundNumber == number) return &g_aryFunds[k];
    return nullptr;
}

// The one asset allocation fund of a client who leaves the allocation to the model goes when
// the client answers otherwise.
void drop_asset_allocation_fund() {
    const rt::Long number = rt::CLng(rt::Val(g_aryData(kFirstFundField)));
    const engine::FundRecord* fund = number != 0 ? fund_numbered(number) : nullptr;
    if (!fund || rt::Val(g_aryData(kFirstShareField)) != 100 || rt::UCase(rt::Trim(fund->Text3)) != kAssetAllocationType)
        return;
    g_aryData(kFirstFundField).clear();
    g_aryData(kFirstShareField).clear();
}

// The asset type names of the portfolio named in field 561, in the portfolio's order.
std::vector<std::string> portfolio_asset_types() {
    std::vector<std::string> names;
    const std::string wanted = rt::UCase(g_aryData(kSuggestedModelField));
    for (rt::Integer p = 0; p < g_intPortfolioCount; ++p) {
        const Portfolio& portfolio = g_aryPortfolios(p);
        if (rt::UCase(portfolio.Name) != wanted) continue;
        for (rt::Integer e = 0; e < portfolio.AssetCount; ++e)
            for (rt::Integer t = 0; t < g_intAssetTypeCount; ++t)
                if (g_aryAssetTypes(t).Index == portfolio.Assets[std::size_t(e)].TypeIndex) {
                    names.push_back(g_aryAssetTypes(t).Name);
                    break;
                }
        break;
    }
    return names;
}

}  // namespace

void SelectAssetAllocationFund() {
    if (g_strCompanyID != "TORVANE" || !g_blnFundsByModel || last_answer() != "1") return;
    for (int k = 1; k <= kAllocationPairs; ++k) {
        g_aryData(allocation_pair_field(k)).clear();
        g_aryData(allocation_pair_field(k) + 1).clear();
    }
    g_aryData(kFundsByModelField) = "YES";
    const std::string wanted = rt::UCase(g_aryData(kSuggestedModelField)) + " " + kAssetAllocationType;
    for (std::size_t k = 1; k < g_aryFunds.size(); ++k)
        if (rt::UCase(g_aryFunds[k].FundName) == wanted) {
            g_aryData(kFirstFundField) = rt::CStr(g_aryFunds[k].FundNumber);
            break;
        }
    g_aryData(kFirstShareField) = "100";
}

void AllocationTab::build_asset_types(QWidget* view) {
    asset_types_ = new QListWidget(view);
    asset_types_->setObjectName("lstAssetTypes");
    asset_types_->setGeometry(0, 416, 200, 80);
    connect(asset_types_, &QListWidget::itemClicked, this, [this] { lstAssetTypes_Click(); });
    for (int k = 0; k < 7; ++k) {
        auto* l = new QLabel(kAssetLabelTexts[k], view);
        l->setObjectName(kAssetLabelNames[k]);
        l->setGeometry(k == 0 ? 0 : 210, k == 0 ? 398 : 416 + (k - 1) * 16, 200, 16);
        asset_labels_[std::size_t(k)] = l;
    }
    // The warning belongs to the tab, whatever view it shows.
    warning_ = new QLabel(
        "'Selected Portfolio' must be 'Selected SubAccounts' on the Proposal Tab to illustrate this Product Allocation.",
        this);
    warning_->setObjectName("lblWarningMessage");
    warning_->setWordWrap(true);
    warning_->setGeometry(8, 50, 620, 32);
    QPalette red = warning_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    warning_->setPalette(red);
    warning_->hide();
    show_asset_types(false);
}

// The list and its labels stand below the product view's own controls: the view grows to
// hold them (the tab scrolls in its page).
void AllocationTab::show_asset_types(bool shown) {
    asset_types_->setVisible(shown);
    for (QLabel* l : asset_labels_) l->setVisible(shown);
    const int bottom = shown ? asset_types_->geometry().bottom() + 8 : kProductViewHeight;
    views_[1]->resize(views_[1]->width(), std::max(bottom, kProductViewHeight));
    setMinimumHeight(views_[1]->geometry().bottom() + 1);
}

// The grid takes entries in the button-text colour, or shows the model's fund in grey text.
void AllocationTab::set_grid_enabled(bool enabled) {
    grid_->setEnabled(enabled);
    QPalette palette = grid_->palette();
    palette.setColor(QPalette::Text, QApplication::palette().color(enabled ? QPalette::Active : QPalette::Disabled,
                                                                   enabled ? QPalette::ButtonText : QPalette::Text));
    grid_->setPalette(palette);
}

// False (with the questionnaire shown again) when the carrier wants every answer first.
bool AllocationTab::risk_answers_given() {
    if (!g_udtAllocationOptions.risk_answers_required) return true;
    for (rt::Integer q = 1; q <= g_intTotalQuestions; ++q) {
        if (!g_aryData(kRiskAnswerField + q).empty()) continue;
        options_[0]->setChecked(true);
        AllocateOption_Click(0);
        g_aryData(kSuggestedModelField).clear();
        plat::MsgBox(kAnswersMissing, plat::vbCritical);
        return false;
    }
    return true;
}

void AllocationTab::list_asset_types() {
    asset_types_->clear();
    if (g_strCompanyID != "TORVANE") return;
    if (last_answer() != "1") {
        drop_asset_allocation_fund();
        for (const std::string& name : portfolio_asset_types()) asset_types_->addItem(plat::qt::to_q(name));
        return;
    }
    asset_types_->addItem("Asset Allocation");
    set_grid_enabled(false);
    SelectAssetAllocationFund();
}

// The list left of the grid, the grid narrowed to end before the risk meter (the widths are
// the design's), the totals under them. fault: a caption wider than its 1200 twips would lie
// under a total placed there, and neither could be read: the total then follows it.
void AllocationTab::compact_layout() {
    const auto twips = [](int t) { return t / kTwips; };
    const int grid_left = twips(2000);
    grid_->setGeometry(grid_left, twips(550), meter_->x() - 8 - grid_left, twips(3050));
    asset_types_->setGeometry(0, twips(550), grid_left - 6, asset_types_->height());
    asset_labels_[0]->move(0, twips(300));
    fund_count_->move(twips(2060), twips(3630));
    total_caption_->move(0, twips(3630));
    total_caption_->setText("Total Allocation:");
    total_caption_->adjustSize();
    total_->move(std::max(twips(1200), total_caption_->geometry().right() + 4), total_caption_->y());
}

void AllocationTab::product_allocation() {
    if (!risk_answers_given()) return;
    set_grid_enabled(true);
    const bool listed = g_udtAllocationOptions.asset_type_list;
    show_asset_types(listed);
    if (listed) {
        list_asset_types();
        if (g_udtAllocationOptions.compact_layout) compact_layout();
        if (asset_types_->count() > 0) {
            asset_types_->setCurrentRow(0);
            lstAssetTypes_Click();
            return;
        }
    }
    FillFundGrid(*this);
    move_cursor(1, 2);
    grdPremAlloc_SelChange(false);
}

void AllocationTab::lstAssetTypes_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FreezeWindowUpdate(window(), 0);
    FillFundGrid(*this);
    move_cursor(1, 2);
    grdPremAlloc_SelChange(false);
    FreezeWindowUpdate(window(), -1);
    QApplication::restoreOverrideCursor();
}

}  // namespace desk
