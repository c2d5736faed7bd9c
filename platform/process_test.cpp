#include "platform/process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/test_scratch.h"

namespace {

using namespace std::chrono_literals;
using plat::ChildProcess;
using plat::testing::read_all;

// A child is started by fork and exec, or by posix_spawn (the programs of the suite): either
// way it must behave the same.
enum class Start { fork, spawn };

bool start(ChildProcess& p, Start how, const std::string& program, const std::vector<std::string>& args,
           const std::string& dir = {}) {
    return how == Start::spawn ? p.spawn(program, args, dir) : p.start(program, args, dir);
}

// The tests use sh as an ordinary program to make children that behave in
// a known way; the arguments still reach it as a vector.
bool start_sh(ChildProcess& p, const std::string& script, const std::vector<std::string>& extra = {},
              const std::string& dir = {}, Start how = Start::fork) {
    std::vector<std::string> args{"-c", script, "sh"};
    args.insert(args.end(), extra.begin(), extra.end());
    return start(p, how, "/bin/sh", args, dir);
}

class Started : public ::testing::TestWithParam<Start> {};
INSTANTIATE_TEST_SUITE_P(Either, Started, ::testing::Values(Start::fork, Start::spawn),
                         [](const auto& info) { return info.param == Start::spawn ? "Spawned" : "Forked"; });

TEST_P(Started, ExitStatusAndAbnormalEnd) {
    const struct {
        const char* script;
        int exit_code;
        int signal;
    } cases[] = {
        {"exit 0", 0, 0},
        {"exit 3", 3, 0},
        {"kill -9 $$", -1, SIGKILL},
        {"kill -SEGV $$", -1, SIGSEGV},
    };
    for (const auto& c : cases) {
        ChildProcess p;
        ASSERT_TRUE(start_sh(p, c.script, {}, {}, GetParam())) << p.error_message();
        EXPECT_EQ(p.wait(10s), ChildProcess::WaitResult::exited) << c.script;
        EXPECT_EQ(p.exit_code(), c.exit_code) << c.script;
        EXPECT_EQ(p.ended_abnormally(), c.signal != 0) << c.script;
        EXPECT_EQ(p.term_signal(), c.signal) << c.script;
    }
}

TEST_P(Started, ArgumentsArriveVerbatimInTheWorkingFolder) {
    plat::testing::ScratchFolder dir;
    ChildProcess p;
    const std::vector<std::string> args{"two words", "semi;colon", "$(touch hacked)", "'quote\"", ""};
    ASSERT_TRUE(start_sh(p, "pwd > where.txt; printf '%s|' \"$@\" > args.txt", args, dir.path(), GetParam()));
    ASSERT_EQ(p.wait(10s), ChildProcess::WaitResult::exited);
    EXPECT_EQ(p.exit_code(), 0);
    EXPECT_EQ(read_all(dir.file("args.txt")), "two words|semi;colon|$(touch hacked)|'quote\"||");
    EXPECT_EQ(read_all(dir.file("where.txt")), std::filesystem::canonical(dir.path()).string() + "\n");
    EXPECT_FALSE(plat::testing::exists(dir.file("hacked")));
}

TEST_P(Started, FailureToStartIsReported) {
    plat::testing::ScratchFolder dir;
    ChildProcess p;
    EXPECT_FALSE(start(p, GetParam(), dir.file("no-such-program"), {}));
    EXPECT_NE(p.error_message().find("no-such-program"), std::string::npos);
    EXPECT_EQ(p.wait(1s), ChildProcess::WaitResult::not_started);
    ChildProcess q;
    EXPECT_FALSE(start(q, GetParam(), "/bin/sh", {"-c", "exit 0"}, dir.file("missing-folder")));
    EXPECT_FALSE(q.error_message().empty());
}

TEST_P(Started, TimeOutKeepsThePumpRunningThenTerminates) {
    ChildProcess p;
    ASSERT_TRUE(start(p, GetParam(), "/bin/sleep", {"30"}));
    int pumped = 0;
    EXPECT_EQ(p.wait(450ms, [&] { ++pumped; }), ChildProcess::WaitResult::timed_out);
    EXPECT_GE(pumped, 3);
    EXPECT_LE(pumped, 5);
    EXPECT_TRUE(p.running());
    p.terminate();
    EXPECT_FALSE(p.running());
    EXPECT_TRUE(p.ended_abnormally());
    EXPECT_EQ(p.term_signal(), SIGTERM);
}

TEST_P(Started, AChildIgnoringTerminateIsKilled) {
    plat::testing::ScratchFolder dir;
    ChildProcess p;
    ASSERT_TRUE(start_sh(p, "trap '' TERM; touch ready; while :; do sleep 1; done", {}, dir.path(), GetParam()));
    while (!plat::testing::exists(dir.file("ready"))) std::this_thread::sleep_for(10ms);
    p.terminate(200ms);
    EXPECT_EQ(p.term_signal(), SIGKILL);
}

// Descriptors the parent left without close-on-exec do not reach the child.
TEST_P(Started, InheritsNoDescriptorsBeyondTheStandardThree) {
    plat::testing::ScratchFolder dir;
    const int leaked = ::open(dir.path().c_str(), O_RDONLY);  // deliberately no O_CLOEXEC
    ASSERT_GE(leaked, 3);
    ChildProcess p;
    ASSERT_TRUE(start_sh(p, "[ -e /proc/$$/fd/$1 ] && exit 1; [ -e /proc/$$/fd/2 ] || exit 2; exit 0",
                         {std::to_string(leaked)}, {}, GetParam()));
    ASSERT_EQ(p.wait(10s), ChildProcess::WaitResult::exited);
    EXPECT_EQ(p.exit_code(), 0);
    ::close(leaked);
}

// A caller whose thread blocks and ignores SIGTERM still ends its child with it, not
// with the later SIGKILL.
TEST_P(Started, ChildStartsWithDefaultSignals) {
    const Start how = GetParam();
    int signal = 0;
    std::thread caller([&, how] {
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        ::pthread_sigmask(SIG_BLOCK, &term, nullptr);
        struct sigaction ignore {}, old {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGTERM, &ignore, &old);
        ChildProcess p;
        const bool started = start(p, how, "/bin/sleep", {"30"});
        ::sigaction(SIGTERM, &old, nullptr);
        if (!started) return;
        std::this_thread::sleep_for(100ms);
        p.terminate(1500ms);
        signal = p.term_signal();
    });
    caller.join();
    EXPECT_EQ(signal, SIGTERM);
}

TEST_P(Started, NoZombieIsLeftBehind) {
    pid_t pid;
    {
        ChildProcess p;
        ASSERT_TRUE(start(p, GetParam(), "/bin/sleep", {"30"}));
        pid = p.pid();
    }
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// A program that starts others and is killed takes them with it: nothing it started keeps
// writing its files. A spawned program ties itself to its starter as it begins. The test takes
// the orphans in, so it can see how they ended.
TEST_P(Started, ChildrenEndWhenTheirStarterIsKilled) {
    const std::string program = GetParam() == Start::spawn ? KEST_STARTER_PROBE : "/bin/sleep";
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    int pids[2];
    ASSERT_EQ(::pipe(pids), 0);
    const pid_t starter = ::fork();
    if (starter == 0) {
        ChildProcess child;
        const pid_t pid = start(child, GetParam(), program, {"30"}) ? child.pid() : -1;
        // The probe ties itself as it begins: give it the moment it takes.
        std::this_thread::sleep_for(200ms);
        (void)!::write(pids[1], &pid, sizeof pid);
        ::pause();
        ::_exit(0);
    }
    ::close(pids[1]);
    pid_t child = -1;
    ASSERT_EQ(::read(pids[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
    ::close(pids[0]);
    ASSERT_GT(child, 0);
    ::kill(starter, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(starter, &status, 0), starter);
    pid_t ended = 0;
    for (int i = 0; i < 200 && ended == 0; ++i) {
        ended = ::waitpid(child, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(10ms);
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    if (ended == 0) ::kill(child, SIGKILL);
    ASSERT_EQ(ended, child) << "the child outlived its starter";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// A spawned program whose starter did not spawn it (it inherited the mark) ends at once, and
// its error stream goes to the file its starter names.
TEST(ChildProcess, ASpawnedProgramChecksItsStarterAndWritesItsErrorsWhereAsked) {
    plat::testing::ScratchFolder dir;
    ::setenv("KEST_STARTER", "1", 1);
    ChildProcess stranger;
    ASSERT_TRUE(stranger.start(KEST_STARTER_PROBE, {"30"}));
    EXPECT_EQ(stranger.wait(10s), ChildProcess::WaitResult::exited);
    EXPECT_EQ(stranger.exit_code(), 127);
    ::unsetenv("KEST_STARTER");
    ChildProcess p;
    ASSERT_TRUE(p.spawn("/bin/sh", {"-c", "echo said >&2"}, dir.path(), dir.file("errors.txt")));
    EXPECT_EQ(p.wait(10s), ChildProcess::WaitResult::exited);
    EXPECT_EQ(read_all(dir.file("errors.txt")), "said\n");
}

TEST(ChildProcess, ABareNameIsFoundInThePath) {
    ChildProcess p;
    ASSERT_TRUE(p.start("sh", {"-c", "exit 7"})) << p.error_message();
    EXPECT_EQ(p.wait(5s), ChildProcess::WaitResult::exited);
    EXPECT_EQ(p.exit_code(), 7);
    ChildProcess missing;
    EXPECT_FALSE(missing.start("kest-no-such-program", {}));
    EXPECT_NE(missing.error_message().find("kest-no-such-program"), std::string::npos);
}

// A program started on its own: the arguments verbatim in its working folder, in a session of
// its own, and not a child of the starter (nobody has to wait for it).
TEST(DetachedProcess, StartsFromTheArgumentVectorAndIsNobodysChild) {
    plat::testing::ScratchFolder dir;
    const std::vector<std::string> args{"-c", "pwd > where.txt; printf '%s|' \"$@\" > args.part; cut -d' ' -f6 /proc/$$/stat > sid.txt;"
                                        " mv args.part args.txt", "sh", "two words", "semi;colon", "$(touch hacked)"};
    std::string error;
    const pid_t pid = plat::start_detached("/bin/sh", args, dir.path(), &error);
    ASSERT_GT(pid, 0) << error;
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1) << "not the starter's child";
    EXPECT_EQ(errno, ECHILD);
    for (int i = 0; i < 500 && !plat::testing::exists(dir.file("args.txt")); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(read_all(dir.file("args.txt")), "two words|semi;colon|$(touch hacked)|");
    EXPECT_EQ(read_all(dir.file("where.txt")), std::filesystem::canonical(dir.path()).string() + "\n");
    EXPECT_EQ(std::stoi(read_all(dir.file("sid.txt"))), pid) << "a session of its own";
    EXPECT_FALSE(plat::testing::exists(dir.file("hacked")));
}

TEST(DetachedProcess, AProgramThatCannotStartGivesNoId) {
    plat::testing::ScratchFolder dir;
    std::string error;
    EXPECT_EQ(plat::start_detached(dir.file("no-such-program"), {}, {}, &error), 0);
    EXPECT_NE(error.find("no-such-program"), std::string::npos);
    EXPECT_EQ(plat::start_detached("/bin/sh", {"-c", "exit 0"}, dir.file("missing-folder")), 0);
}

}  // namespace
