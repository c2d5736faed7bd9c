#include "engine/framework/core/rating_classes.h"

#include <algorithm>
#include <utility>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/table_lookup.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {

std::string g_strClassCode;

namespace {

using rt::Single;
using Scale = std::pair<const char*, Single>;

// A carrier's own multiples by table letters; nullopt for a code it does not list.
template <std::size_t N>
std::optional<rt::Single> scale_multiple(const Scale (&scale)[N], const std::string& code) {
    for (const auto& [letters, multiple] : scale)
        if (code == letters) return multiple;
    return std::nullopt;
}

constexpr Scale kAmparonScale[] = {{"A", 1.25f}, {"AA", 1.5f}, {"B", 2.f},   {"BB", 2.5f},
                                   {"C", 3.f},   {"CC", 3.5f}, {"D", 4.f},   {"DD", 4.5f},
                                   {"E", 5.f},   {"EE", 5.5f}, {"F", 6.f}};
constexpr Scale kBeltranoTermScale[] = {{"AA", 1.375f}, {"BB", 1.625f}};
constexpr Scale kBeltranoSeriesScale[] = {
    {"AA", 1.3f}, {"B", 1.4f},  {"BB", 1.5f}, {"C", 1.55f}, {"D", 1.7f}, {"E", 1.85f},
    {"F", 2.f},   {"G", 2.15f}, {"H", 2.25f}, {"J", 2.65f}, {"L", 3.f},  {"P", 3.5f}};

void apply_scale(std::optional<rt::Single> multiple, CoverageRecord& c) {
    if (multiple) c.MortalityMultiple = *multiple;
}

void reset_rating(CoverageRecord& c) {
    c.RatedFlag = c.RateClass = c.TableRating = c.FlatExtraYears = 0;
    c.TableCode = "  ";
    c.MortalityMultiple = 1;
    c.TemporaryFlatExtra = c.PermanentFlatExtra = rt::Currency{};
}

// One carrier's table scale from lookup section 504.
void lookup_table_scale(CoverageRecord& c, Integer coverage, const std::string& t) {
    c.TableCode = "0 ";
    c.MortalityMultiple = 1;
    set_report_text(rpt::MessageItem, t);
    g_sngMessageValue1 = coverage;
    g_sngMessageValue2 = c.IssueAge;
    g_sngMessageValue3 = c.RateClass;
    g_sngMessageValue4 = c.SexCode;
    const std::string result = TableLookup(504, " 0");
    c.TableRating = rt::CInt(rt::Val(rt::Left(result, 2)));
    if (c.TableRating > 0) {
        c.TableCode = rt::pad_right(rt::Mid(t, 7, 1), 2);
        c.MortalityMultiple = static_cast<rt::Single>(rt::Val(rt::Mid(result, 4, 4)));
    }
}

Single rider_rate(Integer rider, rt::Long age) {
    if (!RiderRateMatrix.allocated() || rider < RiderRateMatrix.lbound(1) || rider > RiderRateMatrix.ubound(1) ||
        age < RiderRateMatrix.lbound(2) || age > RiderRateMatrix.ubound(2))
        return 0;
    return RiderRateMatrix(rider, age);
}

// TORVANE measures a temporary flat extra in tables: too many tables move the insured two
// classes down, which the message table may treat as a warning or an error. True when the
// run stops.
bool flat_extra_in_tables(CoverageRecord& c, Integer coverage) {
    const Integer rider = RiderOrder(2);
    rt::Single rate = 0;
    GetRiderRates(rider, ProductRecord.RiderSlot(2), g_intIssueAge, rate, 0, 0, 1);
    // fault: going on after a failed read counts the flat extra against rates of 0, so every
    // such extra comes out as 16 tables and lowers the class, and message 45 takes the place of
    // the read's error (a warning clears it, and the run goes on as if nothing had failed);
    // the rating stops with the read's error instead.
    if (g_intEngineError > 0) return true;
    const rt::Single f = std::min(c.FlatExtraYears * 0.1f, 1.0f);
    const double x = c.TemporaryFlatExtra.to_double() * f;
    g_sngMessageValue1 = f;
    g_sngMessageValue2 = static_cast<rt::Single>(x);
    Integer n = 0;
    for (Integer i = 0; i <= RateFileHeader(4); ++i) {
        if (x <= rider_rate(rider, g_intIssueAge + i)) {
            n = i;
            break;
        }
    }
    if (x > 0 && n == 0) n = 16;
    g_sngMessageValue3 = n;
    if (c.TableRating + n <= 4) return false;
    c.RateClass = static_cast<Integer>(c.RateClass - 2);
    g_intEngineError = 45;
    g_strClassCode = LookupClassText(c.RateClass, c.ClassText, c.RatedFlag, 0, g_intIssueAge);
    c.ClassText = g_strClassCode;
    CoverageReportRecords(coverage).Field55 = LookupClassText(c.RateClass, c.ClassText, c.RatedFlag, 1, g_intIssueAge);
    set_report_text(rpt::MessageItem, g_strClassCode);
    return CheckEditError();
}

bool in_list(const std::string& list, const std::string& item) {
    return rt::InStr(list, item) > 0;
}

// The rated part of SetRatingClass. False when the run stops.
bool rate_insured(CoverageRecord& c, Integer coverage, const std::string& table_text,
                  const std::string& years_text, const std::string& extra_text,
                  const std::string& permanent_text) {
    const std::string t = rt::UCase(table_text);
    const std::string& company = g_strCompanyID;
    const bool term = g_strProductCode == "TM";
    c.TableRating = rt::CInt(rt::Val(t));
    c.TableCode = rt::pad_right(rt::Left(t, 2), 2);
    if (t >= "A" && t <= "Z") c.TableRating = static_cast<Integer>(rt::Asc(t) - 64);
    if (company == "DRAVOLE" && c.RateClass == 2) c.TableRating = 0;
    c.MortalityMultiple = c.TableRating * ProductRecord.TableStep() + 1;
    if (company == "QXT" && g_intCompanyNumber == 3) lookup_table_scale(c, coverage, t);
    if (company == "AMPARON") apply_scale(scale_multiple(kAmparonScale, rt::RTrim(c.TableCode)), c);
    if (term && company == "BELTRANO") apply_scale(scale_multiple(kBeltranoTermScale, t), c);
    if (term && company == "BELTRANO" && in_list("B05 B10 B15 B20 F10 F15 F20", g_strPlanSeries))
        apply_scale(scale_multiple(kBeltranoSeriesScale, t), c);

    c.FlatExtraYears = rt::CInt(rt::Val(years_text));
    if (c.FlatExtraYears > 0) c.TemporaryFlatExtra = rt::CCur(rt::Val(extra_text));
    c.PermanentFlatExtra = rt::CCur(rt::Val(permanent_text));
    if (company == "VELORUSA") {
        const bool ei = g_strPlanSeries == "EI ";
        if ((!ei && c.RateClass > 1) || (ei && c.RateClass >= 2 && c.RateClass <= 5)) {
            c.TableRating = 0;
            c.MortalityMultiple = 1;
        }
        if (g_strProductCode == "LT") c.TemporaryFlatExtra = c.PermanentFlatExtra = rt::Currency{};
    }
    if (term && company == "ORBANTE") c.PermanentFlatExtra = rt::Currency{};
    if (company == "TORVANE" && (c.RateClass == 2 || c.RateClass == 3) && c.TemporaryFlatExtra > rt::Currency{} &&
        flat_extra_in_tables(c, coverage))
        return false;
    if (c.TableRating + c.TemporaryFlatExtra.to_double() + c.PermanentFlatExtra.to_double() == 0) c.RatedFlag = 0;
    return true;
}

}  // namespace

