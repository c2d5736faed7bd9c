#include "engine/framework/core/field_sources.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/listed_cases.h"
#include "engine/framework/core/product_fields.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {

namespace {

using Kind = FieldValue::Kind;

const FieldValue kMissing{};

FieldValue num(double v) { return FieldValue::of(v); }
FieldValue text(std::string t) { return FieldValue::of_text(std::move(t)); }
FieldValue trimmed(const std::string& t) { return text(rt::Trim(t)); }
// Fixed texts of the records may carry NULs where the writer left them unfilled.
FieldValue without_nuls(const std::string& t) {
    std::string s = t;
    s.erase(std::remove(s.begin(), s.end(), '\0'), s.end());
    return trimmed(s);
}

// A whole number for an index or row; values past 16 bits name nothing and stop at its edge.
Integer whole(double v) {
    if (std::isnan(v)) return 0;
    return rt::CInt(std::clamp(v, -32768.0, 32767.0));
}

char upper_at(const std::string& s, std::size_t pos1) {
    return pos1 <= s.size() ? rt::ucase_char(s[pos1 - 1]) : '\0';
}

template <class A>
bool in_bounds(const A& a, rt::Long i) {
    return a.allocated() && i >= a.lbound() && i <= a.ubound();
}

template <class T>
bool in_bounds2(const rt::Array2<T>& a, rt::Long i, rt::Long j) {
    return a.allocated() && i >= a.lbound(1) && i <= a.ubound(1) && j >= a.lbound(2) && j <= a.ubound(2);
}

// Agent and client fields past 999 are written A00 (1000) to Z99 (3599).
Integer letter_extended_index(const FieldCode& c) {
    const char second = upper_at(c.window, 2);
    if (second < 'A' || second > 'Z') return c.number;
    return whole((second - 55) * 100.0 + rt::Val(rt::Mid(c.window, 3, 2)));
}

FieldValue text_element(const rt::Array<std::string>& a, rt::Long i) {
    return in_bounds(a, i) ? text(a(i)) : kMissing;
}

FieldValue ledger(const FieldCode& c, double row) {
    Integer r = whole(row);
    double value = 0;
    ColumnValueByCode(c.number, std::string(c.group ? 1 : 0, c.group), r, value);
    return num(value);
}

double case_value(rt::Long i) { return in_bounds(CaseValues, i) ? CaseValues(i) : 0; }

FieldValue rider_field(Integer slot, Integer f) {
    if (slot < 0 || slot > kRiderSlotLast) return kMissing;
    const Integer index = RiderOrder(slot);
    if (!in_bounds(RiderRecords, index)) return kMissing;
    const RiderRecord& r = RiderRecords(index);
    switch (f) {
        case 0: return trimmed(r.RiderCode);
        case 1: return trimmed(r.Field1);
        case 16: return trimmed(r.Field16);
        case 2: return num(r.ToAge);
        case 3: return num(r.Field3);
        case 4: return num(r.IssueRate);
        case 5: return num(r.Field5);
        case 6: return num(r.RateKey);
        case 7: return num(r.Amount * 1000.0f);
        case 8: return num(r.Active);
        case 9: return num(r.Field9);
        case 10: return num(r.BenefitAmount);
        case 11: return num(r.Field11);
        case 12: return num(r.Field12);
        case 13: return num(r.Field13);
        case 14: return num(r.Field14 * 1000);
        case 15: return num(r.Field15);
        case 17: return num(r.Field17);
        case 49: return num(r.RateKey + 1);
        case 50: return num(RiderSlotTable(slot));
        case 51: return num(index);
        default: return num(0);
    }
}

// A flat extra a year as a monthly amount, rounded down to the cent.
double monthly_flat_extra(rt::Currency annual) {
    return RoundSingle(static_cast<rt::Single>(annual.to_double() / 12 + 0.0001), 2, -0.5f);
}

FieldValue coverage_record_field(const CoverageRecord& r, Integer f) {
    switch (f) {
        case 0: return num(r.IssueAge);
        case 1: return num(r.SexCode);
        case 2: return without_nuls(r.SexText);
        case 3: return without_nuls(r.Field3);
        case 4: return num((r.Amount * 1000.0).to_double());
        case 5: return num(r.TableRating);
        case 6: return without_nuls(r.TableCode);
        case 7: return num(r.MortalityMultiple);
        case 8: return num(r.PermanentFlatExtra.to_double());
        case 9: return num(r.FlatExtraYears);
        case 10: return num(r.TemporaryFlatExtra.to_double());
        case 11: return num(r.LastAge);
        case 12: return num(r.RateClass);
        case 13: return without_nuls(r.ClassText);
        case 14: return num(r.RatedFlag);
        case 15: return num(r.Field15);
        case 16: return num(r.Field16);
        case 17: return num(r.Field17);
        case 18: return num(r.Field18);
        case 20: return num(r.Field20);
        case 21: return without_nuls(r.Field21);
        case 22: return num(r.Field22);
        case 23: return num(r.Field22 + 1);
        case 88: return num(monthly_flat_extra(r.PermanentFlatExtra));
        case 90: return num(monthly_flat_extra(r.TemporaryFlatExtra));
        default: return num(0);
    }
}

FieldValue coverage_report_field(const CoverageReportRecord& r, Integer f) {
    switch (f) {
        case 51: return num(r.Field51);
        case 52: return without_nuls(r.Field52);
        case 53: return without_nuls(r.Field53);
        case 54: return without_nuls(r.Field54);
        case 55: return without_nuls(r.Field55);
        case 56: return without_nuls(r.Field56);
        case 57: return num(r.Field57);
        case 58: return without_nuls(r.Field58);
        case 59: return num(r.Field59);
        case 60: return num(r.Field60);
        case 62: return num(r.Field62);
        case 64: return num(r.Field64);
        case 65: return without_nuls(r.Field65);
        case 66: return without_nuls(r.Field66);
        case 67: return without_nuls(r.Field67);
        case 68: return without_nuls(r.Field68);
        default: return num(0);
    }
}

FieldValue coverage_field(const FieldCode& c) {
    Integer r = static_cast<Integer>(std::floor(c.number / 100.0));
    Integer f = static_cast<Integer>(c.number - 100 * r);
    if (upper_at(c.window, 2) == '-') {
        r = -1;
        f = static_cast<Integer>(std::abs(c.number));
    }
    if (!in_bounds(CoverageRecords, r)) return kMissing;
    if (f >= 51 && f <= 68) {
        if (!in_bounds(CoverageReportRecords, r)) return num(0);
        return coverage_report_field(CoverageReportRecords(r), f);
    }
    return coverage_record_field(CoverageRecords(r), f);
}

FieldValue benefit_field(const FieldCode& c) {
    const Integer r = static_cast<Integer>(std::floor(c.number / 100.0));
    const Integer f = static_cast<Integer>(c.number - 100 * r);
    if (!in_bounds(BenefitRecords, r)) return kMissing;
    const BenefitRecord& b = BenefitRecords(r);
    switch (f) {
        case 0: return trimmed(b.Field0);
        case 1: return num(b.Amount * 1000.0f);
        case 2: return num(b.Field2);
        case 3: return without_nuls(b.Field3);
        case 4: return without_nuls(b.Field4);
        case 5: return num(b.Field5);
        default: return num(0);
    }
}

FieldValue product_field(Integer code_p) {
    FieldValue v = product_field_by_code(code_p);
    if (v.kind != Kind::text) return v;
    return code_p == 35 || code_p == 215 ? without_nuls(v.text) : trimmed(v.text);
}

FieldValue control_value(Integer n) {
    if (n >= 0 && n <= 300) return in_bounds(ControlValues, n) ? num(ControlValues(n)) : kMissing;
    switch (n) {
        case 901: return num(g_intControlForm);
        case 902: return num(g_intCompanyNumber);
        case 903: return trimmed(g_strCompanyLabel);
        case 904: return num(g_intRunKind);
        case 905: return num(g_intClientUpdateCode);
        case 906: return num(g_dblMinimumFace);
        case 907: return num(g_dblMaximumFace);
        case 908:
        case 909: return num(0);
        case 910: return num(ControlText.allocated() ? ControlText.ubound() : 0);
        case 911: return num(ControlValues.allocated() ? ControlValues.ubound() : 0);
        default: return kMissing;
    }
}

// The fund a client fund slot chose: positions 1 to 20 at fields 421 to 460, 21 to 100 at
// fields 601 to 760 when the client data reaches that far.
Integer fund_of_slot(Integer s) {
    rt::Long field = 0;
    if (s >= 1 && s <= cf::FirstRunPositions)
        field = cf::fund_number_field(s);
    else if (s > cf::FirstRunPositions && s <= cf::FundPositions && ClientData.allocated() && ClientData.ubound() > 799)
        field = cf::fund_number_field(s);
    if (field == 0 || !in_bounds(ClientData, field)) return 0;
    return whole(rt::Val(ClientData(field)));
}

bool fund_exists(Integer fund) {
    FieldValue ignored;
    return fund >= 1 && fund_field_service && fund_field_service(fund, 120, ignored);
}

// Schedule row 22 in the first year whose row 20 holds the fund.
double scheduled_fund_value(Integer fund) {
    if (!in_bounds2(ClientSchedules, 22, 1)) return 0;
    for (rt::Long y = 1; y <= ClientSchedules.ubound(2); ++y)
        if (ClientSchedules(20, y) == fund) return ClientSchedules(22, y);
    return 0;
}

FieldValue fund_field(const FieldCode& c, Integer fund) {
    if (!fund_exists(fund)) return c.lead == '[' ? text("") : num(0);
    const Integer k = c.second;
    if (k == 0) return num(0);
    if (k == 500) return num(scheduled_fund_value(fund));
    FieldValue v;
    fund_field_service(fund, k, v);
    if (v.kind == Kind::none) return num(0);
    return v;
}

FieldValue report_code_value(const FieldCode& c) {
    const Integer i = whole(rt::Val(rt::Mid(c.window, 6, 4)));
    switch (rt::ucase_char(static_cast<char>(c.lead))) {
        case '<': return text(DspVar(i, c.number));
        case '[': return text(OdspVar(i, c.number));
        case '{':
        case '\xB1':
        case '\xAE':
        case '\xAF': return num(CalcVar(i, c.number));
        case 'G': return text(in_bounds2(ReportCodeTexts, i, c.number) ? ReportCodeTexts(i, c.number) : "");
        case 'N': return num(in_bounds2(ReportCodeNumbers, i, c.number) ? ReportCodeNumbers(i, c.number) : 0);
        default: return kMissing;
    }
}

FieldResult result(FieldValue v, int chars, char option = '\0') { return FieldResult{std::move(v), chars, option}; }

FieldResult control_source(const FieldCode& c) {
    if (c.lead == '[') return result(in_bounds(ControlText, c.number) ? trimmed(ControlText(c.number)) : kMissing, 5);
    const char option = upper_at(c.window, 6);
    return result(control_value(c.number), 6, option == 'O' ? '\0' : option);
}

}  // namespace

