/*
 * Computes year-by-year series for a graph and leaves them in shared tables: savings and term
 * premiums in columns of ValueTable, mortgage balances in MortgageBalance. The first letter of
 * GraphField(15) selects what the savings run accumulates, and for "D" and "T" a net outlay column
 * must be built before the yearly loop reads it. The mortgage schedule stands apart and uses only
 * its arguments.
 */
#include "presentation/gallery/graph/concept_calculations.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "presentation/gallery/graph/graph_state.h"
#include "presentation/gallery/shell/binary_fields.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/data_folders.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "runtime/strings.h"

namespace gallery {
namespace {

using rt::Long;

float V(Integer c, Integer y) { return ValueTable(c, y); }
void set(Integer c, Integer y, double v) { ValueTable(c, y) = static_cast<float>(v); }

// Once made is set the column stays as it is, whichever of the two formulas filled it.
void make_net_outlay(Integer n, bool with_loans_back, bool& made) {
    if (made) return;
    for (Integer y = 1; y <= 120; ++y)
        set(n, y, with_loans_back ? double(V(1, y)) - V(2, y) - V(6, y) - V(7, y) + V(8, y)
                                  : double(V(1, y)) - V(2, y) - V(6, y) - V(20, y));
    made = true;
}

}  // namespace

Accumulation SavingsAccumulation(double rate, double tax, Integer output, Integer next_free, bool& outlay_made,
                                 double face_amount, double policy_fee, Integer term_period) {
    Accumulation a;
    a.rate = std::clamp(rate, 1.0, 20.0);
    a.tax = std::clamp(tax, 0.0, 0.6);
    // Growth factor after tax: a rate of 6 taxed at 0.25 gives 1.045.
    const double M = 1 + a.rate * (1 - a.tax) / 100;
    const std::string kind = rt::Left(GraphField(15), 1);
    Integer A = 1, B = 2, C = 6;
    if (kind == "2") A = 7, B = 8, C = 0;
    if (kind == "D" || kind == "T") {
        A = next_free, B = 0, C = 0;
        if (kind == "T") TermPremiums(face_amount, policy_fee, term_period);
        make_net_outlay(next_free, kind == "D", outlay_made);
    }
    a.column = A;
    double acc = 0;
    for (Integer y = 1; y <= 120; ++y) {
        // The year's net amount goes in before growth, so it earns a full year: 1000 a year at
        // 1.045 gives 1045, then 2137.03.
        acc = (acc + V(A, y) - V(B, y) - V(C, y)) * M;
        // An exhausted account stays at 0 to row 120; later deposits do not revive it.
        if (acc < 0) {
            for (Integer z = y; z <= 120; ++z) set(output, z, 0);
            break;
        }
        set(output, y, acc);
    }
    return a;
}

void TermPremiums(double face_amount, double policy_fee, Integer term_period) {
    const std::string path = DataDir + "\\" + GraphField(78) + ".trm";
    // Without the file column 40 keeps its earlier values.
    if (!CheckFileExists(path)) return;
    const BinaryFields f = BinaryFields::of_file(path);
    const Integer a0 = BridgeAge(1);
    const Integer period = std::max<Integer>(term_period, 1);
    // Ages before the file's first rate, or past its end, have no rate: they cost nothing.
    for (Long a = a0; a <= 99; a += period) {
        float rate = 0;
        // Positions count from 1, four bytes per age: age 45 starts at 177.
        if (a >= 1 && f.holds(static_cast<Long>(4 * (a - 1) + 1), 4)) {
            const Long bits = f.long_at(static_cast<Long>(4 * (a - 1) + 1));
            // Copies the bit pattern, since a numeric conversion would change the rate.
            std::memcpy(&rate, &bits, sizeof rate);
        }
        const double premium = face_amount * rate * 0.001 + policy_fee;
        Long n = period;
        // Cuts the last period at age 100: from 45 in tens, the one at 95 fills only rows 51 to
        // 55.
        if (a + n > 100) n = 100 - a;
        for (Long j = 1; j <= n; ++j)
            if (a - a0 + j >= 0 && a - a0 + j <= 120) set(40, static_cast<Integer>(a - a0 + j), premium);
    }
}

// The rate must not be 0, which would divide 0 by 0.
double monthly_payment(double loan, double rate, Integer years) {
    const double r = rate / 1200;
    return loan * r / (1 - std::pow(1 + r, -12.0 * years));
}

double MortgageSchedule(double& loan, double& rate, Integer& years) {
    // Replaced inputs go back to the caller through the references, and must be settled before the
    // payment is computed.
    if (loan < 5000) loan = 60000;
    if (years < 1 || years > 40) years = 40;
    if (rate < 2 || rate > 20) rate = 10;
    const double payment = monthly_payment(loan, rate, years);
    const double m = 0.01 * rate / 12;
    double balance = loan;
    for (Integer y = 1; y <= years; ++y) {
        for (int month = 0; month < 12; ++month) balance = m * balance + (balance - payment);
        // Removes a small negative remainder that rounding can leave after the last payment.
        if (balance < 0) balance = 0;
        MortgageBalance(y) = balance;
    }
    return payment;
}

}  // namespace gallery
