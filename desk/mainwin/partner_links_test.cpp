// The workbench's links to other programs on the demo installation: the link file and the
// VIDuve document of the client on the screen, the program-link row of the demo carrier,
// programs started from an argument vector, the presentation program started on the
// current client, and the graph program that is not installed.
#include "desk/mainwin/partner_links.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "desk/core/companion_programs.h"
#include "desk/core/company_rules.h"
#include "desk/core/engine_runs.h"
#include "desk/mainwin/companion_commands.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/mainwin/window_test_fixture.h"
#include "platform/output/tool_run.h"
#include "runtime/paths.h"
#include "runtime/text_lines.h"
#include "tests/support/row_name.h"

namespace desk::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The demo window with g_endProgramNow replaced by a counter: a link that would end the program
// raises `ended`, and the test process goes on. The replacement holds this fixture's pointer, so
// TearDown must put the real function back before the fixture is gone.
class PartnerLinks : public DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        g_endProgramNow = [this] { ++ended; };
    }
    void TearDown() override {
        reset_partner_links();
        reset_companion_commands();
        DemoWindow::TearDown();
    }
    // The parent of the program folder; the link file, the XML document and the concepts folder
    // are looked for here.
    std::string base() const { return fs::path(prog).parent_path().string(); }
    std::vector<std::string> link_lines() const { return rt::file_lines(base() + "/Kestapps.dat"); }
    // Compares whole lines, so a longer value that merely begins with the expected one does not
    // pass.
    bool link_has(const std::string& line) const {
        const auto lines = link_lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Polls every 20 ms until `done` holds or the limit passes, because the started programs run
    // on their own and report nothing back.
    static bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(20ms);
        // Asked once more, so a result that arrives during the last sleep still counts.
        return done();
    }
    int ended = 0;
};

// Of the four table entries only the company code is filled, and the hand-over is judged by the
// link file alone. The second client runs through the same table, so values left over from the
// first would show.
TEST_F(PartnerLinks, TheCompanyCodeLaunchersHandTheDemoClientsOver) {
    rt::Array2<std::string> table(1, 4, 1, 1);
    table(1, 1) = "LARKSPUR";
    open_client(1);
    RunCompanionProgram(1, table, false, true);
    EXPECT_EQ(link_lines()[1], "FileCreatedBy=LARKSPUR");
    EXPECT_TRUE(link_has("SourceProgramName=AlmaDesk.exe ALMAPATH=9"));
    EXPECT_TRUE(link_has("ClientFirstName=Alice"));
    EXPECT_TRUE(link_has("DistributionType=Withdrawal to Basis"));
    EXPECT_TRUE(link_has("AgentName=Sample Agent")) << "the client's agent, read from its file";
    open_client(2);
    RunCompanionProgram(1, table, false, true);
    EXPECT_TRUE(link_has("ClientFirstName=Brian"));
    EXPECT_TRUE(link_has("DistributionType=Loan"));
}

// ProgLinkCmd_Click catches the failure of each step separately and tries the program last. Both
// files are therefore complete when the start fails, and the single message is the one about the
// program.
TEST_F(PartnerLinks, TheDemoRowsProgramIsMissingAfterBothFilesAreWritten) {
    open_client(2);
    ASSERT_EQ(g_aryPartnerCaption(1), "Estate Tax");
    EXPECT_TRUE(window->action("ProgLinkCmd(1)")->isVisible());
    window->run_command("ProgLinkCmd(1)");
    EXPECT_EQ(link_lines()[1], "FileCreatedBy=Estate Tax") << "the link name";
    const std::string xml = base() + "/kestapps.xml";
    ASSERT_TRUE(rt::file_exists(xml));
    // With --noout xmllint only parses; exit code 0 means the document is well formed.
    EXPECT_EQ(plat::run_tool("xmllint --noout '" + xml + "'").rc, 0);
    EXPECT_EQ(plat::xpath_value(xml, "string(//Party[@id='Party_1']/FullName)"), "Demo, Brian");
    ASSERT_EQ(messages->shown().size(), 1u);
    // The program named as the file system spells the file looked for.
    const std::string prompt = messages->shown()[0].prompt;
    // rfind with position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(prompt.rfind("Estate Tax option not available\r/", 0), 0u) << prompt;
    EXPECT_EQ(prompt.find('\\'), std::string::npos) << prompt;
    EXPECT_EQ(prompt, "Estate Tax option not available\r/opt/vorpal/estatetax2/estatetax not found.");
    EXPECT_EQ(messages->shown()[0].title, "Message");
}

