// The risk meter beside the fund grid and the allocation totals of the product view.
#include <QComboBox>
#include <QLabel>

#include "desk/core/desk_globals.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/funds/allocation_module.h"
#include "desk/funds/allocation_tab.h"
#include "desk/funds/risk_questions.h"
#include "desk/screens/flex_grid.h"
#include "desk/support/portfolio_file.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/number_format.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// Red sits in the low byte, as in kRed, so the bands run from pure blue at 0 to pure red at 20.
// The 21 entries match the divisor in Scale::level and the loop over RiskoMeter.
constexpr rt::Long kBandColours[21] = {0xFF0000, 0xFF0016, 0xFF0032, 0xFF0048, 0xFF0064, 0xFF0080, 0xFF0096,
                                       0xFF00AF, 0xFF00C8, 0xFF00E1, 0xFF00FF, 0xE100FF, 0xC800FF, 0xAF00FF,
                                       0x9600FF, 0x8000FF, 0x6400FF, 0x4800FF, 0x3200FF, 0x1600FF, 0x0000FF};
constexpr rt::Long kButtonFace = 0x8000000F;
constexpr rt::Long kButtonText = 0x80000012;
constexpr rt::Long kRed = 255;
constexpr rt::Long kBackColorFixed = 0xC0C0C0;

// Text that raises an error counts as 0, so a bad cell or field reads like an empty one and the
// drawing goes on.
double number(const std::string& text) {
    try {
        return rt::Val(text);
    } catch (const rt::Error&) {
        return 0;
    }
}

struct Pair {
    double fund, percent;
};

// The pairs from pair 1 up to the first whose fund slot is empty.
std::vector<Pair> pairs() {
    std::vector<Pair> out;
    for (int k = 1; k <= kAllocationPairs; ++k) {
        const rt::Long f = allocation_pair_field(k);
        // A gap ends the list: with pairs 1, 2 and 4 filled, pair 4 is not seen.
        if (g_aryData(f).empty()) break;
        out.push_back({number(g_aryData(f)), number(g_aryData(f + 1))});
    }
    return out;
}

// Entry 0 of the table is passed over. The pointer leads into g_aryFunds itself, so it must not be
// kept across a change of that table; null means that no fund has the number.
const engine::FundRecord* fund_numbered(double fund) {
    for (std::size_t k = 1; k < g_aryFunds.size(); ++k)
        if (double(g_aryFunds[k].FundNumber) == fund) return &g_aryFunds[k];
    return nullptr;
}

// The pair's fund is of the asset type its investment type names, the names compared as
// they stand.
bool of_type(double fund, const AssetType& type) {
    const engine::FundRecord* f = fund_numbered(fund);
    // A fund number missing from the table belongs to no type.
    return f && f->Text3 == type.Name;
}

// A fund row: its last cell holds a fund number.
bool fund_row(const FlexGrid& grid, int row) { return number(grid.TextMatrix(row, grid.Cols() - 1)) != 0; }

// Row 0 is skipped as the heading. A fund row counts as chosen when its share reads as a number
// other than 0.
int chosen_funds(const FlexGrid& grid) {
    int count = 0;
    for (int r = 1; r < grid.Rows(); ++r)
        if (fund_row(grid, r) && number(grid.TextMatrix(r, g_intAllocEditColumn)) != 0) ++count;
    return count;
}

// A 16-bit total, brought to a whole number after every addition.
void add(rt::Integer& total, double percent) { total = rt::CInt(total + percent); }

