#include "engine/framework/core/ledger_columns.h"

#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/report_text_slots.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {

rt::Array<Integer> ColumnTables(0, kColumnTablesLast);
rt::Array<Integer> ExtendedKColumns;
bool g_blnExtendedKColumns = false;

namespace {

struct Group {
    char letter;
    Long first;  // element of ColumnTables holding variable 0
    Long last;   // last variable number
};

constexpr std::array<Group, 20> make_groups() {
    constexpr char letters[] = "PUGLWXYCSMDEQZNFHRTK";
    constexpr Long lasts[] = {50, 50, 99, 50, 50, 50, 50, 50, 50, 50, 99, 99, 99, 99, 99, 50, 99, 99, 99, 500};
    std::array<Group, 20> g{};
    Long at = 1;
    for (std::size_t i = 0; i < g.size(); ++i) {
        g[i] = Group{letters[i], at, lasts[i]};
        at += lasts[i] + 1;
    }
    return g;
}

constexpr auto kGroups = make_groups();
static_assert(kGroups.back().first + kGroups.back().last == kColumnTablesLast);

// The group of each letter, either case, by character: codes are looked up in the engines'
// innermost loops.
constexpr std::array<const Group*, 256> make_group_index() {
    std::array<const Group*, 256> index{};
    for (const auto& g : kGroups) {
        index[static_cast<unsigned char>(g.letter)] = &g;
        index[static_cast<unsigned char>(g.letter - 'A' + 'a')] = &g;
    }
    return index;
}

constexpr auto kGroupIndex = make_group_index();

const Group* group_of(char letter) { return kGroupIndex[static_cast<unsigned char>(letter)]; }

// Digits and a group letter, the form of nearly every code, read without Val: the engines
// name columns by code in their innermost loops.
bool plain_code_number(std::string_view code, Long& n) {
    if (code.size() < 2 || code.size() > 5) return false;
    n = 0;
    for (std::size_t i = 0; i + 1 < code.size(); ++i) {
        if (code[i] < '0' || code[i] > '9') return false;
        n = n * 10 + (code[i] - '0');
    }
    return n <= 32767;
}

// The leading number of a code, as the 16-bit variable number it names; false past that range.
bool code_number(std::string_view code, Long& n) {
    if (plain_code_number(code, n)) return true;
    const double v = rt::Val(code);
    if (!(std::fabs(v) <= 32767)) return false;
    n = rt::CInt(v);
    return true;
}

Integer* extended_k(Long n) {
    if (!g_blnExtendedKColumns || !ExtendedKColumns.allocated()) return nullptr;
    if (n < ExtendedKColumns.lbound() || n > ExtendedKColumns.ubound()) return nullptr;
    return &ExtendedKColumns(n);
}

// The variable a code names, K above 500 included; nullptr when it names none.
Integer* named_variable(char group, Long n) {
    if ((group == 'K' || group == 'k') && n > 500) return extended_k(n);
    return column_variable(group, n);
}

bool within_ledger(Long column, Long row) {
    return LedgerMatrix.allocated() && column >= LedgerMatrix.lbound(1) && column <= LedgerMatrix.ubound(1) &&
           row >= LedgerMatrix.lbound(2) && row <= LedgerMatrix.ubound(2);
}

bool within_rider_rates(Long r, Long row) {
    return RiderRateMatrix.allocated() && r >= RiderRateMatrix.lbound(1) && r <= RiderRateMatrix.ubound(1) &&
           row >= RiderRateMatrix.lbound(2) && row <= RiderRateMatrix.ubound(2);
}

bool within_schedules(Long n, Long year) {
    return ClientSchedules.allocated() && n >= ClientSchedules.lbound(1) && n <= ClientSchedules.ubound(1) &&
           year >= ClientSchedules.lbound(2) && year <= ClientSchedules.ubound(2);
}

void report_past_ledger(std::string_view code, Integer column) {
    set_report_text(rpt::MessageItem, std::string(code));
    g_sngMessageValue1 = column;
    g_intEngineError = kErrLedgerColumnBound;
}

Integer& var(char group, Long n) { return *column_variable(group, n); }

// How many variables hold each column number, counted once from the table: a case's standard
// columns are about a hundred allocations, and each one as AllocateColumn does it reads every
// variable again. Only what goes through `set` and `allocate` may change the table meanwhile.
class ColumnHolders {
public:
    ColumnHolders() {
        const Integer* variables = &ColumnTables(1);
        static_cast<void>(ColumnTables(kColumnTablesLast));
        for (Long i = 0; i < kColumnTablesLast; ++i) add(variables[i], 1);
    }

