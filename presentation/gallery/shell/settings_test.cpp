// The company's presentation settings, the language texts, the colours and the preferences.
#include "presentation/gallery/shell/settings.h"

#include <sys/resource.h>

#include <csignal>

#include "presentation/components/read/colour_tables.h"
#include "presentation/gallery/shell/gallery_test_fixture.h"

namespace gallery::testing {
namespace {

class SettingsTest : public GalleryTest {};

TEST_F(SettingsTest, StatusFileFieldsAndTheCompanyName) {
    // The two Company lines make two records and CompanyRecord = 2 selects the second, so "First
    // Co" must not come out as the name.
    put_colstat("StartPosition = 4\nAgeSetting = 1\nCompanyCode = LAR\nCompanyRecord = 2\nVariablesAsWritten = 1\n"
                "PageNumbers = 1\nPrintWithoutDialog = 1\nCompany = First Co\nCompany = Larkspur Mutual Life\n");
    ReadColstatSettings();
    EXPECT_EQ(StartPosition, 4);
    // AgeSetting, VariablesAsWritten and PrintWithoutDialog are 1 in the source and come out as 0,
    // while PageNumbers = 1 stays 1.
    EXPECT_EQ(AgeSetBack, 0);
    EXPECT_EQ(CompanyCode, "LAR");
    EXPECT_EQ(ShowVariable, 0);
    EXPECT_EQ(UsePageNum, 1);
    EXPECT_EQ(UsePrintDialog, 0);
    EXPECT_EQ(CompanyName, "Larkspur Mutual Life");
    // The test puts no InputScr.LAR in the folder, so the built-in English message stands.
    EXPECT_EQ(AbortMessage, "Program aborted.\r\n\r\nCannot locate: \r\n");
}

struct SwitchCase {
    const char* name;
    const char* source;
    Integer age_set_back, use_print_dialog, use_page_num;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing case would show as raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one SettingsTest already has.
class StatusSwitches : public SettingsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(StatusSwitches, OnlyTheValueOneTurnsThemOver) {
    put_colstat(GetParam().source);
    ReadColstatSettings();
    EXPECT_EQ(AgeSetBack, GetParam().age_set_back);
    EXPECT_EQ(UsePrintDialog, GetParam().use_print_dialog);
    EXPECT_EQ(UsePageNum, GetParam().use_page_num);
}

// With nothing set the three switches read 1, -1, -1. Each further row sets one key, so only that
// key's column may move, and a 2 has to read the same as no setting.
INSTANTIATE_TEST_SUITE_P(
    Values, StatusSwitches,
    ::testing::Values(SwitchCase{"all_zero", "", 1, -1, -1}, SwitchCase{"age_byte_one", "AgeSetting = 1\n", 0, -1, -1},
                      SwitchCase{"age_byte_two", "AgeSetting = 2\n", 1, -1, -1},
                      SwitchCase{"print_word_one", "PrintWithoutDialog = 1\n", 1, 0, -1},
                      SwitchCase{"print_word_two", "PrintWithoutDialog = 2\n", 1, -1, -1},
                      SwitchCase{"page_word_one", "PageNumbers = 1\n", 1, -1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, ALongCompanyNameIsCutAtEightyCharacters) {
    put_colstat("Company = " + std::string(90, 'x') + "\n");
    ReadColstatSettings();
    EXPECT_EQ(CompanyName, std::string(80, 'x'));
}

// A company record's length of -1 steps back two bytes: record 2 then begins at 412.
TEST_F(SettingsTest, ANegativeCompanyRecordLengthStepsBack) {
    std::string b = tools::compile_colstat_source("CompanyRecord = 2\nCompany = A\n");
    // The bytes set below reach index 414, so a shorter compiled file is filled up with zeros
    // first.
    if (b.size() < 420) b.resize(420, '\0');
    // File positions count from 1, so these two bytes are the 16-bit length at 402, low byte
    // first: 0xFFFF is -1.
    b[401] = static_cast<char>(0xFF);
    b[402] = static_cast<char>(0xFF);
    b[411] = 1;  // record 2's length at 412
    b[412] = 0;
    // company_name_code gives the complement within one byte, so the high byte of the stored
    // number stays 0.
    b[413] = static_cast<char>(company_name_code('X'));
    b[414] = 0;
    put(prog + "/Colstat.gra", b);
    // A result of -1 stands for a call that came back without ending the program.
    EXPECT_EQ(ends_with(ReadColstatSettings), -1) << last_message();
    EXPECT_EQ(CompanyName, "X");
}

TEST_F(SettingsTest, ACompanyRecordBeforeTheStartOfTheFileEndsTheProgram) {
    std::string b = tools::compile_colstat_source("CompanyRecord = 2\nCompany = A\n");
    // -300 is 0xFED4, stored as D4 then FE. At two bytes a character that steps back 600 bytes,
    // well before the first byte of the file.
    b[401] = static_cast<char>(-300 & 0xFF);
    b[402] = static_cast<char>((-300 >> 8) & 0xFF);
    put(prog + "/Colstat.gra", b);
    EXPECT_EQ(ends_with(ReadColstatSettings), 1);
    EXPECT_NE(last_message().find("Colstat.gra"), std::string::npos) << last_message();
}

TEST_F(SettingsTest, LanguageTextsReplaceTheMessagesAndTheHelpFile) {
    put_colstat("CompanyCode = GER\n");
    // Only text lines are numbered: Seite is 1 and von is 2. The comment, the headers and the
    // empty line take no number, so the Error Msg block starts at 3.
    put(prog + "/InputScr.GER", "' German texts\r\n[Print Status Window\r\nSeite\r\nvon\r\n\r\n[Error Msg]\r\nAbbruch\r\n"
                                "Nicht gefunden:\r\n");
    // The help file has to exist for its name to be taken up; the next test leaves it out and
    // keeps the standard one.
    put(prog + "/PennoricGER.hlp", "help");
    ReadColstatSettings();
    EXPECT_TRUE(LanguageTextsOn);
    EXPECT_EQ(FindLanguageText("print status window"), 1) << "a header without ] names the block by its line";
    EXPECT_EQ(FindLanguageText("Error Msg"), 3);
    EXPECT_EQ(FindLanguageText("Other"), 0);
    // The first two texts of the Error Msg block, 3 and 4, are set into the same frame of line
    // breaks as the English message.
    EXPECT_EQ(AbortMessage, "Abbruch\r\n\r\nNicht gefunden: \r\n");
    EXPECT_EQ(HelpFile, prog + "\\PennoricGER.hlp");
}

TEST_F(SettingsTest, LanguageLinesAreTakenAsWrittenBetweenCommentsAndHeaders) {
    put_colstat("CompanyCode = GER\n");
    // In a run Main sets the standard help file. ReadColstatSettings is called alone here, so the
    // test sets it first to see whether it survives.
    HelpFile = prog + "\\Pennoricagt.hlp";
    put(prog + "/InputScr.GER", "[Goto Window] old texts\r\n' a comment\r\n  Gehe zu\r\nSeite:\r\n[error msg]\r\nA\r\nB\r\n");
    ReadColstatSettings();
    EXPECT_EQ(LanguageBlockCount, 2);
    EXPECT_EQ(LanguageBlockNames(1), "GOTO WINDOW") << "the name ends at the first ]";
    EXPECT_EQ(FindLanguageText("goto window"), 1);
    EXPECT_EQ(LanguageTexts(1), "  Gehe zu") << "a text line is taken unchanged";
    EXPECT_EQ(LanguageTexts(2), "Seite:");
    EXPECT_EQ(FindLanguageText("Error Msg"), 3) << "names compared upper-cased";
    EXPECT_EQ(HelpFile, prog + "\\Pennoricagt.hlp") << "without the company's help file the standard one stays";
}

TEST_F(SettingsTest, MoreLanguageTextsThanTheTablesHoldEndTheProgram) {
    put_colstat("CompanyCode = GER\n");
    std::string texts;
    // The table runs 0..120 and texts are numbered from 1, so the 121st line is the first one
    // without a place.
    for (int i = 0; i < 121; ++i) texts += "line\r\n";
    put(prog + "/InputScr.GER", texts);
    EXPECT_EQ(ends_with(ReadColstatSettings), 1);
}

TEST_F(SettingsTest, PreferencesReadAndWrittenAtTheirPositions) {
    std::string b(834, '\0');
    // Writes a 16-bit number at a position counted from 1, low byte first: position 801 fills
    // b[800] and b[801].
    auto word = [&](std::size_t pos, int v) {
        b[pos - 1] = static_cast<char>(v & 0xFF);
        b[pos] = static_cast<char>((v >> 8) & 0xFF);
    };
    word(801, 2);
    word(813, 3);
    word(829, -1);
    word(833, 12);
    put(prog + "/PrefSk.Dat", b);
    ReadWritePreferences(0);
    EXPECT_EQ(ToolbarStyle, 2);
    EXPECT_EQ(BorderStyle, 3);
    EXPECT_EQ(TradeshowMode, -1);
    EXPECT_EQ(FontWarning, 10) << "a warning setting other than 10 or 11";
    // The width is left at zero in the file, and the reader puts 3 in its place.
    EXPECT_EQ(PencilWidth, 3);
    ZoomMode = 2;
    // The write has to call this hook before it builds the file; otherwise the 120 would not reach
    // position 805.
    StoreViewerPlace = [] { ViewLeft = 120; };
    ReadWritePreferences(1);
    // The hook is global, so it is taken out again before another write can call it.
    StoreViewerPlace = nullptr;
    const std::string after = rt::read_file(prog + "/PrefSk.Dat");
    EXPECT_EQ(after[830], 2) << "ZoomMode at 831";
    EXPECT_EQ(static_cast<unsigned char>(after[804]), 120) << "ViewLeft at 805";
}

// A write that fails partway (here the file size limit, as a full disk would) leaves the
// earlier preferences whole, not a file half written.
TEST_F(SettingsTest, APreferencesWriteThatFailsKeepsTheEarlierFile) {
    const std::string earlier(834, '\x07');
    put(prog + "/PrefSk.Dat", earlier);
    // The earlier file holds 0x0707 at position 801, so a write that got through would change the
    // bytes compared below.
    ToolbarStyle = 0;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the file size limit raises SIGXFSZ, which by default kills the process. Ignored, the
    // signal lets the write fail with an error the code under test can handle.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, to less than the 834 bytes of the file, because a process
    // without special rights may raise it again up to the unchanged hard limit.
    small.rlim_cur = 500;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ReadWritePreferences(1);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit goes back before the handler: with the default action restored and the small limit
    // still in force, a larger write would kill the test process.
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(rt::read_file(prog + "/PrefSk.Dat"), earlier);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(prog)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left.size(), 2u) << "no temporary is left beside it";
}

TEST_F(SettingsTest, AShortPreferencesFileKeepsTheDefaults) {
    // 802 bytes hold the number at 801 in full, 0x05 in both bytes, and nothing after it, so
    // ViewWindowState keeps its default of 2.
    put(prog + "/PrefSk.Dat", std::string(802, '\x05'));
    ReadWritePreferences(0);
    EXPECT_EQ(ToolbarStyle, 0x0505);
    EXPECT_EQ(ViewWindowState, 2);
}

TEST_F(SettingsTest, KitColoursAgreeWithThePresentationReaders) {
    // Points the program at the gallery folder given by the build, so its own Colors.Dat is read
    // and compared with what the other reader returns.
    ProgramDir = KEST_GALLERY_DIR;
    ReadColors();
    rt::Array<rt::Long> colours, patterns, graph;
    rt::Array<Integer> solid, dos;
    KestBSKRead::GetColorInfo(colours, solid, dos, patterns, graph);
    for (Long i = 1; i <= 80; ++i) {
        EXPECT_EQ(ColorTable(i), colours(i)) << i;
        EXPECT_EQ(ColorQBNumber(i), solid(i)) << i;
    }
    for (Long code = 0; code < 60; ++code) EXPECT_EQ(ColorCodeMap(code), dos(code)) << code;
    for (Long i = 1; i <= 7; ++i) EXPECT_EQ(GreyShade(i), graph(i)) << i;
    EXPECT_EQ(ColorTable(0), ColorTable(1));
    EXPECT_EQ(ColorQBNumber(0), 15);
    // A colour is red + 256 x green + 65536 x blue, so a grey repeats its level in all three
    // bytes.
    EXPECT_EQ(GreyLevels(2), 240 + 256 * 240 + 65536 * 240);
}

TEST_F(SettingsTest, AColourRecordSetsItsColourAndStandardColour) {
    // The comment line uses up one of the 152 steps and the 151 pairs use the rest, so the record
    // for colour 7 is read as a record and not as one more pair.
    std::string text = "' codes\r\n";
    for (int c = 0; c < 151; ++c) text += std::to_string(c) + ",1\r\n";
    put(prog + "/Colors.Dat", text + "7,255,0,0,12\r\n");
    ReadColors();
    EXPECT_EQ(ColorTable(7), 255);
    EXPECT_EQ(ColorQBNumber(7), 12);
}

// Colors.Dat: 152 steps of code and number pairs (the last pair here sets code 150 again), then
// records of five items where a comment stands alone; numbers by their leading numeric text.
TEST_F(SettingsTest, ColourFileStepsRecordsAndComments) {
    std::string text;
    for (int c = 0; c < 151; ++c) text += std::to_string(c) + ",1\r\n";
    text += "150,2\r\n";
    // The parts are rounded to the nearest whole number: 254.6 becomes 255, and 1.4 and 2.6 become
    // 1 and 3, which gives 1 + 256 x 3 = 769 for colour 9. From "3 dark" only the 3 counts.
    text += "' the reds\r\n7,254.6,0,0,12\r\n9,1.4,2.6,0,3 dark\r\n";
    put(prog + "/Colors.Dat", text);
    ReadColors();
    EXPECT_EQ(ColorCodeMap(150), 2) << "the 152nd step is a pair too";
    EXPECT_EQ(ColorTable(7), 255);
    EXPECT_EQ(ColorQBNumber(7), 12);
    EXPECT_EQ(ColorTable(9), 1 + 256 * 3);
    EXPECT_EQ(ColorQBNumber(9), 3);
    EXPECT_EQ(GreyShade(4), 195 + 256 * 195 + 65536 * 195) << "256 - 256 x 0.24 to the nearest";
}

TEST_F(SettingsTest, ColourFilesMissingOrOutOfRangeEndTheProgram) {
    // ReadColstatSettings, which fills this message in a run, is not called here, so the test
    // supplies the text that ReadColors puts before the path.
    AbortMessage = "Program aborted.\r\n\r\nCannot locate: \r\n";
    EXPECT_EQ(ends_with(ReadColors), 1);
    EXPECT_EQ(last_message(), AbortMessage + rt::shown_path(prog + "\\Colors.Dat"));
    // The tables end at 150, so code 151 is the first one out of range.
    put(prog + "/Colors.Dat", "151,1\r\n");
    EXPECT_EQ(ends_with(ReadColors), 1);
}

}  // namespace
}  // namespace gallery::testing
