/*
 * Drives the form as a user would, with keys, button clicks and closes, and checks the grid, the
 * messages shown and the client fields written. The fixture gives each test a carrier folder and a
 * client with two fund pairs; tests for other carriers rewrite layout and fund file before they
 * open the form, because its constructor reads them. Recorded messages and prepared answers stand
 * in for the message boxes. A table of single keystrokes at the end checks typed_allocation
 * without a form.
 */
#include "desk/funds/prem_all_form.h"

#include "desk/funds/fund_availability.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/screens/flex_grid.h"
#include "engine/framework/core/premium_allocation_writer.h"
#include "runtime/paths.h"

namespace desk {
namespace {

// Grid columns in the demo layout. The fund number has to be the last one, since the form reads it
// from there.
constexpr int kAllocation = 2, kFundNumber = 3;

// The demo carrier's fund grid layout and fund file, and Demo, Alice's choice: all of her
// premium in fund 1, the fixed account.
class PremAllTest : public testing::ClientFolderTest {
protected:
    void SetUp() override {
        ClientFolderTest::SetUp();
        inst.write(inst.company + "/premalloc.ini", rt::read_file(std::string(KEST_SOURCE_DIR) + "/data/demo/carrier/premalloc.ini"));
        inst.write(inst.company + "/PremAl.Ali", rt::read_file(std::string(KEST_PROG_DIR) + "/Larkspur/PremAl.Ali"));
        // Slots 0 to 999 cover both runs of pairs, the second of which ends at 760.
        g_aryData.redim(0, 999);
        g_aryValues.clear();
        g_aryData(8) = "Larkspur Flex UL";
        // Two pairs: fund 1 with 100 and fund 2 with 0. A refused or cancelled save must leave
        // exactly these values, which is why many tests look at slot 422 again.
        for (const auto& [slot, text] : {std::pair{421, "1"}, {422, "100"}, {423, "2"}, {424, "0"}}) g_aryData(slot) = text;
    }

    // Carrier code and client fields must be set before this call. The focus is put on the grid so
    // that the typed keys go through the form's event filter.
    std::unique_ptr<PremAllForm> open_form() {
        auto form = std::make_unique<PremAllForm>();
        form->show();
        testing::focus(form->grdPremAlloc());
        return form;
    }

    static void keys(const std::string& typed) { testing::type(typed); }
    static void key(Qt::Key k) { testing::press(k); }
    static std::string cell(const PremAllForm& form, int row, int col) { return form.grdPremAlloc()->TextMatrix(row, col); }
    static void click(PremAllForm& form, const char* name) { form.findChild<QPushButton*>(name)->click(); }