// Carla's face typed anew, the Estate Tax link whose program is missing, Exit with No and a
// new start: the link file left for the partner holds the face typed, and stays for it; the
// new start does not read it back, so Carla's file and the window hold her face as saved.
TEST_F(PartnerLinks, EditsDeclinedAfterALinkThatCouldNotStartStayOutOfTheClientsFile) {
    open_client(3);
    ASSERT_EQ(g_aryData(cf::ClientName), "Demo, Carla");
    // The whole file is kept, so the comparison after the restart notices a change to any field,
    // not just the face.
    const std::string saved = rt::read_file(client_file_path(3));
    const std::string face = g_aryData(cf::FaceAmount);
    // If the saved face were already 555000, typing it would prove nothing.
    ASSERT_NE(face, "555000");
    auto* box = qobject_cast<QLineEdit*>(window->screens().control_of(cf::FaceAmount));
    ASSERT_NE(box, nullptr);
    // Qt gives no keyboard focus to a widget on a hidden page, so the tab is switched before the
    // box is focused.
    window->input_tab()->setCurrentIndex(1);
    testing::focus(box);
    box->selectAll();
    testing::type("555000");
    testing::press(Qt::Key_Return);
    ASSERT_TRUE(g_blnClientChanged);
    window->run_command("ProgLinkCmd(1)");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt.rfind("Estate Tax option not available", 0), 0u);
    EXPECT_TRUE(link_has("FaceAmount=555000")) << "the partner gets the client on the screen";
    // Emptied so that the count after the restart leaves out the link's own message.
    messages->clear();
    restart(plat::vbNo);
    EXPECT_EQ(rt::read_file(client_file_path(3)), saved) << "the declined face reached Carla's file";
    EXPECT_EQ(g_aryData(cf::ClientName), "Demo, Carla");
    EXPECT_EQ(g_aryData(cf::FaceAmount), face);
    EXPECT_FALSE(rt::file_exists(base() + "/KestApps.log")) << rt::read_file(base() + "/KestApps.log");
    EXPECT_TRUE(link_has("FileCreatedBy=Estate Tax")) << "the link file stays for its partner";
    ASSERT_EQ(messages->shown().size(), 1u) << messages->shown().back().prompt;
    EXPECT_EQ(messages->shown()[0].prompt, "Do you wish to save the current client's changes?");
}

TEST_F(PartnerLinks, AProgramLinkStartsItsCommandLineAsAnArgumentVector) {
    const std::string folder = base() + "/Kit";
    fs::create_directories(folder);
    // The script writes each argument followed by a bar, first to args.part and then renamed to
    // args.txt. The wait below looks for args.txt, so it cannot read a half-written file.
    rt::write_file(folder + "/kit.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/args.part\"\n"
                                       "mv \"$(dirname \"$0\")/args.part\" \"$(dirname \"$0\")/args.txt\"\n");
    // Without the execute permission the system would refuse to start the script.
    fs::permissions(folder + "/kit.sh", fs::perms::owner_all);
    open_client(1);
    // The caption is compared in upper case, so this spelling also takes the branch that ends the
    // program after a successful start.
    g_aryPartnerCaption(2) = "Asset Allocation";
    // Quotes keep "two words" together, while the blank inside $(touch hacked) splits it into two
    // plain arguments. With the program taken off, four arguments remain; a shell would have cut
    // the line at the semicolon and run touch.
    g_aryPartnerCommand(2) = "\"" + folder + "/kit.sh\" \"two words\" a;b $(touch hacked)";
    window->run_command("ProgLinkCmd(2)");
    ASSERT_TRUE(wait_for([&] { return rt::file_exists(folder + "/args.txt"); }));
    EXPECT_EQ(rt::read_file(folder + "/args.txt"), "two words|a;b|$(touch|hacked)|");
    EXPECT_FALSE(rt::file_exists(folder + "/hacked"));
    EXPECT_GT(g_lngLastProcessId, 0);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(ended, 1) << "the asset-allocation program takes over once it runs";
    // This path has a folder, so start_command_line finds the file missing and raises 53 before it
    // tries a start. `started` is then false, and the count must stay at 1.
    g_aryPartnerCommand(2) = folder + "/none.sh";
    window->run_command("ProgLinkCmd(2)");
    EXPECT_EQ(ended, 1) << "a program that did not start never ends this one";
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "Asset Allocation option not available\r" + folder + "/none.sh not found.");
}

TEST_F(PartnerLinks, SaveAsWritesTheDocumentOrNothingOnCancel) {
    open_client(2);
    // No answer stands for a cancelled dialog: the file name becomes empty, and WriteXMLFile
    // returns before it writes or says anything.
    messages->answer_text(std::nullopt);
    window->run_command("SaveAsVIDuveCmd");
    ASSERT_EQ(messages->shown().size(), 1u) << "the save dialog only";
    const std::string file = base() + "/brian.xml";
    messages->answer_text(file);
    window->run_command("SaveAsVIDuveCmd");
    // The dialogs are counted along with the boxes: one from the cancelled run, then the second
    // dialog and its "created" box.
    ASSERT_EQ(messages->shown().size(), 3u);
    EXPECT_EQ(messages->shown()[1].default_text, "");
    EXPECT_EQ(messages->shown()[2].prompt, file + " created.");
    EXPECT_EQ(messages->shown()[2].style, plat::vbOKOnly) << "a plain box";
    EXPECT_EQ(plat::xpath_value(file, "string(//Party[@id='Party_1']/ResidenceState/@tc)"), "41");
}

