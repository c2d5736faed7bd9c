// The one-page summary ledger of the current client: its heading, a warning that the page
// is for the agent, the guaranteed and non-guaranteed values by year from the presentation
// bridge file, and the closing disclosure.
#include <array>

#include "desk/core/company_options.h"
#include "desk/core/company_rules.h"
#include "desk/core/desk_globals.h"
#include "desk/core/presentation_bridge.h"
#include "desk/reports/fixed_report.h"
#include "desk/reports/report_state.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/number_format.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// Value columns 1 to 6 print as columns 3 to 8, because the attained age and the policy year take
// the first two places.
constexpr rt::Integer kValueColumns = 6;
constexpr rt::Integer kLastTableYear = 121;
// Every year prints up to this one; later years print only when the age reached is a multiple of
// 5.
constexpr rt::Integer kEveryYearUntil = 35;
constexpr rt::Integer kPrintedColumns = 8;

// The bridge position each value column takes, by layout; 0 leaves it empty. The print
// engine's rows (run kind 99) hold 1 the premium, 3, 4 and 5 the current policy value,
// surrender value and death benefit, 9 and 10 the guaranteed policy value and death benefit,
// and 11 the guaranteed surrender value: every column shows what its heading names.
// conflict: the summary's own table reads 9 (and in the second layout 8, 9, 10) for the
// guaranteed columns and drops everything above 10; the print engine's row writer, which
// specifies what each place holds, puts other values there. The writer holds: read from the
// summary's table, the guaranteed surrender column would show the policy value, and the
// second layout's premium column a death benefit.
rt::Long bridge_position(rt::Integer layout, rt::Integer column) {
    // Place 0 of each row is a filler, so the value columns can be indexed from 1 as they are
    // everywhere else in the report.
    static constexpr std::array<std::array<rt::Long, kValueColumns + 1>, 3> kPositions = {{
        {0, 1, 11, 10, 3, 4, 5},
        {0, 1, 11, 10, 1, 4, 5},
        {0, 0, 4, 5, 0, 1, 0},
    }};
    const bool vontra = g_strCompanyID == "VONTRA";
    // In the third layout VONTRA leaves value column 2 empty and fills column 6 from position 10.
    // Other companies have nothing in column 6 there, and since the table prints a year only when
    // column 6 is above 0, they get headings but no rows.
    if (layout == 3 && column == 2 && vontra) return 0;
    if (layout == 3 && column == 6 && vontra) return 10;
    return kPositions[std::size_t(layout - 1)][std::size_t(column)];
}

// Only the first letter of the plan counts, in either case: "UL" gives layout 1, "EIUL" gives 2
// and "TERM" gives 3. An empty plan also falls to layout 3. The result must stay within 1 to 3, as
// it indexes both the position table and the headings.
rt::Integer layout_of(const std::string& plan) {
    const std::string letter = rt::UCase(rt::Left(plan, 1));
    if (letter == "U" || letter == "P" || letter == "S" || letter == "V") return 1;
    return letter == "E" ? 2 : 3;
}

struct Heading {
    const char* first;
    const char* second;
};

// The two heading words of printed columns 3 to 8, by layout.
constexpr Heading kHeadings[3][6] = {
    {{"Premium", "Outlay*"}, {"Surrender", "Value"}, {"Death", "Benefit"},
     {"Policy", "Value"}, {"Surrender", "Value"}, {"Death", "Benefit"}},
    {{"Contract", "Premium"}, {"Surrender", "Value"}, {"Death", "Benefit"},
     {"Premium", "Outlay*"}, {"Surrender", "Value"}, {"Death", "Benefit"}},
    {{"Contract", "Premium"}, {"Cash", "Value"}, {"Death", "Benefit"},
     {"", ""}, {"No Reentry", "Premium"}, {"Reentry", "Premium"}},
};

// Age and Year have a word on the second heading line only. Printed columns from 3 on read the
// table at column - 3, so column 8 is its last entry. Layout 3 keeps "Age" even for two lives.
std::string heading_word(rt::Integer layout, bool two_lives, rt::Integer column, int line) {
    if (column == 1) return line == 1 ? "" : two_lives && layout != 3 ? "JEA" : "Age";
    if (column == 2) return line == 1 ? "" : "Year";
    const Heading& h = kHeadings[layout - 1][column - 3];
    return line == 1 ? h.first : h.second;
}

