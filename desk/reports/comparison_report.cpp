// The product comparison report: the products the comparison ran, ranked by the objective
// chosen, one row of values each, then the products without values and the comparison's
// footnotes. It is drawn again from the stored results whenever the objective changes.
#include <QComboBox>
#include <array>
#include <string>
#include <vector>

#include "desk/core/company_rules.h"
#include "desk/core/comparison_values.h"
#include "desk/core/desk_globals.h"
#include "desk/reports/fixed_report.h"
#include "desk/reports/report_state.h"
#include "desk/support/language_text.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/number_format.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// Offset into g_aryPremiumValues, which keeps two premiums for a product: run i has its initial
// premium at i and its total premium at i + 50. Run 3 therefore uses entries 3 and 53, and run
// numbers must not go above 50 or the two ranges would overlap.
constexpr rt::Long kTotalPremium = 50;
constexpr rt::Integer kRowsPerSheet = 25;
// These two objectives add a last column for the figure they rank by. Objectives 1 to 4 rank by
// initial premium, total premium, cash value and death benefit, which already have columns.
constexpr rt::Integer kObjectiveReturn = 5, kObjectiveNetGain = 6;
constexpr std::size_t kNamesPerLine = 4;

bool company(const char* code) { return g_strCompanyID == code; }
// The two carriers whose report has a target premium column.
bool target_column() { return company("VONTRA2") || company("ORBANTE"); }
bool orbante_term() { return company("ORBANTE") && rt::UCase(g_aryData(cf::PlanType)) == "TERM"; }

// Texts of the "Fixed Ledger" language section while the language texts are in use.
class LedgerTexts {
public:
    // start_ is declared before on_, so it already holds 0 when FindTextSection is called here.
    // With the declarations swapped, its initializer would run afterwards and wipe out the
    // position found.
    LedgerTexts() : on_(g_Language && FindTextSection("Fixed Ledger", start_) && start_ > 0) {}
    bool on() const { return on_; }
    std::string operator()(rt::Integer n) const {
        return start_ + n <= g_aryLanguageLines.ubound() ? g_aryLanguageLines(start_ + n) : std::string();
    }

private:
    rt::Integer start_ = 0;
    bool on_;
};

std::string amount(rt::Single v) { return engine::FormatByCompany(v, "#,##0"); }
std::string dollars(double v, const char* mask) { return engine::FormatByCompany(v, mask); }

// Column positions as fractions of the page width, by the number of columns.
const std::vector<double>& column_fractions(rt::Integer count) {
    static const std::vector<double> kQuestral[3] = {{0.05, 0.59, 0.69, 0.79, 0.89},
                                                     {0.05, 0.50, 0.60, 0.68, 0.82, 0.96},
                                                     {0.05, 0.40, 0.51, 0.61, 0.73, 0.85, 0.98}};
    static const std::vector<double> kOthers[3] = {{0.05, 0.44, 0.59, 0.74, 0.89},
                                                   {0.05, 0.44, 0.56, 0.68, 0.82, 0.96},
                                                   {0.05, 0.40, 0.51, 0.61, 0.73, 0.85, 0.98}};
    return (company("QUESTRAL") ? kQuestral : kOthers)[count - 5];
}

// The heading lines of the columns: upper[k] over lower[k], columns 1 to the count.
struct Headings {
    // Entry 0 is unused so that the index equals the column number. Eight entries leave room for
    // the widest layout, seven columns.
    std::array<std::string, 8> upper, lower;
};

