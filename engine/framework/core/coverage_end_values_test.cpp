// The schedule's changes the narrative summary names, read from a ledger laid out here: the
// face (1Y) and the premium outlay (4P) of a case issued at 45 whose last projected age is
// 99 (years 1 to 55).
#include "engine/framework/core/coverage_end_values.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/ledger_columns.h"

namespace engine::testing {
namespace {

struct ScheduleCase {
    const char* name;
    std::function<double(int)> face, outlay;  // by policy year
    double lump_sum;
    // Expected: (year, amount) of the face changes and of the premium changes; the premium
    // years and the age at their end.
    std::vector<std::pair<int, double>> faces, premiums;
    int premium_years;
};
void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

class ScheduleChanges : public CoreTest, public ::testing::WithParamInterface<ScheduleCase> {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        reset_ledger_columns();
        g_strProductCode = "UX";
        AllocateLedgerColumns();
    }
};

TEST_P(ScheduleChanges, AreReadFromTheLedger) {
    const ScheduleCase& c = GetParam();
    for (int y = 1; y <= 55; ++y) {
        set_ledger("1Y", 45 + y - 1, c.face(y));
        set_ledger("4P", 45 + y - 1, c.outlay(y));
    }
    for (rt::Long k = kFaceChangeFirst; k <= kScheduleNotIllustrated - 1; ++k) CaseValues(k) = -7;
    set_schedule_change_values(45, 99, c.lump_sum);
    for (std::size_t k = 0; k < std::size_t(kFaceChanges); ++k) {
        const auto expected = k < c.faces.size() ? c.faces[k] : std::pair<int, double>{0, 0};
        EXPECT_EQ(CaseValues(kFaceChangeFirst + 2 * rt::Long(k)), expected.first) << "face change " << k + 1;
        EXPECT_EQ(CaseValues(kFaceChangeFirst + 2 * rt::Long(k) + 1), expected.second) << "face change " << k + 1;
    }
    for (std::size_t k = 0; k < std::size_t(kPremiumChanges); ++k) {
        const auto expected = k < c.premiums.size() ? c.premiums[k] : std::pair<int, double>{0, 0};
        EXPECT_EQ(CaseValues(kPremiumChangeFirst + 2 * rt::Long(k)), expected.first) << "premium change " << k + 1;
        EXPECT_EQ(CaseValues(kPremiumChangeFirst + 2 * rt::Long(k) + 1), expected.second) << "premium change " << k + 1;
    }
    EXPECT_EQ(CaseValues(kPremiumYears), c.premium_years);
    EXPECT_EQ(CaseValues(kPremiumEndAge), c.premium_years > 0 ? 45 + c.premium_years : 0);
}

const auto level = [](double v) { return [v](int) { return v; }; };

INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleChanges,
    ::testing::Values(
        ScheduleCase{"level face, premiums to 65", level(250000), [](int y) { return y <= 20 ? 3000.0 : 0.0; }, 0, {}, {}, 20},
        ScheduleCase{"the lump sum at issue is no change of the premium",
                     level(400000), [](int y) { return y == 1 ? 11000.0 : y <= 25 ? 6000.0 : 0.0; }, 5000, {}, {}, 25},
        ScheduleCase{"an increase in year 6", [](int y) { return y <= 5 ? 400000.0 : 500000.0; },
                     level(6000), 0, {{6, 500000}}, {}, 55},
        ScheduleCase{"a face that falls to 0 at a lapse names no change",
                     [](int y) { return y < 30 ? 300000.0 : 0.0; }, level(4000), 0, {}, {}, 55},
        ScheduleCase{"the first three of four face changes",
                     [](int y) { return 100000.0 * (1 + (y > 5) + (y > 10) + (y > 15) + (y > 20)); }, level(1000), 0,
                     {{6, 200000}, {11, 300000}, {16, 400000}}, {}, 55},
        ScheduleCase{"premium changes in years 23 and 33",
                     level(250000), [](int y) { return y == 1 ? 6500.0 : y <= 22 ? 2500.0 : y <= 32 ? 3500.0 : 1500.0; },
                     4000, {}, {{23, 3500}, {33, 1500}}, 55},
        ScheduleCase{"a pause in the premiums: 0 is a change",
                     level(250000), [](int y) { return y <= 6 ? 2500.0 : y <= 11 ? 0.0 : y <= 21 ? 3500.0 : 0.0; }, 0, {},
                     {{7, 0}, {12, 3500}}, 21},
        ScheduleCase{"cents are no change", level(250000), [](int y) { return y % 2 ? 2999.998 : 3000.0; }, 0, {}, {}, 55},
        ScheduleCase{"the end of the premium period is no change",
                     level(250000), [](int y) { return y <= 10 ? 9000.0 : 0.0; }, 0, {}, {}, 10},
        ScheduleCase{"a lump sum alone: no premium years", level(250000), [](int y) { return y == 1 ? 50000.0 : 0.0; },
                     50000, {}, {}, 0}),
    [](const ::testing::TestParamInfo<ScheduleCase>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
}  // namespace engine::testing
