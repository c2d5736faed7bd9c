/*
 * Fills a two-row table, labels above amounts, from the control numbers, the client fields and the
 * yearly schedules. Two carriers get a fixed layout of six columns; the others start from five
 * standard labels, which carrier rules then rename, blank or extend, and the client's solve
 * decides column 6. Labels must be settled before the standard amounts are written, because a
 * blank label clears the amount under it. An rt::Error on the way ends the call with false and the
 * error fields filled, and the table keeps the cells already written.
 */
#include "desk/mainwin/guideline_table.h"

#include <cmath>
#include <map>

#include "desk/core/desk_globals.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/number_format.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr const char* kMoney = "$###,###,###,##0.00";
constexpr const char* kCount = "###,##0";

// Everything one call reads.
struct GuidelineInputs {
    // These are references to the caller's arrays, so the struct must not outlive the call it
    // serves.
    const rt::Array<double>& control;
    const rt::Array<std::string>& data;
    const rt::Array2<rt::Single>& values;
    std::string company;
    // Changes case only and does not trim: a field with a leading blank will not match the names
    // it is compared with.
    std::string upper(rt::Long n) const { return rt::UCase(data(n)); }
};

// The table being filled: labels in row 1, amounts in row 2.
struct Table {
    rt::Array2<std::string>& cells;
    void label(int column, const std::string& text) { cells(1, column) = text; }
    void amount(int column, double value, const char* mask = kMoney) {
        cells(2, column) = engine::FormatByCompany(value, mask);
    }
    void labelled(int column, const std::string& text, double value) {
        label(column, text);
        amount(column, value);
    }
};

// Each word's first letter upper case, the rest lower case.
std::string proper_case(const std::string& text) {
    // Only a blank starts a new word, so "SEMI-MONTHLY" becomes "Semi-monthly" and "# PAYMENTS"
    // becomes "# Payments".
    std::string out = rt::LCase(text);
    bool start = true;
    for (char& c : out) {
        if (start) c = rt::ucase_char(c);
        start = c == ' ';
    }
    return out;
}

// Turns the client's solve into the number that steers column 6: 0 leaves it without a label, 1
// shows control number 1 as the premium, 2 shows control number 2 as the face amount, and 4 to 9
// have their amount worked out by computed_amount. Case does not matter, but the rest of the text
// must match exactly.
int layout_kind(const GuidelineInputs& in) {
    static const std::map<std::string, int> kSolves = {
        {"MINIMUM & EXCESS", 1}, {"LUMP SUM", 4},    {"PREMIUM", 5},        {"# PAYMENTS", 6},
        {"FACE AMOUNT", 7},      {"INCOME STREAM", 8}, {"INCOME DURATION", 9}};
    const std::string solve = in.upper(cf::Solve);
    // These solves can go either way, so a second field decides by its first letter: "Guideline
    // Single" with "Face" gives 2, with "Premium" gives 1.
    for (const char* face_solve : {"GUIDELINE ANNUAL", "LOAN DURATION", "7-PAY", "TARGET & EXCESS",
                                   "GUIDELINE SINGLE", "GAP WITH LUMP SUM"})
        if (solve == face_solve) return rt::UCase(rt::Left(in.data(cf::GapSolveFor), 1)) == "F" ? 2 : 1;
    const auto it = kSolves.find(solve);
    return it == kSolves.end() ? 0 : it->second;
}

// The first letter decides, except that S needs the whole word: "Semi-Monthly" gives 24, any other
// S gives 2. An empty or unknown mode counts as one payment a year, so the result is never zero
// and can be divided by.
int payments_per_year(const std::string& mode) {
    const std::string m = rt::UCase(mode);
    switch (m.empty() ? ' ' : m[0]) {
        case 'S': return m == "SEMI-MONTHLY" ? 24 : 2;
        case 'Q': return 4;
        case 'M': return 12;
        case 'T': return 13;
        case 'B': return 26;
        case 'W': return 52;
        default: return 1;
    }
}

void carrier_layout(const GuidelineInputs& in, Table& t) {
    const char* labels[] = {"Guideline Single", "Guideline Level", "M.E.C.", "Target", "Minimum"};
    // Columns 1 to 5 take control numbers 10 to 14 in order, unlike the standard layout, which
    // starts with 13 and 14.
    for (int c = 1; c <= 5; ++c) t.labelled(c, labels[c - 1], in.control(9 + c));
    std::string mode_label = proper_case(in.data(cf::PremiumMode)) + " Premium";
    if (in.company == "GALVERN" && in.upper(cf::PlanType) == "SINGLE PREMIUM") mode_label = "Single Premium";
    // Control number 1 is spread over the payments of a year: 100.25 paid monthly is 100.25 / 12,
    // shown as $8.35.
    t.labelled(6, mode_label, in.control(1) / payments_per_year(in.data(cf::PremiumMode)));
}

