/*
 * Tests the menu commands that work through files and outside programs, with each outside program
 * replaced by something that leaves a trace. A fake editor records the path it is given, small
 * browser scripts stand in for the web browser, and recorded commands and calculation requests
 * show which branch a carrier command took. The first two fixtures check the occupation list
 * conversion, the settings reader and the opening of a web address. The last one runs commands
 * through the window's command table, as the menu does, and reads the trace in order. Message
 * boxes are checked for their exact wording, so a changed text in the commands needs a change here
 * too.
 */
#include "desk/mainwin/program_links.h"

#include <QThread>
#include <filesystem>

#include "desk/core/desk_globals.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/partner_links.h"
#include "desk/mainwin/window_test_fixture.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {
namespace {

// The replaced editor returns at once with `editor_found`, so OccupationsCmd goes straight on to
// convert whatever list the test wrote beforehand. `edited` shows which path the command asked to
// edit.
class ProgramLinks : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        inst.use();
        g_editTextFile = [this](const std::string& path) {
            edited.push_back(path);
            return editor_found;
        };
    }
    void TearDown() override {
        // The replaced editor holds `this`, so the default must be back before the fixture is
        // destroyed.
        reset_program_links();
        WindowTest::TearDown();
    }
    std::string list_path() const { return inst.prog + "/Occeng.ASC"; }
    std::string file_path() const { return inst.prog + "/Occupat.eng"; }

    std::vector<std::string> edited;
    bool editor_found = true;
};

TEST_F(ProgramLinks, AnOccupationLineKeepsItsNameAndTheCodeAfterColumn72) {
    struct Case {
        const char* name;
        std::string line;
        Occupation expected;
    };
    // The code starts at column 73. In the first case 7 letters, 60 dots and 5 blanks make 72
    // characters, and the rest, "  2A ", is trimmed to "2A". Dots and blanks that trail the name
    // are dropped, so 72 dots give an empty name. The six-letter code is kept whole here, although
    // a record of the file has room for four characters.
    const Case cases[] = {
        {"DotsAndBlanksAfterTheName", "Actuary" + std::string(60, '.') + "     " + "  2A ", {"Actuary", "2A"}},
        {"NoCode", "Baker", {"Baker", ""}},
        {"OnlyDots", std::string(72, '.') + "9", {"", "9"}},
        {"LongCodeCutInTheFile", std::string(72, 'x') + "ABCDEF", {std::string(72, 'x'), "ABCDEF"}},
    };
    for (const Case& c : cases) EXPECT_EQ(occupation_of_line(c.line), c.expected) << c.name;
}

// The file is made of 76-byte records: 72 for the name and 4 for the code. The first record holds
// the count in two bytes, low byte first, padded with 74 blanks. The count is one less than the
// number of lines, so three lines store 2 and the file is 76 + 3 * 76 = 304 bytes long.
TEST_F(ProgramLinks, ThreeLinesGiveCountTwoAndThreeRecordsThatTheReaderGivesBack) {
    // "Actuary" and 65 blanks fill the 72 name columns, as do the 9 characters of "Baker...." and
    // 63 blanks, so both codes begin at column 73.
    const std::string pad(65, ' ');
    inst.write(list_path(), "Actuary" + pad + "2A\r\nBaker...." + std::string(63, ' ') + "4\r\nZoo keeper\r\n");
    messages->clear();
    OccupationsCmd();
    ASSERT_EQ(edited.size(), 1u);
    const std::string bytes = rt::read_file(file_path());
    ASSERT_EQ(bytes.size(), 76u + 3 * 76u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x02\x00", 2));
    EXPECT_EQ(bytes.substr(2, 74), std::string(74, ' '));
    EXPECT_EQ(bytes.substr(76 + 72, 4), "2A  ");
    EXPECT_EQ(read_occupation_file(file_path()),
              (std::vector<Occupation>{{"Actuary", "2A"}, {"Baker", "4"}, {"Zoo keeper", ""}}));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, shown_path(ProgDir + "\\Occupat.eng") + " has been updated.");
    EXPECT_EQ(messages->shown()[0].title, "Updated Completed");
}

