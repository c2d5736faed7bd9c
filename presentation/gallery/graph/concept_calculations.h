#pragma once
// The sales-concept series a graph computes from the client's values: money put aside each
// year and grown at an after-tax rate, level term premiums from a term rate file, and a
// mortgage's payment schedule.
#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;

// A savings accumulation's clamped rates and the column it accumulated.
struct Accumulation {
    double rate = 0, tax = 0;
    Integer column = 1;
};

// Accumulates into column `output` (38 or 39) at `rate` percent taxed at `tax` (a fraction);
// `next_free` is the column a net outlay of kinds "D" and "T" goes to, made once a graph
// (`outlay_made`).
Accumulation SavingsAccumulation(double rate, double tax, Integer output, Integer next_free, bool& outlay_made,
                                 double face_amount, double policy_fee, Integer term_period);
// Column 40: the level premiums of the term rate file <DataDir>\<field 78>.trm.
void TermPremiums(double face_amount, double policy_fee, Integer term_period);
// MortgageBalance(1..years) of the loan; the monthly payment.
double MortgageSchedule(double& loan, double& rate, Integer& years);
// The monthly payment of a loan at `rate` percent a year over `years` years.
double monthly_payment(double loan, double rate, Integer years);

}  // namespace gallery
