// A batch on a disk whose flush fails (EIO) for the client folder: no client is said to be
// updated or printed, the client files keep what they held, the log names the file and the
// system's reason, and the batch ends with a failure. The failing flush is preloaded into the
// workbench, which writes the client files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/scoped_env.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/runnable_tree_copy.h"

namespace {

namespace fs = std::filesystem;

class DiskFailureBatch : public kest_testing::RunnableTreeCopy {};

TEST_F(DiskFailureBatch, AFlushTheClientFolderFailsSavesAndPrintsNoClientAndFails) {
    std::string text;
    for (const std::string& line : std::vector<std::string>{"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", "Action=PDF",
                                   "OutputFile=" + base + "/Road.pdf", "[CLIENT]", "ClientFirstName=Alice",
                                   "ClientLastName=Demo", "FaceAmount=250000", "[CLIENT]", "ClientFirstName=Brian",
                                   "ClientLastName=Demo", "FaceAmount=300000"})
        text += line + "\r\n";
    rt::write_file(base + "/KestApps.dat", text);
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

}  // namespace
