#include "platform/local_link.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/test_scratch.h"

namespace {

namespace fs = std::filesystem;
using plat::testing::ScratchFolder;

// A folder the links might be asked to use, and what the check must say of it.
struct FolderCase {
    const char* name;
    mode_t mode;        // of a folder made for the case; 0: something else stands there
    const char* other;  // what stands there instead: "link", "file" or "missing"
    bool foreign;       // owned by another user (needs root to set up)
    const char* problem;  // the start of the refusal; empty: the folder is used
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

const FolderCase kFolders[] = {
    {"PrivateFolder", 0700, "", false, ""},
    {"ReadableByOthers", 0755, "", false, "is open to other users"},
    {"WritableByTheGroup", 0770, "", false, "is open to other users"},
    {"EnterableByOthers", 0701, "", false, "is open to other users"},
    {"OwnedByAnotherUser", 0700, "", true, "belongs to another user"},
    {"LinkToAPrivateFolder", 0, "link", false, "is missing or not a folder"},
    {"PlainFile", 0, "file", false, "is missing or not a folder"},
    {"Missing", 0, "missing", false, "is missing or not a folder"},
};

class LinkFolderCheck : public ::testing::TestWithParam<FolderCase> {};

TEST_P(LinkFolderCheck, SaysWhetherTheFolderMayHoldTheLinks) {
    const FolderCase& c = GetParam();
    if (c.foreign && ::getuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    ScratchFolder scratch;
    const std::string folder = scratch.file("links");
    const std::string other = c.other;
    if (other == "link") {
        fs::create_directory(scratch.file("real"));
        ::chmod(scratch.file("real").c_str(), 0700);
        fs::create_directory_symlink(scratch.file("real"), folder);
    } else if (other == "file") {
        scratch.write("links", "x");
    } else if (other.empty()) {
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        if (c.foreign) {
            ASSERT_EQ(::chown(folder.c_str(), 4242, 4242), 0);
        }
    }
    const std::string problem = plat::link_folder_problem(folder);
    if (*c.problem == '\0') {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_NE(problem.find(folder), std::string::npos) << "the message names the folder";
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, LinkFolderCheck, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a runtime folder the links go to a folder of the user's own in the temporary
// folder: made private when missing, never taken over when someone else made it first.
class FallbackLinkFolder : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : {"XDG_RUNTIME_DIR", "TMPDIR"})
            if (const char* value = std::getenv(v)) saved_.emplace_back(v, value);
        ::unsetenv("XDG_RUNTIME_DIR");
        ::setenv("TMPDIR", scratch_.path().c_str(), 1);
        expected_ = scratch_.file("alma-" + std::to_string(::getuid()));
    }
    void TearDown() override {
        ::unsetenv("TMPDIR");
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    }
    ScratchFolder scratch_;
    std::string expected_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(FallbackLinkFolder, IsMadePrivateWhenMissing) {
    const plat::LinkFolder f = plat::link_folder();
    EXPECT_EQ(f.path, expected_);
    EXPECT_TRUE(f.usable()) << f.problem;
    struct stat st {};
    ASSERT_EQ(::stat(expected_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(plat::link_socket_path(f.path, "Alma", "MainMenuLink"), expected_ + "/Alma|MainMenuLink");
}

TEST_F(FallbackLinkFolder, MadeFirstByAnotherUserIsRefused) {
    if (::getuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    ASSERT_EQ(::mkdir(expected_.c_str(), 0700), 0);
    ASSERT_EQ(::chown(expected_.c_str(), 4242, 4242), 0);
    const plat::LinkFolder f = plat::link_folder();
    EXPECT_FALSE(f.usable());
    EXPECT_NE(f.problem.find("belongs to another user"), std::string::npos) << f.problem;
}

TEST_F(FallbackLinkFolder, LeftOpenToOthersIsRefusedNotRepaired) {
    ASSERT_EQ(::mkdir(expected_.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(expected_.c_str(), 0777), 0);
    EXPECT_FALSE(plat::link_folder().usable());
    struct stat st {};
    ASSERT_EQ(::stat(expected_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0777u);
}

TEST_F(FallbackLinkFolder, AGivenRuntimeFolderIsCheckedToo) {
    const std::string runtime = scratch_.file("run");
    ASSERT_EQ(::mkdir(runtime.c_str(), 0755), 0);
    ::chmod(runtime.c_str(), 0755);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const plat::LinkFolder f = plat::link_folder();
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(f.path, runtime);
    EXPECT_FALSE(f.usable());
}

// The workbench listens where the report preview of its installation dials: one path, from
// one function, named for the program folder however it is spelled.
TEST(ReviseLinkPath, IsTheInstallationsTopicInTheUsersLinkFolder) {
    ScratchFolder scratch;
    const std::string folder = scratch.file("runtime");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string one = scratch.file("one/Alma"), two = scratch.file("two/Alma");
    fs::create_directories(one);
    fs::create_directories(two);
    fs::create_directory_symlink(scratch.file("one"), scratch.file("link"));
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = old != nullptr ? old : "";
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);

    const std::string path = plat::revise_link_path(one);
    EXPECT_EQ(path, plat::link_socket_path(folder, "Alma", plat::installation_link_name("MainMenuLink", one)));
    EXPECT_EQ(path.rfind(folder + "/Alma|MainMenuLink-", 0), 0u) << path;
    EXPECT_NE(plat::revise_link_path(two), path);
    for (const std::string& spelling : {one + "/", scratch.file("link/Alma"), two + "/../../one/Alma"})
        EXPECT_EQ(plat::revise_link_path(spelling), path) << spelling;
    ::chmod(folder.c_str(), 0755);  // a folder others may enter holds no link
    EXPECT_EQ(plat::revise_link_path(one), "");
    if (saved.empty()) ::unsetenv("XDG_RUNTIME_DIR");
    else ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

}  // namespace
