/*
 * Checks the grading rules at two levels. The table of cases calls grade_risk_profile directly
 * with made-up points, to pin band edges, rounding and company codes. The GradeClass tests go
 * through clsAssetAlloc instead, with answers stored as text in the client data array and points
 * looked up in a table, and also check the model name written back and the logging of a failure.
 */
#include "libs/desktop/assetalloc/risk_grading.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "libs/desktop/assetalloc/cls_asset_alloc.h"
#include "platform/central_error_logger.h"
#include "platform/test_scratch.h"
#include "runtime/expect_error.h"

namespace KestBMSAssetAlloc {
namespace {

// One grading: the points each question scored, in question order.
struct Case {
    // Becomes part of the test name, so it must be unique and use just letters, digits and
    // underscores.
    const char* name;
    const char* company;
    std::vector<double> points;
    // The sum from question 3 on under the two-score rules, but the sum of all questions under
    // QUILM and TEVANSKI.
    double risk_points;
    const char* code;
    const char* model;
};

// GoogleTest finds this through the namespace of Case, so the two must stay together.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Rules : public ::testing::TestWithParam<Case> {};

// The answer is fixed at 1 because the points come straight from the case. Questions past the end
// score 0: the two-score rules read questions 1 and 2 even when there is just one, so points {3}
// give horizon 3 and risk 0.
TEST_P(Rules, SuggestTheModel) {
    const Case& c = GetParam();
    const RiskGrade g = grade_risk_profile(
        c.company, static_cast<rt::Integer>(c.points.size()), [](rt::Integer) { return rt::Integer{1}; },
        [&](rt::Integer q, rt::Integer) { return q <= static_cast<rt::Integer>(c.points.size()) ? c.points[q - 1] : 0.0; });
    EXPECT_EQ(g.ModelCode, c.code);
    EXPECT_EQ(g.ModelName, c.model);
    EXPECT_DOUBLE_EQ(g.RiskPoints, c.risk_points);
}

INSTANTIATE_TEST_SUITE_P(
    Carriers, Rules,
    ::testing::Values(
        // The default rule: time horizon (questions 1 and 2) picks the group, the rest the model.
        Case{"default_horizon_0_none", "LARKSPUR", {0, 0, 50}, 50, "", "None"},
        Case{"default_horizon_half_rounds_to_0", "LARKSPUR", {0.5, 0, 50}, 50, "", "None"},
        Case{"default_horizon_2_always_A", "LARKSPUR", {1, 1, 200}, 200, "A", "Conservative"},
        Case{"default_horizon_2_5_rounds_to_even", "LARKSPUR", {1.5, 1, 200}, 200, "A", "Conservative"},
        Case{"default_short_below_20", "LARKSPUR", {2, 2, 19.5}, 19.5, "A", "Conservative"},
        Case{"default_short_20", "LARKSPUR", {2, 2, 20}, 20, "B", "Moderately Conservative"},
        Case{"default_short_above_39", "LARKSPUR", {2, 2, 39.5}, 39.5, "C", "Moderate"},
        Case{"default_middle_between_bands", "LARKSPUR", {3, 3, 39.5}, 39.5, "", ""},
        Case{"default_middle_above_59", "LARKSPUR", {3, 3, 60}, 60, "D", "Moderately Aggressive"},
        Case{"default_long_79", "LARKSPUR", {5, 5, 79}, 79, "D", "Moderately Aggressive"},
        Case{"default_long_80", "LARKSPUR", {5, 5, 40, 40}, 80, "E", "Aggressive"},
        Case{"default_negative_horizon", "", {-1, 0, 10}, 10, "", ""},
        Case{"default_one_question_reads_two", "LARKSPUR", {3}, 0, "A", "Conservative"},
        // QXT: the same two scores with its own bands; a horizon of 12 grades as 13.
        Case{"qxt_4_14", "QXT", {2, 2, 14}, 14, "B", "Moderately Conservative"},
        Case{"qxt_below_14", "QXT", {2, 2, 13.5}, 13.5, "A", "Conservative"},
        Case{"qxt_8_otherwise", "QXT", {4, 4, 43.5}, 43.5, "C", "Moderate"},
        Case{"qxt_11_otherwise", "QXT", {6, 5, 95}, 95, "D", "Moderately Aggressive"},
        Case{"qxt_12_as_13", "QXT", {6, 6, 95}, 95, "E", "Aggressive"},
        Case{"qxt_negative", "qxt", {-3, 0, 95}, 95, "", ""},
        // QUILM and TEVANSKI grade the total of every question.
        Case{"quilm_5_none_of_above", " quilm ", {5}, 5, "C", "None of above"},
        Case{"quilm_between_bands", "QUILM", {9.5}, 9.5, "C", "None of above"},
        Case{"quilm_24", "QUILM", {12, 12}, 24, "A", "Aggressive"},
        Case{"quilm_100", "QUILM", {100}, 100, "A", "Aggressive"},
        Case{"quilm_defensive", "QUILM", {3, 3}, 6, "D", "Defensive"},
        Case{"tevanski_36_no_model", "TEVANSKI", {30, 6}, 36, "", ""},
        Case{"tevanski_10", "TEVANSKI", {10}, 10, "S", "Short-Term"},
        Case{"tevanski_35", "TEVANSKI", {35}, 35, "A", "Aggressive"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Text without a leading number
// reads as 0, the same as no answer.
TEST(AnswerNumber, TakesTheLeadingNumberAndDropsOutOfRangeAnswers) {
    const struct {
        const char* text;
        rt::Integer answer;
    } rows[] = {{"3", 3}, {" 2", 2}, {"2.5", 2}, {"3.5", 4}, {"20", 20}, {"25", 0}, {"-1", 0}, {"", 0}, {"x", 0}};
    for (const auto& r : rows) EXPECT_EQ(answer_number(r.text), r.answer) << r.text;
}

// The class as callers use it: answers in the client data array, points in a table of Singles.
class GradeClass : public ::testing::Test {
protected:
    GradeClass() : data(rt::make_array(rt::VarType::String, 0, 999)), scores(rt::make_array2(rt::VarType::Single, 6, 5)) {
        // Question q with answer a scores 10q + a, so a sum shows which answers counted. Column 0
        // is left at zero, which is why answer 0 adds no points.
        for (rt::Long q = 1; q <= 6; ++q)
            for (rt::Long a = 1; a <= 5; ++a) scores.array().set({q, a}, static_cast<rt::Single>(q * 10 + a));
    }
    void answer(rt::Long q, const char* text) { data.array().set({kAnswerField + q}, text); }
    bool grade(const char* company, rt::Integer n) {
        return alloc.GradeRiskProfileQuestions(company, n, data, scores, unused, unused, points, code, name);
    }

    clsAssetAlloc alloc;
    rt::Variant data, scores, unused, points, code, name;
};

TEST_F(GradeClass, ReadsTheAnswersAndStoresTheModelName) {
    answer(1, "1");   // 11 points
    answer(2, "25");  // out of range: answer 0, no points
    answer(3, "-1");  // no points
    answer(4, "2");   // 42 points
    ASSERT_TRUE(grade("LARKSPUR", 4));
    EXPECT_DOUBLE_EQ(points.number(), 42);
    // Horizon 11 selects the group of five models, where 40 to 59 is C.
    EXPECT_EQ(code.text(), "C");  // horizon 11, risk 42
    EXPECT_EQ(name.text(), "Moderate");
    EXPECT_EQ(data.array()(kModelNameField).text(), "Moderate");

    // A total of 55 is above the last TEVANSKI band, which ends at 35, so the Moderate stored by
    // the first grading has to be overwritten with an empty name.
    answer(1, "3");  // 13 + 42 + ... under TEVANSKI the total counts: 13 + 0 + 0 + 42 = 55
    ASSERT_TRUE(grade("TEVANSKI", 4));
    EXPECT_EQ(name.text(), "");
    EXPECT_EQ(data.array()(kModelNameField).text(), "") << "field 561 cleared when no model applies";
}

TEST_F(GradeClass, AnAnswerBeyondThePointsTableIsLoggedAndRaised) {
    plat::testing::ScratchFolder dir;
    plat::RegisterClasses();
    // 7 passes answer_number, which drops only values below 0 or above 20, so it is the table
    // lookup that fails with error 9.
    answer(1, "7");  // the table holds answers 0 to 5
    const rt::Error e = rt::testing::error_of([&] { grade("LARKSPUR", 2); });
    EXPECT_EQ(e.number, 9);
    EXPECT_EQ(e.source, "KestBALRoutines.clsAssetAlloc.GradeRiskProfileQuestions()");
    EXPECT_EQ(alloc.error_object().Number(), 9);
    EXPECT_NE(plat::testing::read_all(plat::central_log_path()).find("GradeRiskProfileQuestions()"), std::string::npos);
    EXPECT_EQ(name.text(), "") << "results are cleared before the failure";
}

}  // namespace
}  // namespace KestBMSAssetAlloc
