/*
 * Checks the forms' shared routines through what they return or leave behind: replaced and
 * formatted texts, completion results, frame lines, and the state of a line edit and a combo box.
 * The tests that build a widget call qt_app() first, because Qt needs its application object
 * before any widget exists. The folder and Texas tests put scripted messages in place of real
 * dialogs and pass a null handler at their end, since the handler outlives the test that set it.
 */
#include "desk/screens/form_utilities.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "desk/core/desk_globals.h"
#include "desk/screens/qt_test_app.h"
#include "platform/message_box.h"

namespace desk {
namespace {

using testing::qt_app;

TEST(ReplaceAllTextTest, ReplacesEveryOccurrenceIgnoringCaseAndKeepsTheRest) {
    struct Case {
        const char* find;
        const char* with;
        const char* text;
        const char* result;
    };
    // The last case inserts "Aa" for "a", so the new text itself matches when case is ignored.
    // "bab" must become "bAab", which holds only if inserted text is not searched again.
    for (const Case& c : {Case{"/n/", "\r\n", "a/n/b/N/c", "a\r\nb\r\nc"}, Case{",,", "//Comma//", "x,,y,,z", "x//Comma//y//Comma//z"},
                          Case{"//Comma//", ",", "1//comma//2", "1,2"}, Case{"ab", "x", "abab!", "xx!"},
                          Case{"q", "z", "none", "none"}, Case{"a", "Aa", "bab", "bAab"}}) {
        std::string text = c.text;
        ReplaceAllText(c.find, c.with, text);
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(NumericTextTest, OnlyTheNumericCharactersAreRead) {
    EXPECT_DOUBLE_EQ(NumericValueOfControl("$1,234.50"), 1234.5);
    EXPECT_DOUBLE_EQ(NumericValueOfControl("letters"), 0);
    // The blanks are dropped before the number is read, which leaves "1E2", that is 100. The
    // letters above give 0 because only a capital E counts as numeric.
    EXPECT_DOUBLE_EQ(NumericValueOfControl("1 E 2"), 100);
    EXPECT_DOUBLE_EQ(NumericValueOfControl(""), 0);
    EXPECT_EQ(CleanNumericText("$250,000"), "250000");
}

TEST(FormatFieldValueTest, FormatCodesRewriteTheText) {
    struct Case {
        int code;
        const char* text;
        const char* result;
    };
    // Code 10 keeps a leading letter as a capital, puts "Y" before a bare number and drops a zero
    // after "A". Code 99 is not a known format and must leave the text as it was.
    const Case cases[] = {
        {0, "250000", "250,000"},       {2, "1234.5", "1,234.50"},  {4, "5", "5.00%"},
        {3, "7", "7%"},                 {5, "$1,500", "$1,500"},     {10, "a65", "A65"},
        {10, "12", "Y12"},              {10, "A0", "A"},             {99, "12.5", "12.5"},
        {12, "3/15/60", "03/15/60"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        FormatFieldValue(text, c.code);
        EXPECT_EQ(text, c.result) << "code " << c.code << " on " << c.text;
    }
}

TEST(FormatFieldValueTest, TheControlShowsItsRewrittenText) {
    qt_app();
    QLineEdit box("1000000");
    FormatFieldValue(&box, 0);
    EXPECT_EQ(box.text(), "1,000,000");
}

TEST(AutoCompleteTest, TheFirstEntryStartingWithTheTypedTextIsChosenWithItsRestSelected) {
    // Matching ignores case and takes the first fitting entry, so "smi" gives "Smith" at index 1,
    // not "Smithers". The selection starts at 3, after the typed letters.
    const auto done = complete_from_list({"Jones", "Smith", "Smithers"}, "smi", 73, 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->index, 1);
    EXPECT_EQ(done->text, "Smith");
    EXPECT_EQ(done->selection_start, 3);
    // An entry exactly as long as the typed text gives way to a longer one beginning with it.
    EXPECT_EQ(complete_from_list({"Smi", "Smith"}, "smi", 73, 0)->text, "Smith");
    // After a backspace or delete, completion would put back the letters just removed, so these
    // keys must give no result even though "Smith" fits.
    EXPECT_FALSE(complete_from_list({"Smith"}, "smi", 8, 0));
    EXPECT_FALSE(complete_from_list({"Smith"}, "smi", 46, 0));
    EXPECT_FALSE(complete_from_list({"Smith"}, "smi", 16, 1));
    EXPECT_FALSE(complete_from_list({"Jones"}, "smi", 73, 0));
}

TEST(AutoCompleteTest, TheComboSelectsTheUntypedRest) {
    qt_app();
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({"Smith", "Smithers"});
    combo.setEditText("smi");
    AutoCompleteCombo(&combo, 73, 0);
    // The entry's own spelling replaces the typed "smi". Only "th" is selected, so the next key
    // typed overwrites the suggestion and keeps the first three letters.
    EXPECT_EQ(combo.currentText(), "Smith");
    EXPECT_EQ(combo.lineEdit()->selectedText(), "th");
}

TEST(BevelTest, RingsOfARectangleStartOneUnitInside) {
    // Width 0 still draws one ring of four lines: left, top, right, bottom. Its sides lie at 10 +
    // 1 = 11, 50 - 1 = 49 and 30 - 1 = 29.
    const std::vector<BevelLine> one = DrawBevel(10, 10, 50, 30, 0);
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(one[0], (BevelLine{11, 29, 11, 11, kBlack}));
    EXPECT_EQ(one[1], (BevelLine{11, 11, 49, 11, kBlack}));
    EXPECT_EQ(one[2], (BevelLine{49, 11, 49, 29, kLightGrey}));
    EXPECT_EQ(one[3], (BevelLine{49, 29, 10, 29, kLightGrey}));
    // With four lines to a ring, index 8 opens the third one, at 10 - 1 = 9 and 30 + 1 = 31: later
    // rings lie further out.
    const std::vector<BevelLine> three = DrawBevel(10, 10, 50, 30, 3);
    ASSERT_EQ(three.size(), 12u);
    EXPECT_EQ(three[8], (BevelLine{9, 31, 9, 9, kDarkGrey}));  // one unit outside
    EXPECT_EQ(three[10].colour, kWhite);
    const std::vector<BevelLine> raised = DrawBevel(10, 10, 50, 30, -2);
    EXPECT_EQ(raised[0].colour, kWhite);
    EXPECT_EQ(raised[2].colour, kDarkGrey);
    for (std::size_t i = 4; i < 8; ++i) EXPECT_EQ(raised[i].colour, kBlack);
}

TEST(BevelTest, RingsAroundAControlLieDirectlyOutsideIt) {
    const std::vector<BevelLine> lines = BevelControl(20, 20, 100, 25, 1);
    ASSERT_EQ(lines.size(), 8u);  // width 1 draws two rings
    // The control covers 20 to 119 across and 20 to 44 down, so the first ring runs at 19 on the
    // left and top, at 20 + 100 = 120 on the right and at 20 + 25 = 45 below.
    EXPECT_EQ(lines[0], (BevelLine{19, 45, 19, 19, kBlack}));
    EXPECT_EQ(lines[1], (BevelLine{19, 19, 120, 19, kBlack}));
    EXPECT_EQ(lines[3], (BevelLine{120, 45, 18, 45, kLightGrey}));
    EXPECT_EQ(lines[4].colour, kDarkGrey);
    EXPECT_EQ(lines[6].colour, kWhite);
    for (const BevelLine& l : BevelControl(20, 20, 100, 25, -1)) EXPECT_EQ(l.colour, kLightGrey);
}

TEST(BrowseForFolderTest, ABackslashIsAddedOnlyWhenAskedAndMissing) {
    auto messages = plat::use_scripted_messages();
    messages->answer_text("C:\\");
    EXPECT_EQ(BrowseForFolder("C:\\", "Choose", true), "C:\\");
    messages->answer_text("/home/agent/clients");
    // The backslash is appended even to a path written with forward slashes.
    EXPECT_EQ(BrowseForFolder("", "Choose", true), "/home/agent/clients\\");
    messages->answer_text("/home/agent/clients");
    EXPECT_EQ(BrowseForFolder("", "Choose"), "/home/agent/clients");
    // No answer means the dialog was cancelled. The result must stay empty although a backslash
    // was asked for, or callers could not tell a cancel from a folder.
    messages->answer_text(std::nullopt);
    EXPECT_EQ(BrowseForFolder("", "Choose", true), "");
    plat::set_message_handler(nullptr);
}

TEST(TexasTest, TheRefusalIsSwitchedOffUnlessTheSwitchIsOn) {
    auto messages = plat::use_scripted_messages();
    g_aryData(5) = "TX";
    EXPECT_FALSE(NotAvailableInTexas("Graphs"));
    g_blnTexasRefusal = true;
    EXPECT_TRUE(NotAvailableInTexas("Graphs"));
    // One message after two calls shows that the first call, made with the switch off, was silent.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Graphs not available in Texas.");
    EXPECT_EQ(messages->shown()[0].title, "Message");
    g_aryData(5) = "OH";
    EXPECT_FALSE(NotAvailableInTexas("Graphs"));
    // The switch is a global, so it is turned off again for the tests that run after this one in
    // the same process.
    g_blnTexasRefusal = false;
    plat::set_message_handler(nullptr);
}

}  // namespace
}  // namespace desk