// The heading for column 6 is filled in whatever the objective; the caller prints only the first
// count columns, so it stays hidden when there is no extra column.
Headings column_headings(rt::Integer objective, const LedgerTexts& t) {
    Headings h;
    h.upper = {"", "", "Initial", "Total", "Cash", "Death", "Cash Value", ""};
    h.lower = {"", "Product", "Premium", "Premium", orbante_term() ? "Value*" : "Value", "Benefit",
               objective == kObjectiveNetGain ? "Net Gain" : "IRR", ""};
    if (t.on()) {
        h.upper = {"", "", t(8), t(10), t(11), rt::Left(t(13), 10), rt::Left(t(11), 5) + " " + rt::Left(t(12), 5), ""};
        h.lower = {"", t(7), t(9), t(8), t(12), rt::Left(t(14), 10), t(objective == kObjectiveNetGain ? 16 : 15), ""};
    }
    if (target_column()) {
        // Opens a gap at column 4 by moving the later headings one place right. It runs from 7
        // down because going upward would copy the old column 4 into every later one.
        for (int k = 7; k >= 5; --k) h.upper[k] = h.upper[k - 1], h.lower[k] = h.lower[k - 1];
        h.upper[4] = "Target", h.lower[4] = "Premium";
    }
    return h;
}

// The client's description line: sex, age and class, and one carrier's ratings.
std::string client_line(const LedgerTexts& t) {
    std::string line = g_aryData(cf::Sex) + (t.on() ? ", " + t(4) + " " : std::string(", Age ")) +
                       g_aryData(cf::IssueAge) + ", " + g_aryData(cf::RateClass);
    const std::string cls = rt::UCase(g_aryData(cf::RateClass));
    if (company("VONTRA2") && rt::InStr(cls, "RATED") > 0)
        line += ", Table " + engine::FormatByCompany(rt::Val(g_aryData(cf::TableRating)), "") + ", " +
                dollars(rt::Val(g_aryData(cf::TempFlatExtra)), "$###,###,##0.00") + " for " +
                g_aryData(cf::TempFlatExtraYears) + " years, " +
                dollars(rt::Val(g_aryData(cf::PermFlatExtra)), "$###,###,##0.00") + " Permanent";
    // The mark needs a class other than SELECT PLUS and a nonzero table rating or temporary flat
    // extra; a permanent flat extra alone does not bring it.
    if (company("ORBANTE") && cls != "SELECT PLUS" &&
        (rt::Val(g_aryData(cf::TableRating)) != 0 || rt::Val(g_aryData(cf::TempFlatExtra)) != 0))
        line += " - SPC*";
    return line;
}

// Products without values, and one carrier's term products held back for its term clients.
bool not_available(rt::Integer i) {
    if (g_aryCashValues(i) == 0 && g_aryDeathBenefits(i) == 0 && g_aryPremiumValues(i + kTotalPremium) == 0)
        return true;
    if (!orbante_term()) return false;
    auto sundrift = [](const std::string& name) {
        const std::string p = rt::UCase(name);
        return p == "SUNDRIFT 10/10" || p == "SUNDRIFT 15/15";
    };
    // These products are held back even when they have values: the client's own product is neither
    // of the two, return of premium is YES, and the run is one of them.
    return !sundrift(g_aryData(cf::ProductName)) && rt::UCase(g_aryData(cf::ReturnOfPremium)) == "YES" &&
           sundrift(g_aryRunLabels(i));
}

// The list of names not available, a carriage return after every fourth name's separator.
std::string not_available_list(const std::vector<rt::Integer>& order) {
    std::string list, separator;
    std::size_t on_line = 0;
    for (rt::Integer i : order) {
        if (!not_available(i)) continue;
        list += separator + rt::UCase(g_aryRunLabels(i));
        separator = ", ";
        if (++on_line == kNamesPerLine) {
            separator += "\r";
            on_line = 0;
        }
    }
    return list;
}

}  // namespace

