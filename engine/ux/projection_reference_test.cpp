// The projection against projection_reference.py, an independent month-by-month
// computation of the same small cases (its head states the assumptions): every year's
// total value, surrender value and death benefit of the current and the guaranteed kind to
// the cent, and the lapse year.
#include <string>

#include "engine/ux/projection_reference_table.h"
#include "engine/ux/projection_test_fixture.h"

namespace engine::ux::testing {
namespace {

std::vector<Single> years_of(std::initializer_list<std::pair<Integer, Single>> runs) {
    std::vector<Single> v;
    for (const auto& [years, value] : runs) v.insert(v.end(), years, value);
    return v;
}

class ProjectionReferenceTest : public ProjectionCaseTest {
protected:
    void expect_reference(const std::string& name) {
        for (Integer kind : {1, 3}) {
            project(kind);
            expect_reference_values(name, kind, kIssueAge, kLastAge);
        }
    }
};

TEST_F(ProjectionReferenceTest, AnnualPremiumsLevelFace) {
    set_premiums(years_of({{20, 2500}, {35, 0}}), 1);
    expect_reference("annual");
}

TEST_F(ProjectionReferenceTest, MonthlyPremiumsWithdrawalAndFaceDecrease) {
    set_premiums(years_of({{25, 3000}, {30, 0}}), 12);
    set_face(years_of({{7, 100000}, {48, 80000}}), 2);
    set_amounts("2L", {{6, 5000}});
    expect_reference("withdrawal_decrease");
}

TEST_F(ProjectionReferenceTest, LoansCarriedToTheEnd) {
    set_premiums(years_of({{30, 4000}, {25, 0}}), 1);
    set_amounts("1L", {{10, 3000}, {11, 3000}, {12, 3000}});
    expect_reference("loan");
}

// The lapse year is set and every value from its row on is 0.
TEST_F(ProjectionReferenceTest, LapsingCase) {
    set_premiums(years_of({{5, 600}, {50, 0}}), 1);
    expect_reference("lapse");
    EXPECT_EQ(ScenarioLapseYear(1), 1);
}

}  // namespace
}  // namespace engine::ux::testing