// Asked twice in a call and must answer the same both times: carrier_adjustments puts control
// numbers 18 and 19 in columns 3 and 4, and standard_amounts then leaves those two amounts alone.
bool torvane_cvat_product(const GuidelineInputs& in) {
    const std::string product = in.upper(cf::ProductName);
    return (product == "VOLANTRIX" || product == "CASTELL ELITE BUILDER II" || product == "VOLANTRIX FOCUS" ||
            product == "CASTELL ELITE BUILDER III") &&
           in.upper(cf::TaxTest) == "CVAT";
}

// Changes the five standard labels in place, so it runs after they are set and before
// standard_amounts. Blanking a label is how a column is dropped. Columns 7 and 8 get their amount
// here together with the label, since standard_amounts stops at column 6. The rules run from top
// to bottom, and a later one overwrites the label of an earlier one.
void carrier_adjustments(const GuidelineInputs& in, Table& t) {
    const std::string& c = in.company;
    const std::string product = in.upper(cf::ProductName);
    if (c == "VELORUSA" && g_intCompanyNumber == 6) t.label(4, "Guideline Annual");
    if (c == "BELTRANO" && (product == "VESTORA 200" || product == "PRAVENTA 2000")) {
        t.label(1, "Guaranteed");
        t.label(3, ""), t.label(4, "");
    }
    if (c == "BELTRANO" && (product == "VESTORA 201" || product == "CALDERIN 201")) t.label(1, ""), t.label(3, ""), t.label(4, "");
    if (c == "RODEVO" && in.upper(cf::PlanType) == "UL") {
        t.label(1, "Endowment");
        t.labelled(7, "Minimum Excess", in.control(15));
    }
    if (c == "RODEVO") t.label(2, "Basic");
    if (c == "MARLOWEN") t.label(1, ""), t.label(2, "");
    if (c == "KIRVANEL" && product == "MARBRIN PRO INDEX") t.label(3, ""), t.label(4, "");
    // Trimmed but not upper-cased, so these two product names match only in capitals, unlike the
    // other product tests here.
    const std::string typed_product = rt::Trim(in.data(cf::ProductName));
    if (c == "TORVANE" && (typed_product == "VUZ" || typed_product == "RAZ")) {
        t.label(1, "");
        t.labelled(7, "Minimum to Issue", in.control(15));
    }
    // An empty plan type is also not TERM and gets the column. The doubled ampersand is for
    // display: the guideline window turns it into one.
    if (c == "TORVANE" && rt::UCase(rt::Trim(in.data(cf::PlanType))) != "TERM")
        t.labelled(8, "1st Yr COI && PUC Deductions", in.control(17));
    if (c == "TORVANE" && torvane_cvat_product(in)) {
        t.labelled(3, "CVAT Base NSP", in.control(18));
        t.labelled(4, "CVAT Rider NSP", in.control(19));
    }
    if (c == "PANDOLE") t.label(5, "MEC 7-Pay");
}

// Reads the field by its first letter: A is an age to pay to, Y a number of years, and anything
// else a plain number. "A65" at issue age 45 gives 65 - 45 = 20, "Y10" gives 10, and "A40" at age
// 45 gives -5, which is raised to 0.
double number_of_payments(const GuidelineInputs& in) {
    const std::string& text = in.data(cf::PayPremiumsTo);
    const std::string kind = rt::UCase(rt::Left(text, 1));
    double n = rt::Val(text);
    if (kind == "A") n = rt::Val(rt::Mid(text, 2)) - rt::Val(in.data(cf::IssueAge));
    if (kind == "Y") n = rt::Val(rt::Mid(text, 2));
    return n < 0 ? 0 : n;
}

// One carrier takes the amount from the client field. The others search the schedule from year 1
// for the first positive amount, in column 5 when the income kind starts with W and otherwise in
// column 4; 0 when no year has one.
double first_income(const GuidelineInputs& in) {
    if (in.company == "TORVANE") return rt::Val(in.data(cf::IncomeAmount));
    const rt::Long column = rt::UCase(rt::Left(in.data(cf::IncomeKind), 1)) == "W" ? 5 : 4;
    for (rt::Long year = 1; year <= in.values.ubound(2); ++year)
        if (in.values(column, year) > 0) return in.values(column, year);
    return 0;
}

