/*
 * Turns one ledger row into printed cells. PrintLedgerCells walks the columns of the current
 * definition, takes each number from cell_value, formats it with the column's mask and adds the
 * flag that cell_marker chooses by the column's marker code. Values come from LedgerMatrix or
 * RiderRateMatrix, while markers also depend on case values, company, product and plan held in
 * globals. cell_value also feeds the group totals, so a change to it alters sums as well as cells.
 */
#include "engine/framework/reports/ledger_cells.h"

#include <algorithm>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/number_format.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/page_services.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {
namespace {

// A column with this code prints its value and no marker.
constexpr Integer kNoMarker = -99;
constexpr Integer kMarkerInPlace = 10000;  // codes from here print in the value's place

bool in_bounds(const rt::Array2<Single>& m, Long column, Long row) {
    // The allocation test comes first, so bounds are read only from a matrix that has them.
    return m.allocated() && column >= m.lbound(1) && column <= m.ubound(1) && row >= m.lbound(2) &&
           row <= m.ubound(2);
}

// LedgerMatrix(column, row), 0 outside the ledger.
float ledger(Long column, Long row) {
    return in_bounds(LedgerMatrix, column, row) ? LedgerMatrix(column, row) : 0.0f;
}

// A variable missing from the column table counts as column 0, so v() then reads that column.
Integer variable(char group, Long n) {
    const Integer* v = column_variable(group, n);
    return v != nullptr ? *v : Integer(0);
}

// v(nG): the ledger value of a column variable at the row's age.
float v(Long n, char group, Integer age) { return ledger(variable(group, n), age); }

bool is_year_column(Integer code) {
    // Without this test, an M variable holding 0 would make column 0 a year column.
    if (code == 0) return false;
    // The M variables stand together in the column table; every cell of a ledger asks.
    const Integer* first = column_variable('M', 0);
    const Integer* last = column_variable('M', 50);
    return first != nullptr && last != nullptr && std::find(first, last + 1, code) != last + 1;
}

// A slot left at 0 matches no year from 1 on.
bool year_is(Integer year, Long slot) { return CaseValues(slot) == double(year); }

bool is_company(const char* code) { return g_strCompanyID == code; }
bool is_product(const char* code) { return g_strProductCode == code; }

std::string event_marker(Integer code, Integer year) {
    if (is_company("TORVANE")) return {};
    return year_is(year, cv::MinimumFaceYearBase + code) && CaseValues(cv::LoanWithdrawalIndicator) > 1 ? "#" : "";
}

std::string loan_marker(Integer year) {
    return year_is(year, cv::PremiumCutYear) && CaseValues(cv::MecStatus) == 2 ? "&" : "";
}

// Rule (4) of the zero-value marker: the premium-limited years of product PL.
bool plan_limit_years(Integer age) {
    // Both ends are exclusive. With issue age 40 and 10 marker years, 40 + 10 - 1 = 49, so the
    // asterisk starts at age 50, policy year 11, and the last age marked is the one below
    // MarkerEndAge.
    return is_product("PL") && CaseValues(cv::PlMarkerYears) > 0 &&
           g_intIssueAge + CaseValues(cv::PlMarkerYears) - 1 < age && age < CaseValues(cv::MarkerEndAge);
}

// The rules run in order and later ones override earlier ones: the plain zero test sets the
// asterisk, two carrier rules may clear it, and the plan limit may set it again even for a cell
// that is not 0. Moving a line changes the result.
std::string zero_value_marker(float cell, Integer year, Integer age) {
    std::string m;
    if (cell == 0 && !is_product("PL") && !is_company("PADRIKO")) m = "*";
    if (is_company("VONTRA2") && is_product("UL") && CaseValues(cv::LapseYear3) == 0 && m == "*") m.clear();
    if (is_company("RODEVO") && age >= 100) m.clear();
    if (plan_limit_years(age)) m = "*";
    // For this carrier a zero cell earns no asterisk; a start year and a positive 0P value do. The
    // "X" is appended, so the marker can be "*X" or "X" alone.
    if (is_company("PADRIKO")) {
        if (CaseValues(cv::PremiumMarkerYear) != 0 && year >= CaseValues(cv::PremiumMarkerYear) && v(0, 'P', age) > 0)
            m = "*";
        const std::string& plan = g_strPlanSeries;
        if ((plan == "GNX" || plan == "GPU" || plan == "GP2") && v(7, 'Q', age) > 0) m += "X";
    }
    return m;
}

// The two letters are independent: with both loan columns above 0 and second "PS" the marker is
// "LPS", with just the second column it is "PS".
std::string loan_letters(Integer age, const char* second) {
    std::string m = v(1, 'L', age) > 0 ? "L" : "";
    if (v(2, 'L', age) > 0) m += second;
    return m;
}

std::string repaid_loan_letters(Integer age) {
    std::string m;
    if (v(1, 'L', age) > 0) m += "L";
    if (v(1, 'L', age) < 0) m += "R";
    if (v(2, 'L', age) > 0) m += "W";
    // This is the age at which the composer starts its rows, so the "X" falls on the first year of
    // the range.
    if (CaseValues(cv::LumpSumAtIssue) > 0 && age == g_intIssueAge + FirstYearOffset) m += "X";
    // The text is put in upper case first, so "repaid" matches in any spelling of its letters'
    // case.
    if (v(3, 'L', age) > 0 && rt::InStr(rt::UCase(ClientData(cf::LoanInterest)), "REPAID") > 0) m += "I";
    return m;
}

std::string report_text_letter() {
    const std::string t = report_text_or_empty(rpt::PremiumMode);
    // The empty test must precede t[0]. A leading blank means no letter, even when text follows
    // it.
    if (t.empty() || t[0] == ' ') return {};
    return rt::UCase(rt::Left(t, 1));
}

std::string digit_marker(Integer age) {
    // 48 is the character code of "0": a 2Y value of 3 with an OptionLabelBase of 0 gives 51, the
    // character "3". A value of 0 still gives a character, so this marker is not empty.
    const double code = 48 + double(v(2, 'Y', age)) + CompanyOptions.OptionLabelBase;
    return std::string(1, char(rt::CInt(code)));
}

std::string year_marker(Integer year, Long slot) { return year_is(year, slot) ? "**" : ""; }

}  // namespace

