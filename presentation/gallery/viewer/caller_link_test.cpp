// The link with the calling program over real local sockets: the data item the user asks
// the caller to revise, "CloseSkyloom" as the viewer ends, and the viewer's own topic, on
// which only "{Select}" is taken.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/qt/link_peer.h"
#include "presentation/gallery/drawing/text_fields.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/data_folders.h"
#include "presentation/gallery/viewer/caller_link.h"
#include "presentation/gallery/viewer/viewer_test_fixture.h"

namespace gallery::testing {
namespace {

using Sent = std::vector<std::string>;

class CallerLink : public ViewerTest {
protected:
    // Each test starts on page 2 of three, so a check of CurrentPage can tell a page shown again
    // from a jump to the first one.
    void SetUp() override {
        ViewerTest::SetUp();
        install_viewer();
        viewer();
        pages(1, {1, 2, 3});
        CurrentPage = 2;
    }
    // The caller file of a caller listening as `application`.
    void caller(const std::string& application, int count, std::initializer_list<int> flags) {
        // The record has to be on disk before ReadDataWin, which sets the DataWin values that
        // SendDDECommand and ReviseButton work from.
        put(DataDir + "/DataWin.txt", data_win_record(application, "MainMenuLink", count, flags));
        ReadDataWin();
        peer = std::make_unique<plat::qt::StandInPeer>(plat::qt::link_topic_path(application, "MainMenuLink"));
    }
    static std::string client_name() {
        std::string name = "ClientName", value;
        LookupKeyword(name, value);
        return value;
    }
    // The kit's first concept as the run that "{Select}" starts again.
    static void kit_job() {
        RunMode = 2;
        JobAction = -5;
        ConceptCount = 1;
        JobEntries(1) = 1;
    }
    std::unique_ptr<plat::qt::StandInPeer> peer;
};

// A caller's conversation with the viewer's topic, from a thread of its own: the commands
// one a line, each answer read, and the conversation held open until `hang_up`.
class Conversation {
public:
    // The conversation blocks in read, so it cannot share the test's thread, which has to stay
    // free to serve the topic. The thread starts in the constructor's body, when the mutex and the
    // answers, though declared after it, already exist; path and commands are copied into it.
    explicit Conversation(std::vector<std::string> commands) {
        const std::string path = plat::qt::link_topic_path(kLinkApplication, kViewerTopic);
        thread_ = std::thread([this, path, commands] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // At most one byte less than the field is copied, and the address starts zeroed, so
            // the path stays terminated.
            path.copy(address.sun_path, sizeof(address.sun_path) - 1);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
                for (const std::string& command : commands) {
                    // The newline ends a command, and the answer is read byte by byte up to its
                    // own newline, so nothing of a later answer is swallowed.
                    const std::string line = command + "\n";
                    if (::write(fd, line.data(), line.size()) < 0) break;
                    std::string answer;
                    char c = 0;
                    while (::read(fd, &c, 1) == 1 && c != '\n') answer += c;
                    std::lock_guard lock(mutex_);
                    answers_.push_back(answer);
                }
            while (!hang_up) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ::close(fd);
        });
    }
    ~Conversation() {
        // The flag must be set before the join, because the thread keeps the socket open until it
        // sees it and the join would never return.
        hang_up = true;
        thread_.join();
    }
    Sent answers() {
        std::lock_guard lock(mutex_);
        return answers_;
    }
    // Atomic because the test's thread sets it while the conversation's thread polls it every 5
    // ms.
    std::atomic<bool> hang_up = false;

private:
    std::thread thread_;
    std::mutex mutex_;
    Sent answers_;
};

TEST_F(CallerLink, WhenOnlyItemTwoIsEnabledReviseSendsTwoAndReadsTheChangedBridgeFile) {
    // The test rewrites the bridge file, so it works on a copy in its own folder.
    const std::string bridge = dir + "/Bridge.";
    put(bridge, rt::read_file(BridgeFile));
    BridgeFile = bridge;
    // Only the middle flag is on, at index 1 counted from 0, so DataWinCount becomes -1.
    // ReviseButton turns that into item 1, and command_text sends it as "2".
    caller("AlmaDesk", 3, {0, -1, 0});
    EXPECT_EQ(DataWinCount, -1);
    // The change must be in the file before the command returns, as ReadBridgeData follows
    // directly. Old and new text are both ten characters long, so nothing after them moves.
    peer->on_command = [bridge] {
        std::string text = rt::read_file(bridge);
        text.replace(text.find("Alice Demo"), 10, "Bruno Demo");
        rt::write_file(bridge, text);
    };
    ReviseButton();
    EXPECT_EQ(peer->received(), Sent{"2"});
    EXPECT_EQ(client_name(), "Bruno Demo") << "the caller's new values are read";
    EXPECT_EQ(CurrentPage, 2) << "the page is shown again";
}

TEST_F(CallerLink, TheSalesProgramIsHiddenFirst) {
    caller("weftwork", 2, {-1, -1});
    EXPECT_EQ(DataWinCount, 2);
    Integer item = 1;
    // Called directly, because with a count of 2 ReviseButton would open the menu instead of
    // sending anything.
    ReviseDataItem(item);
    EXPECT_EQ(peer->received(), (Sent{"HideCallingProgram", "2"}));
}

struct FileCountCase {
    const char* name;
    int count;
    Sent sent;
};
// Lets a failing case be reported by its name instead of as raw bytes.
void PrintTo(const FileCountCase& c, std::ostream* os) { *os << c.name; }

class CallerFileCounts : public CallerLink, public ::testing::WithParamInterface<FileCountCase> {};

// A count of 0 or less in the caller file goes to the caller at once as 1 - count.
TEST_P(CallerFileCounts, ReviseSendsOneLessTheCountAtOnce) {
    caller("AlmaDesk", GetParam().count, {-1, -1});
    EXPECT_EQ(DataWinCount, GetParam().count);
    ReviseButton();
    EXPECT_EQ(peer->received(), GetParam().sent);
}

// With -98 the item is 98 and "99" is sent as text; with -99 the item itself is 99, the value for
// which SendDDECommand sends nothing, so the list is empty.
INSTANTIATE_TEST_SUITE_P(Counts, CallerFileCounts,
                         ::testing::Values(FileCountCase{"none", 0, {"1"}}, FileCountCase{"minus_two", -2, {"3"}},
                                           FileCountCase{"minus_ninety_eight", -98, {"99"}},
                                           FileCountCase{"item_index_ninety_nine_sends_nothing", -99, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CallerLink, ACallerThatHasGoneAwayStillGetsThePageRedrawnWithoutAMessage) {
    caller("AlmaDesk", 3, {0, -1, 0});
    // Nobody listens on the socket from here on, yet ReviseDataItem still goes on to read the
    // bridge file and redraw.
    peer.reset();
    CurrentPage = 3;
    ReviseButton();
    EXPECT_EQ(CurrentPage, 3);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(CallerLink, ClosingTheViewerSendsCloseSkyloomOnceAndDeletesTheCallerFile) {
    caller("AlmaDesk", 3, {0, -1, 0});
    LinkedByCaller = -1;
    ExitViewer(0);
    ExitViewer(0);
    EXPECT_EQ(peer->received(), Sent{"CloseSkyloom"});
    EXPECT_FALSE(CheckFileExists(DataDir + "\\DataWin.txt"));
    EXPECT_FALSE(viewer_visible()) << "a viewer the caller took over only hides";
}

TEST_F(CallerLink, ACallerNameThatIsNoPlainNameIsNeverAddressed) {
    // The flags enable one item, so the button does try to send at once and does not stop at the
    // menu.
    caller("../x", 3, {0, -1, 0});
    ReviseButton();
    EXPECT_TRUE(peer->received().empty());
}

TEST_F(CallerLink, TheViewersTopicTakesOnlySelectWhichShowsTheHiddenViewer) {
    // The viewer must be hidden and a job set up, or the accepted command would not reach a run
    // that can start. "{select}" is refused because the comparison is exact, case included.
    kit_job();
    hide_viewer();
    Conversation caller({"{select}", "Hello", "{Select}"});
    ASSERT_TRUE(wait_for([&] { return caller.answers().size() == 3; }));
    EXPECT_EQ(caller.answers(), (Sent{"refused", "refused", "ok"}));
    EXPECT_TRUE(viewer_visible()) << "the run started again";
    EXPECT_EQ(LinkedByCaller, -1);
    EXPECT_EQ(ProgramExitCode, -1) << "the program waits for the caller";
    // The hang-up runs Form_LinkClose, which gives up the caller's ownership first, so that
    // ExitViewer now ends the program with code 0.
    caller.hang_up = true;
    EXPECT_TRUE(wait_for([] { return ProgramExitCode >= 0; })) << "the conversation's end closes the viewer";
    EXPECT_EQ(ProgramExitCode, 0);
    EXPECT_EQ(LinkedByCaller, 0);
}

TEST_F(CallerLink, AfterAPrintFromTheCallersViewerSelectShowsTheViewerAndPrintsNothingMore) {
    GalleryPrinter& printer = pdf_printer();
    PrintAsOneJob = -1;
    kit_job();
    LinkedByCaller = -1;
    ShowCurrentPage();
    show_viewer();
    PrintCopies = 1;
    BeginPrinting();
    EXPECT_EQ(printer.documents(), 1);
    EXPECT_FALSE(viewer_visible()) << "the print's end hides a viewer the caller owns";
    EXPECT_EQ(RunMode, 2) << "the viewing mode is back";
    // The viewer is hidden, so this command calls RunJob again; with RunMode back at 2 that run
    // shows pages, and the document count stays at 1.
    Conversation caller({"{Select}"});
    ASSERT_TRUE(wait_for([&] { return caller.answers().size() == 1; }));
    EXPECT_TRUE(viewer_visible());
    EXPECT_EQ(printer.documents(), 1) << "no second print";
    EXPECT_EQ(ProgramExitCode, -1);
    caller.hang_up = true;
    EXPECT_TRUE(wait_for([] { return ProgramExitCode >= 0; }));
}

TEST_F(CallerLink, ASelectWhileTheViewerIsShownOnlyMarksItAsTheCallers) {
    ShowCurrentPage();
    show_viewer();
    // As the viewer is visible, Form_LinkExecute sets LinkedByCaller and leaves RunJob out, so the
    // page stays where it was.
    Conversation caller({"{Select}"});
    ASSERT_TRUE(wait_for([&] { return caller.answers().size() == 1; }));
    EXPECT_EQ(LinkedByCaller, -1);
    EXPECT_EQ(CurrentPage, 2) << "no new run";
    ExitViewer(0);
    EXPECT_FALSE(viewer_visible()) << "closing only hides a viewer the caller owns";
    EXPECT_EQ(ProgramExitCode, -1);
}

}  // namespace
}  // namespace gallery::testing
