/*
 * Builds the text files handed to a companion presentation program and replaces them on disk.
 * WritePresentationData asks the link hook for the folders, picks the path and first line by
 * g_intRunKind, appends one row per policy year and writes the result in one step. Ledger values
 * are reached through two-step codes: a code names a variable, and that variable holds the column
 * number in LedgerMatrix. The input is engine-wide state that must be filled beforehand, and
 * building the text also changes some of it: the lookup kind, the trace age, the sex code and
 * negative 4P cells.
 */
#include "engine/allprint/presentation_data.h"

#include <algorithm>
#include <vector>

#include "engine/allprint/print_run.h"
#include "engine/framework/core/agent_fields.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rounding.h"
#include "engine/framework/core/table_lookup.h"
#include "engine/framework/reports/report_state.h"
#include "engine/framework/reports/report_table.h"
#include "runtime/convert.h"
#include "runtime/handover_file.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace engine {

// Starts null. While it is unset, or when it returns false, WritePresentationData stops with
// kErrCompanionMissing before touching a file.
bool (*FindCompanionLink)(CompanionLink& link) = nullptr;

namespace {

using rt::Long;

// Gives 0 instead of failing when the code is unknown, its column number is 0, the matrix is not
// allocated, or the column or age lies outside its bounds. Rows can therefore ask for columns a
// product does not fill and for ages past the end of the ledger.
Single ledger_at(std::string_view code, Long age) {
    const Integer* v = column_variable(code);
    if (!v || *v == 0 || !LedgerMatrix.allocated() || *v < LedgerMatrix.lbound(1) || *v > LedgerMatrix.ubound(1) ||
        age < LedgerMatrix.lbound(2) || age > LedgerMatrix.ubound(2))
        return 0;
    return LedgerMatrix(*v, age);
}

Integer case_integer(Long n) { return rt::CInt(CaseValues(n)); }
std::string upper_plan_type() { return rt::UCase(ReportText(rpt::PlanType)); }
bool texas() { return ReportText(rpt::State) == "TX"; }
bool joint() { return ProductRecord.PlanKind() == "J"; }

// Last policy year to write. Issue age 45 with maturity 95 gives 51; issue age 90 gives 6, raised
// to 20. The cap at the maturity age matters at issue age 0, where maturity 100 would give 101 and
// is cut to 100. A positive LapseYear1 below the result shortens it further, so 12 stops the rows
// after year 12.
Integer ledger_years() {
    Integer y = std::max<Integer>(Integer(g_intMaturityAge - g_intIssueAge + 1), 20);
    if (y > g_intMaturityAge) y = g_intMaturityAge;
    const Integer entry = case_integer(cv::LapseYear1);
    if (entry > 0 && entry < y) y = entry;
    return y;
}

// The ledger holds the rate as a growth factor in index 1 of the age dimension, whatever the issue
// age: a factor of 1.05 becomes about 5 percent.
std::string rate_from(std::string_view code) {
    return rt::CStr(rt::Currency::from_double((double(ledger_at(code, 1)) - 1) * 100));
}

// The order of the tests matters: each later assignment replaces an earlier one, so a variable
// annuity type wins over the product code's value. The Texas UL suffix comes last because it
// extends the rate, giving for example "5*4" from 1M and 6M.
std::string rate_text() {
    std::string rate = rate_from("1M");
    const std::string type = upper_plan_type();
    if (g_strProductCode == "WL") rate = "N/A";
    if (g_strProductCode == "PL") rate = rt::CStr(CaseValues(cv::PlInterestRate));
    if (type == "VARIABLE IMMEDIATE" || type == "VARIABLE ANNUITY DEFERRED" || type == "VARIABLE ANNUITY IMMEDIATE")
        rate = rt::Trim(rt::CStr(CaseValues(cv::FundRate2)));
    if (g_strProductCode == "UL" && texas()) rate += "*" + rate_from("6M");
    return rate;
}

std::string client_name() {
    if (ReportText(rpt::PlanType) == "SURVIVOR VUL" || ReportText(rpt::PlanType) == "SURVIVOR UL")
        return ReportText(rpt::InsuredName) + " and " + ReportText(rpt::SecondInsuredName);
    return ReportCase.FirstName;
}

struct ConceptAndLabel {
    std::string concept_file, label;
};

// The first matching plan type wins, compared in upper case, and Texas has its own concept files
// for several types. WHOLE LIFE in TX gives WefTxWL.cnt with the fallback label. An unlisted type
// gives an empty file name but still a label.
ConceptAndLabel concept_and_label() {
    const std::string type = upper_plan_type();
    const std::string fallback = g_strProductCode == "VL" ? "VUL" : "UL";
    auto is = [&](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&](const char* n) { return type == n; });
    };
    if (is({"VARIABLE ANNUITY DEFERRED", "VARIABLE ANNUITY IMMEDIATE", "INDEXED ANNUITY DEFERRED",
            "VARIABLE IMMEDIATE"}))
        return {"Wefvan.cnt", fallback};
    if (is({"FIXED ANNUITY DEFERRED", "FIXED ANNUITY IMMEDIATE", "SPLIT ANNUITY", "DEFERRED ANNUITY",
            "IMMEDIATE ANNUITY"}))
        return {"Weffan.cnt", fallback};
    if (is({"WHOLE LIFE"})) return {texas() ? "WefTxWL.cnt" : "Wefwl.cnt", fallback};
    if (is({"PAR LIFE"})) return {texas() ? "WefTxWL.cnt" : "WefWLpar.cnt", "PAR"};
    if (is({"UL", "SURVIVOR UL", "UL-WDL"})) return {texas() ? "WefTxUL.cnt" : "Weful.cnt", texas() ? "UL" : "UL3"};
    if (is({"VUL", "SURVIVOR VUL", "VARIABLE UL"})) return {texas() ? "WefTxVUL.cnt" : "Wefvul.cnt", "VUL"};
    if (is({"ISWL"})) return {"WefISWL.cnt", fallback};
    return {"", fallback};
}