Integer bold_flag(Integer heading_style) {
    if (heading_style == 2) return CaseValues(cv::CaliforniaAgeRule) > 0 ? 1 : 0;
    return heading_style;
}

Long column_rule_start(const ReportDefinition& def, Integer c) {
    const Integer t = rt::CInt(TwipsPerPixel);
    // Each division is cut to whole units by itself: at 15 twips per unit, 100 / t and 50 / t add
    // 6 + 3 = 9, not 10. Merging the terms would shift the rules.
    return ColumnX(c - 1) + def.ColumnGap(c) / t + 100 / t + 50 / t;
}

Long column_frame_left(const ReportDefinition& def, Integer c) {
    const Integer t = rt::CInt(TwipsPerPixel);
    return ColumnX(c - 1) + (def.ColumnGap(c) + 100) / t;
}

bool cell_value(const ReportDefinition& def, Integer c, Integer year, Integer age, float& value) {
    const Integer code = def.LedgerColumn(c);
    // Callers that get false still find 0 here, not an old value.
    value = 0;
    if (code >= 800 && code <= 900) return false;
    if (code <= -100) {
        // Codes from -100 down select a rider: -103 reads column 3 of the rider matrix, always at
        // the row's age.
        const Long rider = -code - 100;
        if (!in_bounds(RiderRateMatrix, rider, age)) return false;
        value = RiderRateMatrix(rider, age);
        return true;
    }
    // Group M columns are stored by policy year, the rest by attained age; the wrong index would
    // read another year's figure without an error.
    const Long row = is_year_column(code) ? year : age;
    if (code < -3 || code > 699 || !in_bounds(LedgerMatrix, code, row)) return false;
    value = LedgerMatrix(code, row);
    return true;
}

