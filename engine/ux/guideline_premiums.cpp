#include "engine/ux/guideline_premiums.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/cvat.h"
#include "engine/ux/input_snapshot.h"
#include "engine/ux/matrix_cells.h"
#include "engine/ux/segment_coi_rate.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

// Block positions of the rates read here.
constexpr Integer kTermRider = 30, kTermRate = 33, kAccumulationRider = 120, kGuaranteedCharge = 141;
// The monthly equivalent of 4 %, the floor of the level and 7-pay premiums' interest.
constexpr double kMonthlyFloor = 0.0032737397821989145;

double monthly(double annual) { return std::pow(1 + annual, 1.0 / 12) - 1; }

double monthly_interest(Integer kind, Integer t, bool cvat) {
    if (kind == kGuidelineSingle) return monthly(0.06);
    if (t == 1 && !cvat) {
        const Single override_rate = product::GuidelineRateOverride();
        if (override_rate > 0) return monthly(override_rate);
    }
    return std::max(CaseValues(cv::MonthlyGuaranteedFactor) - 1, kMonthlyFloor);
}

// A kind's premium at its start age, in column (kind + 5)G: 6G to 8G.
void set_start_age_premium(Integer kind, Integer start, Single premium) {
    static constexpr std::array<ColumnCode, 4> codes{"5G", "6G", "7G", "8G"};
    if (kind >= 0 && kind <= 3)
        LedgerCells(codes[static_cast<std::size_t>(kind)]).set(start, premium);
    else
        set_ledger(std::to_string(kind + 5) + "G", start, premium);
}

Integer band_of(Single amount, Single offset) {
    Integer band = 0;
    // The amount less the rider amount, in single precision as the band is found for it.
    FindBand(static_cast<Single>(amount - offset), band);
    return band;
}

// The first years' unit charge is on the face layer the premium is for.
double charged_increase(Integer start, Single amount, Integer change_mode, Single offset) {
    if (start == g_intIssueAge) return static_cast<Single>(amount - offset);
    if (start < g_intIssueAge || change_mode != 2) return 0;
    const RowCells rider_face = ledger_column_cells("4Y");
    return std::max(0.0, static_cast<double>(FaceByAge(start)) - FaceByAge(start - 1)) +
           std::max(0.0, static_cast<double>(rider_face.at(start)) - rider_face.at(start - 1));
}

// The riders the charges of every age read, looked up once for a build.
struct ChargeRiders {
    double term = rider_amount(kTermRider);
    bool accumulation = rider_amount(kAccumulationRider) > 0;
    bool new_york = accumulation && ReportText(rpt::State) == "NY";
};

// The ledger columns and rider rates the charges of every age read, looked up once for a
// build.
struct ChargeTables {
    LedgerCells charges{"8F"}, accumulation{"11F"}, accumulation_base{"12F"};
    RowCells guaranteed_charge = rider_rate_cells(kGuaranteedCharge), term_rate = rider_rate_cells(kTermRate);
};

double monthly_charges(Integer kind, Integer age, Integer t, bool cvat, double unit_charge, const ChargeRiders& riders,
                       const ChargeTables& tables) {
    double c = MonthlyDeduction(age + 120);
    if (kind != kSevenPay && !cvat)
        c += -tables.charges.at(age) + EarlyYearsCharge(age) + tables.guaranteed_charge.at(age);
    c += riders.term * 10 * tables.term_rate.at(age) / 12;
    if (riders.accumulation) {
        if (riders.new_york) {
            tables.accumulation.set(age, 0);
            tables.accumulation_base.set(age, 0);
        }
        c += tables.accumulation.at(age);
    }
    if (kind != kSevenPay && !cvat && t <= 10) c += unit_charge;
    return c;
}

double month_factor(Integer kind, Integer option, double q, double i, double g) {
    const double d = kind == kGuidelineLevel && option != 1 ? 1 - 1 / g : 1;
    return (1 + q * d) * (1 + i);
}

double annuity(double v, double v12) { return v == 1 ? 1 : (v12 - 1) / (v - 1); }

// The run's accumulation from the start age to the last age.
GuidelineSums accumulate(Integer kind, Integer start, Single amount, const GuidelineVectors& v) {
    GuidelineSums s;
    const Integer last = guideline_last_age();
    double d = 1;
    s.D(last + 1) = d;
    if (start > last) return s;
    // By k = a - start; D and K run one age further.
    const auto year = cells_of(v.YearFactor, start, last), interest = cells_of(v.Interest, start, last),
               coi = cells_of(v.CoiRate, start, last), discount = cells_of(v.Discount, start, last),
               annuity_factor = cells_of(v.Annuity, start, last), charges = cells_of(v.Charges, start, last),
               net_factor = cells_of(v.NetFactor, start, last);
    const auto D = cells_of(s.D, start, last + 1), K = cells_of(s.K, start, last + 1), B = cells_of(s.B, start, last + 1);
    for (std::size_t k = year.size(); k-- > 0;) D[k] = d = d * year[k];
    double k_sum = K[0];
    for (std::size_t k = 0; k < year.size(); ++k) {
        const double w = 1 + interest[k];
        const double cost = w * coi[k] * amount / discount[k];
        // Multiplied in the order the sums are defined: by the annuity, then grown to the end.
        s.Charges += (w * charges[k] + cost) * annuity_factor[k] * D[k + 1];
        K[k + 1] = k_sum = k_sum + cost * annuity_factor[k] * D[k + 1];
        if (kind == kGuidelineSingle) s.Premiums = D[0] * net_factor[0];
        if (kind == kSevenPay && k < 7) s.Premiums += D[k];
        if (kind == kGuidelineLevel) {
            s.Premiums += D[k] * net_factor[k];
            B[k + 1] = D[k];
        }
    }
    return s;
}

