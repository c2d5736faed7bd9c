/*
 * Checks the preferences dialog against the exact bytes of System.dat and against the global
 * settings. A typical test writes a file, reads it into the globals, opens the form, works it by
 * keys or direct calls, and compares the file afterwards. That order matters because the form
 * takes its state from the globals when it is built. Other tests cover cancelling, a failed write
 * and translated captions.
 */
#include "desk/dialogs/preferences_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/support/language_text.h"

// System.dat as its readers take it: a 16-bit 0, five flag characters, the OLifE choice,
// the scroll-ledger flag at offset 9 and the allocation flag at offset 11, all 16-bit
// little-endian.
namespace desk {
namespace {

// Builds the expected file content. Without an allocation value the result ends after the scroll
// flag; with one, two more bytes follow. The low byte comes first, so 0x1234 is stored as 34 12
// and -1 as FF FF.
std::string system_bytes(const std::string& flags, int olife, int scroll, std::optional<int> allocation) {
    std::string b = {0, 0};
    b += flags;
    for (int v : {olife, scroll}) b += {char(v & 0xFF), char((v >> 8) & 0xFF)};
    if (allocation) b += {char(*allocation & 0xFF), char((*allocation >> 8) & 0xFF)};
    return b;
}

class PreferencesTest : public testing::ClientFolderTest {
protected:
    std::string file() const { return inst.base + "/System.dat"; }
    std::string saved() const { return rt::read_file(file()); }

