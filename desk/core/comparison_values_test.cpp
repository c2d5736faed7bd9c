// The rate of return of a compared product against the reference of
// tests/support/rate_of_return_reference.h, worked out apart from it.
#include "desk/core/comparison_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/rate_of_return_reference.h"
#include "tests/support/row_name.h"

namespace desk {
namespace {

struct RateCase {
    std::string name;
    std::vector<double> premiums;  // years 1, 2, ...
    int analysis_year;
    float cash;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

const RateCase kRates[] = {
    {"ThousandForTenYearsToTwelveThousand", std::vector<double>(10, 1000), 10, 12000},
    {"ThousandForTenYearsToTenThousandIsNothing", std::vector<double>(10, 1000), 10, 10000},
    {"ThousandForTenYearsAtFivePercent", std::vector<double>(10, 1000), 10, 13206.79f},
    {"ALoss", std::vector<double>(10, 1000), 10, 5000},
    {"OneSinglePremiumAtFivePercent", {10000, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 10, 16288.95f},
    // Premiums after the analysis year do not count.
    {"OnlyTheYearsToTheAnalysisYear", std::vector<double>(30, 3000), 20, 92000},
    {"AHighRateStaysBelowTheEdge", std::vector<double>(5, 1000), 5, 400000},
};

class RateOfReturn : public ::testing::TestWithParam<RateCase> {
protected:
    void SetUp() override { reset_comparison_values(); }
    void TearDown() override { reset_comparison_values(); }
};

TEST_P(RateOfReturn, IsTheHalvingSearchsEndNextToTheTrueRate) {
    const RateCase& c = GetParam();
    rt::Array<double> premiums(1, 120);
    for (std::size_t k = 0; k < c.premiums.size(); ++k) premiums(rt::Long(k + 1)) = c.premiums[k];
    g_intRunCount = 3;
    g_intAnalysisYear = rt::Integer(c.analysis_year);
    g_aryCashValues(3) = c.cash;
    g_aryPremiumValues(53) = 1;  // any total: the product has values
    double rate = 7;
    CompareValueAtYear(premiums, rate);
    const long double truth = kest_testing::true_rate_percent(c.premiums, c.analysis_year, c.cash);
    EXPECT_EQ(rate, kest_testing::searched_rate(truth)) << "true rate " << static_cast<double>(truth);
    if (truth > -100 && truth < 100) EXPECT_LE(std::fabs(rate - static_cast<double>(truth)), 0.0244140625 + 1e-12);
    else EXPECT_EQ(std::fabs(rate), 100 - 0.0244140625);
    EXPECT_EQ(g_aryRatesOfReturn(3), static_cast<float>(rate));
}

INSTANTIATE_TEST_SUITE_P(Cases, RateOfReturn, ::testing::ValuesIn(kRates), kest::testing::RowName());

// The worked value of the comparison: 1,000 a year for 10 years with a cash value of 12,000
// at year 10.
TEST(RateOfReturnValue, OfTheWorkedExample) {
    reset_comparison_values();
    rt::Array<double> premiums(1, 120);
    for (rt::Long y = 1; y <= 10; ++y) premiums(y) = 1000;
    g_intRunCount = 1, g_intAnalysisYear = 10;
    g_aryCashValues(1) = 12000;
    double rate = 0;
    CompareValueAtYear(premiums, rate);
    EXPECT_EQ(rate, 3.2958984375);
    reset_comparison_values();
}

TEST(RateOfReturnValue, IsMinusAHundredOnlyForAProductWithoutValues) {
    reset_comparison_values();
    rt::Array<double> premiums(1, 120);
    for (rt::Long y = 1; y <= 10; ++y) premiums(y) = 1000;
    g_intRunCount = 2, g_intAnalysisYear = 10;
    double rate = 0;
    CompareValueAtYear(premiums, rate);
    EXPECT_EQ(rate, -100);
    EXPECT_EQ(g_aryRatesOfReturn(2), -100);
    // A death benefit alone makes a product with values: nothing of the premiums is left.
    g_aryDeathBenefits(2) = 250000;
    CompareValueAtYear(premiums, rate);
    EXPECT_EQ(rate, 100.0 / 4096 - 100);
    reset_comparison_values();
}

}  // namespace
}  // namespace desk