void append_ledger(std::string_view code, Integer start, InputSnapshot& in) {
    const Integer* column = column_variable(code);
    append_row(LedgerMatrix, column ? *column : 0, start, 99, in);
}

// A build's inputs: its arguments and every value of the case it reads, appended to `in`.
// False when it reads or writes more than these (CVAT columns, the New York accumulation
// rider's charges, rate files).
bool read_build_inputs(Integer kind, Integer start, Integer option, Single amount, Integer change_mode, bool cvat,
                       Single offset, InputSnapshot& in) {
    const ChargeRiders riders;
    if (cvat || riders.new_york) return false;
    const Integer band = band_of(amount, offset);
    const Integer last = guideline_last_age();
    append_values(in, {double(kind), double(start), double(option), amount, double(change_mode), offset, double(band),
                       double(last), double(CvatKind), CaseValues(cv::MonthlyGuaranteedFactor),
                       product::GuidelineRateOverride(), riders.term, double(riders.accumulation),
                       charged_increase(start, amount, change_mode, offset), UnitRateTable(band, start)});
    const CoiRateBasis basis = coi_rate_basis_for(/*guideline=*/!cvat);
    if (!GuaranteedCoiInputs(basis, start, 99, in)) return false;
    append_range(MonthlyDeduction, start + 120, 99 + 120, in);
    append_row(RiderRateMatrix, rider_index(kTermRate), start, 99, in);
    if (kind != kSevenPay) {
        append_ledger("8F", start, in);
        append_range(EarlyYearsCharge, start, 99, in);
        append_row(RiderRateMatrix, rider_index(kGuaranteedCharge), start, 99, in);
        append_row(TargetLoadRates, band, start, 99, in);
    }
    if (riders.accumulation) append_ledger("11F", start, in);
    return true;
}

// The last build of each premium kind with what it read. The year step asks for the 7-pay
// premium again every policy year and a solve runs the projection again for every trial;
// a build whose inputs are the same bytes gives the same vectors, so it is taken from here.
struct KeptBuild {
    InputSnapshot::Bytes inputs;
    std::string company;
    GuidelineVectors vectors;
    Single premium = 0;
    double single_premium = 0;
};
std::array<KeptBuild, 4> kept_builds;
// The kind whose kept build GuidelineWork holds, 0 for none: a request answered from the
// kept build copies its vectors only when another build has been there since.
Integer work_holds = 0;

// The year factors (the month factor to the 12th) of the last builds, whose month factor at
// an age is often the same again: the power is taken from one whose month factor is the same
// value, the kind's own last build first (the level and 7-pay premiums' month factors are
// often the same too). Vectors no build has filled pair 0 with 0, which is the power of 0 as
// well.
using YearFactorSources = std::array<const GuidelineVectors*, 3>;

YearFactorSources year_factor_sources(Integer kind, const GuidelineVectors& v) {
    YearFactorSources sources{};
    if (kind < 1 || kind > 3) return sources;
    std::size_t n = 0;
    for (const Integer k : {kind, Integer{1}, Integer{2}, Integer{3}}) {
        const GuidelineVectors* kept = &kept_builds[static_cast<std::size_t>(k)].vectors;
        if (kept != &v && std::find(sources.begin(), sources.end(), kept) == sources.end()) sources[n++] = kept;
    }
    return sources;
}

double year_factor(double month, const YearFactorSources& sources, Integer age) {
    for (const GuidelineVectors* source : sources)
        if (source && source->MonthFactor(age) == month) return source->YearFactor(age);
    return std::pow(month, 12);
}

// The guaranteed rates of the last build with what they read: the builds of a year ask for
// the same ages' rates for every kind and amount, which the rates of the list do not read.
struct KeptCoiRates {
    InputSnapshot::Bytes inputs;
    std::string company;
    rt::Array<double> rates{0, 120};
};
KeptCoiRates kept_coi_rates;