TEST_F(ProgramLinks, TooManyLinesAreRefusedAndTheOldFileStays) {
    inst.write(file_path(), "old");
    std::string list;
    // The loop runs to kMostOccupations inclusive, which gives one line more than allowed.
    for (long i = 0; i <= kMostOccupations; ++i) list += "x\r\n";
    inst.write(list_path(), list);
    OccupationsCmd();
    EXPECT_EQ(rt::read_file(file_path()), "old");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "Unable to execute Occupation listings\rThe occupation list holds more than 32,767 lines.");
    // Cutting the last "x\r\n" leaves exactly the largest list allowed, which must be converted.
    list.resize(list.size() - 3);
    inst.write(list_path(), list);
    OccupationsCmd();
    EXPECT_EQ(read_occupation_file(file_path()).size(), static_cast<std::size_t>(kMostOccupations));
}

// A file that cannot be replaced (here a folder of its name) ends the command under its
// handler: the command's message and the error's description.
TEST_F(ProgramLinks, AFileThatCannotBeWrittenSaysSoUnderTheCommandsMessage) {
    inst.write(list_path(), "Actuary\r\n");
    rt::mkdir_all(file_path());
    messages->clear();
    OccupationsCmd();
    ASSERT_EQ(messages->shown().size(), 1u);
    // rfind from position 0 compares the start of the text only. The length check that follows
    // proves that the error's own description comes after that start.
    EXPECT_EQ(messages->shown()[0].prompt.rfind("Unable to execute Occupation listings\r", 0), 0u)
        << messages->shown()[0].prompt;
    EXPECT_GT(messages->shown()[0].prompt.size(), std::string("Unable to execute Occupation listings\r").size());
    EXPECT_EQ(messages->shown()[0].title, "Message");
}

// With an editor but no list, the command ends silently, because write_occupation_file gives false
// before it writes. Without an editor, error 53 is raised before the conversion and turned into
// the message, which is why exactly one message has been shown by the end.
TEST_F(ProgramLinks, WithoutAnEditorOrAListNothingIsWritten) {
    OccupationsCmd();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_FALSE(rt::file_exists(file_path()));
    editor_found = false;
    OccupationsCmd();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Could not find NotePad.exe. Occupations command aborted.");
}

TEST_F(ProgramLinks, ReadIniValueFindsTheKeyOfItsSectionOnly) {
    const std::string path = inst.prog + "/links.ini";
    inst.write(path, "[First]\r\nName = one\r\n[Second]\r\n other = x\r\n  name=  two \r\n[Third]\r\nkey=3\r\n");
    struct Case {
        const char* section;
        const char* key;
        bool found;
        const char* value;
    };
    // The value starts as "kept", which tells a value left alone from one that was emptied.
    // "other" is not in [First], and the reading stops at [Second], so "kept" stays. [Third] runs
    // to the end of the file without the key, so the value is emptied although the section was
    // found. An unknown section empties it and gives false.
    const Case cases[] = {
        {"first", "NAME", true, "one"},   {"Second", "name", true, "two"},
        {"First", "other", true, "kept"}, {"Third", "missing", true, ""},
        {"Fourth", "name", false, ""},
    };
    for (const Case& c : cases) {
        std::string value = "kept";
        EXPECT_EQ(ReadIniValue(path, c.section, c.key, value), c.found) << c.section << "/" << c.key;
        EXPECT_EQ(value, c.value) << c.section << "/" << c.key;
    }
    std::string value = "kept";
    EXPECT_FALSE(ReadIniValue(inst.prog + "/none.ini", "First", "Name", value));
    EXPECT_EQ(value, "");
}

