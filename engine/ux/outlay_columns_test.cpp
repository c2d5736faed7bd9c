// The outlay analysis against a year-by-year reference computed here from the premiums and
// values the test sets: outlay accumulated at i, covered part min(p x 1S, 1C / 2), the
// uncovered part over q, and a second amount accumulating at g, topped up each year.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/framework/core/case_value_slots.h"
#include "engine/ux/outlay_columns.h"
#include "engine/ux/report_test_fixture.h"
#include "engine/ux/report_values.h"

namespace engine::ux::testing {
namespace {

struct Expected {
    std::vector<double> outlay, covered, uncovered, second, added;
    std::vector<float> issue_amounts;
    double single_amount = 0;
};

// The reference: rates as fractions held in single precision (as the engine keeps the
// client's percentages), 1 + g in single precision, premiums from the issue age, values 1S
// and 1C; sums in double precision, the issue amounts rounded to whole units each year.
Expected reference(double i_, double g_, double p_, double q_, const std::vector<float>& premium,
                   const std::vector<float>& surrender, const std::vector<float>& cash) {
    const double i = static_cast<float>(i_), p = static_cast<float>(p_), q = static_cast<float>(q_);
    const float growth = 1 + static_cast<float>(g_);
    Expected e;
    double a = 0, s = 0, n = 0;
    std::size_t years = 0;
    for (std::size_t k = 0; k < premium.size(); ++k) {
        a = (a + premium[k]) * (1 + i);
        const double f = std::min(p * surrender[k], 0.5 * cash[k]);
        const double u = std::max(0.0, a - f);
        s = growth * (s + n);
        n = std::max(0.0, u / q - s);
        e.outlay.push_back(a);
        e.covered.push_back(f);
        e.uncovered.push_back(u);
        e.second.push_back(s);
        e.added.push_back(n);
        ++years;
        if (cash[k] == 0) break;
    }
    e.single_amount = s / std::pow(static_cast<double>(growth), static_cast<double>(years));
    float v = static_cast<float>(e.single_amount);
    for (std::size_t k = 0; k < years; ++k) {
        v = std::nearbyint(growth * v);
        e.issue_amounts.push_back(v);
    }
    return e;
}

class OutlayColumnsTest : public ReportCaseTest {
protected:
    // The case's columns from the issue age as vectors.
    std::vector<float> column(const char* code) const {
        std::vector<float> v;
        for (Long a = g_intIssueAge; a <= g_intMaturityAge; ++a) v.push_back(static_cast<float>(ledger_at(code, a)));
        return v;
    }
    void expect_columns(const Expected& e, const std::string& name) {
        ASSERT_FALSE(e.outlay.empty());
        for (std::size_t k = 0; k < e.outlay.size(); ++k) {
            const Long a = g_intIssueAge + static_cast<Long>(k);
            const double tolerance = 1e-6 * std::max(1.0, e.outlay[k]) + 0.002;
            EXPECT_NEAR(ledger_at("8L", a), e.outlay[k], tolerance) << name << " age " << a;
            EXPECT_NEAR(ledger_at("9L", a), e.outlay[k], tolerance) << name << " age " << a;
            EXPECT_NEAR(ledger_at("10L", a), e.covered[k], tolerance) << name << " age " << a;
            EXPECT_NEAR(ledger_at("11L", a), e.uncovered[k], tolerance) << name << " age " << a;
            EXPECT_NEAR(ledger_at("13L", a), e.second[k], tolerance) << name << " age " << a;
            EXPECT_NEAR(ledger_at("14L", a), e.added[k], tolerance) << name << " age " << a;
            EXPECT_EQ(ledger_at("15L", a), e.issue_amounts[k]) << name << " age " << a;
        }
        const Long after = g_intIssueAge + static_cast<Long>(e.outlay.size());
        if (after <= g_intMaturityAge) {
            EXPECT_EQ(ledger_at("15L", after), 0) << name;
        }
        EXPECT_NEAR(CaseValues(cv::OutlayBase), e.single_amount, 1e-6 * std::max(1.0, e.single_amount)) << name;
    }
};

TEST_F(OutlayColumnsTest, AgainstTheReferenceByRates) {
    struct Row {
        const char* name;
        const char *i, *g, *p, *q;
        double ri, rg, rp, rq;
    };
    const Row rows[] = {
        {"all fields empty", "", "", "", "", 0, 0, 1, 1},
        {"negative percentages take the defaults", "-5", "-3", "-90", "-80", 0, 0, 1, 1},
        {"outlay at 5%, second amount at 3%, 90% of 1S, divisor 80%", "5", "3", "90", "80", 0.05, 0.03, 0.9, 0.8},
    };
    for (const Row& r : rows) {
        read_projected();
        client({{367, r.i}, {373, r.g}, {371, r.p}, {372, r.q}});
        CalcOutlayColumns();
        expect_columns(reference(r.ri, r.rg, r.rp, r.rq, column("0P"), column("1S"), column("1C")), r.name);
    }
}

TEST_F(OutlayColumnsTest, LumpSumCountsInTheIssueYear) {
    read_projected();
    g_sngComponentTotal = 10000;
    client({{367, "4"}});
    CalcOutlayColumns();
    std::vector<float> premium = column("0P");
    premium[0] += 10000;
    expect_columns(reference(0.04, 0, 1, 1, premium, column("1S"), column("1C")), "lump sum");
}

TEST_F(OutlayColumnsTest, NoCashValueInTheIssueYearStopsAfterOneYear) {
    read_projected();
    set_ledger("1C", 45, 0);
    client({{373, "6"}});
    CalcOutlayColumns();
    const Expected e = reference(0, 0.06, 1, 1, column("0P"), column("1S"), column("1C"));
    ASSERT_EQ(e.outlay.size(), 1u);
    expect_columns(e, "one year");
    EXPECT_EQ(ledger_at("8L", 46), 0);
}

TEST_F(OutlayColumnsTest, RunsFromTheReportHookOnlyWhenBothFieldsSayYes) {
    struct Row {
        const char *f363, *f369;
        bool runs;
    };
    const Row rows[] = {{"yes", "YES", true}, {"YES", "No", false}, {"", "Yes", false}};
    for (const Row& r : rows) {
        read_projected();
        InforceYears = 1;  // no cost indexes: only the analysis is watched here
        client({{363, r.f363}, {369, r.f369}});
        set_ledger("8L", 45, 0);
        SetReportTextVariables();
        EXPECT_EQ(ledger_at("8L", 45) == 3000, r.runs) << r.f363 << "/" << r.f369;
    }
}

}  // namespace
}  // namespace engine::ux::testing
