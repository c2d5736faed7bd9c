#include "engine/framework/core/ledger_print_years.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_columns.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {

namespace {

bool spanish_report() {
    return ControlText.allocated() && ControlText.lbound() <= ctl_text::ReportLanguage &&
           ControlText.ubound() >= ctl_text::ReportLanguage &&
           rt::UCase(ControlText(ctl_text::ReportLanguage)) == "SPA";
}

// A row from client text: negative rows are 0, and absurd ones stop at the largest row.
Integer to_row(double v) {
    if (!(v > 0)) return 0;
    return rt::to_integer(std::min(v, 32767.0));
}

std::string client_field(rt::Long n) {
    if (!ClientData.allocated() || n < ClientData.lbound() || n > ClientData.ubound()) return {};
    return ClientData(n);
}

class PrintYears {
public:
    PrintYears() : column_(ColumnByCode("10Z")) {}
    void set(rt::Long year, Single flag) {
        if (column_ > 0 && year >= LedgerMatrix.lbound(2) && year <= LedgerMatrix.ubound(2))
            LedgerMatrix(column_, year) = flag;
    }
    void mark(rt::Long year) { set(year, 1); }
    void mark_range(rt::Long from, rt::Long to, rt::Long step = 1) {
        for (rt::Long y = from; y <= to; y += step) mark(y);
    }

private:
    Integer column_;
};

bool creslo_mg2() { return g_strCompanyID == "CRESLO" && g_strPlanSeries == "MG2"; }

void mark_specified(PrintYears& years, Integer a, Integer m) {
    Integer s = ParseAgeOrYear(client_field(cf::LedgerFrom), a);
    if (s < 1) s = 20;
    Integer e = ParseAgeOrYear(client_field(cf::LedgerTo), a);
    s = static_cast<Integer>(std::min<int>(s, m - a));
    e = static_cast<Integer>(std::min<int>(e, m - a));
    years.mark_range(1, s);
    if (!(creslo_mg2() && e < s + 5)) years.mark_range(s + 5, e, 5);
    for (rt::Long field = 58; field <= 60; ++field) {
        const double f = rt::Val(client_field(field));
        if (a < f && f <= m + 1) years.mark(rt::CLng(std::min<double>(f - a + CompanyOptions.AgeOffset(), m - a + 1)));
    }
}

}  // namespace

void ParseAgeOrYear(const std::string& text, Integer& row, Integer issue_age) {
    const bool spanish = spanish_report();
    const std::string age_letter = spanish ? "E" : "A";
    const std::string year_letter = spanish ? "A" : "Y";
    const double n = rt::Val(rt::Mid(text, 2));
    const std::string first = rt::UCase(rt::Left(text, 1));
    if (first == age_letter) row = to_row(n - issue_age + CompanyOptions.AgeOffset());
    else if (first == year_letter) row = to_row(n);
    else row = to_row(rt::Val(text));
}

Integer ParseAgeOrYear(const std::string& text, Integer issue_age) {
    Integer row = 0;
    ParseAgeOrYear(text, row, issue_age);
    return row;
}

void SetLedgerPrintYears(Integer issue_age) {
    const Integer a = issue_age;
    const Integer m = g_intMaturityAge;
    PrintYears years;
    for (rt::Long y = 0; y <= m; ++y) years.set(y, 0);
    const std::string choice = rt::UCase(client_field(cf::ReportYearsChoice));
    if (choice == "EVERY YEAR") {
        years.mark_range(1, m);
    } else if (choice != "SPECIFIED") {
        years.mark_range(1, 20);
        years.mark_range(25, m - a + 1, 5);
    } else {
        mark_specified(years, a, m);
    }
    if (creslo_mg2()) return;
    if (CaseValues(cv::SpecialSegment) != -99 || g_strCompanyID == "GALVERN" || g_strCompanyID == "VONTRA2") {
        years.mark_range(15, m - a, 5);
        years.mark_range(1, 10);
    }
    const bool annuity_without_last = g_strProductCode == "AS" &&
                                      (g_strCompanyID == "HOLVENT" || g_strCompanyID == "PADRIKO");
    if (!annuity_without_last) years.mark(m - a + 1);
    if (g_strCompanyID == "HOLBERN" && 66 - a > 0) years.mark(66 - a);
}

}  // namespace engine