// A browser that notes the address it was given.
class OpenUrlTest : public ProgramLinks {
protected:
    void SetUp() override {
        ProgramLinks::SetUp();
        const char* browser = std::getenv("BROWSER");
        saved_browser = browser ? browser : "";
        table(3, 2) = "https://example.com/ledger?id=7";
    }
    // When BROWSER was not set before, it is left as an empty text, which associated_browser
    // treats like an unset one.
    void TearDown() override {
        ::setenv("BROWSER", saved_browser.c_str(), 1);
        ProgramLinks::TearDown();
    }
    // The path is absolute, so associated_browser only asks whether the file exists. A file
    // without the right to execute therefore passes the lookup and fails at the start, which is
    // how the second warning is reached.
    void use_browser(const std::string& script, bool executable = true) {
        const std::string path = inst.root + "/browser";
        rt::write_file(path, script);
        std::filesystem::permissions(path, executable ? std::filesystem::perms::owner_all : std::filesystem::perms::owner_read);
        ::setenv("BROWSER", path.c_str(), 1);
    }
    std::string saved_browser;
    rt::Array2<std::string> table{1, 3, 1, 3};
};

TEST_F(OpenUrlTest, TheBrowserGetsTheRowsAddressAndThePlaceholderGoes) {
    const std::string noted = inst.root + "/opened.txt";
    // The script writes to a ".part" file and renames it, so the waiting loop cannot find a
    // half-written address.
    use_browser("#!/bin/sh\nprintf '%s' \"$1\" > '" + noted + ".part' && mv '" + noted + ".part' '" + noted + "'\n");
    EXPECT_TRUE(OpenUrl(2, table));
    // startDetached does not wait for the browser, so the result is polled for up to 100 * 50 ms,
    // about five seconds.
    for (int i = 0; i < 100 && !rt::file_exists(noted); ++i) QThread::msleep(50);
    EXPECT_EQ(rt::read_file(noted), "https://example.com/ledger?id=7");
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_FALSE(rt::file_exists(inst.prog + "/temphtm.HTM"));
}

TEST_F(OpenUrlTest, AMissingOrFailingBrowserIsSaidAndThePlaceholderGoes) {
    struct Case {
        const char* what;
        bool present, executable;
        const char* prompt;
        const char* title;
    };
    // The two cases part at the lookup: a path that does not exist gives an empty browser name,
    // while a file that is there but may not be executed gets as far as the start.
    const Case cases[] = {{"no browser", false, false, "Could not find associated Browser", "Browser Not Found"},
                          {"browser not startable", true, false, "Web Page not Opened", "URL Failed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages->clear();
        if (c.present) use_browser("not a program", c.executable);
        else ::setenv("BROWSER", (inst.root + "/no-such-browser").c_str(), 1);
        EXPECT_FALSE(OpenUrl(2, table));
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].prompt, c.prompt);
        EXPECT_EQ(messages->shown()[0].title, c.title);
        EXPECT_FALSE(rt::file_exists(inst.prog + "/temphtm.HTM"));
    }
}

}  // namespace
}  // namespace desk

namespace desk {
namespace {

// Commands, calculation requests and the end of the program all go into the one list `ran`, so a
// test checks their order as well as their presence.
class CarrierCommands : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        for (const char* name : {"QuorvexCmd", "RunCmrIravir", "ProgLinkCmd(2)", "SwitchGlenvaSystems"})
            window->set_command(name, [this, name] { ran.push_back(name); });
        g_mainWindowHooks.calc_policy = [this](rt::Integer code) {
            ran.push_back("request " + std::to_string(code));
            // VorpalMenuItem_Click reads this flag right after the request, so the replaced hook
            // has to set it just as a real request would.
            g_blnLastRequestFailed = request_fails;
        };
        // Without this replacement a successful Sablecrest request would end the test program
        // itself.
        g_endProgramNow = [this] { ran.push_back("end"); };
    }
    void TearDown() override {
        reset_partner_links();
        DemoWindow::TearDown();
    }
    std::vector<std::string> ran;
    bool request_fails = false;
};