    // Types 60 into the first fund's allocation and 40 into the second's.
    static void sixty_forty() {
        // The first key replaces the loaded 100, and moving down arms the same replacement for the
        // second row, so neither cell needs clearing first.
        keys("60");
        key(Qt::Key_Down);
        keys("40");
    }
};

// The loaded state: a heading row and two funds, the total already added up, and no mode buttons,
// because the demo carrier isn't one of the three that take amounts.
TEST_F(PremAllTest, AliceSeesHerFundsAndHerWholePremiumInTheFixedAccount) {
    auto form = open_form();
    EXPECT_EQ(form->windowTitle(), "Premium Allocation");
    FlexGrid* grid = form->grdPremAlloc();
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(0, 0), "Fund");
    EXPECT_EQ(grid->TextMatrix(0, kFundNumber), "Fund #");
    EXPECT_EQ(cell(*form, 1, 0), "Fixed Account");
    EXPECT_EQ(cell(*form, 1, 1), "4.50");
    EXPECT_EQ(cell(*form, 1, kAllocation), "100");
    EXPECT_EQ(cell(*form, 1, kFundNumber), "1");
    EXPECT_EQ(cell(*form, 2, 0), "Index-Linked Account");
    EXPECT_EQ(cell(*form, 2, 1), "6.00");
    EXPECT_EQ(cell(*form, 2, kAllocation), "0");
    EXPECT_EQ(cell(*form, 2, kFundNumber), "2");
    EXPECT_EQ(form->fund_count_label()->text(), "1 fund(s) chosen");
    EXPECT_EQ(form->total_label()->text(), "100");
    EXPECT_EQ(form->editable_column(), kAllocation);
    EXPECT_FALSE(form->PctAmtOpt(0)->isVisible());
    // The widths share the grid less its scroll bar: 50, 15, 20 and 15 per cent of 6850 twips.
    EXPECT_EQ(grid->columnWidth(0), 3425 / 15);
    testing::keep_screenshot(form.get(), "PremAllForm");
}

// The second allocation is never left before the save, so this also shows that a value still under
// the cursor is stored.
TEST_F(PremAllTest, SixtyFortyIsSavedAsTwoPairsAndTwoScheduleRows) {
    auto form = open_form();
    sixty_forty();
    testing::keep_screenshot(form.get(), "PremAllForm-60-40");
    click(*form, "Save");
    EXPECT_TRUE(form->saved());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(g_aryData(417), "Percent");
    EXPECT_EQ(g_aryData(421), "1");
    EXPECT_EQ(g_aryData(422), "60");
    EXPECT_EQ(g_aryData(423), "2");
    EXPECT_EQ(g_aryData(424), "40");
    // Unused slots end up empty, not "0": the save first resets them to "0" and then blanks what
    // follows the last pair.
    for (rt::Long slot = 425; slot <= 460; ++slot) EXPECT_EQ(g_aryData(slot), "") << slot;
    for (rt::Long slot = 601; slot <= 760; ++slot) EXPECT_EQ(g_aryData(slot), "") << slot;
    EXPECT_FLOAT_EQ(g_aryValues(20, 1), 1);
    EXPECT_FLOAT_EQ(g_aryValues(21, 1), 60);
    EXPECT_FLOAT_EQ(g_aryValues(20, 2), 2);
    EXPECT_FLOAT_EQ(g_aryValues(21, 2), 40);
    // Two funds fill schedule rows 1 and 2; row 3 keeps the zero from the reset.
    EXPECT_FLOAT_EQ(g_aryValues(20, 3), 0);
}

TEST_F(PremAllTest, AllocationsThatDoNotMakeOneHundredAreRefused) {
    auto form = open_form();
    // 50 and 49 make 99, one short of what a percentage save needs.
    keys("50");
    key(Qt::Key_Down);
    keys("49");
    key(Qt::Key_Return);  // Enter saves
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Total of allocations must equal 100%\rPlease revise your input");
    EXPECT_EQ(messages->shown()[0].title, "Message");
    EXPECT_EQ(messages->shown()[0].style, plat::vbInformation);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->saved());
    // The refusal comes before anything is cleared, so the pairs from SetUp are still there.
    EXPECT_EQ(g_aryData(422), "100");
    EXPECT_EQ(g_aryData(424), "0");
    // The 49 was still being edited when Enter came; the label shows it because the save adds up
    // again before it checks.
    EXPECT_EQ(form->total_label()->text(), "99");
}

TEST_F(PremAllTest, TwelveFiftyIsTypedAndShownAsThirteenOnceLeft) {
    auto form = open_form();
    // The 7 would be a third decimal and is refused, leaving 12.50.
    keys("12.507");
    EXPECT_EQ(cell(*form, 1, kAllocation), "12.50");
    // Moving down leaves the cell, which rounds it to a whole number; the cursor stays in the
    // allocation column.
    key(Qt::Key_Down);
    EXPECT_EQ(cell(*form, 1, kAllocation), "13");
    EXPECT_EQ(form->grdPremAlloc()->Row(), 2);
    EXPECT_EQ(form->grdPremAlloc()->Col(), kAllocation);
}

TEST_F(PremAllTest, BackspaceDeleteAndClearNeverLeaveACellEmpty) {
    auto form = open_form();
    key(Qt::Key_Backspace);  // the first key replaces the 100 by 0, Backspace leaves 0
    EXPECT_EQ(cell(*form, 1, kAllocation), "0");
    // The 0 left by Backspace is dropped by the first digit: "0", "7", "75".
    keys("75");
    key(Qt::Key_Backspace);
    EXPECT_EQ(cell(*form, 1, kAllocation), "7");
    key(Qt::Key_Delete);
    EXPECT_EQ(cell(*form, 1, kAllocation), "0");
    keys("x");  // ignored
    EXPECT_EQ(cell(*form, 1, kAllocation), "0");
    // Set directly in the row the cursor isn't on, to show that Clear reaches more than the
    // current cell.
    form->grdPremAlloc()->setTextMatrix(2, kAllocation, "30");
    click(*form, "Clear");
    EXPECT_EQ(cell(*form, 2, kAllocation), "0");
    EXPECT_EQ(form->total_label()->text(), "0");
}