// The "/n/" mark separates lines inside one field, as in ColumnHeadingText. An empty address field
// keeps its separator, so the later parts hold their place; without an agent name the whole field
// is empty.
std::string agent_line() {
    if (AgentData(af::Name).empty()) return "";
    std::string line = AgentData(af::Name) + "(License Number " + AgentData(af::AgentNumber) + ")";
    for (Long n : {af::BusinessName, af::AddressLine1, af::AddressLine2, af::WorkPhone}) line += "/n/" + AgentData(n);
    return line;
}

// The two marks differ: the MEC case carries a leading space that is part of the value. The
// product codes are tested first, so they give "1" whatever the MEC status.
std::string product_flag() {
    if (g_strProductCode == "AI" || g_strProductCode == "AF" || g_strProductCode == "AS") return "1";
    return case_integer(cv::MecStatus) == 2 ? " 1" : "";
}

std::string heading_of(std::string_view code) {
    const Integer* v = column_variable(code);
    return ColumnHeadingText(v ? *v : Integer(0));
}

// The items carry no names, so position alone identifies them; the empty strings hold places and
// must stay. The third item, years less offset, equals the number of rows that
// WritePresentationData appends: 51 years with 3 in force gives 48. Joint cases take the starting
// age from the first coverage record, while the rows count from g_intIssueAge.
std::string header_line(Integer years, Integer offset) {
    const Integer age = joint() ? CoverageRecords(0).IssueAge : g_intIssueAge;
    // Set before the table lookup and left at 1 afterwards.
    CaseValues(cv::LookupKind) = 1;
    const std::string available = rt::Trim(TableLookup(595, "Unavailable"));
    const ConceptAndLabel c = concept_and_label();
    const std::vector<std::string> items = {
        rt::write_item(rt::RTrim(CompanyOptions.CompanyName)),
        rt::write_item(Long(13)),
        rt::write_item(Long(years - offset)),
        rt::write_item(client_name()),
        rt::write_item(Long(offset + age)),
        rt::write_item(ReportText(rpt::PlanName)),
        rt::write_item(rate_text()),
        rt::write_item(ReportText(rpt::AgentName)),
        rt::write_item(agent_line()),
        rt::write_item(RoundByCompany(CaseValues(cv::InitialDeathBenefit), 2, 0, kNoPrePlace)),
        rt::write_item(ReportText(rpt::RiskClassLine)),
        rt::write_item(ReportText(rpt::Sex)),
        rt::write_item(g_intCompanyNumber == 3 || g_intCompanyNumber == 4 ? "Hxlogo.bmp" : "Qrnlogo.bmp"),
        rt::write_item(available),
        rt::write_item(ReportText(rpt::State)),
        rt::write_item(c.concept_file),
        rt::write_item(""),
        rt::write_item("2000.1"),
        rt::write_item(""),
        rt::write_item(heading_of("1C")),
        rt::write_item(heading_of("1S")),
        rt::write_item(heading_of("1W")),
        rt::write_item(ReportText(rpt::IllustrationName)),
        rt::write_item(product_flag()),
        rt::write_item(CaseValues(cv::RegularLoanRate)),
        rt::write_item(c.label),
        rt::write_item(ReportText(rpt::SecondInsuredSex)),
        rt::write_item(CaseValues(cv::SecondLifeAge)),
        rt::write_item(""),
        rt::write_item(ReportText(rpt::DeathBenefitOption))};
    std::string line;
    for (const std::string& item : items) line += (line.empty() ? "" : ",") + item;
    return line + "\r\n";
}

