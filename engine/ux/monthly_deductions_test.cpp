// The monthly deductions of an age with each rider that adds to them, on rates chosen so
// that the charges are worked out by hand: 100 units of coverage at 0.12 a unit current and
// 0.24 guaranteed, no flat extras, a rating multiple of 1.
#include <functional>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/monthly_deductions.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/projection_test_fixture.h"
#include "tests/support/row_name.h"

namespace engine::ux::testing {
namespace {

constexpr Integer kAge = 50;

void rate(Integer kind, Single r) {
    for (Integer a = 0; a <= kLastAge; ++a) set_rate_at(kind, a, r);
}
// The rider of `kind` with `units`, to the last age.
void give_rider(Integer kind, Single units) {
    rider_of_kind(kind)->Amount = units;
    rider_of_kind(kind)->ToAge = kLastAge;
}

class MonthlyDeductionTest : public ProjectionCaseTest {
protected:
    void SetUp() override {
        ProjectionCaseTest::SetUp();
        rt::Array<Integer> slots(0, rider::kLastEntry);
        for (Integer p : {rider::Wp, Integer{27}, Integer{28}, rider::DIS, Integer{33}, rider::ADB, Integer{36},
                          Integer{40}, rider::Cov, Integer{61}, Integer{63}, Integer{64}, rider::Fill1})
            slots(p) = 1;
        SetRiderOrder(kLastAge, slots);
        rate(61, 0.12f);
        rate(63, 0.24f);
        rate(64, 0.05f);
        give_rider(rider::Cov, 100);
        RatingMultiple = 1;
        Rider70Present = 0;
        PermFlatExtra = TempFlatExtra = 0;
        set_ledger("7F", kIssueAge, 10);
    }
};

struct RiderRow {
    const char* name;
    std::function<void()> set_up;
    Single current, guaranteed;  // the deductions of age 50
};

std::ostream& operator<<(std::ostream& os, const RiderRow& r) { return os << r.name; }

class RiderDeductionTest : public MonthlyDeductionTest, public ::testing::WithParamInterface<RiderRow> {};

TEST_P(RiderDeductionTest, AddsItsCharge) {
    GetParam().set_up();
    CalcTargetMinimum();
    EXPECT_FLOAT_EQ(MonthlyDeduction(kAge), GetParam().current);
    EXPECT_FLOAT_EQ(MonthlyDeduction(kAge + 120), GetParam().guaranteed);
    EXPECT_FLOAT_EQ(ledger_at("25E", kAge), GetParam().current);
}

INSTANTIATE_TEST_SUITE_P(
    Riders, RiderDeductionTest,
    ::testing::Values(
        RiderRow{"coverage_only", [] {}, 12, 24},
        // 50 units at 0.6 a year, times the case's factor of 2: 5 a month.
        RiderRow{"accidental_death",
                 [] {
                     give_rider(rider::ADB, 50);
                     give_rider(36, 0);
                     rate(36, 0.6f);
                     CaseValues(cv::AdbFactor) = 2;
                 },
                 17, 29},
        // 0.12 on the 100 units and 3 times the 10 of 5F: 15.6.
        RiderRow{"disability",
                 [] {
                     give_rider(rider::DIS, 1);
                     rate(33, 0.12f);
                     CaseValues(cv::DisabilityFactor) = 3;
                     Rider70Present = 1;
                     set_ledger("5F", kAge, 10);
                 },
                 27.6f, 39.6f},
        // 6 % of a tenth of the premium of 1 200 a month, times 2: 120; 0.6 on 2 units a year.
        RiderRow{"waiver",
                 [] {
                     give_rider(rider::Wp, 2);
                     rate(27, 6);
                     rate(28, 0.6f);
                     CaseValues(cv::WaiverFactor) = 2;
                     set_ledger("0P", kAge, 1200);
                 },
                 132.1f, 144.1f}),
    kest::testing::RowName());

// The waiver's charge kept in its record: its units at the issue age's rate, by 100 and the
// case's factor.
TEST_F(MonthlyDeductionTest, WaiverChargeAtTheIssueAgeRate) {
    give_rider(rider::Wp, 2);
    set_rate_at(rider::Wp, kIssueAge, 0.5f);
    CaseValues(cv::WaiverFactor) = 2;
    CalcTargetMinimum();
    EXPECT_FLOAT_EQ(rider_of_kind(rider::Wp)->Field3, 200);
}

// A deductible case writes the charges its rider rate 40 makes of the units (9F, 10F) and
// takes the guaranteed units' charge off (11F).
TEST_F(MonthlyDeductionTest, DeductibleCaseColumns) {
    give_rider(rider::Fill1, 1);
    rate(40, 2);
    CaseValues(cv::LtcAmount) = -1;
    CalcTargetMinimum();
    EXPECT_FLOAT_EQ(ledger_at("9F", kAge), 24);
    EXPECT_FLOAT_EQ(ledger_at("10F", kAge), 48);
    EXPECT_FLOAT_EQ(ledger_at("11F", kAge), -24);

    CaseValues(cv::LtcAmount) = 0;
    CalcTargetMinimum();
    EXPECT_EQ(ledger_at("9F", kAge), 0);
    EXPECT_EQ(ledger_at("11F", kAge), 0);
}

// Nothing is trapped: a rate matrix that ends before the maturity age raises the subscript
// error at the first age past it, to the rider pass that called the hook.
TEST_F(MonthlyDeductionTest, RatesEndingBeforeTheMaturityAgeRaise) {
    rt::Array<Integer> slots(0, rider::kLastEntry);
    for (Integer p : {rider::Cov, Integer{61}, Integer{63}, Integer{64}}) slots(p) = 1;
    SetRiderOrder(90, slots);
    rider_of_kind(rider::Cov)->Amount = 100;
    rider_of_kind(rider::Cov)->ToAge = kLastAge;
    for (Integer a = 0; a <= 90; ++a) set_rate_at(61, a, 0.12f);
    try {
        CalcTargetMinimum();
        ADD_FAILURE() << "no error raised";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::err::subscript);
    }
    EXPECT_FLOAT_EQ(MonthlyDeduction(90), 12);  // the ages within the rates are charged
}

// The early years' charge: 7F at issue and the issue age's rate 64 on the units, 10 + 5,
// for 8 years and, in its second half, for 20.
TEST_F(MonthlyDeductionTest, EarlyYearsChargeFromTheIssueAge) {
    set_rate_at(64, kAge, 9);  // only the issue age's rate counts
    CalcTargetMinimum();
    EXPECT_EQ(EarlyYearsCharge(kAge), 15);
    EXPECT_EQ(EarlyYearsCharge(kIssueAge + 8), 0);
    EXPECT_EQ(EarlyYearsCharge(kIssueAge + 19 + 120), 15);
    EXPECT_EQ(EarlyYearsCharge(kIssueAge + 20 + 120), 0);
}


// The case with the base insured's own coverage (kind 80) and the years of equal charges
// (kind 137) as well.
class DeductionCoverageTest : public MonthlyDeductionTest {
protected:
    void SetUp() override {
        MonthlyDeductionTest::SetUp();
        rt::Array<Integer> slots(0, rider::kLastEntry);
        for (Integer p : {rider::Cov, Integer{61}, Integer{63}, Integer{64}, rider::Fill1, rider::Ext2, Integer{81},
                          Integer{83}, rider::GuarPerCOI, rider::SIR, Integer{96}, Integer{98}})
            slots(p) = 1;
        SetRiderOrder(kLastAge, slots);
        rate(61, 0.12f);
        rate(63, 0.24f);
        rate(64, 0.05f);
        give_rider(rider::Cov, 100);
        CoverageRecords(0).IssueAge = kIssueAge;
    }
};

// The guaranteed deduction is the current one in the years of kind 137, and the kept
// deduction is the guaranteed one at issue (not for solve code 49) or the current one of
// the last of those years. 0.15 at 47 makes that year's current deduction 15 (12 else,
// guaranteed 24).
TEST_F(DeductionCoverageTest, YearsOfEqualChargesAndTheKeptDeduction) {
    set_rate_at(61, 47, 0.15f);
    struct Row {
        const char* name;
        Single years;
        Integer solve_code;
        double kept, guaranteed_45, guaranteed_47, guaranteed_48;
    };
    for (const Row& r : {Row{"no_years", 0, 0, 24, 24, 24, 24}, Row{"no_years_solve_49", 0, 49, -7, 24, 24, 24},
                         Row{"three_years", 3, 0, 15, 12, 15, 24}, Row{"three_years_solve_49", 3, 49, 15, 12, 15, 24}}) {
        rider_of_kind(rider::GuarPerCOI)->IssueRate = r.years;
        g_intClientUpdateCode = r.solve_code;
        CaseValues(cv::MonthlyDeduction) = -7;
        CalcTargetMinimum();
        EXPECT_FLOAT_EQ(CaseValues(cv::MonthlyDeduction), r.kept) << r.name;
        EXPECT_FLOAT_EQ(MonthlyDeduction(kIssueAge + 120), r.guaranteed_45) << r.name;
        EXPECT_FLOAT_EQ(MonthlyDeduction(47 + 120), r.guaranteed_47) << r.name;
        EXPECT_FLOAT_EQ(MonthlyDeduction(48 + 120), r.guaranteed_48) << r.name;
        EXPECT_FLOAT_EQ(MonthlyDeduction(47), 15) << r.name;
    }
}

// The second insured's coverage (kind 95), 20 units, runs while that insured's own attained
// age (5 years below the base insured's) is not above its cease age 60, at a rating multiple
// of 2 on 0.6 current and 1.2 guaranteed a year per 1000, with a temporary flat extra of 1.2
// in the first 3 policy years; the base coverage adds its 12 current and 24 guaranteed.
TEST_F(DeductionCoverageTest, SecondInsuredsCoverageByItsOwnAge) {
    give_rider(rider::SIR, 20);
    rider_of_kind(rider::SIR)->ToAge = 60;
    rate(96, 0.6f);
    rate(98, 1.2f);
    CoverageRecords(5).IssueAge = kIssueAge - 5;
    CoverageRecords(5).MortalityMultiple = 2;
    CoverageRecords(5).TemporaryFlatExtra = rt::Currency::from_double(1.2);
    CoverageRecords(5).FlatExtraYears = 3;
    CalcTargetMinimum();
    struct Row {
        const char* name;
        Integer age;
        double current, guaranteed;
    };
    for (const Row& r : {Row{"with_the_temporary_extra", 46, 20 * 2.4 / 12 + 12, 24 + 20 * 3.6 / 12},
                         Row{"after_it", 50, 20 * 1.2 / 12 + 12, 24 + 20 * 2.4 / 12},
                         Row{"at_its_cease_age", 65, 2 + 12, 24 + 4}, Row{"past_it", 66, 12, 24}}) {
        EXPECT_NEAR(MonthlyDeduction(r.age), r.current, 1e-3) << r.name;
        EXPECT_NEAR(MonthlyDeduction(r.age + 120), r.guaranteed, 1e-3) << r.name;
    }
}

// Past the base coverage's cease age (60) its units, flat extra and unit charges stop; the
// base insured's coverage of 10 units goes on at 1.2 current and 2.4 guaranteed a year per
// 1000 plus its own flat extra of 0.6, rated and extra together at most 1000.
// At 55: flat 0.20 x 100 = 20, units 12 and 24, coverage 10 x 1.8 / 12 = 1.5 and 10 x 3 / 12 = 2.5.
TEST_F(DeductionCoverageTest, CoverageGoesOnAfterTheBaseCeases) {
    rider_of_kind(rider::Cov)->ToAge = 60;
    give_rider(rider::Ext2, 10);
    rate(81, 1.2f);
    rate(83, 2.4f);
    set_rate_at(81, 70, 1200);  // with its extra over 1000: capped
    CoverageRecords(0).PermanentFlatExtra = rt::Currency::from_double(0.6);
    PermFlatExtra = 2.4f;
    CalcTargetMinimum();
    struct Row {
        const char* name;
        Integer age;
        double current, guaranteed;
    };
    for (const Row& r : {Row{"base_in_force", 55, 1.5 + 12 + 20, 24 + 20 + 2.5}, Row{"base_ceased", 61, 1.5, 2.5},
                         Row{"coverage_rate_capped", 70, 833.33, 2.5}}) {
        EXPECT_NEAR(MonthlyDeduction(r.age), r.current, 1e-3) << r.name;
        EXPECT_NEAR(MonthlyDeduction(r.age + 120), r.guaranteed, 1e-3) << r.name;
        EXPECT_EQ(ledger_at("11F", r.age), 0) << r.name;  // the deduction switch is off
    }
}

}  // namespace
}  // namespace engine::ux::testing
