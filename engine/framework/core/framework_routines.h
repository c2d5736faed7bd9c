#pragma once
// Small routines the product modules and the report side share: rates to a monthly basis,
// amounts in range, a growing income column, names and numbers as text.
#include <string>

#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;
using rt::Long;
using rt::Single;

// The monthly equivalent of an annual rate, by kind: 0 the rate itself, 1 an interest rate
// ((1 + r)^(1/12) - 1), 2 a mortality rate per thousand, 3 r / 12, 4 a per-thousand rate as
// a discounted monthly rate. A rate above 1000 is capped in the caller's variable too.
// The last rate, kind and result are kept, so a repeated call costs nothing. Other kinds
// raise 5: no caller has one.
Single MonthlyRate(Single& rate, Integer kind);

// min(amount, maximum) in thousands, or 0 when that is below the minimum.
Single UnitsInRange(Single amount, Single minimum, Single maximum);

// The rate whose product with `count` is the larger (rate_b on a tie): with a count of 1 the
// larger rate, with -1 the smaller. `difference` gets the larger product minus the smaller.
Single MinOfProducts(Integer count, Single rate_a, Single rate_b, Single& difference);

// Inputs of FillGrowthColumn, set by the product module.
extern Long g_lngIncomeAmount;
extern Long g_lngIncomeStartAge;
extern Long g_lngIncomeYears;

// The income (growing by CaseValues(cv::IncomeGrowth) a year for one carrier) into the value column from
// the start age on, the cleared column and the one after it set to 0 for those ages and,
// except for that carrier, every later age. Ages outside the ledger are not written.
void FillGrowthColumn(Integer value_column, Integer cleared_column);

// "Last, First >> note" becomes "First Last".
std::string NameFirstLast(const std::string& name);

// The number as text without the blank that Str puts before it.
std::string LongText(Long value);

// The cached entry of MonthlyRate.
extern Single g_sngLastMonthlyRate;
extern Integer g_intLastMonthlyKind;
extern Single g_sngLastMonthlyResult;

void reset_framework_routines();

}  // namespace engine