std::string company_line() {
    if (g_strCompanyID == "VONTRA" || g_strCompanyID == "VQ") return "Vontra General Rovo Assurance Corporation";
    return rt::Trim(g_udtCompanyOptions.CompanyName);
}

std::string amount(double value) { return engine::FormatByCompany(value, "#,##0"); }

}  // namespace

// Collects the values first, then sets up the output and draws from top to bottom: company line,
// heading, table, closing. The column positions have to be filled before the heading, since its
// rules and the table's amounts both use them.
void FixedReport::SummaryLedger() {
    const std::string plan = g_aryData(cf::PlanType);
    const rt::Integer layout = layout_of(plan);
    const std::string product = rt::UCase(g_aryData(cf::ProductName));
    const bool two_lives =
        rt::UCase(rt::Left(plan, 1)) == "S" || product == "VQ SURVIVOR UL" || product == "VQ SURVIVORSHIP";
    const PresentationBridge bridge = ReadPresentationBridge(presentation_bridge_path(), kLastTableYear);
    // The upper bound here is the year limit given to the bridge reader. Keep the two equal,
    // because the loop below writes up to bridge.years.
    rt::Array2<double> values(1, kValueColumns, 0, kLastTableYear);
    for (m_intRow = 1; m_intRow <= bridge.years; ++m_intRow)
        for (rt::Integer column = 1; column <= kValueColumns; ++column) {
            const rt::Long p = bridge_position(layout, column);
            // A position of 0, or one beyond the columns the bridge file holds, leaves the cell at
            // 0.
            if (p >= 1 && p <= bridge.columns) values(column, m_intRow) = bridge.value(m_intRow, p);
        }
    // The loop leaves the row member one past the last year, so it is put back to the bridge's
    // year count.
    m_intRow = bridge.years;

    SetupReportDevice();
    if (!on_pdf()) set_bold(false);
    rt::Integer x = 0;
    PrintTextAt(company_line(), x, kAlignCentre);
    NewLine();
    NewLine();
    const double w = m_intPageWidth;
    for (rt::Integer c = 0; c <= kPrintedColumns; ++c) {
        // Edge 0 is the left end of the rule under the headings; edges 1 to 8 are the right ends
        // of the printed columns, given as shares of the page width. On a 612-point page column 3
        // ends at 0.24 * 612 = 146.88, which rounds to 147.
        static constexpr double kEdges[] = {0.05, 0.10, 0.15, 0.24, 0.37, 0.50, 0.65, 0.78, 0.91};
        g_aryColumnX(c) = rt::to_integer(kEdges[c] * w);
    }
    SetFontSize(9);
    summary_heading(layout, two_lives, bridge.issue_age, bridge.face_amount);
    summary_table(bridge.issue_age, values);
    summary_closing();
}

