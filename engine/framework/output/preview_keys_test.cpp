// The testing keys as the projection sees them: which keys are taken, how the scenario
// moves and what the projection reads afterwards.
#include "engine/framework/output/preview_keys.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Sets up five scenarios and counts the callbacks, so each test can press one key and compare the
// shared state afterwards. SetUp does not reset closed, printed or report.
class PreviewKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_testing_keys();
        preview_open = true;
        // Scenarios 1 to 5 with PSIs 1, 3 (skipped), 0, 2 and 4; the projection is at 3.
        TestingKeys.FirstIndex = 1;
        TestingKeys.LastIndex = 5;
        TestingKeys.ScenarioKind.redim(1, 5);
        // The array is filled from index 1 to match FirstIndex. The negative value marks scenario
        // 2 as skipped.
        const Integer kinds[] = {1, -3, 0, 2, 4};
        for (Integer i = 1; i <= 5; ++i) TestingKeys.ScenarioKind(i) = kinds[i - 1];
        TestingKeys.CurrentIndex = 3;
        TestingKeys.Continue = true;
        TestingKeys.ActuaryKeys = true;
        actions.close_window = [this] { ++closed; };
        actions.print_current_report = [this] { ++printed; };
        actions.current_report = [this] { return report; };
        actions.clear_preview_open = [this] { preview_open = false; };
    }

    // The key code that comes back.
    Integer press(Integer key) {
        // Starts at 1 so that clearing it can be seen; TestInKey zeroes it only together with an
        // accepted key.
        Integer shift = 1;
        TestInKey(key, shift, actions);
        if (key == 0) {
            EXPECT_EQ(shift, 0);
        }
        return key;
    }

    TestingKeyActions actions;
    int closed = 0, printed = 0;
    Integer report = 1;
    bool preview_open = true;
};

TEST_F(PreviewKeysTest, ScenarioKeysMoveTheProjection) {
    // The expected last key is 69 where the scenario moved to an earlier one, otherwise the
    // pressed key itself. Continue stays true when nothing moved or when C jumped back, but P
    // clears it although it moves back too.
    struct Case {
        const char* name;
        Integer start, key, index, last_key;
        bool continues;
    } cases[] = {
        {"N steps forward", 3, 'N', 4, 'N', false},
        {"N on the last stays", 5, 'N', 5, 'N', true},
        {"P skips the skipped scenario back", 3, 'P', 1, 69, false},
        {"P on the first stays", 1, 'P', 1, 'P', true},
        {"C to an earlier scenario keeps going", 3, 'C', 1, 69, true},
        {"O to a later scenario", 3, 'O', 4, 'O', false},
        {"X to the last", 1, 'X', 5, 'X', false},
        {"Z on its own scenario", 3, 'Z', 3, 'Z', false},
        {"G names only a skipped scenario", 3, 'G', 3, 'G', true},
        {"Y has no scenario", 3, 'Y', 3, 'Y', true},
        {"M without a midpoint", 3, 'M', 3, 'M', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture has prepared the state once already; this repeats it because each case
        // changes the index, Continue and preview_open.
        SetUp();
        TestingKeys.CurrentIndex = c.start;
        EXPECT_EQ(press(c.key), 0);
        EXPECT_EQ(TestingKeys.CurrentIndex, c.index);
        EXPECT_EQ(TestingKeys.LastKey, c.last_key);
        EXPECT_EQ(TestingKeys.Continue, c.continues);
        EXPECT_TRUE(TestingKeys.KeyPressed);
        EXPECT_FALSE(preview_open);
    }
}

TEST_F(PreviewKeysTest, MidpointKeyUsesTheMidpointPsi) {
    // PSI 4 belongs to scenario 5, so M must land there from scenario 3.
    TestingKeys.MidpointPsi = 4;
    EXPECT_EQ(press('M'), 0);
    EXPECT_EQ(TestingKeys.CurrentIndex, 5);
}

TEST_F(PreviewKeysTest, EscapeStopsTestingAndClosesTheWindow) {
    EXPECT_EQ(press(27), 0);
    EXPECT_EQ(TestingKeys.LastKey, 27);
    EXPECT_FALSE(TestingKeys.Continue);
    EXPECT_FALSE(TestingKeys.ActuaryKeys);
    EXPECT_EQ(closed, 1);
}

TEST_F(PreviewKeysTest, F7PrintsTheCurrentReport) {
    EXPECT_EQ(press(118), 0);
    EXPECT_EQ(printed, 1);
}

TEST_F(PreviewKeysTest, ArrowsCountOnlyOnTheFirstReport) {
    EXPECT_EQ(press(40), 0);
    // The first press left KeyPressed true and preview_open false, which would hide whether the
    // refused key touched them.
    SetUp();
    report = 2;
    EXPECT_EQ(press(39), 39);
    EXPECT_EQ(TestingKeys.LastKey, 0);
    EXPECT_FALSE(TestingKeys.KeyPressed);
    EXPECT_TRUE(preview_open);
}

TEST_F(PreviewKeysTest, OtherKeysAreLeftToTheWindow) {
    // Refused keys must keep their code, since that is how the caller sees that they are still to
    // be handled.
    for (Integer key : {Integer{'A'}, Integer{'Q'}, Integer{33}}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(press(key), key);
        EXPECT_EQ(TestingKeys.LastKey, 0);
    }
    // These are accepted without moving the scenario, so the loop needs no fresh state between
    // keys.
    for (Integer key : {Integer{13}, Integer{'B'}, Integer{'S'}}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(press(key), 0);
        EXPECT_EQ(TestingKeys.LastKey, key);
    }
}

TEST_F(PreviewKeysTest, ClosingTheWindowTellsTheProjectionToStop) {
    // No key has been pressed since SetUp, so LastKey is 0 and the close counts as Esc.
    ClosePreviewKeys();
    EXPECT_EQ(TestingKeys.LastKey, 27);
    EXPECT_FALSE(TestingKeys.Continue);
    EXPECT_TRUE(TestingKeys.KeyPressed);

    SetUp();
    TestingKeys.LastKey = 'N';  // a key taken before the close stands
    ClosePreviewKeys();
    EXPECT_EQ(TestingKeys.LastKey, 'N');
    EXPECT_TRUE(TestingKeys.Continue);
}

}  // namespace
}  // namespace engine
