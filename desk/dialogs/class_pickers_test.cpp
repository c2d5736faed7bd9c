/*
 * Checks the class tables at two levels: the entry functions on single lines, and the pickers
 * driven by keys over small table files. The picker tests share a fixture that writes both files,
 * puts a marker in the target field and empties the changed-field list, so that an untouched field
 * can be told from a stored one. The last test runs the entry functions over the demo tables to
 * check that their lines have the expected shape.
 */
#include "desk/dialogs/class_pickers.h"

#include <QLabel>
#include <QListWidget>

#include "desk/dialogs/dialog_test_fixture.h"

namespace desk {
namespace {

using ListReader = std::vector<ClassEntry> (*)(const std::vector<std::string>&);

// One line with the function that reads it, so both tables share a single test body.
struct LineCase {
    const char* name;
    ListReader read;
    std::string line;
    std::string entry;  // as listed, trailing blanks included
    std::string code;
};

// GoogleTest finds this by its name and argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// The text must not be longer than the width, or the unsigned difference wraps round; the case
// with 60 characters therefore builds its entry by hand.
std::string pad(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// Exactly 80 characters, and the 72nd is the end of "tax", so the cut leaves no blank to trim
// before the dots.
const std::string k80 = "Professional, scientific and technical services: law, accounting and tax offices";

// Occupations list their description in 56 columns, industries in 77, then the code.
class ListLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ListLine, ListsTheDescriptionInItsColumnsAndTheCode) {
    const std::vector<ClassEntry> e = GetParam().read({GetParam().line});
    // Stops the test here if the line gave no entry, since the checks below use the first one.
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].entry, GetParam().entry);
    EXPECT_EQ(e[0].code, GetParam().code);
}

