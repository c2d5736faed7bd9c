// Face schedules turned into coverage segments, and the schedule edits with the values their
// messages print.
#include <gtest/gtest.h>

#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/face_segments.h"
#include "engine/ux/ux_test_fixture.h"

namespace engine::ux::testing {
namespace {

// Each test lays a yearly schedule and client fields over the same base case, then calls read(),
// which leads to the segment build. Later schedule() calls overwrite the years they cover, so the
// base must come first. Policy year k is attained age issue age + k - 1.
class FaceSegmentsTest : public UxCaseTest {
protected:
    void SetUp() override {
        UxCaseTest::SetUp();
        client({{2, "40"}, {44, "Yes"}});
        schedule(1, 100000, 100);
    }
    void expect_segments(const std::vector<std::pair<Single, Integer>>& segments) {
        // A wrong count ends this helper here, before the loop could index past the expected list;
        // the calling test still goes on.
        ASSERT_EQ(SegmentCount, static_cast<Integer>(segments.size()));
        for (Integer j = 1; j <= SegmentCount; ++j) {
            EXPECT_EQ(SegmentAmount(j), segments[j - 1].first) << "segment " << j;
            EXPECT_EQ(SegmentStartAge(j), segments[j - 1].second) << "segment " << j;
        }
        // The slot after the last segment must hold the issue age. This is why open_segment asks
        // for room for two entries, not one.
        EXPECT_EQ(SegmentStartAge(SegmentCount + 1), g_intIssueAge);
    }
};

TEST_F(FaceSegmentsTest, AnIncreaseOpensASegmentAtItsAge) {
    // Year 6 of a case issued at 40 is age 40 + 6 - 1 = 45, so age 44 keeps the old face.
    schedule(1, 150000, 95, 6);
    read();
    ASSERT_EQ(g_intEngineError, 0);
    expect_segments({{100000, 40}, {150000, 45}});
    EXPECT_EQ(FaceAmount, 100000);
    EXPECT_EQ(FaceByAge(44), 100000);
    EXPECT_EQ(FaceByAge(45), 150000);
}

TEST_F(FaceSegmentsTest, DecreasesAreLimitedUntilTheWindowAge) {
    struct Row {
        const char* name;
        std::vector<std::tuple<Single, int, int>> schedule;  // amount, first year, years
        double minimum_face;
        Integer error;
        Single v2, v3;
    };
    // Before the window age a decrease may take a fifth of the previous face: 100000 allows 20000,
    // so 80000 passes and 75000 gives error 18 with the limit and the policy year. The increase at
    // 45 puts the window at max(45 + 14, 65) = 65, which is year 26. The last row decreases in
    // year 20, age 59, and so fails if the floor of 65 is lost: 150000 allows 30000, not 50000.
    const Row rows[] = {
        {"quarter_decrease_in_year_6", {{75000, 6, 95}}, 20000, 18, 20000, 6},
        {"fifth_decrease_passes", {{80000, 6, 95}}, 20000, 0, 20000, 0},
        // An increase at 45 opens the window at 65; from then the limit is the minimum face.
        {"decrease_to_minimum_after_window", {{150000, 6, 20}, {75000, 26, 75}}, 75000, 0, 75000, 0},
        {"decrease_below_minimum_after_window", {{150000, 6, 20}, {75000, 26, 75}}, 80000, 25, 80000, 0},
        {"quarter_decrease_before_window", {{150000, 6, 14}, {100000, 20, 80}}, 20000, 18, 30000, 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        schedule(1, 100000, 100);
        for (const auto& [amount, from, years] : r.schedule) schedule(1, amount, years, from);
        g_dblMinimumFace = r.minimum_face;
        g_sngMessageValue3 = 0;
        read();
        EXPECT_EQ(g_intEngineError, r.error);
        if (r.error == 0) continue;
        EXPECT_EQ(g_sngMessageValue2, r.v2);
        // Error 18 puts the policy year in value 3; error 25 sets values 1 and 2 and leaves this
        // one alone.
        if (r.error == 18) {
            EXPECT_EQ(g_sngMessageValue3, r.v3);
        }
    }
}

TEST_F(FaceSegmentsTest, ChangeEditsCarryTheirValues) {
    struct Row {
        const char* name;
        std::vector<std::tuple<int, Single, int, int>> schedule;  // column, value, first year, years
        const char* inforce;
        Integer error;
        Single v1, v2;
    };
    // A 0 in v1 or v2 means the value is not checked. The rise of 5000 is under the 10000 minimum,
    // but an in-force case drops that minimum to 0, which also lets the rise of 500 get past error
    // 7 and reach error 17. Year 32 is age 71, the first age at which option 3 is refused, and
    // year 37 is age 76, one past the last increase age of 75.
    const Row rows[] = {
        {"increase_below_minimum_increase", {{1, 105000, 6, 95}}, "No", 7, 45, 20000},
        {"same_increase_in_force", {{1, 105000, 6, 95}}, "Yes", 0, 0, 0},
        {"change_below_1000", {{1, 100500, 6, 95}}, "Yes", 17, 1000, 45},
        {"option_change_in_year_3", {{2, 2, 3, 98}}, "No", 33, 0, 0},
        {"option_change_in_year_4", {{2, 2, 4, 97}}, "No", 0, 0, 0},
        {"option_3_from_age_71", {{2, 3, 32, 69}}, "No", 31, 71, 0},
        {"decrease_in_year_2", {{1, 90000, 2, 99}}, "No", 16, 0, 4},
        {"increase_after_last_increase_age", {{1, 200000, 37, 64}}, "No", 26, 1, 75},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        schedule(1, 100000, 100);
        schedule(2, 1, 100);
        for (const auto& [column, value, from, years] : r.schedule) schedule(column, value, years, from);
        client({{251, r.inforce}, {254, std::string(r.inforce) == "Yes" ? "1" : "0"}});
        // Set again for each row, because building an in-force case with a second segment resets
        // this amount to 0.
        CompanyOptions.EngineAmount = 10000;
        g_sngMessageValue1 = g_sngMessageValue2 = 0;
        read();
        EXPECT_EQ(g_intEngineError, r.error);
        // Error 33 sets no message values of its own.
        if (r.error == 0 || r.error == 33) continue;
        if (r.v1 != 0) {
            EXPECT_EQ(g_sngMessageValue1, r.v1);
        }
        if (r.v2 != 0) {
            EXPECT_EQ(g_sngMessageValue2, r.v2);
        }
    }
}

// The issue year compares with itself, not with the age before it, which is no year of the
// case: a case issued late passes its own issue year, and a change in a later year is still
// refused.
TEST_F(FaceSegmentsTest, LateIssueAgesCompareWithTheIssueYear) {
    struct Row {
        const char* name;
        const char* issue_age;
        std::vector<std::tuple<int, Single, int, int>> schedule;  // column, value, first year, years
        Integer error;
        Single v1;
    };
    // Year 4 keeps the option rows clear of error 33, which covers years 1 to 3; at 75 + 3 = 78 a
    // change to or from option 3 gives error 31. For issue at 80 the increase edit compares with
    // the face at max(75, 80) = 80, so a level 100000 passes and 150000 at 83 is refused.
    const Row rows[] = {
        {"issued_75_option_3_every_year", "75", {{2, 3, 1, 100}}, 0, 0},
        {"issued_75_option_1_then_3_in_year_4", "75", {{2, 3, 4, 97}}, 31, 78},
        {"issued_75_option_3_then_1_in_year_4", "75", {{2, 3, 1, 3}}, 31, 78},
        {"issued_71_option_3_every_year", "71", {{2, 3, 1, 100}}, 0, 0},
        {"issued_80_level_face", "80", {}, 0, 0},
        {"issued_80_increase_in_year_4", "80", {{1, 150000, 4, 97}}, 26, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row a case of its own: no age of an earlier row's case holds a face or option.
        for (Single& face : FaceByAge) face = 0;
        for (Integer& option : FaceOptionByAge) option = 0;
        client({{2, r.issue_age}});
        schedule(1, 100000, 100);
        schedule(2, 1, 100);
        for (const auto& [column, value, from, years] : r.schedule) schedule(column, value, years, from);
        g_sngMessageValue1 = 0;
        read();
        EXPECT_EQ(g_intEngineError, r.error);
        if (r.error != 0) {
            EXPECT_EQ(g_sngMessageValue1, r.v1);
        }
    }
}

// At age 43 the option differs from the one at 42, which turns the wording to "Variable"; later
// years leave it so. CurrentOption still comes from the issue age.
TEST_F(FaceSegmentsTest, OptionChangeAfterYear3MakesTheWordingVariable) {
    schedule(2, 1, 100);
    schedule(2, 2, 97, 4);
    read();
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(ReportText(rpt::FaceOption), "Variable");
    EXPECT_EQ(CurrentOption, 1);
    EXPECT_EQ(FaceOptionByAge(43), 2);
}

// Unwaived, the drop to 75000 in year 2 would stop the build with error 16. Year 3 repeats the
// face and opens no segment.
TEST_F(FaceSegmentsTest, WaivedEditsStillBuildSegments) {
    schedule(1, 75000, 2, 2);
    schedule(1, 100500, 97, 4);
    client({{298, "Yes"}});
    read();
    ASSERT_EQ(g_intEngineError, 0);
    expect_segments({{100000, 40}, {75000, 41}, {100500, 43}});
}

// Three rider years open segments at 41, 42 and 43 even though the face stays the same. The
// schedule loop and the loop without a schedule count these years differently, so both must give
// the same list.
TEST_F(FaceSegmentsTest, IncreaseRiderOpensAYearlySegmentWithAndWithoutSchedule) {
    product.set_RiderSlot(rider::GIR, 30);
    client({{12, "Yes"}, {22, "Yes"}, {368, "Y3"}});
    read();
    ASSERT_EQ(g_intEngineError, 0);
    expect_segments({{100000, 40}, {100000, 41}, {100000, 42}, {100000, 43}});

    client({{44, "No"}, {6, "100000"}});
    read();
    ASSERT_EQ(g_intEngineError, 0);
    expect_segments({{100000, 40}, {100000, 41}, {100000, 42}, {100000, 43}});
}

TEST_F(FaceSegmentsTest, AgesAbove99RepeatAge99) {
    client({{2, "90"}});
    product.set_MaturityAge(110);
    schedule(1, 100000, 10);
    // Year 11 is age 100. The face of age 99 replaces these zeros before the edits and the segment
    // comparison, so they neither fail the minimum face nor open a segment.
    schedule(1, 0, 10, 11);  // the schedule's years past age 99 are not read
    schedule(2, 1, 20);
    read();
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(FaceByAge(105), 100000);
    EXPECT_EQ(FaceOptionByAge(110), 1);
    EXPECT_EQ(SegmentCount, 1);
}

// An increase rider running every year of a long policy would open more segments than the
// segment arrays hold: the case is refused, not written past them.
TEST_F(FaceSegmentsTest, MoreSegmentsThanTheArraysHoldAreRefused) {
    product.set_RiderSlot(rider::GIR, 30);
    product.set_MaturityAge(120);
    client({{2, "0"}, {44, "No"}, {6, "100000"}, {12, "Yes"}, {22, "Yes"}, {368, "Y120"}});
    read();
    EXPECT_EQ(g_intEngineError, kErrTooManySegments);
    // The value is the number of the refused segment: 119 are open, and the 120th would leave no
    // room for the slot after it.
    EXPECT_EQ(g_sngMessageValue2, 120);
}

}  // namespace
}  // namespace engine::ux::testing