FieldCode parse_field_code(const std::string& window) {
    FieldCode c;
    c.window = window;
    c.lead = static_cast<unsigned char>(window[0]);
    c.number = whole(rt::Val(rt::Mid(window, 2, 3)));
    c.group = window.size() >= 4 ? window[3] : '\0';
    c.source = upper_at(window, 5);
    c.second = whole(rt::Val(rt::Mid(window, 6, 3)));
    c.option9 = upper_at(window, 9);
    return c;
}

FieldResult evaluate_field_code(const FieldCode& c) {
    const double issue_row = case_value(cv::IssueAge);
    switch (c.source) {
        case ']':
        case '#': return result(text_element(ReportText, c.number), 5);
        case '>': return result(text_element(ClientData, letter_extended_index(c)), 5);
        case '\xB1':
        case '}': return result(in_bounds(CaseValues, c.number) ? num(CaseValues(c.number)) : kMissing, 5);
        case 'I': return result(ledger(c, issue_row), 5);
        case 'J': return result(ledger(c, issue_row), 6, upper_at(c.window, 6));
        case 'A':
            if (c.lead == '[') return result(text_element(AgentData, letter_extended_index(c)), 5);
            return result(ledger(c, case_value(cv::TraceAge)), 5);
        case 'B': return result(ledger(c, case_value(cv::TraceAge)), 6, upper_at(c.window, 6));
        case 'C': return result(ledger(c, c.second), 8);
        case 'D': return result(ledger(c, c.second), 9, c.option9);
        case 'Y': return result(ledger(c, issue_row + c.second - 1), 8);
        case 'Z': return result(ledger(c, issue_row + c.second - 1), 9, c.option9);
        case 'R': return result(ledger(c, issue_row + c.second - 1 + g_intStartDuration), 8);
        case 'S': return result(ledger(c, issue_row + c.second - 1 + g_intStartDuration), 9, c.option9);
        case 'E': return result(rider_field(c.number, c.second), 8);
        case 'F': return result(rider_field(c.number, c.second), 9, c.option9);
        case 'P': return result(product_field(c.number), 5);
        case 'O': return result(product_field(c.number), 6, c.option9);
        case 'N': return control_source(c);
        case 'H': return result(coverage_field(c), 5);
        case 'G': return result(benefit_field(c), 5);
        case 'Q': return result(fund_field(c, c.number), 9, c.option9);
        case 'M': return result(fund_field(c, fund_of_slot(c.number)), 9, c.option9);
        case 'T':
            return result(in_bounds2(FootnoteTextTable, c.number, c.second)
                              ? trimmed(FootnoteTextTable(c.number, c.second)) : kMissing, 8);
        case 'U':
            return result(in_bounds2(FootnoteValueTable, c.number, c.second)
                              ? num(FootnoteValueTable(c.number, c.second)) : kMissing, 8);
        case 'W': return result(report_code_value(c), 10);
        default: return result(kMissing, 5);
    }
}

}  // namespace engine