// The expected entries spell out the trailing layout: "Baker" is followed by 51 blanks up to
// column 56, then "2A". The last argument turns the case name into the test name, which is why the
// names use only letters and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ListLine,
    ::testing::Values(
        LineCase{"two_blanks_and_a_two_letter_class", occupation_entries, "Baker" + std::string(20, ' ') + "  2A",
                 pad("Baker", 56) + "2A", "2A"},
        LineCase{"blanks_around_the_line", occupation_entries, "   Physician   1A   ", pad("Physician", 56) + "1A",
                 "1A"},
        LineCase{"four_character_class", occupation_entries, "Diver, commercial 5DIV",
                 pad("Diver, commercial", 56) + "5DIV", "5DIV"},
        // The class chosen is the line's own, however long the description is.
        LineCase{"description_longer_than_the_column", occupation_entries, std::string(60, 'd') + "  3A",
                 std::string(56, 'd') + "3A", "3A"},
        LineCase{"o_padded_with_four_blanks_keeps_three", occupation_entries, "Radio    operator  4A",
                 pad("Radio   operator", 56) + "4A", "4A"},
        LineCase{"a_line_no_longer_than_its_class", occupation_entries, " 4A ", pad("", 56) + "4A", "4A"},
        LineCase{"short_industry", industry_entries, "Utilities   221", pad("Utilities", 77) + "221", "221"},
        // 80 characters: the first 72, without a blank at their end, and "...".
        LineCase{"eighty_character_industry", industry_entries, k80 + " 541", pad(k80.substr(0, 72) + "...", 77) + "541",
                 "541"},
        LineCase{"blank_at_the_cut", industry_entries, std::string(71, 'a') + " " + std::string(8, 'b') + " 777",
                 pad(std::string(71, 'a') + "...", 77) + "777", "777"},
        LineCase{"seventy_five_characters_stay", industry_entries, std::string(75, 'i') + " 12",
                 pad(std::string(75, 'i'), 77) + "12", "12"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Every line of the file is an entry: a blank one lists as blanks with no class.
TEST(ClassLists, BlankLinesAreEntriesWithNoClass) {
    // An empty line and one of blanks both trim to nothing, which is no longer than the code
    // width, so description and code are empty and the entry is padding alone.
    const std::vector<ClassEntry> occupations = occupation_entries({"", "   ", "Baker  2A"});
    ASSERT_EQ(occupations.size(), 3u);
    EXPECT_EQ(occupations[1].entry, std::string(56, ' '));
    EXPECT_EQ(occupations[1].code, "");
    EXPECT_EQ(occupations[2].code, "2A");
    const std::vector<ClassEntry> industries = industry_entries({"  ", "Utilities 221"});
    ASSERT_EQ(industries.size(), 2u);
    EXPECT_EQ(industries[0].code, "");
    EXPECT_EQ(industries[1].code, "221");
}

class PickerTest : public testing::ClientFolderTest {
protected:
    void SetUp() override {
        ClientFolderTest::SetUp();
        // The files have to exist before open_picker, because the constructors read them. N/A
        // stands in the middle so that a refusal can be followed by a move to a valid class.
        inst.write(inst.prog + "/Occeng.txt", "Baker                 2A\r\nRoofer               N/A\r\nWelder                4A\r\n");
        inst.write(inst.prog + "/Indeng.txt", "Utilities   221\r\n" + k80 + " 541\r\n");
        // The marker shows whether a picker wrote to the usual field, even when it would have
        // written an empty class.
        g_aryData(kPickedClassField) = "before";
        g_aryChangedFields.clear();
    }

    // The list gets the focus so that the arrow keys move its current row.
    template <class Picker>
    std::unique_ptr<Picker> open_picker() {
        auto form = std::make_unique<Picker>();
        form->show();
        testing::focus(form->ListBox());
        return form;
    }

    // Reads the list by its own count in element 0, so stale elements past the count would not be
    // noticed.
    static std::vector<rt::Integer> changed() {
        std::vector<rt::Integer> out;
        for (rt::Integer k = 1; k <= g_aryChangedFields(0); ++k) out.push_back(g_aryChangedFields(k));
        return out;
    }
};

TEST_F(PickerTest, OccupationClassChosenByKeysFillsField461) {
    auto form = open_picker<OccClass>();
    EXPECT_EQ(form->windowTitle(), "Occupation Class Table ");
    ASSERT_EQ(form->ListBox()->count(), 3);
    EXPECT_FALSE(form->findChild<QLabel*>("lblFootnote1b")->isVisible());
    // Home makes the first row current whatever the focus did, so two steps down reach the third
    // entry, Welder.
    testing::press(Qt::Key_Home);
    testing::press(Qt::Key_Down);
    testing::press(Qt::Key_Down);
    testing::keep_screenshot(form.get(), "OccClass");
    testing::press(Qt::Key_Return);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(g_aryData(kPickedClassField), "4A");
    EXPECT_EQ(changed(), (std::vector<rt::Integer>{461}));
}

TEST_F(PickerTest, OneCarrierRefusesClassesThatAreNoNumberAndFillsTheFieldNamedIn370) {
    g_strCompanyID = "QUESTRAL";
    // Field 370 names 352, so the accepted class must land there and field 461 must keep its
    // marker.
    g_aryData(kClassTargetField) = "352";
    auto form = open_picker<OccClass>();
    testing::press(Qt::Key_Home);
    testing::press(Qt::Key_Down);  // Roofer, N/A
    testing::press(Qt::Key_Return);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Invalid Occupation Class.  Valid occupation classes are 1-4.");
    EXPECT_EQ(messages->shown()[0].style, plat::vbCritical);
    // After the refusal the same form is still open and the next key goes on from the Roofer row.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(g_aryData(kPickedClassField), "before");
    testing::press(Qt::Key_Up);  // Baker, 2A
    testing::press(Qt::Key_Return);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The whole class is stored; its leading number served only for the check.
    EXPECT_EQ(g_aryData(352), "2A");
    EXPECT_EQ(g_aryData(kPickedClassField), "before");
    EXPECT_EQ(changed(), (std::vector<rt::Integer>{352}));
}

TEST_F(PickerTest, FootnotesBelongToOneCarrier) {
    g_strCompanyID = "ORBANTE";
    auto form = open_picker<OccClass>();
    EXPECT_TRUE(form->findChild<QLabel*>("lblFootnote2b")->isVisible());
    EXPECT_EQ(form->findChild<QLabel*>("lblFootnote1b")->text().toStdString(),
              "May be considered 4A if earned income has exceeded $75,000 annually for each of the past two years.");
    EXPECT_EQ(form->findChild<QPushButton*>("Save")->y(), 280) << "the buttons under the footnotes";
    // The first form stays open and unchanged, as the company is read only during construction.
    g_strCompanyID = "LARKSPUR";
    auto plain = open_picker<OccClass>();
    EXPECT_EQ(plain->findChild<QPushButton*>("Save")->y(), 262) << "262.5 pixels without them";
}

TEST_F(PickerTest, IndustryEntryShowsItsWholeDescriptionAndOkTakesItsCode) {
    auto form = open_picker<IndClass>();
    EXPECT_EQ(form->windowTitle(), "Industry Class Table");
    testing::press(Qt::Key_Home);
    testing::press(Qt::Key_Down);
    // The footnote shows all 80 characters while the list row shows 72 and the dots, which proves
    // that the cut affects the listed text alone.
    EXPECT_EQ(form->lblFootnote1a()->text().toStdString(), k80);
    EXPECT_EQ(form->ListBox()->currentItem()->text().toStdString().substr(0, 75), k80.substr(0, 72) + "...");
    testing::keep_screenshot(form.get(), "IndClass");
    testing::press(Qt::Key_Return);
    EXPECT_EQ(g_aryData(kPickedClassField), "541");
    EXPECT_EQ(changed(), (std::vector<rt::Integer>{461}));
}

// Escape changes nothing; OK without a choice takes the empty entry's class, which one
// carrier refuses as no class.
TEST_F(PickerTest, EscapeChangesNothingAndOkWithoutAChoiceTakesAnEmptyClass) {
    {
        auto form = open_picker<IndClass>();
        testing::press(Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(g_aryData(kPickedClassField), "before");
        EXPECT_TRUE(changed().empty());
    }
    {
        auto form = open_picker<IndClass>();
        // Clearing the selection leaves the current row in place, and Save_Click goes by that row,
        // so it is set to -1 as well.
        form->ListBox()->clearSelection();
        form->ListBox()->setCurrentRow(-1);
        testing::press(Qt::Key_Return);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(g_aryData(kPickedClassField), "");
        // The empty class counts as a change: the field is listed although nothing was chosen.
        EXPECT_EQ(changed(), (std::vector<rt::Integer>{461}));
    }
    g_strCompanyID = "QUESTRAL";
    // The part before left an empty class in the field, so the marker is put back.
    g_aryData(kPickedClassField) = "before";
    auto form = open_picker<OccClass>();
    form->ListBox()->clearSelection();
    form->ListBox()->setCurrentRow(-1);
    testing::press(Qt::Key_Return);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Invalid Occupation Class.  Valid occupation classes are 1-4.");
    EXPECT_TRUE(form->isVisible());
}

TEST_F(PickerTest, TheDemoCarriersListsLoad) {
    const std::vector<ClassEntry> occupations = occupation_entries(class_list_lines(std::string(KEST_PROG_DIR) + "/Occeng.txt"));
    const std::vector<ClassEntry> industries = industry_entries(class_list_lines(std::string(KEST_PROG_DIR) + "/Indeng.txt"));
    // Minimum sizes come first, since a missing file would give no entries and the loops below
    // would pass without checking anything.
    ASSERT_GE(occupations.size(), 20u);
    ASSERT_GE(industries.size(), 10u);
    for (const ClassEntry& e : occupations) EXPECT_FALSE(e.code.empty()) << e.description;
    int cut = 0;
    for (const ClassEntry& e : industries) {
        EXPECT_EQ(e.code.size(), 3u) << e.description;
        // Each description of 80 characters must show its dots at index 72, which also requires
        // that no blank stands right before the cut. The count of one makes sure the demo table
        // does exercise the shortening.
        if (e.description.size() == 80) {
            ++cut;
            EXPECT_EQ(e.entry.substr(72, 3), "...");
        }
    }
    EXPECT_EQ(cut, 1);
}

}  // namespace
}  // namespace desk