// Each group row shows its funds' total, red when the portfolio asks for another one.
void group_totals(AllocationTab& form, const std::vector<rt::Integer>& types) {
    FlexGrid& grid = *form.grdPremAlloc();
    for (rt::Integer item : types) {
        double total = 0;
        const AssetType* group = nullptr;
        for (const Pair& p : pairs())
            for (rt::Integer t = 0; t < g_intAssetTypeCount; ++t) {
                if (g_aryAssetTypes(t).Index != item) continue;
                group = &g_aryAssetTypes(t);
                if (of_type(p.fund, *group)) {
                    // The break after this keeps a pair from being added twice when two asset
                    // types share an Index.
                    total += p.percent;
                    break;
                }
            }
        // With no pairs the loop above never looks at the types, so the group is sought here by
        // its Index; its rows then still get a total of 0.
        if (!group) group = [&]() -> const AssetType* {
            for (rt::Integer t = 0; t < g_intAssetTypeCount; ++t)
                if (g_aryAssetTypes(t).Index == item) return &g_aryAssetTypes(t);
            return nullptr;
        }();
        if (!group) continue;
        for (int r = 1; r < grid.Rows(); ++r) {
            const std::string key = grid.TextMatrix(r, grid.Cols() - 1);
            // The key is the name and the required percentage, two digits or more.
            if (key.size() < group->Name.size() + 2 || key.compare(0, group->Name.size(), group->Name) != 0) continue;
            const std::string required = key.substr(group->Name.size());
            // The rest must be digits alone. For the group "Fixed" the key "Fixed50" leaves "50",
            // while "Fixed Plus50" leaves " Plus50" and belongs to another group.
            if (required.find_first_not_of("0123456789") != std::string::npos) continue;
            grid.setTextMatrix(r, g_intAllocEditColumn, rt::CStr(total));
            // The colour goes to the current cell, so the cell is selected first. This moves the
            // grid's selection, which ShowRiskMeter puts back at its end.
            grid.setRow(r);
            grid.setCol(g_intAllocEditColumn);
            grid.setCellBackColor(number(required) != total ? kRed : kBackColorFixed);
        }
    }
}

// In the flat list each pair counts; otherwise a pair counts when its fund is of a listed type.
// Rounding at each step can miss 100: 33.4, 33.3 and 33.3 give 33, then 66, then 99.
rt::Integer allocation_total(const std::vector<rt::Integer>& types, bool flat) {
    rt::Integer total = 0;
    for (const Pair& p : pairs()) {
        if (flat) {
            add(total, p.percent);
            continue;
        }
        // Ends both loops at the first match, so a pair is added once even if several listed types
        // fit it.
        bool counted = false;
        for (rt::Integer item : types) {
            for (rt::Integer t = 0; t < g_intAssetTypeCount && !counted; ++t)
                if (g_aryAssetTypes(t).Index == item && of_type(p.fund, g_aryAssetTypes(t))) counted = true;
            if (counted) {
                add(total, p.percent);
                break;
            }
        }
    }
    return total;
}

// Sums each fund's Weight37 by its share: 60% at 2 and 40% at 5 give 1.2 + 2.0 = 3.2. The sum is
// not divided by the total share, so shares short of 100 give a lower figure.
double current_tolerance(const FlexGrid& grid) {
    double tolerance = 0;
    for (int r = 1; r < grid.Rows(); ++r) {
        const double allocation = number(grid.TextMatrix(r, g_intAllocEditColumn));
        const double fund = number(grid.TextMatrix(r, grid.Cols() - 1));
        // Group rows show a total in the share column too, but their key does not read as a fund
        // number, so they drop out here.
        if (allocation == 0 || fund == 0) continue;
        const rt::Long percent = rt::CLng(allocation);
        if (const engine::FundRecord* f = fund_numbered(fund)) tolerance += double(f->Weight37) * percent * 0.01;
    }
    return tolerance;
}

// Cuts the range into 21 equal bands; level(b) is the lower edge of band b. With low 1 and high 22
// each band is 1 wide, level(0) is 1 and level(21) is 22.
struct Scale {
    double low = 0, high = 0;
    double level(int band) const { return band * ((high - low) / 21) + low; }
};

Scale fund_scale() {
    Scale s;
    if (g_aryFunds.size() < 2) return s;  // no funds: an empty scale
    s.low = s.high = g_aryFunds[1].Weight37;
    for (std::size_t f = 2; f < g_aryFunds.size(); ++f) {
        const double rating = g_aryFunds[f].Weight37;
        // A later rating of 0 does not pull the low end down: 3, 0 and 5 give a scale from 3 to 5.
        if (rating < s.low && rating != 0) s.low = rating;
        if (rating > s.high) s.high = rating;
    }
    return s;
}

std::string model_label(const ModelRisk& m) { return m.Name + " = " + engine::FormatByCompany(m.WeightedRisk, "#0.0#"); }