// Whether closing asks depends on the cell texts compared with those after loading, not on whether
// keys were pressed.
TEST_F(PremAllTest, ClosingAsksOnlyAfterARealChange) {
    {
        auto form = open_form();
        keys("5");
        key(Qt::Key_Backspace);
        form->grdPremAlloc()->setTextMatrix(1, kAllocation, "100");  // put back exactly
        form->close();
        EXPECT_TRUE(messages->shown().empty());
        EXPECT_FALSE(form->isVisible());
    }
    // A new form starts from the client's fields again, which the first one left alone, so this
    // change is measured against 100 and 0.
    auto form = open_form();
    sixty_forty();
    // Cancel as the answer keeps the form open with its edits, so the second close below asks once
    // more.
    messages->answer_msg_box(plat::vbCancel);
    form->close();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "Premium Allocation data has been changed.\rWould you like to save your changes now?");
    EXPECT_EQ(messages->shown()[0].style, plat::vbQuestion + plat::vbYesNoCancel);
    EXPECT_TRUE(form->isVisible());
    // No closes the form without a save; slot 422 therefore still holds 100.
    messages->answer_msg_box(plat::vbNo);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(g_aryData(422), "100");
}

TEST_F(PremAllTest, EscapeInTheGridIsIgnoredAndTheFormKeepsItsSize) {
    auto form = open_form();
    // 7710 by 5835 twips at 15 twips a pixel. Equal minimum and maximum sizes mean that the user
    // can't resize the form.
    EXPECT_EQ(form->size(), QSize(514, 389));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    key(Qt::Key_Escape);  // the first key replaces the 100 by 0, then is ignored
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(cell(*form, 1, kAllocation), "0");
    // The replacement was used up by the first Escape, so the second one finds a typed 5 and
    // leaves it.
    keys("5");
    key(Qt::Key_Escape);
    EXPECT_EQ(cell(*form, 1, kAllocation), "5");
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(PremAllTest, YesSavesAndCancelWritesNothing) {
    {
        auto form = open_form();
        sixty_forty();
        // The grid has changed, yet the Cancel button asks nothing, unlike closing the window.
        click(*form, "Cancel");
        EXPECT_TRUE(messages->shown().empty());
        EXPECT_EQ(g_aryData(422), "100");
    }
    auto form = open_form();
    sixty_forty();
    // Yes runs the normal save with its checks; 60 and 40 make 100, so it goes through and the
    // form closes.
    messages->answer_msg_box(plat::vbYes);
    form->close();
    EXPECT_TRUE(form->saved());
    EXPECT_EQ(g_aryData(422), "60");
}

// A fund file of funds 1 to `count`, offered in that order.
void write_funds(const testing::Installation& inst, rt::Long count) {
    // Funds count from 1, so both lists have one entry more than `count` and entry 0 stays blank.
    std::vector<engine::FundRecord> funds(std::size_t(count) + 1);
    std::vector<engine::FundIndexRecord> order(std::size_t(count) + 1);
    for (rt::Long n = 1; n <= count; ++n) {
        funds[std::size_t(n)].FundNumber = n;
        funds[std::size_t(n)].Code = "A";
        funds[std::size_t(n)].FundName = "Fund " + std::to_string(n);
        order[std::size_t(n)].Positions[0] = rt::Integer(n);
    }
    inst.write(inst.company + "/PremAl.Ali", engine::premium_allocation_file_bytes({}, funds, order));
}

// The demo carrier's grid layout under another carrier's code.
void layout_for(const testing::Installation& inst, const std::string& company) {
    // Call this before open_form, which reads both the layout and the carrier code. The folder
    // stays the same; only the section name and g_strCompanyID change.
    std::string layout = rt::read_file(inst.company + "/premalloc.ini");
    // The 10 is the length of "[LARKSPUR]", brackets included.
    layout.replace(layout.find("[LARKSPUR]"), 10, "[" + company + "]");
    inst.write(inst.company + "/premalloc.ini", layout);
    g_strCompanyID = company;
}

TEST_F(PremAllTest, MoreThanTwentyFundsAreRefused) {
    write_funds(inst, 21);
    auto form = open_form();
    // 19 times 5 and 2 times 2.5 make exactly 100, so the total passes and the fund count alone
    // causes the refusal.
    for (int r = 1; r <= 21; ++r) form->grdPremAlloc()->setTextMatrix(r, kAllocation, r <= 19 ? "5" : "2.5");
    click(*form, "Save");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "Number of funds selected can not be greater than 20\rPlease revise your input");
    EXPECT_EQ(g_aryData(422), "100");
}