    void set(Integer& variable, Integer column) {
        add(variable, -1);
        variable = column;
        add(variable, 1);
    }

    // As AllocateColumn: the lowest free column, the count taken before it is given.
    void allocate(Integer& variable) {
        if (variable >= 1) return;
        ColumnTables(0) = distinct_;
        for (Integer c = 1; c <= kLastColumnNumber; ++c)
            if (holders_[c] == 0) return set(variable, c);
    }

private:
    void add(Integer column, int n) {
        if (column < 1 || column > kLastColumnNumber) return;
        if (n > 0 && holders_[column]++ == 0) ++distinct_;
        if (n < 0 && --holders_[column] == 0) --distinct_;
    }

    std::array<std::uint16_t, kLastColumnNumber + 1> holders_{};
    Integer distinct_ = 0;
};

struct StandardColumns {
    ColumnHolders holders;

    void allocate(char group, Long n) { holders.allocate(var(group, n)); }
    void allocate_range(char group, Long from, Long to) {
        for (Long n = from; n <= to; ++n) allocate(group, n);
    }
    void allocate_each(std::initializer_list<std::pair<char, Long>> codes) {
        for (auto [g, n] : codes) allocate(g, n);
    }
    void label_columns() {
        holders.set(var('Z', 11), -1);
        holders.set(var('Z', 12), -2);
        allocate('Z', 10);
    }
    void ux_columns();
    void product_columns(const std::string& product);
};

// fault: allocated on first use, as the standard set leaves them, the UX engine's further
// columns (some twenty past the standard set's ninety-odd) lie past the ledger's last column
// once they are all taken, and their writes fail; the columns the projection's cells then
// point at cannot move either. They are allocated with the standard set, so the ledger grows
// to hold them before the projection. The print side reads every column number from the
// bridge file, so the order of these numbers changes nothing there.
// Every further column the UX engine writes: the tax-law columns (7-pay start, premiums at their start ages, the cash value
// accumulation test's values), the premium base of the accumulation rider, the premium
// tests' column, the interest scenario labels and the outlay analysis.
void StandardColumns::ux_columns() {
    allocate_each({{'G', 4}, {'G', 5}, {'G', 6}, {'G', 7}, {'G', 8}, {'G', 10}, {'G', 11}});
    allocate_range('Y', 10, 12);
    allocate_each({{'U', 3}, {'Z', 15}, {'Z', 25}});
    allocate_range('L', 7, 15);
}

void StandardColumns::product_columns(const std::string& product) {
    allocate_each({{'P', 16}, {'P', 17}, {'P', 20}, {'P', 21}});
    allocate_range('G', 0, 3);
    for (Long n = 1; n <= 6; ++n) allocate_each({{'S', n}, {'C', n}});
    for (Long n = 1; n <= 6; ++n) allocate_each({{'W', n}, {'X', n}});
    for (Long n = 1; n <= 7; ++n) allocate_each({{'Y', n}, {'M', n}});
    allocate('Y', 9);
    if (product == "TM") allocate_range('U', 0, 3);
    if (product == "VL")
        allocate_each({{'S', 0}, {'C', 0}, {'W', 0}, {'X', 0}, {'Y', 0}, {'M', 0},
                       {'S', 7}, {'C', 7}, {'W', 7}, {'X', 7}, {'M', 7}});
    if (product == "PL") {
        allocate_each({{'S', 7}, {'C', 7}, {'W', 7}, {'X', 7}, {'Y', 7}, {'M', 7}});
        allocate_range('D', 0, 8);
        allocate_each({{'D', 14}, {'D', 15}, {'D', 16}, {'D', 18}, {'D', 19}, {'D', 20}});
        allocate_range('P', 9, 14);
        allocate_each({{'U', 1}, {'U', 2}, {'P', 3}});
        allocate_range('X', 13, 22);
    }
    allocate_range('E', 1, 5);
    allocate('E', 25);
    allocate_range('L', 1, 6);
    allocate_range('Q', 0, 5);
    allocate_each({{'T', 1}, {'T', 51}});
    label_columns();
    allocate_each({{'F', 1}, {'F', 3}, {'F', 2}});
    allocate_range('F', 4, 12);
    if (product == "UX") ux_columns();
}

}  // namespace