void model_labels(AllocationTab& form, const Scale& scale) {
    ModelRisk lowest, highest;
    if (!g_aryModelRisk.empty()) lowest = highest = g_aryModelRisk.front();
    double suggested = 0;
    const std::string name = rt::UCase(g_aryData(kSuggestedModelField));
    for (const ModelRisk& m : g_aryModelRisk) {
        if (rt::UCase(m.Name) == name) suggested = m.WeightedRisk;
        if (lowest.WeightedRisk == 0 || m.WeightedRisk < lowest.WeightedRisk) lowest = m;
        if (m.WeightedRisk > highest.WeightedRisk) highest = m;
    }
    // Seeks the highest label whose next level is still below the lowest model. On a scale from 1
    // to 22 a risk of 5 gives k = 2, since level(3) is 4 and level(4) is 5. If none fits, k ends
    // at -1 and label 0 is used.
    int k = 18;
    while (k >= 0 && !(scale.level(k + 1) < lowest.WeightedRisk)) --k;
    form.Tolerance(std::max(k, 0))->setText(QString::fromStdString(model_label(lowest)));
    auto first_above = [&](double points) {
        for (int j = 1; j <= 18; ++j)
            if (scale.level(j + 1) > points) return j;
        // 0 can mean "none" because j starts at 1; the callers then leave the labels alone.
        return 0;
    };
    // On a scale from 1 to 22 a risk of 10 gives j = 9, as level(10) is 11, and so label 8.
    if (const int j = first_above(highest.WeightedRisk)) form.Tolerance(j - 1)->setText(QString::fromStdString(model_label(highest)));
    if (g_aryData(kSuggestedModelField).empty()) return;
    // The arrow goes before whatever the label already holds, so this must follow the writing of
    // the model names.
    if (const int j = first_above(suggested)) form.Tolerance(j - 1)->setText("<---- " + form.Tolerance(j - 1)->text());
}

}  // namespace

// Redraws in a fixed order: group totals first, then the sums and labels, then the bands, and last
// the grid's selection, which the group totals have moved.
void ShowRiskMeter(AllocationTab& form, bool no_focus) {
    FlexGrid& grid = *form.grdPremAlloc();
    // The earlier state is kept and put back, so a call made while the form is already quiet
    // leaves it quiet.
    const bool was_quiet = form.quiet;
    form.quiet = true;
    grid.setHighLight(0);
    // model_labels writes just a few of these, so names from the last drawing would otherwise
    // stay.
    for (int k = 0; k < 19; ++k) form.Tolerance(k)->clear();
    // fault: group rows hold their group's total once drawn, and counted as funds they would
    // double the count at every redraw after the first: only fund rows are counted.
    g_intChosenFundCount = rt::Integer(chosen_funds(grid));
    const Scale scale = fund_scale();
    form.Minimum()->setText(QString::fromStdString("Minimum = " + rt::CStr(scale.low)));
    form.Maximum()->setText(QString::fromStdString("Maximum = " + rt::CStr(scale.high)));
    UpdateAllocationTotals(form, true);

    const bool flat = lists_funds_flat();
    rt::Integer position = 0;
    const std::vector<rt::Integer> types = flat ? std::vector<rt::Integer>{} : ListPortfolioAssetTypes(position);
    if (!flat) group_totals(form, types);
    const rt::Integer total = allocation_total(types, flat);
    // The total is a whole number by now, so 100 can be compared exactly.
    const rt::Long total_colour = total == 100 ? kButtonText : kRed;
    AllocationTab::set_colour(form.lblAssetAllocTotal(), total_colour, true);
    AllocationTab::set_colour(form.lblAssetTotal(), total_colour, true);
    form.lblAssetTotal()->setText(QString::number(total));

    const int n = g_intChosenFundCount;
    std::string word = " fund(s) ";
    if (g_strCompanyID == "BELTRANO") word = n > 1 ? " Strategies " : " Strategy ";
    form.Label3_2()->setText(QString::fromStdString(std::to_string(n) + word + "chosen"));

    const double tolerance = current_tolerance(grid);
    form.CustomTolerance()->setText(QString::fromStdString("Current Tolerance = " + engine::FormatByCompany(tolerance, "")));
    model_labels(form, scale);
    for (int b = 20; b >= 0; --b) AllocationTab::set_colour(form.RiskoMeter(b), kBandColours[b], false);
    // Greys the bands that start above the tolerance. On a scale from 1 to 22 a tolerance of 3.2
    // leaves bands 0 to 2 coloured, since level(2) is 3 and level(3) is 4. Band 0 is never greyed.
    for (int b = 1; b <= 20; ++b)
        if (scale.level(b) > tolerance) AllocationTab::set_colour(form.RiskoMeter(b), kButtonFace, false);

    UpdateAllocationTotals(form, true);
    grid.setCol(g_intAllocEditColumn);
    // The remembered row may lie past the end of a grid that now has fewer rows.
    if (grid.Rows() > g_intAllocCurrentRow) grid.setRow(g_intAllocCurrentRow);
    if (grid.isEnabled()) grid.setHighLight(1);
    form.quiet = was_quiet;
    if (!no_focus && grid.isVisible()) grid.setFocus();
}

}  // namespace desk