std::string cell_marker(const ReportDefinition& def, Integer c, Integer year, Integer age) {
    const Integer code = def.MarkerCode(c);
    const float cell = ledger(def.LedgerColumn(c), age);
    if (code >= 0 && code <= 6) return event_marker(code, year);
    if (code >= 180 && code <= 186) {
        std::string m = event_marker(code - 180, year);
        // The blank belongs to the marker: with both slots on this year the cell shows "# T", with
        // the tax slot alone " T".
        if (year_is(year, cv::TaxMarkerYearBase + code - 180)) m += " T";
        return m;
    }
    switch (code) {
        case -1: return loan_marker(year);
        case -2: return zero_value_marker(cell, year, age);
        case -3: return year_marker(year, cv::NoLapseShortYear);
        // The marker year itself is not marked: with 5, asterisks start in year 6. A marker year
        // of 0 turns the rule off.
        case -4: return def.MarkerYear(c) > 0 && year > def.MarkerYear(c) ? "*" : "";
        case 170: return v(4, 'P', age) < 0 ? " G" : "";
        case 190: return loan_letters(age, "W");
        case 191: return loan_letters(age, "PS");
        case 192: return v(1, 'L', age) > 0 || v(2, 'L', age) > 0 ? "D" : "";
        case 193: {
            std::string m = (cell == 0 && !is_product("PL")) || plan_limit_years(age) ? "*" : "";
            return m + loan_letters(age, "PS");
        }
        case 194: return loan_marker(year) + (v(11, 'L', age) > 0 ? " C" : "");
        case 1000:
            return cell == 0 && CaseValues(cv::MarkerSwitch) > 0 && year <= CaseValues(cv::MarkerLastYear) ? "#" : "";
        case 1010: return year_marker(year, cv::MarkedYear1010);
        case 1011: return year_marker(year, cv::MarkedYear1011);
        case 1012: return year_marker(year, cv::MarkedYear1012);
        case 1013: return year_marker(year, cv::MarkedYear1013);
        case 10190: return repaid_loan_letters(age);
        case 10500: return digit_marker(age);
        case 11000: return report_text_letter();
        default: return {};
    }
}

void PrintLedgerCells(Integer year, Integer age) {
    const ReportDefinition& def = ReportDefinitions(CurrentDefinition);
    for (Integer c = 1; c <= def.ColumnCount; ++c) {
        float value = 0;
        const std::string text = cell_value(def, c, year, age, value)
                                     ? FormatByCompany(value, def.ColumnFormat(c), 1, 1)
                                     : std::string();
        const Integer bold = bold_flag(def.HeadingStyle(c));
        // A last year of 0 means the column has no limit of its own. Past the limit the cell stays
        // blank, value and marker alike.
        const Integer limit = def.ColumnLastYear(c) == 0 ? DefaultLastYear + 1 : def.ColumnLastYear(c);
        if (year > limit) continue;
        const Integer code = def.MarkerCode(c);
        // From kMarkerInPlace on the value is not printed, so the cell stays blank when its marker
        // is empty.
        if (code < kMarkerInPlace) PrintText(text, ColumnX(c), CurrentPrintY, kAlignRight, bold, 0);
        if (code == kNoMarker) continue;
        const std::string marker = cell_marker(def, c, year, age);
        if (marker.empty()) continue;
        if (code < kMarkerInPlace)
            PrintText(marker, ColumnX(c) + 1, CurrentPrintY, kAlignLeft, 0, 0);
        else
            PrintText(marker, ColumnX(c), CurrentPrintY, kAlignRight, bold, 0);
    }
}

}  // namespace engine