TEST(CommandLine, SplitsAtBlanksOutsideQuotes) {
    using Words = std::vector<std::string>;
    // The second of two blanks finds no word begun, so it adds no empty argument.
    EXPECT_EQ(split_command_line("prog a  b"), (Words{"prog", "a", "b"}));
    // Backslashes are ordinary characters here, and a pair of quotes with nothing between them
    // still counts as a word, the empty one.
    EXPECT_EQ(split_command_line("\"C:\\Program Files\\x.exe\" \"two words\" \"\""),
              (Words{"C:\\Program Files\\x.exe", "two words", ""}));
    // A line of blanks gives no words, which start_command_line turns into error 53.
    EXPECT_EQ(split_command_line("  "), Words{});
}

TEST_F(PartnerLinks, TheGraphProgramThatIsNotInstalledIsNamed) {
    open_client(1);
    EXPECT_FALSE(window->action("GraphCmd")->isVisible());
    // The command is hidden from the user but still registered, so it can be run by name.
    window->run_command("GraphCmd");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Skyloom system not installed!");
    EXPECT_EQ(messages->shown()[0].title, "Warning!");
}

// A program that is not installed is named as the file system spells its path.
TEST_F(PartnerLinks, AMissingProgramIsNamedAsTheFileSystemSpellsIt) {
    open_client(1);
    // The prompts are strings rather than literals because one of them contains the installation's
    // folder, known only at run time.
    const struct {
        const char* command;
        std::string prompt;
    } cases[] = {
        {"Wayfarn", "The file 'Plumtrail.exe' could not be found in " + base() + "/Needs"},
        {"SwitchVontraEdition", "Cannot locate /VONTRA/LIFE/ALMADESK.EXE.\r Function bypassed."},
        {"TrainingCmd", "Alma Training executable not found ('/start.exe')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Each case expects exactly one message, so those of the case before must go.
        messages->clear();
        window->run_command(c.command);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].prompt, c.prompt);
    }
    // A missing edition makes start_edition return false, and SwitchVontraSystems leaves before it
    // reaches g_endProgramNow.
    EXPECT_EQ(ended, 0);
}

// The presentation program, started by the print engine on the client on the screen: it runs
// on the copy's concept library, in its own folder, over the bridge of this client.
class Presentations : public PartnerLinks {
protected:
    void TearDown() override {
        // Stops the program if a failed assertion left it running. The test on `gallery` matters,
        // since kill with process id 0 signals the whole process group, this test included.
        if (gallery > 0) ::kill(gallery, SIGTERM);
        PartnerLinks::TearDown();
    }
    // This copy's presentation program, once running; 0 until then.
    pid_t running_gallery() const {
        // The exe links under /proc hold resolved paths, so the program's own path is resolved
        // before the comparison.
        const fs::path program = fs::canonical(base() + "/concepts/Gallery");
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::error_code ec;
            // With the error code, entries that are no process or may not be read give an empty
            // path instead of throwing.
            if (fs::read_symlink(entry.path() / "exe", ec) == program) return std::stoi(entry.path().filename().string());
        }
        return 0;
    }
    pid_t gallery = 0;
};

TEST_F(Presentations, TheCommandStartsThePresentationProgramOnTheCurrentClient) {
    ASSERT_TRUE(rt::file_exists(base() + "/concepts/Gallery"));
    EXPECT_TRUE(window->action("PresentationCmd")->isVisible());
    EXPECT_EQ(visible_task_captions(),
              (std::vector<std::string>{"View Ledger", "Print Ledger", "Presentations"}));
    // Removed first, so the file read below must come from this run.
    fs::remove(base() + "/concepts/Bridge.");
    open_client(1);
    window->run_command("PresentationCmd");
    // The streamed text is evaluated only when the check fails, and then there is a first message
    // to index.
    EXPECT_TRUE(messages->shown().empty()) << messages->shown()[0].prompt;
    // The id is stored inside the condition, so TearDown can stop the program if a later check
    // fails. An assertion is used because the kill below needs a real id.
    ASSERT_TRUE(wait_for([&] { return (gallery = running_gallery()) != 0; }, 30s)) << "the program runs";
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(gallery) + "/cwd"), fs::canonical(base() + "/concepts"));
    EXPECT_NE(rt::read_file(base() + "/concepts/Bridge.").find("Alice Demo"), std::string::npos);
    EXPECT_EQ(g_intTempClient, 0);
    EXPECT_EQ(g_intPresentationPending, 1);
    EXPECT_EQ(PresentationDir, ConcSysDir + "\\Library");
    ::kill(gallery, SIGTERM);
    EXPECT_TRUE(wait_for([&] { return running_gallery() == 0; }));
    // Reset so that TearDown does not signal an id the system may since have given to another
    // process.
    gallery = 0;
}

}  // namespace
}  // namespace desk::testing