// The W plan type is tested before the product code, so a TM product on such a plan still uses 0P.
std::string premium_code() {
    if (rt::Left(rt::UCase(ClientData(cf::PlanType)), 1) == "W") return "0P";
    return g_strProductCode == "TM" ? "1P" : "4P";
}

// The row of one attained age; a negative 4P moves into the withdrawal and reads 0 after.
std::string row_line(Long a) {
    CaseValues(cv::TraceAge) = double(a);
    const Single l1 = ledger_at("1L", a);
    Single l2 = ledger_at("2L", a);
    const Single p4 = ledger_at("4P", a);
    // Must run before the premium is added below, since that may read 4P. With 2L at 100 and 4P at
    // -250 the row shows 350 and a premium of 0. Only the local copy of 2L is raised; the ledger
    // keeps its own 2L. The pointer needs no null check here, because ledger_at returns a nonzero
    // value only for a code that resolved.
    if (p4 < 0) {
        l2 -= p4;
        LedgerMatrix(*column_variable("4P"), a) = 0;
    }
    std::vector<std::string> items;
    auto add = [&](std::string_view code) { items.push_back(rt::write_item(ledger_at(code, a))); };
    auto single = [&](Single v) { items.push_back(rt::write_item(v)); };
    auto zeros = [&] {
        for (int i = 0; i < 3; ++i) items.push_back(rt::write_item(Long(0)));
    };
    add(premium_code());
    const Integer kind = g_intRunKind;
    const std::string& line = g_strProductCode;
    // Kind 12 rows hold six values and both other layouts thirteen, counting the premium. The same
    // values stand in a different order in each layout, so a column added to one shifts what
    // follows it in that layout only.
    if (kind == 12) {
        single(l2), single(l1), add("1S"), add("1C"), add("1W");
    } else if (kind == 10 || kind == 14 || kind == 15) {
        single(l1);
        // PL and WL put 3C where the other products have 1C, and repeat it in the second group.
        add(line == "PL" || line == "WL" ? "3C" : "1C"), add("1S"), add("1W"), single(l2);
        if (line == "VL")
            for (const char* c : {"3C", "3S", "3W", "5C", "5S", "5W"}) add(c);
        else if (line == "PL" || line == "WL")
            add("3C"), add("3S"), add("3W"), zeros();
        else
            for (const char* c : {"6C", "6S", "6W", "3C", "3S", "3W"}) add(c);
        // Each branch above adds exactly six values, with zeros() filling the second half for PL
        // and WL, so 25E is the thirteenth in all of them.
        add("25E");
    } else {
        single(l1), add("1C"), add("1S"), add("1W"), single(l2);
        for (const char* c : {"5C", "5W", "3C", "3W"}) add(c);
        // fault: the row's layout has a filler 0 here, but the summary ledger prints its
        // guaranteed surrender value column from this place, which would print 0 in every
        // year: the guaranteed surrender value stands in the first of the three places kept,
        // beside the guaranteed policy value of position 9.
        add("3S");
        items.push_back(rt::write_item(Long(0)));
        items.push_back(rt::write_item(Long(0)));
    }
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
    return out + "\r\n";
}

