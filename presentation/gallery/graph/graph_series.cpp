/*
 * Resolves the column code of each graph element to a column of the shared value table, computing
 * a series into a free column where the code asks for one. BuildGraphSeries reads amounts and
 * rates from the graph's fields, prepares the savings, mortgage and term figures the codes call
 * for, then takes the elements in order. A Run made afresh for each build holds the working state,
 * while inputs and results pass through globals. The element count, codes and plotted years must
 * therefore be set before the call. Placing elements in stack groups is separate and keeps its own
 * counters.
 */
#include "presentation/gallery/graph/graph_series.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "presentation/gallery/graph/concept_calculations.h"
#include "presentation/gallery/graph/graph_state.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace gallery {
namespace {

using rt::Long;

// The value table is single precision, and so is every sum of its values below: a sum of two
// values, a running total, a yearly change. Only the rate of return accumulates in double.
float V(Integer c, Integer y) { return ValueTable(c, y); }
void set(Integer c, Integer y, double v) { ValueTable(c, y) = static_cast<float>(v); }

// A, B and C are the columns net_outlay combines, and b shifts the value columns: with b = 6, b +
// 3 is column 9 instead of 3.
struct Group {
    Integer A = 1, B = 2, C = 6, b = 0, accumulation = 0;
};

struct Run {
    Integer next_free = 32;
    double tax = 0;          // the working tax rate
    double interest = 0;     // the rate of the interest series
    Accumulation first, second;
    double face = 0, fee = 0, loan = 0, loan_rate = 0;
    Integer period = 1, loan_years = 0;
    double payment = 0;
};

Integer last_row() { return static_cast<Integer>(120 - InsuredAge); }

float net_outlay(const Group& g, Integer y) { return V(g.A, y) - V(g.B, y) - V(g.C, y); }
float change(Integer x, Integer y) { return V(x, y) - (y > 1 ? V(x, y - 1) : 0.0f); }

Integer take_column(Run& run) { return run.next_free++; }

// Calls value once a row in rising order, which callers with a running sum rely on. Rows after
// last_row() keep what they held.
template <class F>
Integer computed(Run& run, F&& value) {
    const Integer column = take_column(run);
    for (Integer y = 1; y <= last_row(); ++y) set(column, y, value(y));
    return column;
}

Integer running_total(Run& run, const std::function<float(Integer)>& value) {
    float sum = 0;
    return computed(run, [&](Integer y) { return sum += value(y); });
}

Integer yearly_change(Run& run, Integer x) {
    return computed(run, [&](Integer y) { return change(x, y); });
}

// The running outlay is updated inside the subtraction: with net outlays of 100 a year and 250 in
// x at year 2, the gain is 250 - 200 = 50.
Integer gain(Run& run, const Group& g, Integer x) {
    float total = 0;
    return computed(run, [&](Integer y) { return V(x, y) - (total += net_outlay(g, y)); });
}

Integer cost(Run& run, const Group& g, Integer x) {
    return computed(run, [&](Integer y) { return V(g.A, y) + V(g.B, y) + V(g.C, y) - change(x, y); });
}

// Writes only the rows of the plotted years, so the other rows of the column still hold older
// values.
Integer rates_of_return(Run& run, const Group& g, Integer x, bool previous_bound) {
    const Integer column = take_column(run);
    // With previous_bound the first search runs up to 20000 percent and each later one up to twice
    // the rate just found: after 6 percent, up to 12. The order of the points therefore matters.
    double high = previous_bound ? 2 * 10000.0 : 200.0;
    for (Integer k = 1; k <= PointCount; ++k) {
        const Integer year = PointYear(k);
        const double r = rate_of_return(g.A, g.B, g.C, year, V(x, year), high);
        set(column, year, r);
        if (previous_bound) high = 2 * r;
    }
    return column;
}

// A year's interest falls on last year's accumulation plus this year's net outlay: (1056 + 1000) *
// 0.08 = 164.48. Year 1 has no balance before it.
Integer interest_series(Run& run, const Group& g, double factor) {
    return computed(run, [&](Integer y) {
        return double(y == 1 ? net_outlay(g, 1) : V(g.accumulation, y - 1) + net_outlay(g, y)) * factor;
    });
}

// Interest is what twelve payments leave after the fall in the balance. For 100000 at 6% over 30
// years, 7194.61 paid less 1228.01 repaid gives 5966.59 in year 1, each figure being rounded
// apart.
Integer mortgage_series(Run& run, Integer code) {
    const Integer column = take_column(run);
    const double p12 = 12 * run.payment;
    double prev = run.loan;
    for (Integer y = 1; y <= run.loan_years; ++y) {
        const double balance = MortgageBalance(y);
        double v = 0;
        switch (code) {
            case 68: v = p12 - (prev - balance); break;
            case 69: v = prev - balance; break;
            case 70: v = p12; break;
            // Takes the tax on the interest part off the payments, at whatever rate run.tax holds
            // when this element is reached; an earlier element of codes 51 to 66 changes it.
            case 71: v = p12 - run.tax * (p12 - (prev - balance)); break;
            case 72: v = balance; break;
            default: v = p12 * (run.loan_years - y) - balance; break;
        }
        if (code == 68 || code == 69 || code == 71) prev = balance;
        set(column, y, v);
    }
    for (Integer y = static_cast<Integer>(run.loan_years + 1); y <= 119; ++y) set(column, y, 0);
    return column;
}

Integer term_series(Run& run, Integer code) {
    if (code == 75) return 40;
    if (code == 76) return running_total(run, [](Integer y) { return V(40, y); });
    const Integer column = take_column(run);
    float total = 0;
    for (Integer y = 1; y <= 100 - InsuredAge; ++y) {
        total += V(40, y);
        set(column, y, code == 77 ? run.face : run.face - total);
    }
    return column;
}

// The series of codes 1 to 50: n the code within its group of 25.
Integer group_series(Run& run, const Group& g, Integer n) {
    const Integer b = g.b;
    switch (n) {
        case 1: case 8: case 14: case 20: case 25: return 0;
        case 2: return g.A;
        case 3: return computed(run, [&](Integer y) { return V(g.B, y) + V(g.C, y); });
        case 4: return computed(run, [&](Integer y) { return net_outlay(g, y); });
        case 5: return running_total(run, [&](Integer y) { return net_outlay(g, y); });
        case 6: return running_total(run, [&](Integer y) { return V(g.B, y) + V(g.C, y); });
        case 7: return g.accumulation;
        case 9: return static_cast<Integer>(b + 3);
        case 15: return static_cast<Integer>(b + 4);
        case 21: return static_cast<Integer>(b + 5);
        case 10: return yearly_change(run, static_cast<Integer>(b + 3));
        case 16: return yearly_change(run, static_cast<Integer>(b + 4));
        case 22: return yearly_change(run, static_cast<Integer>(b + 5));
        case 11: return rates_of_return(run, g, static_cast<Integer>(b + 3), false);
        case 17: return rates_of_return(run, g, static_cast<Integer>(b + 4), false);
        case 23: return rates_of_return(run, g, static_cast<Integer>(b + 5), true);
        case 12: return gain(run, g, static_cast<Integer>(b + 3));
        case 18: return gain(run, g, static_cast<Integer>(b + 4));
        case 24: return gain(run, g, static_cast<Integer>(b + 5));
        case 13: return cost(run, g, static_cast<Integer>(b + 3));
        case 19: return cost(run, g, static_cast<Integer>(b + 4));
        default: return 0;
    }
}

Integer rate_group_series(Run& run, const Group& g, Integer n, const Accumulation& acc) {
    switch (n) {
        case 1: return 0;
        case 2: return g.accumulation;
        case 3: return yearly_change(run, g.accumulation);
        case 4: return interest_series(run, g, acc.rate / 100);
        case 5: return interest_series(run, g, run.tax * acc.rate / 100);
        case 6: return computed(run, [&](Integer y) { return std::abs(V(g.accumulation, y) - V(g.A + 3, y)); });
        case 7: return rates_of_return(run, g, g.accumulation, false);
        default: return cost(run, g, g.accumulation);
    }
}

// Codes 79 and up name a column, or a running total of one.
Integer plain_series(Run& run, Integer code) {
    struct Range {
        Integer from, to, offset;
        bool total;
    };
    // Subtracting the offset gives the column: code 85 is column 6, and code 98 the running total
    // of column 6. The ranges do not overlap, so their order does not matter.
    constexpr Range ranges[] = {{79, 91, 79, false},   {92, 104, 92, true},   {105, 118, 93, false},
                                {119, 132, 107, true}, {133, 138, 108, false}, {139, 159, 114, true},
                                {280, 292, 267, false}, {293, 297, 267, false}, {298, 310, 285, true},
                                {311, 330, 285, true}};
    for (const Range& r : ranges) {
        if (code < r.from || code > r.to) continue;
        const Integer column = static_cast<Integer>(code - r.offset);
        if (!r.total) return column;
        return running_total(run, [column](Integer y) { return V(column, y); });
    }
    // A code naming no column of the value table draws nothing.
    return 0;
}

Integer series_of(Run& run, Integer code) {
    if (code >= 1 && code <= 25) return group_series(run, {1, 2, 6, 0, 38}, code);
    if (code >= 26 && code <= 50) return group_series(run, {7, 8, 0, 6, 39}, static_cast<Integer>(code - 25));
    if (code >= 51 && code <= 58) {
        run.tax = run.first.tax;
        return rate_group_series(run, {run.first.column, 2, 6, 0, 38}, static_cast<Integer>(code - 50), run.first);
    }
    if (code >= 59 && code <= 66) {
        run.tax = run.second.tax;
        return rate_group_series(run, {run.second.column, 2, 6, 0, 39}, static_cast<Integer>(code - 58), run.second);
    }
    if (code == 67 || code == 74) return 0;
    if (code >= 68 && code <= 73) return mortgage_series(run, code);
    if (code >= 75 && code <= 78) return term_series(run, code);
    return plain_series(run, code);
}

}  // namespace

