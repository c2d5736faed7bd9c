#include "engine/framework/core/report_texts.h"

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_print_years.h"
#include "engine/framework/core/number_format.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/table_lookup.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace engine {

namespace {

constexpr rt::Long kLastCoverage = 5;

std::string client_field(rt::Long n) {
    return ClientData.allocated() && n >= ClientData.lbound() && n <= ClientData.ubound() ? ClientData(n) : "";
}

bool state_is(const char* state) { return rt::RTrim(ReportText(rpt::State)) == state; }
bool two_life() { return ProductRecord.PlanKind() == "J"; }
// New York's plan series "EI " prints the product record's own names.
bool ny_ei() { return ReportText(rpt::State) == "NY" && g_strPlanSeries == "EI "; }

// fault: a year with a loan or a withdrawal, and the year each basis lapses, print whatever
// years the client chose: a ledger that skips them hides amounts and the lapse from its reader.
void mark_event_years() {
    const rt::Long years = g_intMaturityAge - g_intIssueAge + 1;
    for (rt::Long y = 1; y <= years; ++y) {
        const rt::Long a = g_intIssueAge + y - 1;
        if (ledger_at("1L", a) != 0 || ledger_at("2L", a) != 0) set_ledger("10Z", y, 1);
    }
    for (rt::Long lapse : {cv::LapseYear1, cv::LapseYear3, cv::LapseYear6}) {
        const double year = CaseValues(lapse);
        if (year >= 1 && year <= years) set_ledger("10Z", rt::CLng(year), 1);
    }
}

// Steps 2 to 4: which ledger rows print, and the first age at which 2Y changes.
void printed_rows() {
    SetLedgerPrintYears(g_intIssueAge);
    if (rt::UCase(client_field(cf::HomeRiderShown)) != "YES" &&
        rt::InStr(rt::UCase(rt::RTrim(client_field(cf::ProductName))), "HOME") > 0) {
        for (rt::Long r = 0; r <= g_intMaturityAge; ++r) set_ledger("10Z", r, 0);
        for (rt::Long r = 1; r <= rt::CLng(CaseValues(cv::HomeRows)); ++r) set_ledger("10Z", r, 1);
    }
    for (Integer years : SegmentYears) set_ledger("10Z", years, 1);
    mark_event_years();
    CaseValues(cv::FaceOptionChangeAge) = 0;
    const rt::Long last = SegmentYears(1) < 1 ? g_intMaturityAge : SegmentYears(1) + g_intIssueAge - 1;
    for (rt::Long a = g_intIssueAge + 1; a <= last; ++a)
        if (ledger_at("2Y", a - 1) != ledger_at("2Y", a)) {
            CaseValues(cv::FaceOptionChangeAge) = a;
            break;
        }
}

void california_age_rule() {
    CaseValues(cv::PageCount) = 0;
    CaseValues(cv::CaliforniaAgeRule) = 0;
    if (!state_is("CA") || g_strProductCode == "VL") return;
    if (two_life())
        CaseValues(cv::CaliforniaAgeRule) =
            CaseValues(cv::FirstLifeAge) > 59 || CaseValues(cv::SecondLifeAge) > 59 ? 1 : 0;
    else if (g_intIssueAge > 59)
        CaseValues(cv::CaliforniaAgeRule) = 1;
}

// A benefit that ends within ten years or pays on the second death counts half.
double benefit_share() {
    for (const BenefitRecord& b : BenefitRecords)
        if (b.Amount > 0 && (b.Field2 < g_intIssueAge + 10 || rt::RTrim(b.Field0) == "SURVIVOR")) return 0.5;
    return 0.1;
}

struct Insureds {
    rt::Long base = 1;
    rt::Long second = 2;  // -2: none
};

Insureds insureds() {
    Insureds who;
    if (g_strCompanyID == "VELORUSA") who = {0, 5};
    if (rt::Left(ProductRecord.PlanKind(), 1) == "S") who = {0, -2};
    return who;
}

bool has_second(const Insureds& who) { return who.second != -2; }

void total_face(const Insureds& who) {
    CaseValues(cv::TotalFace) =
        1000 * (rider_amount(rider::PIR) + rider_amount(rider::Cov) + benefit_share() * rider_amount(rider::GIR)) +
        CaseValues(cv::FaceAmount);
    for (rt::Long k : {who.base, who.second}) {
        if (k == -2) continue;
        CoverageReportRecords(k).Field57 =
            static_cast<Single>(CaseValues(cv::TotalFace) + 1000 * CoverageRecords(k).Amount.to_double());
    }
}

void rider_and_benefit_years() {
    for (RiderRecord& r : RiderRecords)
        if (!rt::Trim(r.RiderCode).empty()) r.Field9 = CoverageYears(r.ToAge);
    for (BenefitRecord& b : BenefitRecords)
        if (b.Amount > 0) b.Field5 = CoverageYears(b.Field2);
}

void amount_multiples() {
    static constexpr double kMultiples[11] = {5, 4.5, 4, 3.5, 3, 2.5, 2, 1.6, 1.2, 1, 1};
    const double a = 1000 * rider_amount(rider::FIR);
    CaseValues(cv::RiderAmount) = a;
    for (int k = 1; k <= 11; ++k) CaseValues(cv::RiderMultipleBase + k) = kMultiples[k - 1] * a;
}

void coverage_texts(rt::Long k, bool base_or_second) {
    const CoverageRecord& c = CoverageRecords(k);
    CoverageReportRecord& out = CoverageReportRecords(k);
    CaseValues(cv::LookupValue1) = c.IssueAge;
    CaseValues(cv::LookupClass) = c.RateClass;
    if (!base_or_second) out.Field57 = static_cast<Single>(1000 * c.Amount.to_double());
    CaseValues(cv::LookupValue2) = out.Field57;
    out.Field58 = TableLookup(599, "Unavailable");
    out.Field51 = CoverageYears(c.LastAge);
    out.Field54 = LookupClassText(c.RateClass, c.ClassText, c.RatedFlag, 0, static_cast<double>(k));
    out.Field55 = LookupClassText(c.RateClass, c.ClassText, c.RatedFlag, 1, static_cast<double>(k));
    out.Field56 = rating_description(c);
}

void insured_texts(const Insureds& who) {
    for (rt::Long k = 0; k <= kLastCoverage; ++k) {
        const bool base_or_second = k == who.base || k == who.second;
        if (CoverageRecords(k).Amount.scaled > 0 || base_or_second) coverage_texts(k, base_or_second);
    }
}

void heading_texts(const Insureds& who) {
    if (client_field(cf::ReportTitle) != "_" && !client_field(cf::ReportTitle).empty())
        ReportText(rpt::ClientWording) = client_field(cf::ReportTitle);
    ReportText(rpt::PlanSeries) = g_strPlanSeries;
    ReportText(rpt::RiskClass) = ReportText(rpt::RiskClassCopy) = CoverageReportRecords(who.base).Field52;
    ReportText(rpt::RiskClassPrefix) = CoverageReportRecords(who.base).Field53;
    if (has_second(who)) ReportText(rpt::SecondRiskClass) = CoverageReportRecords(who.second).Field52;
    ReportText(rpt::RiskClassLine) = ReportText(rpt::RiskClassPrefix) + " " + ReportText(rpt::RiskClass);
}

void carrier_texts() {
    const std::string product_name = ProductRecord.text_at(91, 25);
    ReportText(rpt::IllustrationName) = ny_ei() ? rt::RTrim(product_name) : TableLookup(598, product_name);
    ReportText(rpt::FormNumber) = ny_ei() ? "M16339ZEPHA1205" : TableLookup(593, "Unavailable");
    ReportText(rpt::Section596) = TableLookup(596, "");
    for (Integer section = 585; section <= 591; ++section)
        ReportText(rpt::FormSectionFirst + section - 585) = TableLookup(section, "");
    ReportText(rpt::Section602) = TableLookup(602, "");
    ReportText(rpt::Section603) = TableLookup(603, "");
    const bool form_series = rt::InStr("A10 A15 A20 A30", g_strPlanSeries) > 0;
    if (CaseValues(cv::BaseFormIndicator) == 5 && form_series) ReportText(rpt::BaseFormNumber) = "MDI01 1005";
    if (CaseValues(cv::SecondFormIndicator) == 5 && form_series) ReportText(rpt::SecondFormNumber) = "MDI01 1005";
    const std::string company_name = ProductRecord.text_at(6, 80);
    CaseValues(cv::LookupKind) = 0;
    ReportText(rpt::ProductCompany) = ny_ei() ? rt::RTrim(company_name) : TableLookup(597, company_name);
    CaseValues(cv::LookupKind) = 3;
    ReportText(rpt::ShortProductName) = TableLookup(597, "Pd.ShortProdName");
    ReportText(rpt::SectionWord) = "Section";
}

std::string flat_extra(rt::Currency amount) { return FormatByCompany(amount.to_double(), " $#0.00"); }

}  // namespace

