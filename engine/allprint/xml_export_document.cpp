// The KestCE document: array sections, schedule and ledger vectors and field sections, each
// in the fixed layout the templates are written against.
#include <set>

#include "engine/allprint/xml_export.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/number_format.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/table_lookup.h"
#include "engine/framework/output/xml_result_writer.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace engine {
namespace {

constexpr const char* kCr = "\r";
// Without a 0 placeholder no digit is forced, and the point stays: 3 prints as "3." and 2.5 as
// "2.5".
constexpr const char* kNumberPattern = "#############.#########################";
constexpr const char* kFieldPattern = "#####0.#########################";
constexpr int kPerLine = 5;

std::string nnnn(rt::Long n) { return rt::Format(n, "0000"); }
std::string digits3(rt::Long n) { return rt::Format(n, "000"); }

using Xml = XmlDocumentText;

// A text already through XmlEscape goes in as it stands.
Xml& put_text(Xml& x, const std::string& text) { return x.markup(text); }

// Each text is the row that key "0" finds in table section 400, 401 or 402, with the blanks around
// it trimmed.
void type_code_mapping(Xml& x) {
    x.markup("<TypeCodeMapping>").line();
    for (auto [name, section] : {std::pair{"PayMode", 400}, {"State", 401}, {"CovType", 402}})
        x.markup("   ").element(name, rt::Trim(TableLookup(Integer(section), "0"))).line();
    x.markup("</TypeCodeMapping>").line().line();
}

// The elements of a section, a line break after every fifth written.
class Elements {
public:
    explicit Elements(Xml& x) : x_(x) {}
    void add(const std::string& element, const std::string& attributes, const std::string& value) {
        put_text(x_.markup("  <" + element + attributes + ">"), value).markup("</" + element + ">");
        // Counts the elements written, not the indexes tried, so values left out do not move the
        // breaks: the fifth, tenth and fifteenth written end their lines. The count starts anew
        // with each section, since each makes its own Elements.
        if (++written_ % kPerLine == 0) x_.line();
    }

private:
    Xml& x_;
    int written_ = 0;
};

// Zero becomes the empty text, which array_section takes as the sign to leave the entry out.
std::string number_text(double v) { return v == 0 ? std::string() : FormatByCompany(v, kNumberPattern); }

// Each entry's tag is the section name with its four-digit index, so entry 3 of Calc becomes
// Calc0003 and a gap in the numbers shows what was left out. A text is left out when XmlEscape
// keeps nothing of it, a number when it is zero. An array that is not allocated still gets its
// opening and closing tags.
template <class T>
void array_section(Xml& x, const char* name, const rt::Array<T>& a) {
    x.markup(std::string("<") + name + ">").line().markup("  ");
    Elements elements(x);
    if (a.allocated()) {
        for (rt::Long i = a.lbound(); i <= a.ubound(); ++i) {
            std::string value;
            if constexpr (std::is_same_v<T, std::string>)
                value = XmlEscape(a(i));
            else
                value = number_text(double(a(i)));
            if (!value.empty()) elements.add(name + nnnn(i), "", value);
        }
    }
    x.line().markup(std::string("</") + name + ">").line().line();
}

// The Single is turned into its decimal text and read back before it is formatted. Widening it
// directly would bring out binary digits, such as 0.1 becoming 0.10000000149.
std::string single_text(Single v) { return rt::Format(rt::Val(rt::CStr(v))); }

// values(index) for index first..last; T is the index less `t_offset`.
template <class ValueAt>
void vector(Xml& x, rt::Long type_code, const std::string& name, rt::Long first, rt::Long last, rt::Long t_offset,
            ValueAt value_at) {
    x.markup("<Vector>   <VectorType tc=\"" + nnnn(type_code) + "\">" + name + "</VectorType>").line();
    Elements elements(x);
    for (rt::Long i = first; i <= last; ++i) {
        const Single v = value_at(i);
        // A zero leaves a gap in T and does not renumber the later years. The blank before the
        // value is part of the element's content.
        if (v != 0) elements.add("V", " T=\"" + nnnn(i - t_offset) + "\"", " " + single_text(v));
    }
    x.line().markup("</Vector>").line().line();
}

void schedule_vectors(Xml& x) {
    x.line().markup("<VArray>").line();
    if (ClientSchedules.allocated()) {
        for (rt::Long c = std::max<rt::Long>(1, ClientSchedules.lbound(1)); c <= ClientSchedules.ubound(1); ++c) {
            // A schedule of nothing but zeros gets no Vector at all, so the row is scanned once
            // before anything of it is written.
            bool any = false;
            for (rt::Long y = ClientSchedules.lbound(2); y <= ClientSchedules.ubound(2); ++y)
                any |= ClientSchedules(c, y) != 0;
            if (any)
                vector(x, c, "V" + nnnn(c), ClientSchedules.lbound(2), ClientSchedules.ubound(2), 0,
                       [c](rt::Long y) { return ClientSchedules(c, y); });
        }
    }
    x.markup("</VArray>").line().line();
}

// Elements of ColumnTables whose columns are kept by policy year already.
std::set<rt::Long> policy_year_entries() {
    std::set<rt::Long> entries;
    // column_variable hands out a pointer to the entry that holds a column number. Its distance
    // from ColumnTables(0) is the entry's index, the same e that ledger_vectors counts by, so the
    // pointers must lie in that one array. A null pointer is passed over.
    for (rt::Long n = 0; n <= 50; ++n)
        if (const Integer* v = column_variable('M', n)) entries.insert(v - &ColumnTables(0));
    return entries;
}

// A column number outside the matrix counts as empty, so the caller need not check it. The matrix
// itself must be allocated, which the loop in ledger_vectors tests before each call.
bool column_has_values(Integer k) {
    if (k < LedgerMatrix.lbound(1) || k > LedgerMatrix.ubound(1)) return false;
    for (rt::Long a = LedgerMatrix.lbound(2); a <= LedgerMatrix.ubound(2); ++a)
        if (LedgerMatrix(k, a) != 0) return true;
    return false;
}

// Vectors are numbered by the entry e of ColumnTables, not by the matrix column k it points to, so
// a vector keeps its number when the column moves. Two entries with the same column give two
// vectors.
void ledger_vectors(Xml& x) {
    x.markup("<VVArray>").line();
    const std::set<rt::Long> by_year = policy_year_entries();
    for (rt::Long e = 1; e <= kColumnTablesLast && LedgerMatrix.allocated(); ++e) {
        const Integer k = ColumnTables(e);
        if (k <= 0 || !column_has_values(k)) continue;
        // Other columns are kept by attained age and are shifted to policy years: with issue age
        // 45 the offset is 44, so age 45 becomes T 0001 and age 121 becomes T 0077.
        const rt::Long offset = by_year.count(e) ? 0 : g_intIssueAge - 1;
        vector(x, e, "VV" + nnnn(e), LedgerMatrix.lbound(2), LedgerMatrix.ubound(2), offset,
               [k](rt::Long a) { return LedgerMatrix(k, a); });
    }
    x.markup("</VVArray>").line().line().line();
}

// FormatMask fills length, value and status through its arguments. For a number its text is
// dropped and the value formatted anew with kFieldPattern, zero giving the empty text; any other
// field keeps the text. Both end in XmlEscape, so field_section can insert the result as markup.
std::string field_value(const std::string& code) {
    Integer length = 0, status = 0;
    double value = 0;
    std::string text = FormatMask(code, length, value, status);
    if (status == kFieldNumber) {
        text = value == 0 ? std::string() : FormatByCompany(value, kFieldPattern);
        // A D or E in the text is taken as an exponent; the value is then narrowed to Single and
        // formatted once more.
        if (rt::InStr(rt::UCase(text), "D") > 0 || rt::InStr(rt::UCase(text), "E") > 0)
            text = FormatByCompany(static_cast<Single>(value), kFieldPattern);
    }
    return XmlEscape(text);
}

// code_of(f) gives the field code of field number f.
template <class CodeOf>
void field_section(Xml& x, const std::string& name, const std::string& type_line, int first, int last, CodeOf code_of) {
    x.markup("<" + name + ">  " + type_line).line();
    // Both ends of the range are included. Fields without a value give no line, but the section's
    // own tags are written even when all are empty.
    for (int f = first; f <= last; ++f) {
        const std::string value = field_value(code_of(f));
        if (!value.empty()) put_text(x.markup("   <Field tc=\"" + nnnn(f) + "\">"), value).markup("</Field>").line();
    }
    x.line().markup("</" + name + ">").line().line();
}

// For RiderType, 3 and "Ride" this gives a RiderType element with tc 0003 and the text Ride0003.
std::string type_line(const std::string& element, rt::Long tc, const std::string& prefix) {
    return "<" + element + " tc=\"" + nnnn(tc) + "\">" + prefix + nnnn(tc) + "</" + element + ">";
}

void rider_sections(Xml& x) {
    x.markup("<RiderData>").line();
    // p is the position in RiderOrder and r the record found there. Type number and field codes
    // are made from p, so position 2 and field 15 ask for "{002E015"; the record only decides
    // whether the position is written.
    for (rt::Long p = 0; p <= kRiderSlotLast && RiderOrder.allocated() && p <= RiderOrder.ubound(); ++p) {
        const Integer r = RiderOrder(p);
        if (r <= 0 || !RiderRecords.allocated() || r > RiderRecords.ubound()) continue;
        // A record with neither a text in Field1 nor an amount counts as unused.
        if (rt::Trim(RiderRecords(r).Field1).empty() && RiderRecords(r).Amount == 0) continue;
        field_section(x, "Rider", type_line("RiderType", p, "Ride"), 0, 300,
                      [p](int f) { return "{" + digits3(p) + "E" + digits3(f); });
    }
    x.line().markup("</RiderData>").line().line();
}

// Record 3, field 7 and letter H give "{307H": one digit for the record, two for the field, then
// the letter.
std::string coverage_code(rt::Long r, char letter, int f) {
    return "{" + rt::Left(rt::CStr(r), 1) + rt::Right(rt::Format(rt::Long(f), "00"), 2) + letter;
}

void coverage_sections(Xml& x) {
    x.markup("<OIRData>").line();
    for (rt::Long r = CoverageRecords.lbound(); CoverageRecords.allocated() && r <= CoverageRecords.ubound(); ++r) {
        // Record 0 is written whatever its amount; the records from 1 on need an amount above
        // zero.
        if (r >= 1 && CoverageRecords(r).Amount.scaled <= 0) continue;
        field_section(x, "OIR", type_line("OIRType", r, "OIR"), 0, 99, [r](int f) { return coverage_code(r, 'H', f); });
    }
    x.markup("</OIRData>").line().line();
    // The case arrays keep no GIR records of their own: the section stays empty.
    x.markup("<GIRData>").line().markup("</GIRData>").line().line();
}

void premium_allocation_sections(Xml& x) {
    x.markup("<PremAllocData>").line();
    // Without funds only the outer tags are written. Otherwise fields 0 to 109 come once under
    // fund 000, and fields 110 to 600 for each fund with a positive number: fund 7 starts at
    // "{007Q110".
    if (FundHeader.FundCount > 0) {
        field_section(x, "PremAllocHead", "", 0, 109, [](int f) { return "{000Q" + digits3(f); });
        x.line();
        for (rt::Long i = FundTable.lbound(); FundTable.allocated() && i <= FundTable.ubound(); ++i) {
            const rt::Long u = FundTable(i).FundNumber;
            if (u <= 0) continue;
            field_section(x, "PremAlloc", type_line("PremAllocType", u, "PremAlloc"), 110, 600,
                          [u](int f) { return "{" + rt::Right(nnnn(u), 3) + "Q" + digits3(f); });
        }
    }
    x.line().markup("</PremAllocData>").line().line().line();
}

}  // namespace