// Besides printing the heading, this fills g_aryColumnX, which the rows, the closing notes and the
// footnotes read, so it must run before them. The count must be the one the rows are built with.
void FixedReport::comparison_heading(rt::Integer count) {
    const LedgerTexts t;
    const Headings h = column_headings(g_intObjective, t);
    Insured->show();
    SetupReportDevice();
    const std::string objective = plat::qt::from_q(Insured->currentText());
    PrintReportTitle(t.on() ? t(1) : "Product Comparison", (t.on() ? t(2) + " " : std::string("Based on ")) + objective);
    const std::vector<double>& fractions = column_fractions(count);
    // Columns count from 1 and the fractions from 0. On a page 10000 wide, a fraction of 0.44 puts
    // the column at 4400.
    for (rt::Integer k = 1; k <= count; ++k) g_aryColumnX(k) = rt::to_integer(m_intPageWidth * fractions[k - 1]);
    const rt::Integer left = g_aryColumnX(1);
    auto line = [&](const std::string& text) {
        // PrintTextAt gets a fresh copy, so the stored left edge is the same for every line.
        rt::Integer x = left;
        PrintTextAt(text, x, kAlignLeft);
        NewLine();
    };
    // Age reached in the analysis year: issue age 45 and year 20 give 65.
    const double age_then = rt::Val(g_aryData(cf::IssueAge)) + g_intAnalysisYear;
    const std::string year_word = t.on() ? t(6) : company("ZEV") ? "Analysis for certificate year"
                                                                  : "Analysis for policy year";
    line((t.on() ? t(3) : std::string("For:")) + " " + g_aryData(cf::ClientName));
    line(client_line(t));
    line(year_word + " " + engine::FormatByCompany(rt::Long(g_intAnalysisYear), "") +
         (t.on() ? ", " + t(4) + " " : std::string(", age ")) + engine::FormatByCompany(age_then, ""));
    std::string riders;
    RiderNames(rt::Left(g_aryData(cf::PlanType), 1), g_aryData(cf::ProductName), riders);
    line(riders);
    if (company("VONTRA2") && rt::UCase(g_aryData(cf::Solve)) != "FACE AMOUNT")
        line("Initial Face Amount " + dollars(rt::Val(g_aryData(cf::FaceAmount)), "$###,###,##0"));
    NewLine();
    // This carrier always has the target column, so column 4 is the target premium and 5 and 6 are
    // cash value and death benefit. The extra line puts "Initial" over the first and the age
    // reached over the other two.
    if (company("VONTRA2")) {
        rt::Integer x = g_aryColumnX(4);
        PrintTextAt("Initial", x, kAlignRight);
        const std::string age = "Age " + engine::FormatByCompany(age_then, "");
        for (rt::Integer k : {5, 6}) {
            x = g_aryColumnX(k);
            PrintTextAt(age, x, kAlignRight);
        }
        NewLine();
    }
    for (const auto* texts : {&h.upper, &h.lower}) {
        for (rt::Integer k = 1; k <= count; ++k) {
            rt::Integer x = g_aryColumnX(k);
            PrintTextAt((*texts)[std::size_t(k)], x, k == 1 ? kAlignLeft : kAlignRight);
        }
        NewLine();
    }
    DrawLine(g_aryColumnX(1), g_aryColumnX(count), 0, true);
    SetFontSize(10);
}