Integer CoverageYears(Integer end_age) {
    Integer years = static_cast<Integer>(end_age - g_intIssueAge + 1);
    if (CaseValues(cv::CoverageYearsCap) > 0 && years > CaseValues(cv::CoverageYearsCap))
        years = rt::CInt(CaseValues(cv::CoverageYearsCap));
    if (SegmentYears(1) >= 1 && SegmentYears(1) < years) years = SegmentYears(1);
    return years;
}

std::string rating_description(const CoverageRecord& c) {
    if (c.RatedFlag == 0) return "";
    if (g_strProductCode == "LT" && c.TableRating > 0) return TableLookup(594, "OIR(x%).TableStr");
    std::string text;
    auto separate = [&] {
        if (!text.empty()) text += ", ";
    };
    if (c.TableRating > 0) text += " Table " + rt::Replace(c.TableCode, " ", "");
    if (c.TemporaryFlatExtra.scaled > 0 && c.FlatExtraYears > 0) {
        separate();
        const std::string years = rt::Str(rt::Long{c.FlatExtraYears});
        text += flat_extra(c.TemporaryFlatExtra) + " per $1000 for " + years + " years";
        if (CaseValues(cv::InforceYears) > 0)
            text += flat_extra(c.TemporaryFlatExtra) + " per $1000 Temporary for" + years + " remaining years";
    }
    if (c.PermanentFlatExtra.scaled > 0) {
        separate();
        text += flat_extra(c.PermanentFlatExtra) + " per $1,000 permanent extra";
    }
    return text;
}

void set_report_date_texts(double now) {
    ReportText(rpt::RunDate) = rt::FormatDate(now, "mmmm d, yyyy h:mma/p") + "m";
    std::string date = client_field(cf::InforceDate);
    Integer month = 0, day = 0, year = 0, invalid = 0;
    double years_since = 0;
    ParseDate(date, rt::FormatDate(now, "mm-dd-yyyy"), month, day, year, invalid, years_since, 0);
    if (years_since > g_intStartDuration) ++year;
    const rt::Long full_year = (year > 49 ? year + 1900 : year + 2000) + g_intStartDuration;
    ReportText(rpt::PolicyDate) = std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(full_year);
}

void SetCommonReportTexts() {
    printed_rows();
    california_age_rule();
    const Insureds who = insureds();
    total_face(who);
    rider_and_benefit_years();
    amount_multiples();
    insured_texts(who);
    heading_texts(who);
    carrier_texts();
    set_report_date_texts(rt::Now());
}

}  // namespace engine