void SetRatingClass(const std::string& class_text, Integer coverage, const std::string& table_text,
                    const std::string& flat_extra_years_text, const std::string& flat_extra_text,
                    const std::string& permanent_flat_extra_text) {
    CoverageRecord& c = CoverageRecords(coverage);
    reset_rating(c);
    set_report_text(rpt::MessageItem, rt::UCase(class_text));
    const std::string result = TableLookup(601, "00 0");
    if (g_intEngineError > 0) return;
    c.RateClass = rt::CInt(rt::Val(rt::Left(result, 2)));
    c.RatedFlag = rt::CInt(rt::Val(rt::Mid(result, 3)));
    if (c.RatedFlag != 0 &&
        !rate_insured(c, coverage, table_text, flat_extra_years_text, flat_extra_text, permanent_flat_extra_text))
        return;
    if (g_strCompanyID == "BELTRANO" && c.TableRating == 0) c.TableCode = "0";
}

std::string LookupClassText(Integer rate_class, const std::string& class_text, Integer rated_flag,
                            Integer kind, std::optional<double> value1, std::optional<double> value2,
                            std::optional<Integer> section, const std::optional<std::string>& fallback) {
    CaseValues(cv::LookupClass) = rate_class;
    ReportText(rpt::ClassCode) = class_text;
    CaseValues(cv::LookupRated) = rated_flag;
    CaseValues(cv::LookupKind) = kind;
    if (value1) CaseValues(cv::LookupValue1) = *value1;
    if (value2) CaseValues(cv::LookupValue2) = *value2;
    return TableLookup(section.value_or(600), fallback.value_or("Unknown"));
}

void FindBand(double amount, Integer& band) {
    band = 1;
    const Integer count = std::min<Integer>(ProductRecord.BandCount(), 5);
    for (Integer k = count; k >= 1; --k) {
        double limit = ProductRecord.BandLimits(k);
        if (g_strCompanyID == "MARLOWEN" && limit == -1) limit = 20'000'000'000.0;
        if (amount >= limit) {
            band = k;
            return;
        }
    }
}

void reset_rating_classes() { g_strClassCode.clear(); }

}  // namespace engine