std::string XmlEscape(const std::string& text) {
    std::string kept;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // None of these five signs passes the test below, so without their cases they would be
        // dropped, not escaped. Each case continues the loop to skip that test.
        switch (ch) {
            case '"': kept += "&quot;"; continue;
            case '&': kept += "&amp;"; continue;
            case '\'': kept += "&apos;"; continue;
            case '<': kept += "&lt;"; continue;
            case '>': kept += "&gt;"; continue;
            default: break;
        }
        // The range from 63 to 126 runs from the question mark through the letters to the tilde,
        // and the one from "(" to ";" holds the digits. A line feed, a tab and codes above 126
        // match nothing and disappear.
        const bool stays = (c >= 63 && c <= 126) || c == 13 || c == ' ' || c == '!' || (c >= '#' && c <= '%') ||
                           (c >= '(' && c <= ';') || c == '=';
        if (stays) kept += ch;
    }
    return kept;
}

std::string CalcDataXml() {
    // Every section writes straight into x, so the order of the calls is the order of the
    // document; the line breaks between sections come from the sections themselves and the extra
    // line calls here.
    Xml x(kCr, false);
    x.markup("<KestCE>").line();
    type_code_mapping(x);
    array_section(x, "DSP", ClientData);
    schedule_vectors(x);
    array_section(x, "ODSP", ReportText);
    array_section(x, "Agent", AgentData);
    array_section(x, "Calc", CaseValues);
    field_section(x, "Prod", "", 0, 300, [](int f) { return "{" + digits3(f) + "P"; });
    x.line();
    ledger_vectors(x);
    rider_sections(x);
    coverage_sections(x);
    premium_allocation_sections(x);
    x.markup("</KestCE>").line().line();
    return x.finish();
}

}  // namespace engine
