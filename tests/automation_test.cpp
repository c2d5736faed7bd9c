// Outside callers end to end: the workbench of a copy of the runnable tree started as an
// automation server by the client library, as a web server's page or a partner program
// starts it, with no display. The web-session class runs the demo carrier's Flex UL for a
// session and cleans the session up; the client hand-over class adds a client and reads the
// demo client's values back; each process ends when its caller is done.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "desk/core/automation/automation_client.h"
#include "platform/local_link.h"
#include "platform/qt/link_test_folder.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/runnable_tree_copy.h"

namespace {

namespace fs = std::filesystem;
using desk::automation::Alma;
using desk::automation::Internet;
using desk::automation::key_rows;

class AutomationRoad : public kest_testing::RunnableTreeCopy {
protected:
    // The sockets of this test's workbenches, apart from the user's own.
    plat::qt::ScratchRuntimeFolder links;

    std::string desk() const { return prog + "/AlmaDesk"; }

    // Every file below the tree whose name starts with the session number.
    std::vector<std::string> session_files(const std::string& number) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(base))
            if (entry.path().filename().string().rfind(number, 0) == 0)
                found.push_back(fs::relative(entry.path(), base).string());
        std::sort(found.begin(), found.end());
        return found;
    }

};

TEST_F(AutomationRoad, AWebSessionRunsItsActionAndLeavesNothingBehind) {
    const std::string pdf = base + "/web.pdf";
    Internet web(desk());
    EXPECT_EQ(web.SessionID(), "");
    web.SessionID("42");
    EXPECT_EQ(web.SessionID(), "00042");
    ASSERT_TRUE(web.CreateFile());
    EXPECT_EQ(rt::read_file(base + "/00042.dat"), "[SYSTEM]\r\n[CLIENT]\r\n[AGENT]\r\n");

    // The keys through the class's key-name properties, as a caller writes them.
    const auto key = [&](const std::string& property) { return web.get(property).text(); };
    EXPECT_EQ(web.SetSystemField(key("KeyFileCreatedBy"), "WebRoadTest"), 1);
    web.SetSystemField(key("KeyAction"), "PDF");
    web.SetSystemField(key("KeyOutputFile"), pdf);
    web.SetClientField(key("KeyClientFirstName"), "Walter");
    web.SetClientField(key("KeyClientLastName"), "Web");
    web.SetClientField(key("KeyClientAge"), "45");
    web.SetClientField(key("KeyClientSex"), "Female");
    EXPECT_EQ(web.SetClientField(key("KeyField"), "250000", rt::Long{6}), 1);
    web.SetClientField(key("KeyPremiumDetail"), "3000,1,0,54");
    web.SetClientField(key("KeyField"), "No", rt::Integer{17});  // without the defaults' lump sum
    web.SetAgentField(key("KeyAgentName"), "Web Agent");
    EXPECT_NE(rt::read_file(base + "/00042.dat").find("[CLIENT]\r\nClientFirstName=Walter\r\n"), std::string::npos);
    EXPECT_NE(rt::read_file(base + "/00042.dat").find("Field(6)=250000\r\n"), std::string::npos);

    // Without a lump sum and with premiums that stop after the first year, the engine refuses
    // the case: the run's failure is the class's error, not a box.
    web.CalculatePolicy();
    EXPECT_EQ(web.Error(), 1);
    const std::string refusal = web.ErrorDescription();
    EXPECT_NE(refusal.find("no surrender value"), std::string::npos) << refusal;
    EXPECT_FALSE(fs::exists(pdf));

    // The demo client's lump sum and premiums carry the case past its surrender charges. The read marked
    // the file as the program's own: the caller names itself again to run it once more.
    web.SetClientField(key("KeyField"), "Yes", rt::Integer{17});
    web.SetClientField(key("KeyField"), "3000", rt::Integer{101});
    web.SetClientField(key("KeyField"), "3000", "37");
    web.SetClientField(key("KeyPremiumDetail"), "3000,20,");
    web.SetSystemField(key("KeyFileCreatedBy"), "WebRoadTest");
    web.CalculatePolicy();
    EXPECT_EQ(web.Error(), 0);
    EXPECT_EQ(web.ErrorDescription(), refusal);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(std::system(("qpdf --check '" + pdf + "' > /dev/null").c_str()), 0);
    const std::vector<std::string> log = lines_of(base + "/00042.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "'Web, Walter' - ledger printed.");

    // The session's own client database, agent, control, bridge and log files are there...
    const std::vector<std::string> made = session_files("00042");
    for (const char* f : {"00042.dat", "00042.log", "Agent/00042.KEY", "Alma/00042.txt",
                                 "Alma/Larkspur/00042.KEY", "Alma/Larkspur/000421.ACD"})
        EXPECT_NE(std::find(made.begin(), made.end(), f), made.end()) << f;
    // ...and none of them once the session is deleted; the caller's output stays.
    web.DeleteSessionID();
    EXPECT_EQ(session_files("00042"), std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(pdf));

    web.release();
    EXPECT_TRUE(web.wait_for_server_end(30));
}

TEST_F(AutomationRoad, ASessionNumberWithAWildcardOrSeparatorIsRefused) {
    rt::write_file(base + "/keep.dat", "caller's file\r\n");
    Internet web(desk());
    for (const std::string bad : {"*", "4*", "../x", "a\\b"}) {
        try {
            web.SessionID(bad);
            ADD_FAILURE() << bad;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, 5) << bad;
        }
    }
    EXPECT_EQ(web.SessionID(), "");
    web.DeleteSessionID();
    EXPECT_TRUE(fs::exists(base + "/keep.dat"));
    // Any other text is cut to its number as it stands.
    web.SessionID("x.dat");
    EXPECT_EQ(web.SessionID(), "x.dat");
    web.DeleteSessionID();
    EXPECT_TRUE(fs::exists(base + "/keep.dat"));
}

