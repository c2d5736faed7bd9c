#pragma once
// A small UX case set straight into the globals the projection reads, with stated rates
// (the same as projection_reference.py states at its head): issue age 45 to 99, one fund
// pair, a fee, a deduction and an early-years charge, loads, corridor, cost of insurance
// and a ten-year surrender charge per segment; the tax-law limit tests are off. The riders
// of the further cases have their rates here and are carried by the tests that name them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/product_hooks.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/projection_driver.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/tax_globals.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux::testing {

inline constexpr Integer kIssueAge = 45, kLastAge = 99, kYears = kLastAge - kIssueAge + 1;

class ProjectionCaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_engine_globals();
        reset_ux_globals();
        reset_projection_globals();
        reset_tax_globals();
        reset_ledger_columns();
        reset_rider_order();
        reset_framework_routines();
        // No product module: the year step's recalculation keeps the charges set below.
        bind_product_module(nullptr);
        allocate_case_arrays();
        ProductRecord = ProductFileRecord();
        g_strCompanyID.clear();
        g_strProductCode = "UX";
        g_intIssueAge = kIssueAge;
        g_intMaturityAge = kLastAge;
        g_intYearsToMaturity = g_intProjectionYears = kYears;
        g_intCalcPhase = 3;
        g_intFirstScenario = 1;
        ScenarioTable(1) = 1;
        ScenarioTable(3) = 3;
        g_dblMinimumFace = 20000;
        g_dblMaximumFace = 99999999;
        CompanyOptions = CompanyOptionsRecord();
        CompanyOptions.EngineOptions(1) = 1;    // withdrawals past the premiums become loans
        CompanyOptions.EngineOptions(2) = 1;    // every segment its own surrender charges
        CompanyOptions.EngineOptions(10) = 250; // the smallest withdrawal
        CaseValues(cv::MonthlyGuaranteedFactor) = std::pow(1.02, 1.0 / 12);
        CaseValues(cv::FirstMonth) = 1;
        CaseValues(cv::OptionFlags) = 16;  // the tax-law limit tests off: every premium is paid in full
        set_charges();
        set_funds();
        set_scenario_rates();
        set_premiums(std::vector<Single>(kYears, 0.0f), 1);
        set_face(std::vector<Single>(kYears, 100000.0f), 1);
    }
    void TearDown() override {
        reset_ux_globals();
        reset_projection_globals();
        FundTable = rt::Array<FundRecord>();
    }

    // The year step's state at the start of policy year `year` of scenario kind `kind`.
    void at_year(Integer year, Integer kind = 1) {
        g_intScenarioKind = kind;
        Year = year;
        Age = static_cast<Integer>(kIssueAge + year - 1);
        CurrentOption = PriorOption = 1;
        WithdrawalFee = 25;
    }

    static Single corridor(Integer age) {
        if (age <= 40) return 2.5f;
        return age < 70 ? static_cast<Single>(2.5 - 0.05 * (age - 40)) : 1.0f;
    }
    static Single coi_rate(Integer age, bool guaranteed) {
        const double r = guaranteed ? 0.16 * std::pow(1.09, age - kIssueAge) : 0.12 * std::pow(1.085, age - kIssueAge);
        return static_cast<Single>(std::round(r * 1e5) / 1e5);
    }

    // The positions of the further cases' riders and rates: the guaranteed death benefit,
    // the premium accumulation rider with its base cost of insurance, and the base rider
    // charged by unit charges with a per-thousand rider.
    static constexpr Integer kAccumulation = 120, kBaseCoiCurrent = 121, kBaseCoiGuaranteed = 123;
    static constexpr Integer kPerThousand = 25, kPerThousandRate = 26, kUnitCurrent = 61, kUnitGuaranteed = 63,
                             kUnitEarly = 64;
    static Single base_coi_rate(Integer age, bool guaranteed) {
        const double r = (guaranteed ? 0.07 : 0.05) * std::pow(1.08, age - kIssueAge);
        return static_cast<Single>(std::round(r * 1e5) / 1e5);
    }

    void set_charges() {
        rt::Array<Integer> slots(0, rider::kLastEntry);
        for (Integer p : {rider::AdmExp, rider::GAdmExp, rider::DBF, rider::GDB, kAccumulation, kBaseCoiCurrent,
                          kBaseCoiGuaranteed, rider::Cov, rider::GIR, kPerThousand, kPerThousandRate, kUnitCurrent, kUnitGuaranteed,
                          kUnitEarly})
            slots(p) = 1;
        SetRiderOrder(121, slots);  // the rate matrix to age 121, as the case set-up makes it
        for (Integer a = 0; a <= kLastAge; ++a) {
            set_rate_at(rider::AdmExp, a, 10);
            set_rate_at(rider::GAdmExp, a, 12);
            set_rate_at(rider::DBF, a, corridor(a));
            set_rate_at(kAccumulation, a, 0.03f);
            set_rate_at(kBaseCoiCurrent, a, base_coi_rate(a, false));
            set_rate_at(kBaseCoiGuaranteed, a, base_coi_rate(a, true));
            set_rate_at(kPerThousandRate, a, 0.02f);
            set_rate_at(kUnitCurrent, a, 0.10f);
            set_rate_at(kUnitGuaranteed, a, 0.15f);
            set_rate_at(kUnitEarly, a, 0.05f);
            MonthlyDeduction(a + 1) = 0;
        }
        for (Integer a = 1; a <= 121; ++a) {
            MonthlyDeduction(a) = 5;
            MonthlyDeduction(a + 120) = 6;
            EarlyYearsCharge(a) = a < 55 ? 2.0f : 0.0f;
            EarlyYearsCharge(a + 120) = a < 65 ? 3.0f : 0.0f;
        }
        for (Integer a = 0; a <= 121; ++a) {
            UnitRateTable(1, a) = 0.08f;
            TargetLoadRates(1, a) = 0.06f;
            GuaranteedLoadRates(1, a) = 0.10f;
        }
    }
    void set_funds() {
        FundTable = rt::Array<FundRecord>(0, 2);
        FundTable(1).Value6 = 4.5f;
        FundTable(1).AllocationPercent = 60;
        FundTable(2).Value6 = 6.0f;
        FundTable(2).AllocationPercent = 40;
    }
    void set_scenario_rates() {
        for (Integer y = 1; y <= kYears; ++y) {
            set_ledger("1M", y, 1.045);
            set_ledger("2M", y, 1.045);
            set_ledger("3M", y, std::pow(1.02, 1.0 / 12));
            set_ledger("6M", y, 1.0325);
        }
    }
    // The rider at `position` on the case, with its amount in thousands and its last age.
    void carry(Integer position, Single amount, Integer last_age = 0) {
        RiderRecord* r = rider_of_kind(position);
        ASSERT_NE(r, nullptr) << position;
        r->Amount = amount;
        r->ToAge = last_age;
    }
    // Premiums by policy year, paid `payments` times a year.
    void set_premiums(const std::vector<Single>& premiums, Integer payments) {
        g_intPaymentsPerYear = payments;
        for (Integer m = 0; m <= 12; ++m) PaymentMonths(m) = payments == 12 ? (m > 0) : (m == 1);
        PremiumEndYear = 0;
        for (Integer y = 1; y <= kYears; ++y) {
            set_ledger("0P", kIssueAge + y - 1, premiums[y - 1]);
            if (premiums[y - 1] > 0) PremiumEndYear = y;
        }
        FirstPremium = premiums[0];
    }
    // Face by policy year (the last one given holds on) and the death benefit option; every
    // face change starts a segment.
    void set_face(std::vector<Single> face, Integer option) {
        face.resize(kYears, face.back());
        FaceByAge(kIssueAge - 1) = face[0];
        for (Integer y = 1; y <= kYears; ++y) {
            FaceByAge(kIssueAge + y - 1) = face[y - 1];
            FaceOptionByAge(kIssueAge + y - 1) = option;
        }
        SegmentCount = 0;
        SegmentAmount(0) = 0;
        for (Integer y = 1; y <= kYears; ++y)
            if (y == 1 || face[y - 1] != face[y - 2]) {
                ++SegmentCount;
                SegmentStartAge(SegmentCount) = static_cast<Integer>(kIssueAge + y - 1);
                SegmentAmount(SegmentCount) = face[y - 1];
            }
        set_segment_rates();
    }
    void set_segment_rates() {
        SurrenderYears = 10;
        Integer start = 1;
        for (Integer s = 1; s <= SegmentCount + 1; ++s) {
            const bool guaranteed = s > SegmentCount;
            if (guaranteed) SegmentStartAge(s) = kIssueAge;
            SegmentRateStart(s) = start;
            for (Integer a = SegmentStartAge(s); a <= kLastAge; ++a) SegmentRates(start++) = coi_rate(a, guaranteed);
            if (guaranteed) break;
            for (Integer d = 1; d <= SurrenderYears; ++d) {
                SegmentChargeRate((s - 1) * SurrenderYears + d) = 15;
                SegmentChargeFactor((s - 1) * SurrenderYears + d) = static_cast<Single>(1.0 - 0.1 * (d - 1));
            }
        }
    }
    // Loans or withdrawals (column 1L or 2L) by policy year.
    void set_amounts(const char* column, const std::vector<std::pair<Integer, Single>>& by_year) {
        for (const auto& [year, amount] : by_year) set_ledger(column, kIssueAge + year - 1, amount);
    }

    void project(Integer kind) {
        g_intScenarioKind = kind;
        g_intEngineError = 0;
        ProjectScenario();
        ASSERT_EQ(g_intEngineError, 0);
    }
};

}  // namespace engine::ux::testing