// Works in a fixed order: sort keys and column count, heading, ranking, rows, unavailable
// products, footnotes. With no runs, the loops do nothing and the heading and footnotes still
// print.
void FixedReport::DrawProductComparison() {
    const LedgerTexts t;
    const rt::Integer n = g_intRunCount, objective = g_intObjective;
    // Row 1: the extra column's value; row 2: the sort key.
    std::vector<rt::Single> extra(std::size_t(n) + 1), key(std::size_t(n) + 1);
    // Name, initial premium, total premium, cash value and death benefit are always present.
    rt::Integer count = 5;
    for (rt::Integer i = 1; i <= n; ++i) {
        const rt::Single gain = g_aryCashValues(i) - g_aryPremiumValues(i + kTotalPremium);
        extra[std::size_t(i)] = objective == kObjectiveReturn ? g_aryRatesOfReturn(i) : gain;
        switch (objective) {
            // The sort puts the greatest key first, so premiums are negated to rank the cheapest
            // on top: 500 and 800 become -500 and -800, and -500 wins.
            case 1: key[std::size_t(i)] = -g_aryPremiumValues(i); break;
            case 2: key[std::size_t(i)] = -g_aryPremiumValues(i + kTotalPremium); break;
            case 3: key[std::size_t(i)] = g_aryCashValues(i); break;
            case 4: key[std::size_t(i)] = g_aryDeathBenefits(i); break;
            case kObjectiveReturn: key[std::size_t(i)] = g_aryRatesOfReturn(i); break;
            // Net gain is also the key for any objective outside 1 to 5, but only objective 6
            // shows it as a column.
            default: key[std::size_t(i)] = gain; break;
        }
    }
    if (objective == kObjectiveReturn || objective == kObjectiveNetGain) ++count;
    if (target_column()) ++count;
    comparison_heading(count);

    // A bubble sort that swaps only on a greater key: equal keys keep the order of the runs.
    std::vector<rt::Integer> order(static_cast<std::size_t>(n));
    // Holds run numbers, not values, so the stored results stay where they are. Keys 3, 7, 7 for
    // runs 1, 2, 3 end as 2, 3, 1.
    for (rt::Integer i = 1; i <= n; ++i) order[std::size_t(i - 1)] = i;
    for (rt::Integer pass = 1; pass < n; ++pass)
        for (std::size_t i = 1; i < order.size(); ++i)
            if (key[std::size_t(order[i])] > key[std::size_t(order[i - 1])]) std::swap(order[i], order[i - 1]);

    rt::Integer rows = 0;
    for (rt::Integer i : order) {
        if (not_available(i)) continue;
        std::vector<std::string> cells = {rt::UCase(g_aryRunLabels(i)), amount(g_aryPremiumValues(i)),
                                          amount(g_aryPremiumValues(i + kTotalPremium))};
        // Pushed between total premium and cash value, matching the gap column_headings opens at
        // column 4.
        if (target_column()) cells.push_back(amount(g_aryTargetPremiums(i)));
        cells.push_back(amount(g_aryCashValues(i)));
        cells.push_back(amount(g_aryDeathBenefits(i)));
        if (objective == kObjectiveReturn)
            cells.push_back(engine::FormatByCompany(extra[std::size_t(i)], "#,##0.0") + "%");
        else if (objective == kObjectiveNetGain)
            cells.push_back(amount(extra[std::size_t(i)]));
        for (std::size_t k = 0; k < cells.size() && rt::Integer(k) < count; ++k) {
            rt::Integer x = g_aryColumnX(rt::Long(k + 1));
            PrintTextAt(cells[k], x, k == 0 ? kAlignLeft : kAlignRight);
        }
        ++rows;
        NewLine();
        // On screen the rows are single spaced and never broken into pages; what follows is for
        // the printer only.
        if (!on_printer()) continue;
        NewLine();
        if (rows > kRowsPerSheet) {
            rows = 0;
            m_objDevice->NewPage();
            // The new sheet needs its own heading, and the count of rows starts again with it.
            comparison_heading(count);
        }
    }

    const rt::Integer left = g_aryColumnX(1);
    auto line = [&](const std::string& text) {
        rt::Integer x = left;
        PrintTextAt(text, x, kAlignLeft);
        NewLine();
    };
    if (company("GALVERN") || (company("VONTRA2") && rt::Left(g_aryData(cf::RateClass), 1) == "P")) {
        NewLine();
        line("NONSMOKER CLASS IS ILLUSTRATED FOR THOSE PLANS ON WHICH PREFERRED");
        line("CLASS IS NOT AVAILABLE.");
    }
    // Uses the ranked order, so the unavailable products are also listed by their sort keys.
    const std::string missing = not_available_list(order);
    if (!missing.empty()) {
        NewLine();
        NewLine();
        line(t.on() ? t(24) : "Product(s) not available:");
        for (const std::string& piece : rt::Split(missing, "\r")) line("       " + piece);
        if (company("VONTRA2")) {
            line("Product(s) are not available if the policy has lapsed at the requested comparision age/year");
            line("     or if the product is not available in the selected state.");
        }
    }
    NewLine();
    PrintReportFootnotes("COMPARE", g_aryColumnX);
}

}  // namespace desk
