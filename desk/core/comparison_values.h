#pragma once
// The run tables that the product comparison and the composite ledger fill, and the rate of
// return of a compared product.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

// Runs so far: products of a comparison, clients of a batch or composite.
extern rt::Integer g_intRunCount;
// Each run's label (0 to 350): the product's name, or the client's description line.
extern rt::Array<std::string> g_aryRunLabels;
// Single precision, 0 to 120. The comparison keeps product n's values at n (its total
// premium at n + 50); the composite keeps its sums by policy year.
extern rt::Array<rt::Single> g_aryPremiumValues;
extern rt::Array<rt::Single> g_aryCashValues;
extern rt::Array<rt::Single> g_aryDeathBenefits;
extern rt::Array<rt::Single> g_aryTargetPremiums;
// Percent; -100 for a product without values.
extern rt::Array<rt::Single> g_aryRatesOfReturn;
// The policy year at which the comparison takes its values.
extern rt::Integer g_intAnalysisYear;

// The rate of return of product g_intRunCount at the analysis year: the percent, found by
// halving the range -100 to 100 twelve times, at which the premiums of years 1 to the
// analysis year, each paid at the start of its year, grow to the product's cash value;
// -100 when its cash value, death benefit and total premium are all 0. Stored as a single
// in g_aryRatesOfReturn and returned in `result`.
void CompareValueAtYear(const rt::Array<double>& premiums, double& result);

void reset_comparison_values();

}  // namespace desk
