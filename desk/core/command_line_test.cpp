/*
 * Checks how the command line, the interchange file and the base folder's settings decide the
 * company number and the test flags. Three parameterized tests set the globals, call the reader
 * once and compare the globals with the row's expected values; plain tests cover the whole-line
 * match, replaced switch words and the no-edits flag. The company tests start from number 9, so
 * that a rejected input shows as an unchanged value.
 */
#include "desk/core/command_line.h"

#include "desk/core/desk_test_fixture.h"
#include "tests/support/row_name.h"

namespace desk {
namespace {

using testing::WorkbenchTest;

TEST(ShowPaths, OnlyTheWholeLine) {
    EXPECT_TRUE(is_show_paths_line("showpaths"));
    EXPECT_TRUE(is_show_paths_line("SHOWPATHS"));
    EXPECT_FALSE(is_show_paths_line("SHOWPATHS ALMAPATH=9"));
    EXPECT_FALSE(is_show_paths_line(""));
    EXPECT_FALSE(is_show_paths_line("SHOWPATHS "));  // the whole line, blanks too
    EXPECT_FALSE(is_show_paths_line(" showpaths"));
}

// `company` and `name` are the values expected afterwards, so a line that changes nothing repeats
// the starting 9 and FROM CONTROL.
struct AlmaPathCase {
    const char* line;
    rt::Integer company;
    const char* name;
    bool refused;
};

// GoogleTest finds this by overload and prints the line in a failure message instead of the raw
// bytes of the struct.
void PrintTo(const AlmaPathCase& c, std::ostream* os) { *os << c.line; }

class AlmaPath : public WorkbenchTest, public ::testing::WithParamInterface<AlmaPathCase> {};

TEST_P(AlmaPath, SetsCompanyAndName) {
    inst.use();
    g_intCompanyNumber = 9;  // as the control file gave it
    g_strControlCompanyName = "FROM CONTROL";
    g_strCommandLine = GetParam().line;
    ReadCommandLineCompany();
    EXPECT_EQ(g_intCompanyNumber, GetParam().company);
    EXPECT_EQ(g_strControlCompanyName, GetParam().name);
    EXPECT_EQ(messages->shown().size(), GetParam().refused ? 1u : 0u);
}

// The names come back in capitals because the whole line is upper-cased before it is parsed. "abc"
// reads as 0, and only a number above 0 replaces the 9.
INSTANTIATE_TEST_SUITE_P(
    Lines, AlmaPath,
    ::testing::Values(AlmaPathCase{"ALMAPATH=12,Acme Life", 12, "ACME LIFE", false},
                      AlmaPathCase{"almapath=3", 3, "FROM CONTROL", false},
                      AlmaPathCase{"ALMAPATH=0", 9, "FROM CONTROL", false},
                      AlmaPathCase{"ALMAPATH=abc", 9, "FROM CONTROL", false},
                      AlmaPathCase{"ALMAPATH=30,Big", 30, "BIG", false},  // the company options judge it
                      AlmaPathCase{"NOTHING HERE", 9, "FROM CONTROL", false}),
    [](const auto& info) { return "Row" + std::to_string(info.index) + "_" + kest::testing::test_name_of(info.param.line); });

struct InterchangeCase {
    const char* created_by;
    const char* company;
    rt::Integer expected;
    bool refused;
};

void PrintTo(const InterchangeCase& c, std::ostream* os) {
    *os << "by '" << c.created_by << "' company '" << c.company << "'";
}

class InterchangeCompany : public WorkbenchTest, public ::testing::WithParamInterface<InterchangeCase> {};

TEST_P(InterchangeCompany, OnlyFromOtherPrograms) {
    inst.use();
    // Gives 9 as the number to fall back on: the file is read after the line, so any other result
    // came from the file.
    g_strCommandLine = "ALMAPATH=9";
    inst.write(inst.base + "/KestApps.dat", std::string("[SYSTEM]\r\nFILECREATEDBY=") + GetParam().created_by +
                                                "\r\nCOMPANYNUMBER=" + GetParam().company + "\r\n");
    ReadCommandLineCompany();
    EXPECT_EQ(g_intCompanyNumber, GetParam().expected);
    EXPECT_EQ(messages->shown().size(), GetParam().refused ? 1u : 0u);
}

// "kestrel export" begins with KEST when upper-cased, so its 5 is ignored. 29 is the highest
// number taken; 30, 0 and a blank leave the 9, as does a file that names no creator.
INSTANTIATE_TEST_SUITE_P(
    Files, InterchangeCompany,
    ::testing::Values(InterchangeCase{"kestrel export", "5", 9, false},
                      InterchangeCase{"Agency System", "29", 29, false},
                      InterchangeCase{"Agency System", "30", 9, false},  // the batch log says so
                      InterchangeCase{"Agency System", "0", 9, false},
                      InterchangeCase{"Agency System", "", 9, false},
                      InterchangeCase{"", "5", 9, false}),
    [](const auto& info) { return "Row" + std::to_string(info.index) + "_" + kest::testing::test_name_of(std::string(info.param.created_by) + "_company_" + info.param.company); });

struct SwitchCase {
    const char* line;
    const char* company;
    const char* test_word;
    const char* actuary_word;
    bool test_mode, test_options, no_edits, actuary;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << "'" << c.line << "' for " << c.company; }

class TestSwitches : public WorkbenchTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(TestSwitches, FromTheCommandLine) {
    inst.use();
    const SwitchCase& c = GetParam();
    g_strCommandLine = c.line;
    g_strCompanyID = c.company;
    // The two words are passed in directly instead of coming from the company options. The
    // no-edits flag must start out false, since the call only ever sets it.
    read_test_switches(c.test_word, c.actuary_word);
    EXPECT_EQ(g_blnTestMode, c.test_mode);
    EXPECT_EQ(g_blnTestOptions, c.test_options);
    EXPECT_EQ(g_blnNoEdits, c.no_edits);
    EXPECT_EQ(g_blnActuary, c.actuary);
}

// Blank padding is trimmed, so ten blanks count as no test word, while a blank actuary word turns
// the actuary flag on. NOEDITS alone does nothing; with LARKTEST, which gives test mode, it sets
// the flag. BYPASSEDITS needs no test mode but has no effect for LARKSPUR.
INSTANTIATE_TEST_SUITE_P(
    Lines, TestSwitches,
    ::testing::Values(
        SwitchCase{"ALMAPATH=9", "LARKSPUR", "          ", "LARKACT   ", false, false, false, false},
        SwitchCase{"larktest", "LARKSPUR", "LARKTEST  ", "LARKACT   ", true, true, false, false},
        SwitchCase{"DIFFERENCE", "LARKSPUR", "LARKTEST  ", "LARKACT   ", true, true, false, true},
        SwitchCase{"TESTOPTIONS", "LARKSPUR", "LARKTEST  ", "", false, true, false, true},
        SwitchCase{"NOEDITS", "LARKSPUR", "LARKTEST  ", "LARKACT", false, false, false, false},
        SwitchCase{"NOEDITS LARKTEST", "LARKSPUR", "LARKTEST", "LARKACT", true, true, true, false},
        SwitchCase{"BYPASSEDITS", "LARKSPUR", "LARKTEST", "LARKACT", false, false, false, false},
        SwitchCase{"BYPASSEDITS", "GALVERN", "LARKTEST", "LARKACT", false, false, true, false},
        SwitchCase{"bypassedits", "KIRVANEL", "", "", false, false, true, true},
        SwitchCase{"larkact", "LARKSPUR", "LARKTEST", "larkact", false, false, false, true},
        SwitchCase{"", "LARKSPUR", "LARKTEST", "LARKACT", false, false, false, false}),
    [](const auto& info) { return "Row" + std::to_string(info.index) + "_" + kest::testing::test_name_of(std::string(info.param.line) + "_for_" + info.param.company); });

TEST_F(WorkbenchTest, SwitchWordsComeFromTheBaseFoldersSettings) {
    inst.use();
    inst.write(inst.base + "/KESTAPP.INI", "[SWITCHES]\r\nDIFFERENCE=compare\r\n");
    EXPECT_EQ(switch_word("DIFFERENCE"), "COMPARE");
    EXPECT_EQ(switch_word("NOEDITS"), "NOEDITS");
    // The setting replaces the word, so DIFFERENCE itself no longer matches; the test word is
    // blank and cannot turn test mode on either.
    g_strCommandLine = "DIFFERENCE";
    read_test_switches("", "");
    EXPECT_FALSE(g_blnTestMode);
    g_strCommandLine = "COMPARE";
    read_test_switches("", "");
    EXPECT_TRUE(g_blnTestMode);
}

TEST_F(WorkbenchTest, NoEditsIsNeverClearedBySwitches) {
    inst.use();
    g_blnNoEdits = true;
    g_strCommandLine = "ALMAPATH=9";
    read_test_switches("LARKTEST", "LARKACT");
    EXPECT_TRUE(g_blnNoEdits);
}

}  // namespace
}  // namespace desk