void FixedReport::summary_heading(rt::Integer layout, bool two_lives, rt::Integer issue_age, rt::Long face) {
    const double w = m_intPageWidth;
    const rt::Integer left = rt::to_integer(0.05 * w);
    const rt::Integer right = rt::to_integer((on_printer() ? 0.70 : 0.60) * w);
    auto line = [&](const std::string& left_text, const std::string& right_text) {
        // PrintTextAt takes x by reference and can move it, so each text gets a fresh position.
        rt::Integer x = left;
        PrintTextAt(left_text, x, kAlignLeft);
        x = right;
        PrintTextAt(right_text, x, kAlignLeft);
        NewLine();
    };
    const std::string age = engine::FormatByCompany(rt::Long(issue_age), "");
    std::string name = "For:  " + g_aryData(cf::ClientName);
    // The second insured's name is in field 76 for VONTRA and in field 50 for the other companies.
    if (two_lives) name += " and " + g_aryData(g_strCompanyID == "VONTRA" ? 76 : 50);
    line(name, "Payment Mode:  " + g_aryData(cf::PremiumMode));
    std::string face_text = "Initial Face Amount: " + engine::FormatByCompany(face, "$###,###,##0");
    if (layout == 1) face_text += "   Option " + g_aryData(cf::FaceOption);
    line(two_lives ? "JEA " + age : g_aryData(cf::Sex) + "   Age " + age + "   " + g_aryData(cf::RateClass), face_text);
    std::string riders;
    RiderNames(rt::Left(g_aryData(cf::PlanType), 1), g_aryData(cf::ProductName), riders);
    line("Product: " + g_aryData(cf::ProductName), riders);
    NewLine();

    set_bold(true);
    rt::Integer x = 0;
    PrintTextAt("FOR AGENT USE ONLY.  THIS IS NOT A COMPLETE ILLUSTRATION.  A", x, kAlignCentre);
    NewLine();
    // The centred call above leaves x at the start of its text, so this left-aligned line begins
    // directly under it. Setting x again in between would break the alignment.
    PrintTextAt("COMPLETE BASIC ILLUSTRATION MUST BE USED WITH ANY CLIENT.", x, kAlignLeft);
    NewLine();
    NewLine();
    NewLine();
    set_bold(false);

    const bool printer = on_printer();
    // In layout 1 the guaranteed group starts after the premium column, which ends at 0.24. The
    // other layouts count that column as guaranteed, so their rule starts at 0.175, just past the
    // Year column's edge at 0.15.
    const rt::Integer guaranteed = rt::to_integer((layout == 1 ? 0.28 : 0.175) * w);
    // The offset shifts only the caption, not the rule. In layout 2 on a 612-point PDF page the
    // rule starts at 107 and the caption at 107 + 30.6, rounded to 138.
    const double offset = layout == 1 ? (printer ? 0.03 : 0.0) : (printer ? 0.09 : 0.05);
    x = rt::to_integer(guaranteed + offset * w);
    PrintTextAt("Guaranteed Assumptions", x, kAlignLeft);
    const rt::Integer current = rt::to_integer(0.59 * w);
    x = rt::to_integer(current + (printer ? 0.06 : 0.02) * w);
    PrintTextAt("Non-Guaranteed Assumptions", x, kAlignLeft);
    NewLine();
    DrawLine(guaranteed, g_aryColumnX(5), 0, false);
    DrawLine(current, g_aryColumnX(8), 0, false);
    NewLine();
    for (int heading_line = 1; heading_line <= 2; ++heading_line) {
        for (rt::Integer c = 1; c <= kPrintedColumns; ++c) {
            x = g_aryColumnX(c);
            PrintTextAt(heading_word(layout, two_lives, c, heading_line), x, kAlignRight);
        }
        NewLine();
    }
    DrawLine(g_aryColumnX(0), g_aryColumnX(8), 0, true);
    SetFontSize(9);
}

void FixedReport::summary_table(rt::Integer issue_age, const rt::Array2<double>& values) {
    // With maturity age 100 and issue age 45 this is 56, and year 55 prints as age 100.
    const rt::Long last = rt::Long(g_intMaturityAge) - issue_age + 1;
    for (rt::Long y = 1; y <= last && y <= kLastTableYear; ++y) {
        const rt::Long age = issue_age + y;
        // A year without a value in the last column is skipped, but the loop goes on, so a zero in
        // year 3 drops that row alone.
        if (!(values(kValueColumns, y) > 0)) continue;
        // At issue age 45, year 36 is age 81 and is left out, while year 40 is age 85 and prints.
        if (y > kEveryYearUntil && age % 5 != 0) continue;
        for (rt::Integer c = 1; c <= kPrintedColumns; ++c) {
            const double v = c == 1 ? double(age) : c == 2 ? double(y) : values(c - 2, y);
            rt::Integer x = g_aryColumnX(c);
            PrintTextAt(amount(v), x, kAlignRight);
        }
        NewLine();
    }
}

void FixedReport::summary_closing() {
    NewLine();
    NewLine();
    set_bold(true);
    rt::Integer x = 0;
    PrintTextAt("The illustrated values are not guaranteed.  This illustration assumes that the nonguaranteed", x,
                kAlignCentre);
    NewLine();
    for (const char* text : {"elements will continue unchanged for all years shown.  This is not likely to occur, and actual",
                             "results may be more or less favorable.  You must see the basic illustration corresponding to this",
                             "summary -- The basic illustration discloses guaranteed values and other important information."}) {
        // As in the agent warning, x still holds the start of the centred line, so the rest of the
        // paragraph lines up under it.
        PrintTextAt(text, x, kAlignLeft);
        NewLine();
    }
    set_bold(false);
    NewLine();
    NewLine();
    x = g_aryColumnX(0);
    // Date, agent and page number share one printed line, so there is no NewLine until all three
    // are drawn.
    PrintTextAt(rt::FormatDate(rt::Today(), "mm-dd-yyyy"), x, kAlignLeft);
    PrintTextAt("Prepared by: " + g_aryData(cf::AgentName), x, kAlignCentre);
    x = rt::to_integer(0.85 * m_intPageWidth);
    PrintTextAt("Page 1 of 1", x, kAlignLeft);
    NewLine();
}

}  // namespace desk
