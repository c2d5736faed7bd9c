#include "libs/desktop/assetalloc/risk_grading.h"

#include <cmath>

#include "runtime/convert.h"
#include "runtime/strings.h"

namespace KestBMSAssetAlloc {

namespace {

const char* const kNames[] = {"Conservative", "Moderately Conservative", "Moderate", "Moderately Aggressive",
                              "Aggressive"};

// Model "A" to "E" of the two-score rules, by its place 0 to 4.
RiskGrade model(int place, double risk_points) {
    return {risk_points, std::string(1, static_cast<char>('A' + place)), kNames[place]};
}

RiskGrade none(double risk_points) { return {risk_points, "", ""}; }

double round_half_even(double v) { return std::nearbyint(v); }

RiskGrade quilm_rule(double total) {
    if (total >= 6 && total <= 9) return {total, "D", "Defensive"};
    if (total >= 10 && total <= 16) return {total, "C", "Conservative"};
    if (total >= 17 && total <= 23) return {total, "B", "Balanced"};
    if (total >= 24) return {total, "A", "Aggressive"};
    return {total, "C", "None of above"};
}

RiskGrade tevanski_rule(double total) {
    struct Band {
        int lo, hi;
        const char *code, *name;
    };
    static const Band bands[] = {{0, 10, "S", "Short-Term"}, {11, 15, "C", "Conservative"},
                                 {16, 20, "B", "Balanced"},  {21, 25, "M", "Moderate"},
                                 {26, 30, "G", "Growth"},    {31, 35, "A", "Aggressive"}};
    for (const Band& b : bands)
        if (total >= b.lo && total <= b.hi) return {total, b.code, b.name};
    return none(total);
}

// The models of a time-horizon group, tested in order: below the first band's end + 1 the
// first model; whole-number bands [upper(k-1) + 1, upper(k)] in between; the last model takes
// what is left (`last_takes_rest`) or only what lies above the last band. A fractional sum
// between two bands of the second kind gets no model.
RiskGrade pick_in_group(double risk, int models, const int* upper, bool last_takes_rest) {
    if (risk < upper[0] + 1) return model(0, risk);
    for (int k = 1; k < models - 1; ++k)
        if (risk >= upper[k - 1] + 1 && risk <= upper[k]) return model(k, risk);
    if (last_takes_rest || risk > upper[models - 2]) return model(models - 1, risk);
    return none(risk);
}

// Time-horizon 12 falls between the published groups: it is graded with the longest
// horizons, so no client with that score goes without a suggestion.
RiskGrade qxt_rule(double horizon, double risk) {
    static const int bounds[] = {13, 43, 64, 90};
    if (horizon < 0) return none(risk);
    if (horizon <= 2) return model(0, risk);
    if (horizon <= 5) return pick_in_group(risk, 2, bounds, true);
    if (horizon <= 8) return pick_in_group(risk, 3, bounds, true);
    if (horizon <= 11) return pick_in_group(risk, 4, bounds, true);
    return pick_in_group(risk, 5, bounds, true);
}

RiskGrade default_rule(double horizon, double risk) {
    static const int bounds[] = {19, 39, 59, 79};
    if (horizon < 0) return none(risk);
    if (horizon == 0) return {risk, "", "None"};
    if (horizon <= 2) return model(0, risk);
    if (horizon <= 5) return pick_in_group(risk, 3, bounds, false);
    if (horizon <= 9) return pick_in_group(risk, 4, bounds, false);
    return pick_in_group(risk, 5, bounds, false);
}

}  // namespace

rt::Integer answer_number(const std::string& stored_answer) {
    const double a = round_half_even(rt::Val(stored_answer));
    return (a < 0 || a > 20) ? rt::Integer{0} : static_cast<rt::Integer>(a);
}

RiskGrade grade_risk_profile(const std::string& company_id, rt::Integer total_questions, const AnswerOf& answer,
                             const PointsOf& points) {
    auto points_of = [&](rt::Integer q) { return points(q, answer(q)); };
    double total = 0;
    for (rt::Integer q = 1; q <= total_questions; ++q) total += points_of(q);

    const std::string company = rt::UCase(rt::Trim(company_id));
    if (company == "QUILM") return quilm_rule(total);
    if (company == "TEVANSKI") return tevanski_rule(total);

    // The two-score rules: questions 1 and 2 measure the time horizon, the rest the appetite for risk.
    const double horizon = round_half_even(points_of(1) + points_of(2));
    double risk = 0;
    for (rt::Integer q = 3; q <= total_questions; ++q) risk += points_of(q);
    return company == "QXT" ? qxt_rule(horizon, risk) : default_rule(horizon, risk);
}

}  // namespace KestBMSAssetAlloc
