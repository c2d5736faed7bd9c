#include "desk/core/user_paths.h"

#include <cstdlib>
#include <filesystem>

#include "desk/core/desk_test_fixture.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

class UserPathsTest : public testing::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        inst.use();
        inst.write(inst.prog + "/Control.txt", testing::control_text(9, ""));
        inst.write(inst.prog + "/Color.txt", "colours");
    }
    void TearDown() override {
        ::unsetenv("KEST");
        WorkbenchTest::TearDown();
    }
    std::string read(const std::string& path) { return rt::read_file(path); }
};

TEST_F(UserPathsTest, KestNamesTheUserRoot) {
    const std::string root = inst.root + "/users/ann";
    fs::create_directories(root);
    ::setenv("KEST", (root + "  ").c_str(), 1);
    inst.write(inst.base + "/KESTAPP.INI", "[SYSTEM]\r\nUSERPATH=/nowhere\r\n");  // not read
    SetUpUserPaths(kUserPathsStart);
    EXPECT_TRUE(g_blnMultiUser);
    EXPECT_EQ(UserDir, root + "\\Rovo");
    EXPECT_EQ(GraphUserDir, root + "\\Graphs");
    EXPECT_EQ(ConcUserDir, root + "\\Concepts");
    EXPECT_EQ(WefUserDir, root + "\\Weftwork");
    EXPECT_EQ(GraphSysDir, inst.base + "\\Graph");
    for (const char* sub : {"Rovo", "Graphs", "Concepts", "Weftwork"}) EXPECT_TRUE(fs::is_directory(root + "/" + sub)) << sub;
    EXPECT_EQ(read(root + "/Rovo/Control.txt"), testing::control_text(9, ""));
    EXPECT_EQ(read(root + "/Rovo/Color.txt"), "colours");
    EXPECT_FALSE(fs::exists(root + "/Rovo/Agent.nam"));  // missing sources are skipped
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(UserPathsTest, MissingKestFolderWarnsAndStaysSingleUser) {
    const std::string root = inst.root + "/users/nobody";
    ::setenv("KEST", root.c_str(), 1);
    SetUpUserPaths(kUserPathsStart);
    EXPECT_FALSE(g_blnMultiUser);
    EXPECT_EQ(UserDir, inst.prog);
    EXPECT_FALSE(fs::exists(root));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "Invalid network path.  \r\nSystem will operate as single user system.");
    EXPECT_EQ(messages->shown()[0].title, "Warning!");
    EXPECT_EQ(messages->shown()[0].style, plat::vbExclamation);
}

TEST_F(UserPathsTest, NoRootIsSilentSingleUser) {
    inst.write(inst.base + "/KESTAPP.INI", "[SYSTEM]\r\nUSERPATH=\r\n");
    SetUpUserPaths(kUserPathsStart);
    EXPECT_FALSE(g_blnMultiUser);
    EXPECT_EQ(UserDir, inst.prog);
    EXPECT_EQ(GraphUserDir, inst.base + "\\Graph");
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(UserPathsTest, UserPathRootIsCreatedLevelByLevel) {
    const std::string share = inst.root + "/share";
    fs::create_directories(share);
    inst.write(inst.base + "/KESTAPP.INI", "[SYSTEM]\r\nUSERPATH=" + share + "\r\n");
    SetUpUserPaths(kUserPathsStart);
    const std::string root = share + inst.base;
    EXPECT_TRUE(g_blnMultiUser);
    EXPECT_TRUE(fs::is_directory(root + "/Rovo"));
    EXPECT_EQ(UserDir, root + "\\Rovo");
}

TEST_F(UserPathsTest, ControlFileIsReplacedOnlyWhenItsLayoutChanged) {
    const std::string root = inst.root + "/users/ann";
    fs::create_directories(root + "/Rovo");
    ::setenv("KEST", root.c_str(), 1);
    // Differs in a string only: kept.
    std::string own = testing::control_text(9, "MINE");
    inst.write(root + "/Rovo/Control.txt", own);
    SetUpUserPaths(kUserPathsStart);
    EXPECT_EQ(read(root + "/Rovo/Control.txt"), own);
    // Other counts on line 3: replaced.
    inst.write(root + "/Rovo/Control.txt", testing::control_text(9, "", 26, 19));
    SetUpUserPaths(kUserPathsStart);
    EXPECT_EQ(read(root + "/Rovo/Control.txt"), testing::control_text(9, ""));
    // Another engine kind on line 17: replaced.
    inst.write(root + "/Rovo/Control.txt", testing::control_text(9, "", 25, 19, "WIN4"));
    SetUpUserPaths(kUserPathsStart);
    EXPECT_EQ(read(root + "/Rovo/Control.txt"), testing::control_text(9, ""));
}

TEST_F(UserPathsTest, CompanyDefaultsAreReplacedWhenTheFieldCountChanged) {
    const std::string root = inst.root + "/users/ann";
    fs::create_directories(root);
    ::setenv("KEST", root.c_str(), 1);
    SetUpUserPaths(kUserPathsStart);
    g_strCompanyDir = "\\Larkspur";
    g_strCompanyFileName = "LARKSPUR";
    inst.write(inst.company + "/LARKSPUR.DEF", " 999 ,\"new\"\r\n");
    inst.write(inst.company + "/Status.isl", "0,1\r\n");
    SetUpUserPaths(kUserPathsCompany);
    const std::string user_company = root + "/Rovo/Larkspur";
    EXPECT_EQ(read(user_company + "/LARKSPUR.DEF"), " 999 ,\"new\"\r\n");
    inst.write(user_company + "/LARKSPUR.DEF", " 999 ,\"mine\"\r\n");
    inst.write(user_company + "/Status.isl", "0,7\r\n");
    SetUpUserPaths(kUserPathsCompany);
    EXPECT_EQ(read(user_company + "/LARKSPUR.DEF"), " 999 ,\"mine\"\r\n");
    EXPECT_EQ(read(user_company + "/Status.isl"), "0,7\r\n");
    inst.write(user_company + "/LARKSPUR.DEF", " 400 ,\"old\"\r\n");
    SetUpUserPaths(kUserPathsCompany);
    EXPECT_EQ(read(user_company + "/LARKSPUR.DEF"), " 999 ,\"new\"\r\n");
}

TEST_F(UserPathsTest, DefaultFileNamesFollowTheCompany) {
    EXPECT_EQ(default_file_names()[1], ".def");
    g_strCompanyID = "LARKSPUR";
    EXPECT_EQ(default_file_names()[1], "LARKSPUR.def");
    g_strCompanyFileName = "LARK";
    EXPECT_EQ(default_file_names(),
              (std::vector<std::string>{"Status.isl", "LARK.def", "Color.txt", "Control.txt", "Agent.Opt",
                                        "LARK.def", "Agent1.Acd", "Agent.nam"}));
}

}  // namespace
}  // namespace desk
