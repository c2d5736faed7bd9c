/*
 * Ends a group of printed ledger rows and frames the table around them. The page composer adds
 * each year of the range to a ColumnTotals; after a group's last row EndRowGroup draws the rules,
 * moves CurrentPrintY over the gaps and prints the totals line, for which column_total picks a
 * sum, an average, the closing value or a count by the column's TotalType. The report and
 * definition come from shared state, so both must be selected before any call.
 */
#include "engine/framework/reports/group_totals.h"

#include "engine/framework/core/number_format.h"
#include "engine/framework/reports/drawing_primitives.h"
#include "engine/framework/reports/ledger_cells.h"
#include "engine/framework/reports/page_services.h"
#include "platform/output/output_device.h"
#include "runtime/convert.h"

namespace engine {
namespace {

// Counts take this mask in place of the column's own, so they print even under a column whose mask
// is empty.
constexpr const char* kCountMask = "###,###";

const ReportDefinition& definition() { return ReportDefinitions(CurrentDefinition); }

// A positive setting is the style plus one (1 gives style 0, 3 gives 2), which leaves 0 free to
// mean no rule.
Integer rule_style(Integer setting) { return setting > 0 ? setting - 1 : setting; }

// DrawRule gets no y here, so the caller sets the device's y first.
void rules_under_totalled_columns(Integer setting) {
    const ReportDefinition& def = definition();
    for (Integer c = 1; c <= def.ColumnCount; ++c)
        if (def.TotalType(c) != 0) DrawRule(rt::to_integer(column_rule_start(def, c)), ColumnX(c), rule_style(setting));
    NextLine();
}

void print_totals_line(const ColumnTotals& totals, Integer closing_year, Integer closing_age) {
    const ReportEntry& e = ReportTable(CurrentReport);
    const ReportDefinition& def = definition();
    SetPrintFont(e.GroupFontStyle, rt::CInt(e.GroupFontSize));
    if (!e.TotalLabel.empty())
        PrintText(e.TotalLabel, ColumnX(0), CurrentPrintY, kAlignLeft, bold_flag(def.HeadingStyle(1)), 0);
    for (Integer c = 1; c <= def.ColumnCount; ++c) {
        double total = 0;
        std::string mask;
        // column_total must run before the mask is tested, because it is what fills the mask.
        if (!column_total(totals, c, closing_year, closing_age, total, mask) || mask.empty()) continue;
        PrintText(FormatByCompany(total, mask, 1, 1), ColumnX(c), CurrentPrintY, kAlignRight,
                  bold_flag(def.HeadingStyle(c)), 0);
    }
}

}  // namespace

void add_year_to_totals(ColumnTotals& t, Integer year, Integer age) {
    const ReportDefinition& def = definition();
    // Slot 0 counts the year even where a column has no value. For the values 100, 0 and 200, type
    // 2 therefore gives 300 / 3 = 100 and type 4 gives 300 / 2 = 150.
    t.ValueCount(0) += 1;
    for (Integer c = 1; c <= def.ColumnCount; ++c) {
        float value = 0;
        if (!cell_value(def, c, year, age, value)) continue;
        t.ColumnSum(c) += value;
        if (value > 0) t.ValueCount(c) += 1;
    }
}

bool column_total(const ColumnTotals& t, Integer c, Integer closing_year, Integer closing_age, double& total,
                  std::string& mask) {
    const ReportDefinition& def = definition();
    mask = def.ColumnFormat(c);
    switch (def.TotalType(c)) {
        case 1: total = t.ColumnSum(c); return true;
        case 2: total = t.ValueCount(0) > 0 ? t.ColumnSum(c) / t.ValueCount(0) : 0; return true;
        case 3: {
            float value = 0;
            if (!cell_value(def, c, closing_year, closing_age, value)) return false;
            total = value;
            return true;
        }
        case 4: total = t.ValueCount(c) > 0 ? t.ColumnSum(c) / t.ValueCount(c) : 0; return true;
        case 5: total = t.ValueCount(0); mask = kCountMask; return true;
        case 6: total = t.ValueCount(c); mask = kCountMask; return true;
        default: return false;
    }
}

void EndRowGroup(const ColumnTotals& totals, Integer closing_year, Integer closing_age, Long row_height) {
    const ReportEntry& e = ReportTable(CurrentReport);
    plat::OutputDevice& d = *OutputDevice;
    if (e.RuleAboveTotal != 0) {
        // CurrentPrintY already stands one row past the closing row, so the rule goes half a row
        // back.
        d.SetCurrentY(CurrentPrintY - row_height / 2);
        rules_under_totalled_columns(e.RuleAboveTotal);
    }
    CurrentPrintY += e.GapBeforeTotal;
    if (e.TotalLine == 0) return;
    print_totals_line(totals, closing_year, closing_age);
    // GroupGap includes the gap added above, hence the subtraction. With gaps of 6 and 4 and a
    // totals line of 12, GroupGap is 22: 6 before the totals, 16 here.
    CurrentPrintY += e.GroupGap - e.GapBeforeTotal;
    // The body font returns before TextHeight is read, as the rule below is placed by half a body
    // line.
    SetPrintFont(e.FontStyle, rt::CInt(e.FontSize));
    if (e.RuleBelowTotal != 0) {
        d.SetCurrentY(CurrentPrintY - rt::CLng(d.TextHeight("H")) / 2 - e.GapAfterTotal);
        rules_under_totalled_columns(e.RuleBelowTotal);
    }
}

void CloseTableFrames() {
    const ReportEntry& e = ReportTable(CurrentReport);
    const ReportDefinition& def = definition();
    plat::OutputDevice& d = *OutputDevice;
    const bool output = ComposeMode != kComposePreview;
    const Integer sides = output ? 5 : 4;
    if (e.FrameTable != 0) {
        const double grid_x = e.FrameLeft < 0 ? 200 : e.FrameLeft;
        const Long left = rt::CLng(grid_x * FootnoteScaleX + FootnoteOffsetX);
        const Long bottom = rt::CLng(d.CurrentY());
        DrawFrameBox(left, output ? TableTop : 0, ColumnX(def.ColumnCount), bottom, -1, sides,
                     output ? e.FrameCaption : std::string());
        // Puts y back at the frame's bottom, so the framed groups read the same bottom.
        d.SetCurrentY(bottom);
    }
    const Long bottom = rt::CLng(d.CurrentY());
    for (Integer g = 1; g <= def.GroupCount; ++g) {
        if (def.GroupKind(g) != 2) continue;
        DrawFrameBox(column_frame_left(def, def.GroupFirstColumn(g)), output ? GroupTop(g) : 0,
                     ColumnX(def.GroupLastColumn(g)), bottom, -1, sides, "");
    }
}

}  // namespace engine