// One carrier takes up to fifty funds: the 21st pair goes on at 601, past the other
// client fields of 461 to 600.
TEST_F(PremAllTest, FiftyFundsForOneCarrierTheTwentyFirstPairAt601) {
    layout_for(inst, "TEVANSKI");
    write_funds(inst, 51);
    // Markers at both ends of the gap between the two runs; a save that ran straight on past 460
    // would overwrite the first.
    g_aryData(461) = "other field";
    g_aryData(600) = "another";
    auto form = open_form();
    ASSERT_EQ(form->grdPremAlloc()->Rows(), 52);
    // 49 times 2 and 2 times 1 make 100, again leaving only the count of 51 to refuse.
    for (int r = 1; r <= 51; ++r) form->grdPremAlloc()->setTextMatrix(r, kAllocation, r <= 49 ? "2" : "1");
    click(*form, "Save");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "Number of funds selected can not be greater than 50\rPlease revise your input");
    EXPECT_FALSE(form->saved());

    // 20 times 4.5 and once 10 make 100 over 21 funds, one more than the first run holds. The same
    // form is used again, since a refused save leaves it open.
    for (int r = 1; r <= 51; ++r) form->grdPremAlloc()->setTextMatrix(r, kAllocation, r <= 20 ? "4.5" : r == 21 ? "10" : "0");
    click(*form, "Save");
    ASSERT_TRUE(form->saved());
    // Pair 20 starts at offset 38, so its fund is in 459 and its allocation in 460, the end of the
    // first run.
    EXPECT_EQ(g_aryData(459), "20");
    EXPECT_EQ(g_aryData(460), "4.5");
    EXPECT_EQ(g_aryData(461), "other field");
    EXPECT_EQ(g_aryData(600), "another");
    EXPECT_EQ(g_aryData(601), "21");
    EXPECT_EQ(g_aryData(602), "10");
    EXPECT_EQ(g_aryData(603), "");
    EXPECT_EQ(g_aryData(760), "");
    // Schedule rows have no gap like that of the slots: the 21st fund is simply row 21.
    EXPECT_EQ(g_aryValues(20, 21), 21.0f);
    EXPECT_EQ(g_aryValues(21, 21), 10.0f);
    EXPECT_EQ(g_aryValues(20, 22), 0.0f);
}

TEST_F(PremAllTest, OneCarrierCountsStrategies) {
    layout_for(inst, "BELTRANO");
    // Three funds are written, but only two can be offered, which gives the three rows checked
    // below, heading included.
    write_funds(inst, 3);
    g_aryApprovalColumns = {{"", "LARKSPUR FLEX UL", 4}};
    inst.write(inst.prog + "/state.nam", std::string(6, ' ') + "AL" + std::string(195, ' '));
    auto form = open_form();
    ASSERT_EQ(form->grdPremAlloc()->Rows(), 3);  // position 2 is not approved
    const std::vector<std::pair<int, std::string>> counts = {{0, "0 Strategy chosen"}, {1, "1 Strategy chosen"}, {2, "2 Strategies chosen"}};
    for (const auto& [chosen, label] : counts) {
        for (int r = 1; r <= 2; ++r) form->grdPremAlloc()->setTextMatrix(r, kAllocation, r <= chosen ? "50" : "0");
        // Writing a cell directly doesn't leave it, so the count has to be refreshed by hand.
        form->UpdateTotal();
        EXPECT_EQ(form->fund_count_label()->text().toStdString(), label);
    }
    reset_fund_availability();
}