// Turns the library setting into a folder without a drive. The first "*" gives way to the company
// label, then a drive prefix is cut, then a leading backslash is ensured: "C:LIB*" with label "AB"
// becomes "\LIBAB". The backslash test must follow the cut, which can expose a name without one.
std::string status_folder() {
    std::string folder = rt::RTrim(rt::Left(CompanyOptions.PennoricLibrary, 40));
    const Long star = rt::InStr(folder, "*");
    if (star > 0) folder = rt::Left(folder, star - 1) + g_strCompanyLabel + rt::Mid(folder, star + 1);
    if (rt::Mid(folder, 2, 1) == ":") folder = rt::Mid(folder, 3);
    if (rt::Left(folder, 1) != "\\") folder = "\\" + folder;
    return folder;
}

// UNISEX is decided first, from the report text; the pair comes from the client data. Male/female,
// and any pair not listed, including blank fields, gives 5.
Integer sex_pair_code() {
    if (rt::UCase(ReportText(rpt::Sex)) == "UNISEX") return 9;
    const std::string pair = rt::UCase(ClientData(cf::Sex)) + "/" + rt::UCase(ClientData(cf::SecondSex));
    if (pair == "FEMALE/MALE") return 6;
    if (pair == "MALE/MALE") return 7;
    if (pair == "FEMALE/FEMALE") return 8;
    return 5;
}

// First line of the kind 12 file. A single life shows the attained age, so issue age 45 with 3
// years in force reads 48. A joint case shows both issue ages from the client data, such as 52/49,
// without adding the years in force, and names the first insured only.
std::string button_first_line(Integer years) {
    std::string ages = rt::CStr(Long(case_integer(cv::InforceYears) + g_intIssueAge));
    std::string name = client_name();
    Integer code = case_integer(cv::SexCode);
    if (joint()) {
        name = ReportText(rpt::InsuredName);
        ages = rt::CStr(Long(rt::CInt(rt::Val(ClientData(cf::IssueAge))))) + "/" +
               rt::LTrim(rt::CStr(Long(rt::CInt(rt::Val(ClientData(cf::SecondAge))))));
        code = sex_pair_code();
        CaseValues(cv::SexCode) = code;  // the rating value keeps the pair code, as the program reads it back
    }
    std::string line;
    for (const std::string& text : {ReportText(rpt::ProductLabel), std::string(), name, ReportText(rpt::AgentName)})
        line += "\"" + text + "\",";
    line += ages + "," + rt::print_item(Long(code)) + "," + rt::print_item(Long(0)) + "," +
            rt::print_item(ledger_at("1Y", g_intIssueAge)) + "," + rt::print_item(Long(0)) + "," +
            rt::print_item(Long(years)) + "," + rt::print_item(Long(0));
    return line + "\r\n";
}