TEST_F(AutomationRoad, TheWorkbenchListensOnASocketOfTheUserAloneAndAnswersEveryCall) {
    Internet web(desk());
    // The topic's socket belongs to the user and nobody else may use it.
    const plat::LinkFolder folder = plat::link_folder();
    ASSERT_TRUE(folder.usable());
    bool seen = false;
    for (const auto& entry : fs::directory_iterator(folder.path)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Alma|Automation-", 0) != 0) continue;
        struct stat st {};
        ASSERT_EQ(::lstat(entry.path().c_str(), &st), 0);
        if (!S_ISSOCK(st.st_mode)) continue;
        seen = true;
        EXPECT_EQ(st.st_mode & (S_IRWXG | S_IRWXO), 0u) << name;
    }
    EXPECT_TRUE(seen);
    try {
        web.call("NoSuchMember");
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 438);
    }
    web.SessionID("7");
    EXPECT_EQ(web.SessionID(), "00007");
}

TEST_F(AutomationRoad, AlmaAddsAClientAndReturnsTheDemoClientsValues) {
    Alma alma(desk());
    rt::Array2<std::string> added = key_rows({{"CLIENTLASTNAME", "Newcomer"}, {"FACEAMOUNT", "100000"}});
    alma.SendClientData(added);
    std::vector<std::string> log = lines_of(base + "/KestApps.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "'Newcomer' - client added.");

    rt::Array2<std::string> asked = key_rows({{"FACEAMOUNT", ""}, {"FIELD(7)", ""}, {"FILECREATEDBY", "Partner"}});
    alma.GetClientData(asked);
    EXPECT_EQ(asked(1, 2), "100000");

    rt::Array2<std::string> alice = key_rows({{"CLIENTLASTNAME", "Demo"}, {"CLIENTFIRSTNAME", "Alice"}});
    alma.SendClientData(alice);
    alma.GetClientData(asked);
    EXPECT_EQ(asked(1, 2), "250000");
    EXPECT_EQ(asked(2, 2), "UL");
    EXPECT_EQ(asked(3, 2), "KEST");

    // Releasing the object keeps the program for its user; EndClient ends it.
    alma.EndClient();
    EXPECT_TRUE(alma.wait_for_server_end(30));
}

// An X server of the test's own: Xvfb on a display number it picks itself and reports.
class OwnDisplay {
public:
    OwnDisplay() {
        if (!fs::exists("/usr/bin/Xvfb")) return;
        int report[2];
        if (::pipe(report) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(report[0]);
            const std::string fd = std::to_string(report[1]);
            ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                    "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(report[1]);
        char number[16] = {};
        for (std::size_t at = 0; at + 1 < sizeof number && ::read(report[0], number + at, 1) == 1 && number[at] != '\n';)
            ++at;
        ::close(report[0]);
        const std::string given(number, std::strcspn(number, "\n"));
        if (!given.empty()) name_ = ":" + given;
    }
    ~OwnDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;
    // Empty when no X server could be started.
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// A web server's page that lets go of its session at once, or soon after, while the
// workbench, started with a display, is still loading its window: the workbench ends, and
// ends well.
struct Release {
    const char* name;
    int after_ms;
};
void PrintTo(const Release& r, std::ostream* os) { *os << r.name; }

class AutomationOnADisplay : public AutomationRoad, public ::testing::WithParamInterface<Release> {
protected:
    void TearDown() override {
        ::unsetenv("DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
        AutomationRoad::TearDown();
    }
    OwnDisplay display;
};

TEST_P(AutomationOnADisplay, AnEarlyReleaseEndsTheWorkbench) {
    if (display.name().empty()) GTEST_SKIP() << "no X server (Xvfb) to start";
    ::setenv("DISPLAY", display.name().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    Internet web(desk());
    std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().after_ms));
    web.release();
    ASSERT_TRUE(web.wait_for_server_end(40)) << "the workbench still runs";
    EXPECT_EQ(web.server_exit_code(), 0);
}

INSTANTIATE_TEST_SUITE_P(Releases, AutomationOnADisplay,
                         ::testing::Values(Release{"AtOnce", 0}, Release{"After100ms", 100}, Release{"After1s", 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutomationRoad, AWorkbenchThatCannotStartIsACreationError) {
    try {
        Internet web(base + "/NoSuchProgram");
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 429);
    }
}

}  // namespace