// Column 6 of the solves whose amount is worked out here; its mask in `mask`.
rt::Single computed_amount(const GuidelineInputs& in, int kind, const char*& mask) {
    mask = kMoney;
    // The case numbers are those of layout_kind, and the default serves the income duration, 9.
    // Payments and years are counts, so those two cases also switch the mask to one without
    // currency sign or decimals.
    switch (kind) {
        case 4: {
            double sum = 0;
            // Adds the four deposit fields; 1000, 2000, blank and 500 make 3500.
            for (rt::Long f = 100; f <= 103; ++f) sum += rt::Val(in.data(f));
            return static_cast<rt::Single>(sum);
        }
        case 5: return in.values(3, 1);
        case 6: mask = kCount; return static_cast<rt::Single>(number_of_payments(in));
        case 7: return static_cast<rt::Single>(in.control(2));
        case 8: return static_cast<rt::Single>(first_income(in));
        default: mask = kCount; return static_cast<rt::Single>(rt::Val(in.data(cf::IncomeYears)));
    }
}

// Column 6's label, and for the solves 4 to 9 its amount, worked out before the caption is
// handed out or any amount is written: a failure there leaves both as the caller had them.
struct ComputedColumn {
    rt::Single value = 0;
    const char* mask = kMoney;
};

// The local caption is handed over only at the end, because computed_amount can raise an error.
// For kind 0 column 6 gets no label, yet the caption is still "Annual Premiums".
ComputedColumn solve_column(const GuidelineInputs& in, int kind, Table& t, std::string& window_caption) {
    std::string caption = "Annual Premiums";
    if (kind == 1) t.label(6, "Illustrated premium");
    if (kind == 2) {
        t.label(6, "Face Amount");
        caption = "Face Amount/Annual Premiums";
    }
    ComputedColumn computed;
    if (kind >= 4) {
        t.label(6, kind == 5 ? "Illustrated premium" : proper_case(in.data(cf::Solve)));
        computed.value = computed_amount(in, kind, computed.mask);
    }
    window_caption = caption;
    return computed;
}

void standard_amounts(const GuidelineInputs& in, int kind, const ComputedColumn& computed, Table& t) {
    const bool net_single_premiums = torvane_cvat_product(in);
    for (int c = 1; c <= 6; ++c) {
        if ((c == 3 || c == 4) && net_single_premiums) continue;
        // The offset turns a column into its control number: columns 1 and 2 read 13 and 14,
        // columns 3 to 5 read 10 to 12, and column 6 reads 1 for kind 1 (6 - 5) or 2 for kind 2 (6
        // - 4).
        const int offset = c <= 2 ? 12 : c <= 5 ? 7 : kind == 1 ? -5 : -4;
        if (c == 6 && kind >= 4) t.amount(c, computed.value, computed.mask);
        else t.amount(c, in.control(c + offset));
        // Keeps the rule that a column without a label has no amount. The amount has just been
        // written for every label, blank or not, so it is taken out again here.
        if (t.cells(1, c).empty()) t.cells(2, c).clear();
    }
}

void standard_layout(const GuidelineInputs& in, Table& t, std::string& caption) {
    const char* labels[] = {"Target", "Minimum", "Guideline Single", "Guideline Level", "7-Pay"};
    for (int c = 1; c <= 5; ++c) t.label(c, labels[c - 1]);
    carrier_adjustments(in, t);
    const int kind = layout_kind(in);
    const ComputedColumn computed = solve_column(in, kind, t, caption);
    standard_amounts(in, kind, computed, t);
}

}  // namespace

bool clsGuidelines::GetGuidelines(const rt::Array<double>& paryControlNumbers, const rt::Array<std::string>& paryData,
                                  const rt::Array2<rt::Single>& paryValues, std::string pstrCompanyID,
                                  std::string& pstrWindowCaption, rt::Array2<std::string>& paryGuidelines) {
    // Done before anything can fail in the layouts, so that the caller has a table with all its
    // columns to read even when the result is false.
    paryGuidelines.redim(1, 2, 1, kGuidelineColumns);
    // The carrier is trimmed but keeps its case, so the layouts and rules match it only in
    // capitals.
    const GuidelineInputs in{paryControlNumbers, paryData, paryValues, rt::Trim(pstrCompanyID)};
    Table table{paryGuidelines};
    try {
        // The carrier layout is not given the caption, so the caller's text stays as it was.
        if (in.company == "GALVERN" || in.company == "VONTRA2") carrier_layout(in, table);
        else standard_layout(in, table, pstrWindowCaption);
        return true;
    } catch (const rt::Error& e) {
        // Written only on failure, so a caller should look at the result first and at these fields
        // only when it is false.
        g_lngErrorNumber = e.number;
        g_strErrorDescription = e.description;
        g_strErrorSource = e.source.empty() ? "clsGuidelines.GetGuidelines" : e.source;
        return false;
    }
}

void register_guidelines_class() { plat::RegisterClassOf<clsGuidelines>(kGuidelinesClass); }

}  // namespace desk