void ClampToTotal(double& value, double total) {
    if (total > 0) value = std::clamp(value, 0.0, total);
    if (total < 0) value = std::clamp(value, total, 0.0);
}

// Call once for each element: kind changes from 6 to 8 or 9, and a second call would take the
// element for a plain one and give it another group.
void AssignStackGroup(Integer& kind, Integer e, Integer base) {
    if (kind != 6) {
        ++GroupCount;
        GroupMember(GroupCount, 1) = e;
        GroupSize(GroupCount) = 1;
        return;
    }
    const bool histogram = rt::Mid(GraphField(static_cast<Integer>(base + e)), 6, 1) == "H";
    kind = histogram ? 9 : 8;
    Integer& group = histogram ? HistStackGroup : StackGroup;
    // Zero means the group is not made yet. Its size is only counted up here, so it must start at
    // 0 with the other counters.
    if (group == 0) group = ++GroupCount;
    ++GroupSize(group);
    GroupMember(group, GroupSize(group)) = e;
}

double rate_of_return(Integer A, Integer B, Integer C, Integer year, double target, double high) {
    // Starts at the midpoint and moves by half the last step towards the target. Two outlays of
    // 100 with target 210 and high 200: 50% gives 375, so r drops by 75 to -25; that gives 131.25,
    // so r rises by 37.5 to 12.5.
    double low = -100, step = (high - low) / 2, r = low + step;
    while (step > 0.025) {
        double acc = 0;
        const double f = 1 + 0.01 * r;
        for (Integer y = 1; y <= year; ++y) acc = (double(V(A, y)) + acc - V(B, y) - V(C, y)) * f;
        step /= 2;
        const int sign = (target > acc) - (target < acc);
        r += sign * step;
    }
    return r;
}