// SegmentCoiRates of ages start to 99 into `rates`, taken from the last build's when what
// they read is the same.
void guaranteed_coi_rates(const CoiRateBasis& basis, Integer start, Single amount, Integer option, Single offset,
                          rt::Array<double>& rates) {
    static InputSnapshot inputs;
    KeptCoiRates& kept = kept_coi_rates;
    inputs.begin(kept.company == g_strCompanyID ? &kept.inputs : nullptr);
    append_values(inputs, {double(start)});
    const bool keeps = start <= 99 && g_intScenarioKind == 3 && GuaranteedCoiInputs(basis, start, 99, inputs);
    if (keeps && inputs.same()) {
        std::ranges::copy(cells_of(kept.rates, start, 99), cells_of(rates, start, 99).begin());
        return;
    }
    SegmentCoiRates(basis, g_intScenarioKind, start, 99, amount, option, offset, rates);
    if (!keeps || g_intEngineError != 0) return;
    kept.inputs = inputs.take();
    kept.company = g_strCompanyID;
    std::ranges::copy(cells_of(rates, start, 99), cells_of(kept.rates, start, 99).begin());
}

}  // namespace

void ForgetGuidelineBuilds() {
    kept_builds = {};
    kept_coi_rates = {};
    work_holds = 0;
}

Integer guideline_last_age() { return static_cast<Integer>(std::min<Integer>(g_intMaturityAge, 99)); }

void BuildGuidelineVectors(Integer kind, Integer start, Integer option, Single amount, GuidelineVectors& v,
                           Integer change_mode, bool cvat, Single offset) {
    if (&v == &GuidelineWork) work_holds = 0;
    v.clear();
    const Integer band = band_of(amount, offset);
    const double unit_charge =
        charged_increase(start, amount, change_mode, offset) / 1000 * UnitRateTable(band, start);
    const CoiRateBasis basis = coi_rate_basis_for(/*guideline=*/!cvat);
    const ChargeRiders riders;
    const ChargeTables tables;
    static const double four_percent_monthly = std::pow(1.04, 1.0 / 12);
    // Only the first year's interest differs from the others'.
    const double first_interest = monthly_interest(kind, 1, cvat), later_interest = monthly_interest(kind, 2, cvat);
    guaranteed_coi_rates(basis, start, amount, option, offset, v.CoiRate);
    if (start > 99) return;
    const YearFactorSources year_factors = year_factor_sources(kind, v);
    const auto interest = cells_of(v.Interest, start, 99), charges = cells_of(v.Charges, start, 99),
               coi = cells_of(v.CoiRate, start, 99), net_factor = cells_of(v.NetFactor, start, 99),
               discount = cells_of(v.Discount, start, 99), month = cells_of(v.MonthFactor, start, 99),
               year = cells_of(v.YearFactor, start, 99), annuity_factor = cells_of(v.Annuity, start, 99);
    for (std::size_t k = 0; k < interest.size(); ++k) {
        const Integer a = static_cast<Integer>(start + k), t = static_cast<Integer>(k + 1);
        interest[k] = t == 1 ? first_interest : later_interest;
        charges[k] = monthly_charges(kind, a, t, cvat, unit_charge, riders, tables);
        net_factor[k] = kind == kSevenPay || cvat ? 1.0 : 1 - TargetLoadRates(band, a);
        discount[k] = (kind == kSevenPay && CvatKind > 0) || cvat ? four_percent_monthly : 1 + interest[k];
        month[k] = month_factor(kind, option, coi[k], interest[k], discount[k]);
        year[k] = year_factor(month[k], year_factors, a);
        annuity_factor[k] = annuity(month[k], year[k]);
    }
}

void CalcGuidelinePremium(Integer kind, Integer start, Single amount, Integer option, Single& premium,
                          double& single_premium, Integer change_mode, bool cvat, Single offset) {
    const Integer saved = g_intScenarioKind;
    g_intScenarioKind = 3;
    static InputSnapshot inputs;
    KeptBuild* kept = kind >= 1 && kind <= 3 ? &kept_builds[static_cast<std::size_t>(kind)] : nullptr;
    inputs.begin(kept && kept->company == g_strCompanyID ? &kept->inputs : nullptr);
    if (kept && !read_build_inputs(kind, start, option, amount, change_mode, cvat, offset, inputs)) kept = nullptr;
    if (kept && inputs.same()) {
        g_intScenarioKind = saved;
        if (work_holds != kind) GuidelineWork = kept->vectors;
        work_holds = kind;
        premium = kept->premium;
        single_premium = kept->single_premium;
        set_start_age_premium(kind, start, premium);
        return;
    }
    BuildGuidelineVectors(kind, start, option, amount, GuidelineWork, change_mode, cvat, offset);
    g_intScenarioKind = saved;
    const GuidelineSums s = accumulate(kind, start, amount, GuidelineWork);
    premium = static_cast<Single>((amount + s.Charges - 0.5) / s.Premiums);
    if (cvat) WriteCvatColumns(GuidelineWork, s, start, amount);
    set_start_age_premium(kind, start, premium);
    single_premium = kind > kGuidelineLevel ? (amount + s.Charges) / s.D(start) : 0;
    if (kept && g_intEngineError == 0) {
        // Into the kept build's own storage: the vectors are the same size every time.
        kept->inputs = inputs.take();
        kept->company = g_strCompanyID;
        kept->vectors = GuidelineWork;
        kept->premium = premium;
        kept->single_premium = single_premium;
        work_holds = kind;
    }
}

}  // namespace engine::ux
