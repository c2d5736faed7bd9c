#include "desk/core/comparison_values.h"

namespace desk {

rt::Integer g_intRunCount = 0;
rt::Array<std::string> g_aryRunLabels(0, 350);
rt::Array<rt::Single> g_aryPremiumValues(0, 120);
rt::Array<rt::Single> g_aryCashValues(0, 120);
rt::Array<rt::Single> g_aryDeathBenefits(0, 120);
rt::Array<rt::Single> g_aryTargetPremiums(0, 120);
rt::Array<rt::Single> g_aryRatesOfReturn(0, 120);
rt::Integer g_intAnalysisYear = 0;

namespace {

constexpr double kLastStep = 0.025;
constexpr rt::Long kTotalPremiumOffset = 50;

}  // namespace

void CompareValueAtYear(const rt::Array<double>& premiums, double& result) {
    const rt::Integer n = g_intRunCount;
    const double cash = g_aryCashValues(n);
    if (cash == 0 && g_aryDeathBenefits(n) == 0 && g_aryPremiumValues(n + kTotalPremiumOffset) == 0) {
        result = -100;
        g_aryRatesOfReturn(n) = -100;
        return;
    }
    double rate = 0, step = 100;
    while (step > kLastStep) {
        const double factor = 1 + 0.01 * rate;
        double grown = 0;
        for (rt::Integer i = 1; i <= g_intAnalysisYear; ++i) grown = (grown + premiums(i)) * factor;
        step /= 2;
        if (cash > grown) rate += step;
        else if (cash < grown) rate -= step;
    }
    result = rate;
    g_aryRatesOfReturn(n) = static_cast<rt::Single>(rate);
}

void reset_comparison_values() {
    g_intRunCount = 0;
    g_aryRunLabels.clear();
    g_aryPremiumValues.clear();
    g_aryCashValues.clear();
    g_aryDeathBenefits.clear();
    g_aryTargetPremiums.clear();
    g_aryRatesOfReturn.clear();
    g_intAnalysisYear = 0;
}

}  // namespace desk
