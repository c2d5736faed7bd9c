#include "engine/framework/reports/composite.h"

#include <algorithm>
#include <vector>

#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/ledger_print_years.h"
#include "engine/framework/core/listed_cases.h"
#include "engine/framework/core/number_format.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/table_lookup.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace engine {

rt::Array2<std::string> CaseList;
rt::Array2<double> CaseControlValues;
rt::Array<std::string> CodeList;

namespace {

constexpr const char* kSummedCodes = "00P,01P,02P,03P,06P,07P,03S,01W";
constexpr const char* kSideBySideCodes = "03P,06P,01P,07P";
constexpr const char* kClientFields = "005, 190";
constexpr const char* kTexts = "002, 005, 006, 007, 008, 010, 034, 065, 109, 153, 159, 183, 187, 190, 232, 383, 384";
constexpr const char* kNumbers = "001, 012, 229, 382";
constexpr Integer kSummed = 8, kSideBySide = 4;
constexpr rt::Long kFixedKColumns = 500;
constexpr rt::Long kCompositeLastRow = 125;
constexpr const char* kVaries = "*Varies*";

std::vector<std::string> split(const std::string& text) {
    rt::Array<std::string> items;
    Integer count = 0;
    SplitList(text, items, count);
    std::vector<std::string> out;
    for (Integer i = 1; i <= count; ++i) out.push_back(items(i));
    return out;
}

// A per-case table with its index list: ids(i) is the index kept in position i (from 1).
std::vector<Integer> index_list(const char* text) {
    std::vector<Integer> ids;
    for (const std::string& item : split(text)) ids.push_back(rt::CInt(rt::Val(item)));
    return ids;
}

template <class T>
bool holds(const rt::Array<T>& a, rt::Long i) {
    return a.allocated() && i >= a.lbound() && i <= a.ubound();
}

// What one combination carries from step to step.
struct Composite {
    Integer cases = 0;
    std::vector<std::string> summed, side_by_side, options;
    std::vector<Integer> client_fields, texts, numbers;
    Integer issue_age = 999;
    Integer longest = 0;
    rt::Array<Integer> columns;  // the column variables as the composite numbers them
    rt::Array2<double> matrix;
    rt::Array<double> value_sums;
};

std::string case_control_file(Integer k) {
    const std::string& s = g_strSession;
    return UserDir + "\\" + rt::Left(s, std::max<rt::Long>(0, rt::Len(s) - 3)) + rt::Format(rt::Long(k), "000") +
           ".txt";
}

void set_ids(rt::Array<Integer>& ids, const std::vector<Integer>& list) {
    ids.redim(0, static_cast<rt::Long>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) ids(rt::Long(i + 1)) = list[i];
}

void dimension_tables(Composite& c) {
    c.summed = split(kSummedCodes);
    c.side_by_side = split(kSideBySideCodes);
    c.client_fields = index_list(kClientFields);
    c.texts = index_list(kTexts);
    c.numbers = index_list(kNumbers);
    CodeList.redim(1, rt::Long(c.summed.size() + c.side_by_side.size()));
    rt::Long m = 1;
    for (const auto* list : {&c.summed, &c.side_by_side})
        for (const std::string& code : *list) CodeList(m++) = code;
    c.cases = rt::CInt(rt::Val(ControlText(ctl_text::CompositeCases)));
    CaseList.redim(0, c.cases, 0, 10);
    CaseControlValues.redim(0, c.cases, 0, 20);
    DspTable.redim(0, c.cases, 0, rt::Long(c.client_fields.size()));
    OdspTable.redim(0, c.cases, 0, rt::Long(c.texts.size()));
    CalcTable.redim(0, c.cases, 0, rt::Long(c.numbers.size()));
    set_ids(DspIds, c.client_fields);
    set_ids(OdspIds, c.texts);
    set_ids(CalcIds, c.numbers);
    CaseTableReference.redim(0, c.cases);
}

void clear_column_variables() {
    for (Integer& v : ColumnTables) v = 0;
}

// Step 4: every case's control file, for its bridge file, its values and the youngest age.
bool read_case_controls(Composite& c) {
    for (Integer k = 1; k <= c.cases; ++k) {
        ReadControlFile(case_control_file(k));
        if (g_intEngineError > 0) return false;
        CaseList(k, 0) = ControlText(ctl_text::BridgeFile);
        const rt::Long last = std::min<rt::Long>(ControlValues.ubound(), 20);
        for (rt::Long i = 1; i <= last; ++i) CaseControlValues(k, i) = ControlValues(i);
        // The value is compared as it stands; only a smaller one becomes the (Integer) age.
        if (ControlValues.ubound() >= ctl_value::Face && ControlValues(ctl_value::Face) < c.issue_age)
            c.issue_age = rt::CInt(ControlValues(ctl_value::Face));
    }
    return true;
}

bool allocate_summed_columns(const Composite& c) {
    for (Integer i = 1; i <= kSummed; ++i) {
        const std::string& code = c.summed[size_t(i - 1)];
        const Integer column = ColumnByCode(code);
        if (column == i) continue;
        g_intEngineError = kErrCompositeSumColumn;
        set_report_text(rpt::MessageDetail, code);
        g_sngMessageValue2 = column;
        g_sngMessageValue3 = i;
        return false;
    }
    return true;
}

bool allocate_case_columns(Composite& c) {
    if (c.cases * kSideBySide > kFixedKColumns) {
        ExtendedKColumns.redim(0, c.cases * kSideBySide);
        g_blnExtendedKColumns = true;
    }
    Integer running = 1;
    for (Integer k = 1; k <= c.cases; ++k) {
        for (Integer j = 1; j <= kSideBySide; ++j, ++running) {
            if (running > kFixedKColumns) {
                ExtendedKColumns(running) = Integer(kSummed + running);
                continue;
            }
            Integer& variable = *column_variable('K', running);
            AllocateColumn(variable);
            if (variable == kSummed + running) continue;
            g_intEngineError = kErrCompositeCaseColumn;
            set_report_text(rpt::MessageDetail, c.side_by_side[size_t(j - 1)]);
            g_sngMessageValue1 = k, g_sngMessageValue2 = kSummed + running, g_sngMessageValue3 = j;
            g_sngMessageValue4 = running;
            return false;
        }
    }
    *column_variable("11Z") = -1;
    *column_variable("12Z") = -2;
    AllocateColumn(*column_variable("10Z"));
    c.columns = ColumnTables;
    return true;
}

void create_matrix(Composite& c) {
    c.matrix.redim(-2, c.cases * kSideBySide + used_columns() + 5, 0, kCompositeLastRow);
    CaseList(0, 0) = rt::Format(rt::Long(c.cases), "0000");
    const size_t counts[] = {c.summed.size(), c.side_by_side.size(), c.client_fields.size(), c.texts.size(),
                             c.numbers.size()};
    for (rt::Long i = 0; i < 5; ++i) CaseList(0, i + 1) = rt::CStr(rt::Long(counts[i]));
}

template <class T, class Value>
void keep_listed(rt::Array2<T>& table, Integer k, const std::vector<Integer>& ids, const rt::Array<Value>& source) {
    for (size_t i = 0; i < ids.size(); ++i)
        if (holds(source, ids[i])) table(k, rt::Long(i + 1)) = source(ids[i]);
}

void add_case_ledger(Composite& c, Integer k, Integer case_issue_age) {
    const rt::Long last_row = std::min(c.matrix.ubound(2), LedgerMatrix.ubound(2));
    for (rt::Long m = 1; m <= CodeList.ubound(); ++m) {
        const std::string& code = CodeList(m);
        Integer year = 0;
        double unused = 0;
        const Integer col = ColumnValueByCode(rt::CInt(rt::Val(code)), rt::Right(code, 1), year, unused);
        for (rt::Long a = std::max<rt::Long>(case_issue_age, LedgerMatrix.lbound(2)); a <= last_row; ++a) {
            const double v = col > 0 ? double(LedgerMatrix(col, a)) : 0.0;
            const rt::Long row = a - case_issue_age + c.issue_age;
            if (row < c.matrix.lbound(2) || row > c.matrix.ubound(2)) continue;
            if (m <= kSummed)
                c.matrix(m, row) += v;
            else
                c.matrix(kSummed + (k - 1) * kSideBySide + (m - kSummed), row) = v;
        }
    }
}

void add_case_values(Composite& c) {
    if (!CaseValues.allocated()) return;
    if (!c.value_sums.allocated() || c.value_sums.ubound() < CaseValues.ubound()) {
        rt::Array<double> grown(0, CaseValues.ubound());
        if (c.value_sums.allocated())
            for (rt::Long j = 0; j <= c.value_sums.ubound(); ++j) grown(j) = c.value_sums(j);
        c.value_sums = std::move(grown);
    }
    for (rt::Long j = 1; j <= CaseValues.ubound(); ++j) c.value_sums(j) += CaseValues(j);
}

// Step 9: each case's bridge file, added into the composite matrix and the per-case tables.
bool combine_case_ledgers(Composite& c) {
    for (Integer k = 1; k <= c.cases; ++k) {
        LoadBridgeFile(CaseList(k, 0));
        if (g_intEngineError > 0) {
            g_intEngineError = kErrCompositeBridgeFile;
            set_report_text(rpt::MessageDetail, CaseList(k, 0));
            return false;
        }
        const Integer last_age = Integer(LedgerMatrix.ubound(2));
        CaseList(k, 1) = ReportText(rpt::ClientFile);
        CaseList(k, 2) = ProductRecord.PlanSeries();
        CaseList(k, 3) = rt::CStr(rt::Long(last_age));
        const Integer case_issue_age = rt::CInt(rt::Val(ReportText(rpt::IssueAge)));
        c.longest = std::max<Integer>(c.longest, Integer(last_age - case_issue_age + 1));
        keep_listed(DspTable, k, c.client_fields, ClientData);
        keep_listed(OdspTable, k, c.texts, ReportText);
        keep_listed(CalcTable, k, c.numbers, CaseValues);
        add_case_ledger(c, k, case_issue_age);
        add_case_values(c);
    }
    return true;
}

template <class T>
void empty_same_bounds(rt::Array<T>& a) {
    if (a.allocated()) a.redim(a.lbound(), a.ubound());
}

template <class T>
void empty_same_bounds(rt::Array2<T>& a) {
    if (a.allocated()) a.redim(a.lbound(1), a.ubound(1), a.lbound(2), a.ubound(2));
}

// Step 10: the case arrays hold the composite alone.
void install_composite_case(const Composite& c) {
    empty_same_bounds(ReportText);
    empty_same_bounds(ClientData);
    CaseValues.redim(0, c.value_sums.allocated() ? c.value_sums.ubound() : kCaseValuesLast);
    empty_same_bounds(CoverageRecords);
    empty_same_bounds(CoverageReportRecords);
    empty_same_bounds(BenefitRecords);
    empty_same_bounds(RiderRecords);
    empty_same_bounds(RiderOrder);
    empty_same_bounds(RiderRateMatrix);
    empty_same_bounds(ClientSchedules);
    LedgerMatrix.redim(c.matrix.lbound(1), c.matrix.ubound(1), c.matrix.lbound(2), c.matrix.ubound(2));
    for (rt::Long col = c.matrix.lbound(1); col <= c.matrix.ubound(1); ++col)
        for (rt::Long row = c.matrix.lbound(2); row <= c.matrix.ubound(2); ++row)
            LedgerMatrix(col, row) = static_cast<Single>(c.matrix(col, row));
    ProductRecord.assign("");
    ColumnTables = c.columns;
    g_intIssueAge = c.issue_age;
    g_strProductCode = "GP";
    g_intMaturityAge = Integer(c.issue_age + c.longest - 1);
}

// Step 12: a listed text stands when every case has it, else it reads "*Varies*".
void set_composite_texts(const Composite& c) {
    for (size_t i = 0; i < c.texts.size(); ++i) {
        const Integer index = c.texts[i];
        if (index < 1 || index >= ReportText.ubound()) continue;
        const rt::Long position = rt::Long(i + 1);
        std::string text = OdspTable(1, position);
        for (Integer k = 2; k <= c.cases; ++k)
            if (OdspTable(k, position) != text) text = kVaries;
        ReportText(index) = text;
    }
    ReportText(rpt::IssueAge) = rt::CStr(rt::Long(c.issue_age));
    ReportText(rpt::CompanyName) = rt::RTrim(CompanyOptions.CompanyName);
    ReportText(rpt::RunDate) = rt::Format(rt::Now(), "mmmm d, yyyy h:mma/p") + "m";
    ReportText(rpt::ControlTextBase + ctl_text::Version) = ControlText(ctl_text::Version);
    ClientData(cf::State) = ReportText(rpt::State);
}

std::string option(const Composite& c, size_t n) { return c.options.size() >= n ? c.options[n - 1] : std::string(); }

Integer years_to_print(const Composite& c) {
    Integer years = 0;
    if (option(c, 2) == "LONGEST") {
        years = 1;
        for (Integer k = 1; k <= c.cases; ++k) years = std::max<Integer>(years, rt::CInt(CalcVar(k, 382)));
    } else {
        years = std::max<Integer>(ParseAgeOrYear(option(c, 2), c.issue_age), 1);
    }
    return std::min(years, c.longest);
}

void clear_summary_values() {
    for (rt::Long j : {cv::LapseYear0, cv::LapseYear5, cv::LapseYear6Copy, cv::TandelorPrintYear, cv::ExtraPrintYear,
                       cv::LoanWithdrawalIndicator, cv::MecStatus, cv::SegmentYearsRule})
        if (holds(CaseValues, j)) CaseValues(j) = 0;
    if (g_strCompanyID == "TORVANE" && holds(CaseValues, cv::TorvaneSwitch) && CaseValues(cv::TorvaneSwitch) == 1)
        for (rt::Long j : {cv::TorvanePrintYear1, cv::TorvanePrintYear2})
            if (holds(CaseValues, j)) CaseValues(j) = 0;
}

// Steps 13 to 16: the run's options, the years that print and the age and year labels.
void apply_options(Composite& c) {
    c.options = split(ControlText(ctl_text::CompositeOptions));
    if (g_strCompanyID == "VONTRA2") {
        ClientData(cf::ReturnOfPremium) = option(c, 3);
        ClientData(cf::CompositeOption) = option(c, 4);
        CaseValues(cv::FaceAmount) = CalcVar(1, cv::FaceAmount);
    }
    Integer years = years_to_print(c);
    if (option(c, 1) == "SUMMARY") {
        years = c.longest;
        CaseValues = c.value_sums;
        clear_summary_values();
    }
    const Integer age_offset = CompanyOptions.AgeOffset();
    const Integer flag_column = *column_variable("10Z");
    for (rt::Long a = c.issue_age; a <= c.issue_age + years - 1 && a <= LedgerMatrix.ubound(2); ++a) {
        const rt::Long year = a - c.issue_age + 1;
        LedgerMatrix(-1, a) = Single(a - age_offset + 1);
        LedgerMatrix(-2, a) = Single(year);
        LedgerMatrix(flag_column, year) = 1;
    }
}

}  // namespace

void CombineCases() {
    if (g_intEngineError > 0) return;
    Composite c;
    dimension_tables(c);
    clear_column_variables();
    if (!read_case_controls(c)) return;
    ReadControlFile(session_file(".txt"));
    if (g_intEngineError > 0) return;
    if (!allocate_summed_columns(c) || !allocate_case_columns(c)) return;
    create_matrix(c);
    if (!combine_case_ledgers(c)) return;
    install_composite_case(c);
    set_composite_texts(c);
    apply_options(c);
}

void reset_composite() {
    CaseList.erase();
    CaseControlValues.erase();
    CodeList.erase();
}

}  // namespace engine