// A layout the form cannot read is shown as the error's number and text, in a plain box.
TEST_F(PremAllTest, ALayoutItCannotReadIsShownAsTheError) {
    std::string layout = rt::read_file(inst.company + "/premalloc.ini");
    const std::size_t flag = layout.find("|True|");
    ASSERT_NE(flag, std::string::npos);
    // "|True|" is six characters long. "Maybe" is neither of the two words nor a number, so
    // flag_value raises a type mismatch while the columns are set up.
    layout.replace(flag, 6, "|Maybe|");
    inst.write(inst.company + "/premalloc.ini", layout);
    auto form = open_form();
    ASSERT_EQ(messages->shown().size(), 1u);
    // Checks only that the text starts with the error number 13; the description after it is left
    // open.
    EXPECT_EQ(messages->shown()[0].prompt.rfind("13 - ", 0), 0u);
    EXPECT_EQ(messages->shown()[0].style, plat::vbOKOnly);
}

TEST_F(PremAllTest, AmountsOfTheCarriersThatTakeThemSkipTheTotal) {
    layout_for(inst, "DRAVOLE");
    // Lower case on purpose: loading accepts any case, and the save writes "Amount".
    g_aryData(417) = "amount";
    auto form = open_form();
    EXPECT_TRUE(form->PctAmtOpt(1)->isChecked());
    EXPECT_FALSE(form->total_label()->isVisible());
    // Leaving this cell formats it with a thousands separator, and slot 422 below must still get
    // plain 1500.
    keys("1500");
    key(Qt::Key_Down);
    keys("2500");
    // The amounts come to 4000, which a percentage save would refuse.
    click(*form, "Save");
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(g_aryData(417), "Amount");
    EXPECT_EQ(g_aryData(422), "1500");
    EXPECT_EQ(g_aryData(424), "2500");
}

// Another carrier keeps a client's amount mode but still checks the percentages.
TEST_F(PremAllTest, AnAmountClientOfAPercentCarrierIsCheckedAsPercent) {
    // The demo carrier shows no mode buttons, but the stored mode still selects the hidden one.
    g_aryData(417) = "Amount";
    auto form = open_form();
    EXPECT_TRUE(form->PctAmtOpt(1)->isChecked());
    // 90 alone is refused although the Amount button is checked, because this carrier is held to
    // percentages.
    keys("90");
    click(*form, "Save");
    ASSERT_EQ(messages->shown().size(), 1u);
    // The refusal put the focus back on the grid, so the arrow key moves to the second fund and
    // its 10 completes the 100.
    key(Qt::Key_Down);
    keys("10");
    click(*form, "Save");
    EXPECT_TRUE(form->saved());
    EXPECT_EQ(g_aryData(417), "Amount");
}

// One keystroke: the text before, the key, and the text expected after it; nullopt means that the
// key is refused.
struct TypedCase {
    const char* name;
    const char* text;
    char key;
    std::optional<std::string> result;
};

// GoogleTest finds this overload by its name and prints the case's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedAllocation : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedAllocation, OneKey) { EXPECT_EQ(typed_allocation(GetParam().text, GetParam().key), GetParam().result); }

// The cases sit on the limits: nine characters at most, a point included, two decimals, one point,
// and never an empty result. The lambda names each test after its case, so names must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedAllocation,
    ::testing::Values(TypedCase{"zero_then_digit", "0", '5', "5"}, TypedCase{"digits_join", "12", '3', "123"},
                      TypedCase{"first_decimal", "0.5", '7', "0.57"}, TypedCase{"leading_zeros_go", "007.5", '1', "7.51"},
                      TypedCase{"third_decimal_refused", "12.50", '7', std::nullopt},
                      TypedCase{"ninth_character_refused", "123456789", '1', std::nullopt},
                      TypedCase{"point_as_ninth_character", "12345678", '.', "12345678."},
                      TypedCase{"point_as_tenth_refused", "123456789", '.', std::nullopt},
                      TypedCase{"second_point_refused", "1.5", '.', std::nullopt}, TypedCase{"empty_cell", "", '4', "4"},
                      TypedCase{"backspace_to_empty_is_zero", "4", '\b', "0"}, TypedCase{"backspace", "45", '\b', "4"},
                      TypedCase{"letter_refused", "12", 'a', std::nullopt}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desk
