// The projection against projection_reference.py, an independent month-by-month
// computation of the same small cases (its head states the assumptions): every year's
// total value, surrender value and death benefit of the current and the guaranteed kind to
// the cent, and the lapse year.
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/ux/projection_test_fixture.h"

namespace engine::ux::testing {
namespace {

struct ReferenceRow {
    double total = 0, surrender = 0, death = 0;
    Integer lapse_year = 0;
};
// Case name, kind and attained age to the reference's values.
using ReferenceTable = std::map<std::tuple<std::string, Integer, Integer>, ReferenceRow>;

ReferenceTable read_reference() {
    std::ifstream in(std::string(KEST_SOURCE_DIR) + "/engine/ux/projection_reference.csv");
    ReferenceTable table;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string name, field;
        std::getline(s, name, ',');
        std::vector<double> v;
        while (std::getline(s, field, ',')) v.push_back(std::stod(field));
        table[{name, static_cast<Integer>(v[0]), static_cast<Integer>(v[1])}] =
            ReferenceRow{v[2], v[3], v[4], static_cast<Integer>(v[5])};
    }
    return table;
}

std::vector<Single> years_of(std::initializer_list<std::pair<Integer, Single>> runs) {
    std::vector<Single> v;
    for (const auto& [years, value] : runs) v.insert(v.end(), years, value);
    return v;
}

class ProjectionReferenceTest : public ProjectionCaseTest {
protected:
    void expect_reference(const std::string& name) {
        static const ReferenceTable reference = read_reference();
        for (Integer kind : {1, 3}) {
            project(kind);
            const std::string k = std::to_string(kind);
            Integer lapse = -1;
            for (Integer age = kIssueAge; age <= kLastAge; ++age) {
                const auto it = reference.find({name, kind, age});
                ASSERT_NE(it, reference.end()) << name << " kind " << kind << " age " << age;
                const ReferenceRow& r = it->second;
                EXPECT_NEAR(ledger_at(k + "C", age), r.total, 0.005) << name << " kind " << kind << " age " << age;
                EXPECT_NEAR(ledger_at(k + "S", age), r.surrender, 0.005) << name << " kind " << kind << " age " << age;
                EXPECT_NEAR(ledger_at(k + "X", age), r.death, 0.005) << name << " kind " << kind << " age " << age;
                lapse = r.lapse_year;
            }
            EXPECT_EQ(ScenarioLapseYear(kind), lapse) << name << " kind " << kind;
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