double calc_field_value(Integer n, Integer r) {
    // Rows past the table's name no value.
    if (r < 0 || r > 120) return 0;
    // Overwrites the element and point globals of the last graph, and makes each row up to r a
    // point so that rates of return exist there.
    GraphElementCount = 1;
    GraphColumn(1) = static_cast<Integer>(n + 1);
    PointCount = r;
    for (Integer y = 1; y <= r; ++y) PointYear(y) = y;
    BuildGraphSeries();
    const Integer column = ElementValueColumn(1);
    return column >= 0 && column <= 45 ? double(ValueTable(column, r)) : 0.0;
}

void BuildGraphSeries() {
    Run run;
    run.face = rt::Val(GraphField(79));
    if (run.face == 0) run.face = V(5, 1);
    run.fee = rt::Val(GraphField(76));
    run.period = std::max<Integer>(rt::to_integer(rt::Val(GraphField(77))), 1);
    run.loan = rt::Val(GraphField(67));
    run.loan_rate = rt::Val(GraphField(68));
    run.loan_years = rt::to_integer(rt::Val(GraphField(69)));
    bool group1 = false, group2 = false, mortgage = false, term = false;
    // All codes are looked at first, because the accumulations in columns 38 and 39 must be ready
    // before a series reads them.
    for (Integer i = 1; i <= GraphElementCount; ++i) {
        const Integer c = GraphColumn(i);
        group1 |= c == 7 || (c >= 51 && c <= 58);
        group2 |= c == 32 || (c >= 59 && c <= 67);
        mortgage |= c >= 68 && c <= 73;
        term |= c >= 74 && c <= 79;
    }
    run.tax = std::clamp(rt::Val(GraphField(18)) / 100, 0.0, 0.6);
    bool outlay_made = false;
    if (group1)
        run.first = SavingsAccumulation(rt::Val(GraphField(17)), run.tax, 38, run.next_free, outlay_made, run.face,
                                        run.fee, run.period);
    if (group2)
        run.second = SavingsAccumulation(rt::Val(GraphField(21)), rt::Val(GraphField(22)) / 100, 39, run.next_free,
                                         outlay_made, run.face, run.fee, run.period);
    // The outlay column sits in the first free one and is shared by both accumulations, so it is
    // skipped once.
    if (outlay_made) ++run.next_free;
    if (mortgage) run.payment = MortgageSchedule(run.loan, run.loan_rate, run.loan_years);
    if (term) TermPremiums(run.face, run.fee, run.period);
    for (Integer i = 1; i <= GraphElementCount; ++i) {
        const Integer code = GraphColumn(i);
        // A code of 0 or below names no series: it draws nothing rather than an earlier graph's.
        ElementValueColumn(i) = code <= 0 ? Integer(0) : series_of(run, code);
        // Keeps column 40, which the term series read, from being written over; further computed
        // series then share column 39.
        if (run.next_free > 39) run.next_free = 39;
    }
}

}  // namespace gallery
