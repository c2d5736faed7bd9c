// The guideline single and level premiums, the 7-pay premium and the CVAT values against
// guideline_reference.py, a month-by-month simulation solved for each premium (its head
// states the assumptions, the same this fixture sets), to the cent.
#include <functional>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/cvat.h"
#include "engine/ux/guideline_premiums.h"
#include "engine/ux/tax_test_fixture.h"
#include "tests/support/row_name.h"

namespace engine::ux::testing {
namespace {

struct PremiumRow {
    const char* name;
    Integer kind, start;
    Single amount;
    Integer option, change_mode;
    std::function<void()> set_up;
};

std::ostream& operator<<(std::ostream& os, const PremiumRow& r) { return os << r.name; }

void none() {}
void increase() {
    const std::vector<Single> face{100000, 100000, 100000, 100000, 100000, 150000};
    for (Integer y = 1; y <= 55; ++y) FaceByAge(44 + y) = face[std::min<size_t>(y - 1, 5)];
}
void override5() { product::set_GuidelineRateOverride(0.05f); }
void guaranteed5() { CaseValues(cv::MonthlyGuaranteedFactor) = std::pow(1.05, 1.0 / 12); }
void cvat_product() {
    override5();
    CvatKind = 1;
}

class GuidelinePremiumTest : public TaxCaseTest, public ::testing::WithParamInterface<PremiumRow> {};

TEST_P(GuidelinePremiumTest, EqualsReference) {
    const PremiumRow& r = GetParam();
    r.set_up();
    Single premium = 0;
    double single_premium = 0;
    const Integer saved_kind = g_intScenarioKind = 1;
    CalcGuidelinePremium(r.kind, r.start, r.amount, r.option, premium, single_premium, r.change_mode, false, 0);
    expect_cent(premium, expected(r.name, "premium", r.start), "premium");
    if (r.kind == kSevenPay) expect_cent(single_premium, expected(r.name, "single_premium", r.start), "single");
    else EXPECT_EQ(single_premium, 0);
    // The premium stands at the start age in its kind's column; the scenario is restored.
    EXPECT_EQ(ledger_at(std::to_string(r.kind + 5) + "G", r.start), premium);
    EXPECT_EQ(g_intScenarioKind, saved_kind);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GuidelinePremiumTest,
    ::testing::Values(PremiumRow{"issue_single", 1, 45, 100000, 1, 1, none},
                      PremiumRow{"issue_level", 2, 45, 100000, 1, 1, none},
                      PremiumRow{"issue_level_option2", 2, 45, 100000, 2, 1, none},
                      PremiumRow{"issue_seven_pay", 3, 45, 100000, 1, 1, none},
                      PremiumRow{"increase_single_before", 1, 50, 100000, 1, 1, increase},
                      PremiumRow{"increase_single_after", 1, 50, 150000, 1, 2, increase},
                      PremiumRow{"increase_level_before", 2, 50, 100000, 1, 1, increase},
                      PremiumRow{"increase_level_after", 2, 50, 150000, 1, 2, increase},
                      PremiumRow{"increase_seven_pay_after", 3, 50, 150000, 1, 2, increase},
                      PremiumRow{"override_level", 2, 45, 100000, 1, 1, override5},
                      PremiumRow{"override_seven_pay", 3, 45, 100000, 1, 1, override5},
                      PremiumRow{"guaranteed5_level", 2, 45, 100000, 1, 1, guaranteed5},
                      PremiumRow{"cvat_seven_pay", 3, 45, 100000, 1, 1, cvat_product}),
    kest::testing::RowName());

// The level premium's run with the CVAT flag writes the net single premium and the present
// value of charges of every age to the last.
TEST_F(TaxCaseTest, CvatColumnsEqualReference) {
    for (const char* c : {"10G", "11G"}) ColumnByCode(c);
    Single premium = 0;
    double single_premium = 0;
    CalcGuidelinePremium(kGuidelineLevel, 45, 100000, 1, premium, single_premium, 2, true, 0);
    expect_cent(premium, expected("cvat", "premium", 45), "premium");
    for (Integer a = 45; a <= 99; ++a) {
        expect_cent(ledger_at("10G", a), expected("cvat", "net_single_premium", a), "10G " + std::to_string(a));
        expect_cent(ledger_at("11G", a), expected("cvat", "charges_value", a), "11G " + std::to_string(a));
    }
}

// Without their columns the CVAT values are written nowhere.
TEST_F(TaxCaseTest, CvatColumnsOnlyWhenAllocated) {
    Single premium = 0;
    double single_premium = 0;
    CalcGuidelinePremium(kGuidelineLevel, 45, 100000, 1, premium, single_premium, 2, true, 0);
    EXPECT_FALSE(has_column("10G"));
    EXPECT_FALSE(has_column("11G"));
}

// The guideline single premium takes 6 % whatever the contract guarantees; the level and
// 7-pay premiums never less than 4 %.
TEST_F(TaxCaseTest, InterestOfEachKind) {
    for (double guaranteed : {0.02, 0.05}) {
        CaseValues(cv::MonthlyGuaranteedFactor) = std::pow(1 + guaranteed, 1.0 / 12);
        for (Integer kind : {1, 2, 3}) {
            BuildGuidelineVectors(kind, 45, 1, 100000, GuidelineWork, 1, false, 0);
            const double expected_rate =
                kind == 1 ? std::pow(1.06, 1.0 / 12) - 1 : std::max(std::pow(1 + guaranteed, 1.0 / 12) - 1, 0.0032737397821989145);
            EXPECT_DOUBLE_EQ(GuidelineWork.Interest(60), expected_rate) << kind << " " << guaranteed;
        }
    }
}

// The band is found for the amount less the rider amount held in single precision: a rider
// amount of a tenth of a cent leaves 100 000 at the band that starts there.
TEST_F(TaxCaseTest, BandOfTheAmountLessTheRiderAmount) {
    ProductRecord.set_BandCount(2);
    ProductRecord.set_BandLimits(1, 10000);
    ProductRecord.set_BandLimits(2, 100000);
    for (Integer a = 0; a <= kLastAge; ++a) {
        TargetLoadRates(1, a) = 0.06f;
        TargetLoadRates(2, a) = 0.04f;
    }
    const struct {
        const char* name;
        Single amount, rider;
        Single load;
    } rows[] = {
        {"below the band", 99990, 0, 0.06f},
        {"at the band", 100000, 0, 0.04f},
        {"a tenth of a cent under it", 100000, 0.001f, 0.04f},
    };
    for (const auto& r : rows) {
        BuildGuidelineVectors(kGuidelineLevel, 45, 1, r.amount, GuidelineWork, 1, false, r.rider);
        EXPECT_EQ(GuidelineWork.NetFactor(60), static_cast<Single>(1 - r.load)) << r.name;
    }
}

// A New York case with the accumulation rider: every guideline premium clears 11F and 12F
// of the ages it covers.
TEST_F(TaxCaseTest, NewYorkAccumulationRiderClearsItsColumns) {
    rt::Array<Integer> slots(0, rider::kLastEntry);
    for (Integer p : {rider::AdmExp, rider::GAdmExp, rider::DBF, rider::Fill1}) slots(p) = 1;
    SetRiderOrder(kLastAge, slots);
    for (Integer a = 0; a <= kLastAge; ++a) set_rate_at(rider::AdmExp, a, 10);
    rider_of_kind(rider::Fill1)->Amount = 1;
    ReportText(rpt::State) = "NY";
    for (Integer a = 45; a <= 99; ++a) {
        set_ledger("11F", a, 3);
        set_ledger("12F", a, 4);
    }
    Single premium = 0;
    double single_premium = 0;
    CalcGuidelinePremium(kGuidelineLevel, 50, 100000, 1, premium, single_premium, 1, false, 0);
    EXPECT_EQ(ledger_at("11F", 49), 3);
    EXPECT_EQ(ledger_at("11F", 50), 0);
    EXPECT_EQ(ledger_at("12F", 99), 0);
}

// A premium asked for again after one value it reads changed equals the premium worked out
// afresh, and differs from the one before the change: the build kept from the first request
// is not taken for the changed case, and of its year factors only those of the same month
// factors are.
struct InputChange {
    const char* name;
    Integer kind;
    std::function<void()> change;
};

std::ostream& operator<<(std::ostream& os, const InputChange& c) { return os << c.name; }

class KeptBuildTest : public TaxCaseTest, public ::testing::WithParamInterface<InputChange> {
protected:
    Single premium_of(Integer kind) {
        Single premium = 0;
        double single_premium = 0;
        CalcGuidelinePremium(kind, 45, 100000, 1, premium, single_premium, 1, false, 0);
        return premium;
    }
    // The premium of `kind` asked for now equals the one worked out afresh, vectors and all;
    // gives the fresh one.
    Single expect_as_fresh(Integer kind) {
        const Single asked = premium_of(kind);
        const GuidelineVectors asked_vectors = GuidelineWork;
        ForgetGuidelineBuilds();
        const Single fresh = premium_of(kind);
        EXPECT_EQ(asked, fresh);
        for (Integer a = 45; a <= 99; ++a) {
            EXPECT_EQ(asked_vectors.CoiRate(a), GuidelineWork.CoiRate(a)) << "age " << a;
            EXPECT_EQ(asked_vectors.MonthFactor(a), GuidelineWork.MonthFactor(a)) << "age " << a;
            EXPECT_EQ(asked_vectors.YearFactor(a), GuidelineWork.YearFactor(a)) << "age " << a;
        }
        return fresh;
    }
    // A coverage rate row besides the charges of the fixture.
    void set_up_rates() {
        rt::Array<Integer> slots(0, rider::kLastEntry);
        for (Integer p : {rider::AdmExp, rider::GAdmExp, rider::DBF, Integer{78}}) slots(p) = 1;
        SetRiderOrder(kLastAge, slots);
        set_charges();
        for (Integer a = 0; a <= kLastAge; ++a) set_rate_at(78, a, 1.5);
    }
};

TEST_P(KeptBuildTest, ChangedInputIsSeen) {
    const InputChange& c = GetParam();
    set_up_rates();

    ForgetGuidelineBuilds();
    const Single before = premium_of(c.kind);
    EXPECT_EQ(premium_of(c.kind), before) << "asked again unchanged";
    c.change();
    EXPECT_NE(before, expect_as_fresh(c.kind)) << "the change does not move the premium";
}

// The same after a build of another kind: its guaranteed rates and year factors, which a
// build of any kind may take, are not taken for the changed case either.
TEST_P(KeptBuildTest, ChangedInputIsSeenAfterAnotherKind) {
    const InputChange& c = GetParam();
    set_up_rates();

    ForgetGuidelineBuilds();
    premium_of(c.kind == kSevenPay ? kGuidelineLevel : kSevenPay);
    c.change();
    expect_as_fresh(c.kind);
}

Integer guaranteed_rate_index(Integer age) {
    const Integer s = static_cast<Integer>(SegmentCount + 1);
    return static_cast<Integer>(SegmentRateStart(s) + age - SegmentStartAge(s));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, KeptBuildTest,
    ::testing::Values(
        InputChange{"monthly_deduction", kSevenPay, [] { MonthlyDeduction(60 + 120) = 40; }},
        InputChange{"guaranteed_segment_rate", kSevenPay, [] { SegmentRates(guaranteed_rate_index(60)) *= 2; }},
        InputChange{"coverage_rate", kSevenPay, [] { set_rate_at(78, 60, 9); }},
        InputChange{"flat_extra", kSevenPay, [] { PermFlatExtra = 5; }},
        InputChange{"guaranteed_interest", kSevenPay, [] { CaseValues(cv::MonthlyGuaranteedFactor) = std::pow(1.05, 1.0 / 12); }},
        InputChange{"administration_charge", kGuidelineLevel, [] { set_rate_at(rider::AdmExp, 60, 30); }},
        InputChange{"early_years_charge", kGuidelineSingle, [] { EarlyYearsCharge(50) = 40; }},
        InputChange{"target_load", kGuidelineLevel, [] { TargetLoadRates(1, 60) = 0.5f; }},
        InputChange{"charge_column", kGuidelineLevel, [] { set_ledger("8F", 60, -20); }}),
    kest::testing::RowName());

}  // namespace
}  // namespace engine::ux::testing
