// Batches on a failing disk. A flush that fails (EIO) for the client folder: no client is said
// to be updated or printed, the client files keep what they held, the file and the system's
// reason are said, and the batch ends with a failure (the failing flush is preloaded into the
// workbench, which writes the client files). A user folder that fills up while the engine
// runs: whatever file the engine could not write, the log says which and why, never an empty
// error.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/scoped_env.h"
#include "runtime/full_disk.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/runnable_tree_copy.h"

namespace {

namespace fs = std::filesystem;

class DiskFailureBatch : public kest_testing::RunnableTreeCopy {
protected:
    void interchange(const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        rt::write_file(base + "/KestApps.dat", text);
    }
};

TEST_F(DiskFailureBatch, AFlushTheClientFolderFailsSavesAndPrintsNoClientAndFails) {
    interchange({"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", "Action=PDF", "OutputFile=" + base + "/Road.pdf",
                 "[CLIENT]", "ClientFirstName=Alice", "ClientLastName=Demo", "FaceAmount=250000", "[CLIENT]",
                 "ClientFirstName=Brian", "ClientLastName=Demo", "FaceAmount=300000"});
    const std::string folder = fs::canonical(company).string();
    // The client files: the index and each client's file.
    std::vector<std::pair<std::string, std::string>> before;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = rt::UCase(e.path().filename().string());
        if (name == "CLIENT.KEY" || (name.starts_with("PROP") && name.ends_with(".ACD")))
            before.emplace_back(e.path().string(), rt::read_file(e.path().string()));
    }
    ASSERT_FALSE(before.empty());

    const char* asan = std::getenv("ASAN_OPTIONS");
    // The preloaded library comes before the sanitizer's runtime in a sanitised build.
    plat::ScopedEnv sanitizer("ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0");
    plat::ScopedEnv preload("LD_PRELOAD", KEST_FSYNC_FAILURE_LIBRARY);
    plat::ScopedEnv failing("KEST_FSYNC_FAILS", folder);
    plat::ChildProcess desk;
    ASSERT_TRUE(desk.spawn(prog + "/AlmaDesk", {}, prog, base + "/said.txt")) << desk.error_message();
    ASSERT_EQ(desk.wait(std::chrono::minutes(3)), plat::ChildProcess::WaitResult::exited);

    const std::string log = rt::Join(lines_of(base + "/KestApps.log"), "\n");
    // Said in the batch log, or on the error stream by a batch the error ended.
    const std::string said = log + "\n" + rt::read_file(base + "/said.txt");
    EXPECT_NE(desk.exit_code(), 0) << said;
    EXPECT_NE(said.find("Device I/O error: " + folder + "/"), std::string::npos) << said;
    EXPECT_NE(said.find(" (Input/output error)"), std::string::npos) << said;
    for (const char* done : {"client updated", "client added", "ledger printed"})
        EXPECT_EQ(log.find(done), std::string::npos) << done << "\n" << log;
    for (const auto& [path, bytes] : before) EXPECT_EQ(rt::read_file(path), bytes) << path;
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_FALSE(e.path().filename().string().starts_with(".")) << "a temporary left: " << e.path();
}

// The user folder (KEST names it) on a disk of its own with a few pages left, from none to
// eight: each run fails on some file of the desk's or the engine's, and says which and why.
// Among them the engine's answer file, which leaves no room for the error file either.
TEST_F(DiskFailureBatch, AFileTheEngineHasNoRoomForReachesTheLogWithItsPathAndReason) {
    const std::string user = base + "/user", rovo = user + "/Rovo", kept = base + "/kept";
    fs::create_directories(rovo);
    plat::ScopedEnv kest("KEST", user);
    const std::vector<std::string> batch = {"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", "Action=PDF",
                                            "OutputFile=" + base + "/Road.pdf", "[CLIENT]", "ClientFirstName=Alice",
                                            "ClientLastName=Demo"};
    interchange(batch);
    ASSERT_EQ(run(prog + "/AlmaDesk"), 0) << "the client is in the user folder's database";
    fs::copy(rovo, kept, fs::copy_options::recursive);
    fs::remove(kept + "/Larkspur/Control.Prt");  // the run removes it before the engine starts
    bool answer_said = false;
    for (std::uint64_t pages = 0; pages <= 8; ++pages) {
        SCOPED_TRACE(std::to_string(pages) + " pages left");
        SmallDisk disk(rovo, 1024 * 1024);
        if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
        fs::copy(kept, rovo, fs::copy_options::recursive);
        disk.leave_free(pages * 4096);
        fs::remove(base + "/KestApps.log");
        interchange(batch);
        EXPECT_NE(run(prog + "/AlmaDesk"), 0);
        const std::vector<std::string> lines = lines_of(base + "/KestApps.log");
        for (const std::string& line : lines)
            EXPECT_FALSE(line.ends_with("**ERROR** - ")) << "an error without its text: " << line;
        const std::string all = rt::Join(lines, "\n");
        answer_said |= all.find("Engine stopped: Disk full: " + fs::canonical(rovo).string() +
                                "/Control.txt (No space left on device)") != std::string::npos;
    }
    EXPECT_TRUE(answer_said) << "no run met the engine's answer file without room";
}

}  // namespace
