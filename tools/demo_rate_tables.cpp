#include "tools/demo_rate_tables.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "runtime/paths.h"
#include "runtime/strings.h"

namespace demo {

namespace {

constexpr int kLastAge = 120;
constexpr int kTableFirstAge = 25;
constexpr int kRateLastAge = 99;

double round_to(double v, int decimals) {
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

// The table's qx by age (ages it lacks stay negative).
std::vector<double> read_cso(const std::string& path, const SourceSection& at, int line) {
    std::vector<double> q(kLastAge + 1, -1.0);
    for (const CsvRow& row : parse_csv(rt::read_file(path), path, "age,qx")) {
        const double age = source_number(row.cells.at(0), at, line);
        if (row.cells.size() != 2 || age < 0 || age > kLastAge) throw SourceError(path, row.line, "expected age,qx");
        q[static_cast<std::size_t>(age)] = source_number(row.cells[1], at, line);
    }
    for (int a = kTableFirstAge; a <= kLastAge; ++a)
        if (q[a] < 0) throw SourceError(path, 0, "no rate for age " + std::to_string(a));
    return q;
}

// Straight lines between the points; flat before the first and after the last.
double on_points(const std::vector<std::pair<int, double>>& pts, int age) {
    if (age <= pts.front().first) return pts.front().second;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const auto [a1, v1] = pts[i];
        if (age <= a1) {
            const auto [a0, v0] = pts[i - 1];
            return v0 + (v1 - v0) * (age - a0) / (a1 - a0);
        }
    }
    return pts.back().second;
}

// Each value holds until the next age listed.
double on_steps(const std::vector<std::pair<int, double>>& steps, int age) {
    double v = 0;
    for (const auto& [a, s] : steps)
        if (age >= a) v = s;
    return v;
}

const SourceEntry& entry_of(const SourceSection& s, std::string_view key) {
    for (const SourceEntry& e : s.entries)
        if (rt::UCase(e.key) == rt::UCase(std::string(key))) return e;
    s.fail(s.line, "[" + s.name + "] needs \"" + std::string(key) + " = ...\"");
}

std::vector<double> numbers_of(const SourceSection& s, std::string_view key, std::size_t count) {
    const SourceEntry& e = entry_of(s, key);
    std::vector<double> v = number_list(e.value, s, e.line);
    if (v.size() != count) s.fail(e.line, std::string(key) + " needs " + std::to_string(count) + " values");
    return v;
}

double number_of(const SourceSection& s, std::string_view key, double fallback) {
    if (!s.find(key)) return fallback;
    const SourceEntry& e = entry_of(s, key);
    return source_number(e.value, s, e.line);
}

}  // namespace

MortalityBasis::MortalityBasis(const SourceSection& p, const std::string& dir) {
    const char* sex_names[2] = {"male", "female"};
    for (int sex = 0; sex < 2; ++sex) {
        const std::string name = sex_names[sex];
        const SourceEntry& ns = entry_of(p, name + " nonsmoker");
        const SourceEntry& sm = entry_of(p, name + " smoker nearest");
        const SourceEntry& young = entry_of(p, "young " + name);
        std::vector<double> nonsmoker = read_cso(dir + "/" + ns.value, p, ns.line);
        const std::vector<double> nearest = read_cso(dir + "/" + sm.value, p, sm.line);
        std::vector<std::pair<int, double>> pts = age_points(young.value, p, young.line);
        pts.emplace_back(kTableFirstAge, nonsmoker[kTableFirstAge]);
        for (int a = 0; a < kTableFirstAge; ++a) nonsmoker[a] = round_to(on_points(pts, a), 5);

        std::vector<double> smoker(kLastAge + 1);
        for (int a = kTableFirstAge; a < kLastAge; ++a) smoker[a] = round_to((nearest[a] + nearest[a + 1]) / 2, 5);
        smoker[kLastAge] = 1.0;
        const int smoker_from = static_cast<int>(number_of(p, "smoker from age", 0));
        const double ratio = smoker[kTableFirstAge] / nonsmoker[kTableFirstAge];
        for (int a = 0; a < kTableFirstAge; ++a)
            smoker[a] = a < smoker_from ? nonsmoker[a] : round_to(nonsmoker[a] * ratio, 5);
        rates_[sex][0] = nonsmoker;
        rates_[sex][1] = smoker;
    }
    const double share = number_of(p, "unisex male share", 0.6);
    for (int s = 0; s < 2; ++s) {
        rates_[2][s].resize(kLastAge + 1);
        for (int a = 0; a <= kLastAge; ++a)
            rates_[2][s][a] = round_to(share * rates_[0][s][a] + (1 - share) * rates_[1][s][a], 5);
    }
}

double MortalityBasis::q(int sex, bool smoker, int age) const { return rates_[sex][smoker ? 1 : 0].at(age); }

double monthly_coi_per_1000(double q) { return 1000.0 * (1.0 - std::pow(1.0 - std::min(q, 1.0), 1.0 / 12.0)); }

namespace {

// The value rule of one file: a value for (class 1-3 or 0, sex, issue or attained age, year).
using ValueRule = std::function<double(int cls, int sex, int age, int year)>;

// Class blocks 1-3 as given; block 0 is Tobacco's.
int class_of_block(int block) { return block == 0 ? 3 : block; }

ValueRule coi_rule(const SourceSection& s, const MortalityBasis& m) {
    const std::vector<double> factors = numbers_of(s, "class factors", 3);
    std::vector<double> grade = {200, 200};
    if (s.find("grade ages")) grade = numbers_of(s, "grade ages", 2);
    std::vector<double> select = {1, 0};
    if (s.find("select")) select = numbers_of(s, "select", 2);
    return [=, &m](int cls, int sex, int age, int year) {
        const int attained = age + year;
        double f = factors[cls - 1];
        if (attained >= grade[1]) f = 1;
        else if (attained > grade[0]) f += (1 - f) * (attained - grade[0]) / (grade[1] - grade[0]);
        const double q = m.q(sex, cls == 3, std::min(attained, kLastAge));
        return round_to(monthly_coi_per_1000(q * f * (select[0] + select[1] * year)), 5);
    };
}

std::vector<std::pair<int, double>> points_of(const SourceSection& s, const std::vector<SourceSection>& all) {
    const SourceEntry& e = entry_of(s, "points");
    if (const SourceSection* named = find_section(all, e.value)) return points_of(*named, all);
    return age_points(e.value, s, e.line);
}

// A premium per 1000: the points at 2 decimals, times the class and sex factors, then
// times `factor` and capped at `cap`, each step at 2 decimals.
ValueRule premium_rule(const SourceSection& s, const std::vector<SourceSection>& all) {
    const auto pts = points_of(s, all);
    const std::vector<double> cf = s.find("class factors") ? numbers_of(s, "class factors", 3) : std::vector<double>{1, 1, 1};
    const std::vector<double> sf = s.find("sex factors") ? numbers_of(s, "sex factors", 3) : std::vector<double>{1, 1, 1};
    const double factor = number_of(s, "factor", 1), cap = number_of(s, "cap", 1e30);
    return [=](int cls, int sex, int age, int) {
        const double base = round_to(round_to(on_points(pts, age), 2) * cf[cls - 1] * sf[sex], 2);
        return std::min(round_to(base * factor, 2), cap);
    };
}

ValueRule age_rule(const SourceSection& s, const std::vector<SourceSection>& all) {
    if (s.find("steps")) {
        const SourceEntry& e = entry_of(s, "steps");
        const auto steps = age_points(e.value, s, e.line);
        return [=](int, int, int age, int) { return on_steps(steps, age); };
    }
    const auto pts = points_of(s, all);
    return [=](int, int, int age, int) { return round_to(on_points(pts, age), 2); };
}

ValueRule rule_of(const SourceSection& s, const std::vector<SourceSection>& all, const MortalityBasis& m) {
    const std::string* rule = s.find("rule");
    if (!rule) return age_rule(s, all);
    if (rt::UCase(*rule) == "COI") return coi_rule(s, m);
    if (rt::UCase(*rule) == "PREMIUM") return premium_rule(s, all);
    s.fail(entry_of(s, "rule").line, "rule is coi or premium");
}

void class_sex_table(RateTable& t, const ValueRule& rule) {
    t.header = {0, kRateLastAge, 0, 100, 100 * kClassBlocks};
    for (int sex = 0; sex < kSexes; ++sex)
        for (int block = 0; block < kClassBlocks; ++block)
            for (int age = 0; age <= kRateLastAge; ++age) t.values.push_back(rt::Single(rule(class_of_block(block), sex, age, 0)));
}

void band_table(RateTable& t, const SourceSection& s, const ValueRule& rule) {
    const std::vector<double> bands = numbers_of(s, "band factors", 3);
    t.header = {0, kRateLastAge, 0, 0, 0, 100};
    for (double b : bands)
        for (int age = 0; age <= kRateLastAge; ++age) t.values.push_back(rt::Single(round_to(rule(1, 0, age, 0) * b, 5)));
}

void age_table(RateTable& t, const SourceSection& s, const ValueRule& rule) {
    const int last = static_cast<int>(number_of(s, "last age", kRateLastAge));
    t.header = {0, rt::Single(last)};
    for (int age = 0; age <= last; ++age) t.values.push_back(rt::Single(rule(1, 0, age, 0)));
}

void issue_duration_table(RateTable& t, const SourceSection& s, const std::vector<SourceSection>& all) {
    const int last = static_cast<int>(number_of(s, "last issue age", 0));
    const int years = static_cast<int>(number_of(s, "durations", 1));
    t.header = {0, rt::Single((last + 1) * years - 1), rt::Single(years)};
    std::vector<double> by_year(static_cast<std::size_t>(years), 1.0);
    if (s.find("duration factors")) by_year = numbers_of(s, "duration factors", static_cast<std::size_t>(years));
    const ValueRule level = s.find("points") ? premium_rule(s, all) : ValueRule([](int, int, int, int) { return 1.0; });
    for (int age = 0; age <= last; ++age)
        for (int y = 0; y < years; ++y) t.values.push_back(rt::Single(level(1, 0, age, 0) * by_year[y]));
}

void select_table(RateTable& t, const SourceSection& s, const ValueRule& rule) {
    const int last = static_cast<int>(number_of(s, "last issue age", 0));
    const int years = static_cast<int>(number_of(s, "durations", 1));
    const int block = (last + 1) * years;
    t.header = {0, rt::Single(block - 1), rt::Single(years), rt::Single(block), rt::Single(block * kClassBlocks), 0};
    for (int sex = 0; sex < kSexes; ++sex)
        for (int b = 0; b < kClassBlocks; ++b)
            for (int age = 0; age <= last; ++age)
                for (int y = 0; y < years; ++y) t.values.push_back(rt::Single(rule(class_of_block(b), sex, age, y)));
}

// A misspelt parameter would silently fall back to its default: every key must be known.
void check_keys(const SourceSection& s) {
    static const char* const known[] = {"layout", "rule", "class factors", "sex factors", "band factors",
                                        "grade ages", "select", "points", "steps", "factor", "cap", "last age",
                                        "last issue age", "durations", "duration factors"};
    for (const SourceEntry& e : s.entries)
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return rt::UCase(e.key) == rt::UCase(k); }))
            s.fail(e.line, "unknown rate-file parameter " + e.key);
}

}  // namespace

std::vector<RateTable> build_rate_tables(const std::string& source_dir) {
    const std::string path = source_dir + "/rates.ini";
    const std::vector<SourceSection> all = parse_sections(rt::read_file(path), path);
    const SourceSection* mortality = find_section(all, "mortality");
    if (!mortality) throw SourceError(path, 0, "needs a [mortality] section");
    const MortalityBasis basis(*mortality, source_dir);
    std::vector<RateTable> tables;
    for (const SourceSection& s : all) {
        if (!s.find("layout")) continue;
        check_keys(s);
        RateTable t{s.name, {}, {}};
        const std::string layout = rt::UCase(s.get("layout"));
        if (layout == "CLASS-SEX") class_sex_table(t, rule_of(s, all, basis));
        else if (layout == "BAND") band_table(t, s, rule_of(s, all, basis));
        else if (layout == "AGE") age_table(t, s, rule_of(s, all, basis));
        else if (layout == "ISSUE-DURATION") issue_duration_table(t, s, all);
        else if (layout == "SELECT") select_table(t, s, rule_of(s, all, basis));
        else s.fail(s.line, "unknown layout " + s.get("layout"));
        tables.push_back(std::move(t));
    }
    return tables;
}

}  // namespace demo
