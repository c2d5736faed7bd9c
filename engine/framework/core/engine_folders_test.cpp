#include "engine/framework/core/engine_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/framework/core/session_lock.h"
#include "runtime/paths.h"

namespace engine::testing {
namespace {

TEST(EngineFolders, DevelopmentFoldersStandForTheLifeFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\KESTW", "C:\\LIFE"},
        {"D:\\APPS\\KESTW\\BIN", "D:\\APPS\\LIFE"},
        {"d:\\apps\\kestw\\bin", "d:\\apps\\LIFE"},
        {"/opt/kestw/bin", "/opt/LIFE"},
        {"/opt/kest/Alma", "/opt/kest/Alma"},
        {"C:\\KESTWX\\BIN", "C:\\KESTWX\\BIN"},
    };
    for (const auto& [app, prog] : cases) EXPECT_EQ(program_folder_for(app), prog) << app;
}

class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::current_path() / ("UserFolder." + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "base" / "LIFE");
        prog = (root / "base" / "LIFE").string();
    }
    void ini(const std::string& user_path) {
        rt::write_file((root / "base" / "KESTAPP.INI").string(), "[SYSTEM]\r\nUSERPATH=" + user_path + "\r\n");
    }
    std::filesystem::path root;
    std::string prog;
};

TEST_F(UserFolderTest, KestVariableNamesTheRovoFolder) {
    std::filesystem::create_directories(root / "kest" / "Rovo");
    EXPECT_EQ(rt::resolve_path(user_folder_for(prog, (root / "kest").c_str())), (root / "kest" / "Rovo").string());
    // Without its Rovo folder the program folder serves, and KESTAPP.INI is not read.
    std::filesystem::create_directories(root / "users" / prog.substr(1));
    ini((root / "users").string());
    EXPECT_EQ(user_folder_for(prog, (root / "nokest").c_str()), prog);
}

TEST_F(UserFolderTest, UserPathHoldsAFolderPerProgramFolder) {
    ini((root / "users").string());
    EXPECT_EQ(user_folder_for(prog, nullptr), prog);  // its program folder is not there yet
    std::filesystem::create_directories(root / "users" / prog.substr(1));
    EXPECT_EQ(rt::resolve_path(user_folder_for(prog, nullptr)), (root / "users").string() + prog);
    ini("");
    EXPECT_EQ(user_folder_for(prog, nullptr), prog);
}

TEST_F(UserFolderTest, SessionLockAdmitsOneRunPerSession) {
    SessionLock first, second, other;
    EXPECT_EQ(first.acquire(prog, "Case7"), SessionLock::Result::held);
    EXPECT_EQ(second.acquire(prog, "Case7"), SessionLock::Result::busy);
    EXPECT_EQ(other.acquire(prog, "Case8"), SessionLock::Result::held);
    first.release();
    EXPECT_EQ(second.acquire(prog, "Case7"), SessionLock::Result::held);
    EXPECT_EQ(first.acquire(prog + "/missing", "Case7"), SessionLock::Result::unavailable);
}

}  // namespace
}  // namespace engine::testing