// The concept folder an older presentation job opens: the library of the presentation run.
std::string drive_folder(const CompanionLink& link) {
    // Other kinds get an empty value, so DRIVE.GRA is still replaced and does not keep the folder
    // of an earlier run.
    const Integer k = g_intRunKind;
    return k == 10 || k == 15 ? link.ProgramFolder + "\\" + link.LibraryName : std::string();
}

std::string bridge_path(const CompanionLink& link) {
    const Integer k = g_intRunKind;
    const std::string folder = k == 3 || k == 10 || k == 14 || k == 15 ? link.LinkFolder : UserDir;
    return folder + "\\" + rt::Trim(ControlText(ctl_text::PresentationBridge));
}

}  // namespace

// Does nothing when an error already stands. The link is required for every kind, even where the
// file goes to UserDir.
void WritePresentationData() {
    if (g_intEngineError != 0) return;
    CompanionLink link;
    if (!FindCompanionLink || !FindCompanionLink(link)) {
        g_intEngineError = kErrCompanionMissing;
        return;
    }
    const Integer years = ledger_years(), offset = case_integer(cv::InforceYears);
    std::string bytes, path;
    if (g_intRunKind == 12) {
        path = link.ProgramFolder + "\\BUTTON.PRO";
        bytes = button_first_line(years);
    } else {
        // Kind 99 leaves DRIVE.GRA and STATUS.GRA untouched. For the others both are replaced
        // before the bridge file.
        if (g_intRunKind != 99) {
            rt::replace_handover_file(link.LinkFolder + "\\DRIVE.GRA", rt::write_line(drive_folder(link)));
            rt::replace_handover_file(link.LinkFolder + "\\STATUS.GRA",
                             rt::write_line(Long(1), Long(1), Long(1), status_folder() + ",ALMA"));
        }
        path = bridge_path(link);
        bytes = header_line(years, offset);
    }
    // Year t stands at age issue + t - 1: issue age 45, offset 3 and 51 years give ages 48 to 95.
    // When the offset reaches the last year no row is added and the file holds its first line
    // alone.
    for (Long t = offset + 1; t <= years; ++t) bytes += row_line(g_intIssueAge + t - 1);
    // Made again by every run, for the program that reads it next.
    rt::replace_handover_file(path, bytes);
}

// Finds the first report column that resolves to this ledger column and returns its heading lines
// as one text. Without a match, column 0 gives "Unused" and any other number an empty text.
std::string ColumnHeadingText(Integer column) {
    const std::string none = column == 0 ? "Unused" : "";
    const Integer before = g_intEngineError;
    LoadReportFile();
    // Compared with the earlier value, not with 0, so an error that stood before the call does not
    // count as a failed load. A new error stays set for the caller.
    if (g_intEngineError != before) return "Unused";
    if (!ReportDefinitions.allocated()) return none;
    for (Long r = ReportDefinitions.lbound(); r <= ReportDefinitions.ubound(); ++r) {
        ReportDefinition& def = ReportDefinitions(r);
        for (Long j = 1; j <= def.ColumnCount; ++j) {
            Integer row = 0;
            double unused = 0;
            // The resolved number is stored in the shared report definition as the search goes. It
            // stops at the first match, so later columns are not resolved by this call.
            def.LedgerColumn(j) = ColumnValueByCode(def.ColumnNumber(j), def.ColumnGroup(j), row, unused);
            if (def.LedgerColumn(j) != column) continue;
            std::string joined;
            for (Long h = 1; h <= kHeadingLines; ++h) {
                const std::string line = ExpandFieldCodes(rt::Trim(def.HeadingText(j, h)));
                // Blank lines are dropped with their separator: "Cash", "" and "Value" give
                // "Cash/n/Value". A matching column whose lines are all blank returns an empty
                // text, not "Unused".
                if (!line.empty()) joined += (joined.empty() ? "" : "/n/") + line;
            }
            return joined;
        }
    }
    return none;
}

}  // namespace engine