Integer used_columns() { return ColumnTables(0); }

Integer* column_variable(char group, Long n) {
    const Group* g = group_of(group);
    if (!g || n < 0 || n > g->last) return nullptr;
    return &ColumnTables(g->first + n);
}

Integer* column_variable(std::string_view code) {
    Long n = 0;
    if (code.empty() || !code_number(code, n)) return nullptr;
    return named_variable(code.back(), n);
}

void AllocateColumn(Integer& variable) {
    if (variable >= 1) return;
    std::bitset<kLastColumnNumber + 1> taken;
    // Every variable is read on each allocation: straight from the storage, checked once.
    const Integer* variables = &ColumnTables(1);
    static_cast<void>(ColumnTables(kColumnTablesLast));
    for (Long i = 0; i < kColumnTablesLast; ++i) {
        const Integer c = variables[i];
        if (c >= 1 && c <= kLastColumnNumber) taken.set(static_cast<std::size_t>(c));
    }
    ColumnTables(0) = static_cast<Integer>(taken.count());
    for (Integer c = 1; c <= kLastColumnNumber; ++c) {
        if (!taken.test(c)) {
            variable = c;
            return;
        }
    }
}

Integer ColumnByCode(std::string_view code) {
    Integer* v = column_variable(code);
    if (!v) return 0;
    // fault: as variables below 1, the age label and policy year columns (-1, -2) would be
    // given a new, empty column, and every later read of them would find no ages or years;
    // they stay where the ledger keeps them.
    if (v == &var('Z', 11) || v == &var('Z', 12)) return *v;
    AllocateColumn(*v);
    // fault: a column past the ledger's last one would be written outside it; the case stops
    // with an engine error instead (1409, with the code and the column).
    if (*v > 0 && LedgerMatrix.allocated() && *v > LedgerMatrix.ubound(1)) {
        report_past_ledger(code, *v);
        return 0;
    }
    return *v;
}

Integer ColumnValueByCode(Integer n, std::string_view group, Integer& row, double& value) {
    value = 0;
    const std::string g = rt::UCase(rt::Trim(group));
    const char letter = g.size() == 1 ? g[0] : '\0';
    if (letter == 'V') {
        row = static_cast<Integer>(row - g_intIssueAge + 1);
        if (within_schedules(n, row)) value = ClientSchedules(n, row);
        return n;
    }
    if (letter >= '0' && letter <= '9') {
        if (n < 0 || n > kRiderSlotLast) return 0;
        const Integer r = RiderOrder(n);
        if (within_rider_rates(r, row)) value = RiderRateMatrix(r, row);
        return static_cast<Integer>(-100 - r);
    }
    Integer column = 0;
    if (group_of(letter)) {
        if (const Integer* v = named_variable(letter, n)) column = *v;
        if (letter == 'M') row = static_cast<Integer>(row - g_intIssueAge + 1);
    }
    if (within_ledger(column, row)) value = LedgerMatrix(column, row);
    return column;
}

void AllocateLedgerColumns() {
    const std::string& product = g_strProductCode;
    const Long fixed_last = product == "GP" ? 25 : 15;
    for (Long n = 0; n <= fixed_last; ++n) var('P', n) = static_cast<Integer>(n + 1);
    StandardColumns standard;
    standard.label_columns();
    if (product != "LT") standard.product_columns(product);
    if (LedgerMatrix.allocated() && used_columns() > LedgerMatrix.ubound(1))
        LedgerMatrix.redim(kLedgerColumnFirst, used_columns() + 2, kLedgerAgeFirst, kLedgerAgeLast);
}

void reset_ledger_columns() {
    ColumnTables.clear();
    ExtendedKColumns.erase();
    g_blnExtendedKColumns = false;
}

}  // namespace engine
