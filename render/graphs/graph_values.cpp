// The value grid of a graph: its elements' column codes turned into values by
// policy year, and the grouping of elements into stacks.
#include <cmath>

#include "render/graphs/cls_graph.h"
#include "runtime/convert.h"

namespace KestBSKObject2 {
namespace {

constexpr int kDerivedRows = 120;

struct Derived {
    // A(r, g) and B(r, g) of groups 1 and 2.
    std::vector<double> a[3], b[3];
};

Long table_columns(const rt::Array2<double>& v) { return v.allocated() ? v.ubound(1) : 0; }
Long table_rows(const rt::Array2<double>& v) { return v.allocated() ? v.ubound(2) : 0; }

// A row of a derived series or of the rates: a row past their end is out of range, as
// for any array.
template <class Rows>  // a vector of doubles, const or not
auto& row_of(Rows& v, Long r) {
    if (r < 0 || static_cast<std::size_t>(r) >= v.size()) rt::raise(rt::err::subscript);
    return v[static_cast<std::size_t>(r)];
}

}  // namespace

bool clsGraph::InvRateNeeded(Integer last_row, const std::vector<double>& payments, const std::vector<double>& targets,
                             std::vector<double>& rates) {
    for (Integer b = 1; b <= last_row; ++b) {
        double lo = -100, hi = b < 5 ? 100000 : b <= 15 ? 1000 : 100, rate = 20;
        const double target = row_of(targets, b);
        double paid = 0;
        for (Integer i = 1; i <= b; ++i) paid += row_of(payments, i);
        if (paid < target) lo = 0;
        do {
            double acc = 0;
            for (Integer i = 1; i <= b; ++i) acc = (acc + row_of(payments, i)) * (1 + rate * 0.01);
            if (acc > target) hi = rate;
            else lo = rate;
            rate = (lo + hi) * 0.5;
        } while (std::fabs(hi - lo) >= 0.1);
        row_of(rates, b) = rate;
    }
    return true;
}

bool clsGraph::CalculateValues(const rt::Array2<double>& values, Integer last_row) {
    return guarded("CalculateValues", [&] {
        if (last_row > table_rows(values)) last_row = static_cast<Integer>(table_rows(values));
        const Long cols = table_columns(values);
        auto C = [&](Long c, Long r) { return values(c, r); };
        Derived d;
        const int groups = cols < 6 ? 0 : cols < 12 ? 1 : 2;
        for (int g = 1; g <= 2; ++g) {
            d.a[g].assign(kDerivedRows + 1, 0);
            d.b[g].assign(kDerivedRows + 1, 0);
        }
        for (int g = 1; g <= groups; ++g) {
            const Long o = g == 1 ? 0 : 6;
            // fault: B, the net outlay, is the group's premium (its first column, as codes 2 and
            // 13 read it) less its loans and withdrawals. The column before the group's is none
            // of its own (column 0 stays 0; group 2's is group 1's last): taken for the premium,
            // every net outlay, running outlay and rate needed would be plainly wrong.
            for (Integer r = 1; r <= last_row; ++r) {
                row_of(d.a[g], r) = C(o + 2, r) + C(o + 6, r);
                row_of(d.b[g], r) = C(o + 1, r) - row_of(d.a[g], r);
            }
        }
        m_adblGraphValue.clear();
        for (Integer e = 1; e <= m_intNumElements; ++e) {
            if (!build_->newer && e > 8) rt::raise(rt::err::subscript);
            const Integer k = m_aintColumnNumbers(e);
            const int g = k >= 26 && k <= 50 ? 2 : 1;
            const Long o = g == 2 ? 6 : 0;
            const Integer kk = g == 2 ? static_cast<Integer>(k - 25) : k;
            const Long j = kk == 9 || kk == 10 || kk == 11 || kk == 12 || kk == 13 ? 3
                           : kk >= 15 && kk <= 19                                  ? 4
                                                                                   : 5;
            std::vector<double> rates;
            if (kk == 11 || kk == 17 || kk == 23) {
                std::vector<double> targets(kDerivedRows + 1, 0);
                for (Integer r = 1; r <= last_row; ++r) row_of(targets, r) = C(o + j, r);
                rates.assign(kDerivedRows + 1, 0);
                InvRateNeeded(last_row, d.b[g], targets, rates);
            }
            // The directly named columns are read only when the table has them.
            auto column = [&](Long c, bool running) {
                if (c > cols) return;
                double sum = 0;
                for (Integer r = 1; r <= last_row; ++r) {
                    sum += C(c, r);
                    m_adblGraphValue(e, r) = running ? sum : C(c, r);
                }
            };
            if (k >= 80 && k <= 91) { column(k - 79, false); continue; }
            if (k >= 93 && k <= 104) { column(k - 92, true); continue; }
            if (k >= 106 && k <= 119) { column(k - 93, false); continue; }
            if (k >= 280 && k <= 292) { column(k - 267, false); continue; }
            if (k >= 120 && k <= 133) { column(k - 107, true); continue; }
            if (k >= 298 && k <= 310) { column(k - 285, true); continue; }
            if (k >= 134 && k <= 139) { column(k - 108, false); continue; }
            if (k >= 293 && k <= 297) { column(k - 267, false); continue; }
            if (k >= 140 && k <= 145) { column(k - 114, true); continue; }
            if (k >= 311 && k <= 316) { column(k - 285, true); continue; }
            if (kk < 2 || kk > 25 || (k > 50)) continue;
            double running_a = 0, running_b = 0;
            for (Integer r = 1; r <= last_row; ++r) {
                if (kk == 6) running_a += row_of(d.a[g], r);
                if (kk == 5 || kk == 12 || kk == 18 || kk == 24) running_b += row_of(d.b[g], r);
                // The column's value of the year before, row 0 counting as 0.
                auto prev = [&] { return r > 1 ? C(o + j, r - 1) : 0.0; };
                double v = 0;
                switch (kk) {
                    case 2: case 7: v = C(o + 1, r); break;
                    case 3: v = row_of(d.a[g], r); break;
                    case 4: v = row_of(d.b[g], r); break;
                    case 5: v = running_b; break;
                    case 6: v = running_a; break;
                    case 9: case 15: case 21: v = C(o + j, r); break;
                    case 10: case 16: case 22: v = C(o + j, r) - prev(); break;
                    case 11: case 17: case 23: v = row_of(rates, r); break;
                    case 12: case 18: case 24: v = C(o + j, r) - running_b; break;
                    case 13: case 19: case 25: v = C(o + j, r) - prev() - C(o + 1, r) + row_of(d.a[g], r); break;
                    default: break;
                }
                m_adblGraphValue(e, r) = v;
            }
        }
        return true;
    });
}

bool clsGraph::DecodeMixedStack(Integer style, Integer element) {
    return guarded("DecodeMixedStack", [&] {
        if (style != 6) {
            ++m_intNumGroups;
            m_aintGroupSize(m_intNumGroups) = 1;
            m_aintGroupMember(m_intNumGroups, 1) = element;
            return true;
        }
        const std::string code = field(89 + element);
        Integer& stack = code.size() >= 6 && code[5] == 'H' ? m_intStackGroupH : m_intStackGroupS;
        if (stack == 0) stack = ++m_intNumGroups;
        const Integer size = ++m_aintGroupSize(stack);
        m_aintGroupMember(stack, size) = element;
        return true;
    });
}

Integer clsGraph::SetGroup(Integer member, Integer group, Integer size) {
    return guarded("SetGroup", [&] {
        if (field(2) != "MIXEDSTACK") return m_aintElementOrder(member);
        if (size == 1) member = 1;
        return m_aintElementOrder(m_aintElementOrder(m_aintGroupMember(group, member)));
    });
}

Single clsGraph::CheckStackLimits(Single value, double limit) {
    if (limit == 0) return value;
    if (limit > 0) {
        const Single v = value > 0 ? value : 0.0f;
        return v > limit ? static_cast<Single>(limit) : v;
    }
    const Single v = value <= 0 ? value : 0.0f;
    return v < limit ? static_cast<Single>(limit) : v;
}

}  // namespace KestBSKObject2