    // Call this only after the settings are in the globals; later changes to them do not reach the
    // open form.
    std::unique_ptr<ShowSelectForm> open_form() {
        auto form = std::make_unique<ShowSelectForm>();
        form->show();
        testing::focus(form->CheckYN(1));
        return form;
    }
};

struct SaveCase {
    const char* name;
    std::optional<std::string> before;  // the file's bytes, none for no file
    bool allocation_screen;
    std::string after;
};

// GoogleTest finds this by name and uses it to print the case, which keeps raw bytes out of
// failure messages.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class PreferencesSave : public PreferencesTest, public ::testing::WithParamInterface<SaveCase> {};

// Each case turns the scroll box on and saves.
TEST_P(PreferencesSave, FileAfterOk) {
    const SaveCase& c = GetParam();
    if (c.before) inst.write(file(), *c.before);
    read_system_settings();
    g_blnScreen2001 = c.allocation_screen;
    auto form = open_form();
    // Space toggles the focused box. The scroll flag starts off in each case, so one press turns
    // it on, and Return then presses the default OK button.
    testing::focus(form->CheckYN(3));
    testing::press(Qt::Key_Space, Qt::NoModifier, " ");
    testing::press(Qt::Key_Return);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(saved(), c.after);
    EXPECT_EQ(g_blnScrollLedger, -1);
}

// In the third case the file has no allocation bytes, yet -1 is written, so a missing flag loads
// as on. In the last one "xNz" becomes "YNY" through the boxes, and the two final characters are
// replaced by the fixed "YY".
INSTANTIATE_TEST_SUITE_P(
    Table, PreferencesSave,
    ::testing::Values(
        SaveCase{"no_file", std::nullopt, false, system_bytes("YYYYY", 0, -1, std::nullopt)},
        // Bytes 11 and 12 of an earlier save stay when the allocation box is not offered.
        SaveCase{"short_save_keeps_allocation_bytes", system_bytes("YNYYY", 1, 0, 0x1234), false,
                 system_bytes("YNYYY", 1, -1, 0x1234)},
        SaveCase{"allocation_written_when_offered", system_bytes("YYYYY", 2, 0, std::nullopt), true,
                 system_bytes("YYYYY", 2, -1, -1)},
        SaveCase{"flags_other_than_N_become_Y", system_bytes("xNz??", 0, 0, std::nullopt), false,
                 system_bytes("YNYYY", 0, -1, std::nullopt)}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, ScrollFlagIsFFFFAtOffsetNineForTheEngines) {
    read_system_settings();
    auto form = open_form();
    form->CheckYN(3)->setChecked(true);
    form->Save_Click();
    const std::string bytes = saved();
    // 2 + 5 + 2 + 2 bytes: the allocation flag is not written when its box is not offered.
    ASSERT_EQ(bytes.size(), 11u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[9]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[10]), 0xFF);
}

TEST_F(PreferencesTest, UnchangedSaveOfFiveNoFlagsKeepsThreeAndAddsYY) {
    inst.write(file(), system_bytes("NNNNN", 1, 0, std::nullopt));
    read_system_settings();
    auto form = open_form();
    EXPECT_FALSE(form->CheckYN(0)->isVisible());
    EXPECT_FALSE(form->CheckYN(0)->isEnabled());
    EXPECT_FALSE(form->CheckYN(4)->isVisible());
    EXPECT_TRUE(form->OLifeOpt(1)->isChecked());
    testing::keep_screenshot(form.get(), "ShowSelectForm");
    testing::press(Qt::Key_Return);
    // The first three flags come back from the boxes, including the hidden one; the last two are
    // fixed.
    EXPECT_EQ(g_strSystemFlags, "NNNYY");
    EXPECT_EQ(saved(), system_bytes("NNNYY", 1, 0, std::nullopt));
}

TEST_F(PreferencesTest, OutOfRangeOLifeChoiceShowsAlwaysUse) {
    inst.write(file(), system_bytes("YYYYY", 7, 0, std::nullopt));
    read_system_settings();
    auto form = open_form();
    EXPECT_TRUE(form->OLifeOpt(0)->isChecked());
    // Picking an option replaces the out-of-range 7 with a valid number.
    testing::focus(form->OLifeOpt(2));
    testing::press(Qt::Key_Space, Qt::NoModifier, " ");
    testing::press(Qt::Key_Return);
    EXPECT_EQ(g_intOLifeUse, 2);
}

TEST_F(PreferencesTest, CancelChangesNothingAndF1OpensTopic54) {
    // The last 0 stores the allocation flag as off, so its box must open unchecked.
    const std::string before = system_bytes("YNYYY", 0, 0, 0);
    inst.write(file(), before);
    read_system_settings();
    g_blnScreen2001 = true;
    std::vector<rt::Long> topics;
    g_showDialogHelp = [&](rt::Long t) { topics.push_back(t); };
    auto form = open_form();
    EXPECT_FALSE(form->CheckYN(4)->isChecked());
    // Two boxes are changed so that Escape has something to discard.
    form->CheckYN(1)->setChecked(true);
    form->CheckYN(4)->setChecked(true);
    // Help comes first because Escape closes the form.
    testing::press(Qt::Key_F1);
    testing::press(Qt::Key_Escape);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(topics, (std::vector<rt::Long>{54}));
    EXPECT_EQ(g_strSystemFlags, "YNYYY");
    EXPECT_EQ(g_blnShowAllocationTab, 0);
    EXPECT_EQ(saved(), before);
}

TEST_F(PreferencesTest, AFileThatCannotBeWrittenIsSaidAndTheChoiceHolds) {
    read_system_settings();
    inst.write(inst.root + "/plain-file", "x");
    // Changed only after the settings were read, so that just the save fails.
    BaseDir = inst.root + "/plain-file";  // no folder can hold System.dat there
    auto form = open_form();
    form->CheckYN(2)->setChecked(false);
    form->Save_Click();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt.rfind("The preferences could not be saved to '", 0), 0u);
    // A failed write still closes the dialog as accepted, with the new flags in the globals.
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(g_strSystemFlags, "YYNYY");
}

TEST_F(PreferencesTest, LanguageTextsCaptionTheBoxesAndOptions) {
    std::string spa = "[Preferences]\r\n";
    // The line after the section heading is offset 0, so "P4" is the text at offset 4.
    for (int k = 0; k <= 9; ++k) spa += "P" + std::to_string(k) + "\r\n";
    inst.write(inst.company + "/InputScr.spa", spa);
    // The language texts must be loaded before the form is built, since the constructor sets the
    // captions.
    g_Language = true;
    ASSERT_TRUE(ReadLanguageText());
    auto form = open_form();
    EXPECT_EQ(form->windowTitle(), "P4");
    EXPECT_EQ(form->CheckYN(3)->text(), "P3");
    EXPECT_EQ(form->findChild<QLabel*>("OLifeLabel")->text(), "P6");
    EXPECT_EQ(form->OLifeOpt(2)->text(), "P9");
    // Offset 4 belongs to the window title, so this box must not take "P4" as its caption.
    EXPECT_EQ(form->CheckYN(4)->text(), "Show Asset Allocation Tab (where applicable)");
}

}  // namespace
}  // namespace desk