TEST_F(CarrierCommands, TheSpecialCommandFollowsTheCompanyCodeAndNumber) {
    struct Case {
        const char* company;
        rt::Integer number;
        const char* runs;
    };
    // An empty `runs` means that nothing was recorded: KARVO reaches a hook that does nothing, and
    // LARKSPUR matches no branch. GALVERN runs Quorvex for numbers 2 and 16 and asks for a
    // calculation otherwise.
    const Case cases[] = {
        {"KARVO", 1, ""},           {"GALVERN", 2, "QuorvexCmd"},      {"GALVERN", 16, "QuorvexCmd"},
        {"GALVERN", 3, "request 30"}, {"GLENVA", 7, "RunCmrIravir"},     {"TANDELOR", 8, "RunCmrIravir"},
        {"GLENVA", 1, "SwitchGlenvaSystems"}, {"VELORUSA", 1, "RunCmrIravir"}, {"TORVANE", 1, "ProgLinkCmd(2)"},
        {"LARKSPUR", 9, ""},
    };
    for (const Case& c : cases) {
        ran.clear();
        g_strCompanyID = c.company;
        g_intCompanyNumber = c.number;
        window->run_command("CompanyMenuCmd");
        EXPECT_EQ(ran.empty() ? "" : ran.front(), std::string(c.runs)) << c.company << " " << c.number;
    }
}

// Items other than 1 and 2 request their index plus 16, so 5 gives 21 and 11 gives 27. Item 2
// compares the plan type, entry 7 of the client data, in capitals, and a refused plan must leave
// no request in the list.
TEST_F(CarrierCommands, VorpalItemsRequestTheirActionCodes) {
    window->run_command("VorpalMenuItem(5)");
    window->run_command("VorpalMenuItem(11)");
    window->run_command("VorpalMenuItem(1)");
    g_aryData(7) = "Payroll UL";
    window->run_command("VorpalMenuItem(2)");
    EXPECT_EQ(ran, (std::vector<std::string>{"request 21", "request 27", "QuorvexCmd"}));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Sablecrest not available for PAYROLL UL.");
    EXPECT_EQ(messages->shown()[0].title, "Sablecrest");
    g_aryData(7) = "UL";
    window->run_command("VorpalMenuItem(2)");
    EXPECT_EQ(ran.back(), "request 28");
}

// Once Sablecrest has the case, the client goes into the index and the workbench ends so that
// Sablecrest carries on; not when Sablecrest is not installed or the request failed.
TEST_F(CarrierCommands, SablecrestTakesOverTheClientWhenItsRequestSucceeds) {
    open_client(1);
    g_aryData(7) = "UL";
    const std::string program = BaseDir + "\\Sablecrest\\Sablecrest";
    // The order of the cases matters: the program file stays once it is written, so the case
    // without it comes first, and the client stays in the index once added, so the successful case
    // comes last.
    const struct {
        bool installed;
        bool fails;
        std::vector<std::string> ran;
    } cases[] = {
        {false, false, {"request 28"}},
        {true, true, {"request 28"}},
        {true, false, {"request 28", "end"}},
    };
    for (const auto& c : cases) {
        ran.clear();
        if (c.installed) {
            std::filesystem::create_directories(rt::resolve_path(BaseDir + "\\Sablecrest"));
            rt::write_file(program, "program");
        }
        request_fails = c.fails;
        g_aryData(1) = "Sablecrest, Case";
        window->run_command("VorpalMenuItem(2)");
        EXPECT_EQ(ran, c.ran) << "installed " << c.installed << ", fails " << c.fails;
        LoadClientIndex();
        const bool indexed = [&] {
            for (rt::Long i = 1; i <= g_aryClientNames.ubound(); ++i)
                if (rt::UCase(rt::Trim(g_aryClientNames(i))) == "SABLECREST, CASE") return true;
            return false;
        }();
        // Two entries in `ran` mean that the program end was reached, and the client is put into
        // the index just before it.
        EXPECT_EQ(indexed, c.ran.size() == 2) << "installed " << c.installed << ", fails " << c.fails;
    }
    g_blnLastRequestFailed = false;
}

// A missing presentation is named in the message and no page is opened. One that exists is handed
// over with its full path in the user's folder.
TEST_F(CarrierCommands, AResearchPresentationOpensFromTheUserFolderOrIsReportedMissing) {
    window->run_command("AnnuityCmd");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->shown()[0].prompt.find("'Annuity.pps'"), std::string::npos);
    EXPECT_TRUE(pages.paths.empty());
    rt::write_file(UserDir + "\\StockBond.pps", "slides");
    window->run_command("StockBondCmd");
    EXPECT_EQ(pages.paths, (std::vector<std::string>{UserDir + "\\StockBond.pps"}));
}

}  // namespace
}  // namespace desk
