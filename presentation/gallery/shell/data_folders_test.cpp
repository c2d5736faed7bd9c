// The data folder of a single user and of a user of a shared installation, and the
// caller file DataWin.txt.
#include "presentation/gallery/shell/data_folders.h"

#include "presentation/gallery/shell/gallery_test_fixture.h"

namespace gallery::testing {
namespace {

// The base fixture unsets KEST before and after each test, so a value set in one test cannot reach
// the next.
class DataFolderTest : public GalleryTest {};

// Trailing blanks are trimmed, so a KEST of blanks counts as unset and brings no warning.
TEST_F(DataFolderTest, WithoutKestTheProgramsFolder) {
    setenv("KEST", "   ", 1);
    SetupDataPath(3);
    EXPECT_EQ(DataDir, prog);
    EXPECT_FALSE(NetworkMode);
    EXPECT_TRUE(messages->shown().empty());
}

// The slash at the end of KEST is dropped before \"\\Concepts\" is added. Colstat.gra is already
// in the user's folder and is skipped; the other defaults are copied.
TEST_F(DataFolderTest, AUsersFolderGetsTheDefaultsItLacks) {
    for (const char* name : kDefaultDataFiles) put(prog + "/" + name, std::string("kit ") + name);
    put(dir + "/user/Concepts/Colstat.gra", "mine");
    setenv("KEST", (dir + "/user/").c_str(), 1);
    SetupDataPath(3);
    EXPECT_EQ(DataDir, dir + "/user\\Concepts");
    EXPECT_TRUE(NetworkMode);
    EXPECT_EQ(rt::read_file(dir + "/user/Concepts/Colstat.gra"), "mine") << "never overwritten";
    EXPECT_EQ(rt::read_file(dir + "/user/Concepts/Chprint.txt"), "kit Chprint.txt");
    EXPECT_EQ(rt::read_file(dir + "/user/Concepts/Bridge."), "kit Bridge.");
}

// Only the Concepts folder is created; the KEST folder itself must exist. The program folder holds
// no default files here, and the copy passes over them without failing.
TEST_F(DataFolderTest, ANewUsersFolderIsCreated) {
    std::filesystem::create_directories(dir + "/user");
    setenv("KEST", (dir + "/user").c_str(), 1);
    SetupDataPath(3);
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/user/Concepts"));
}

TEST_F(DataFolderTest, AKestFolderThatDoesNotExistWarnsAndWorksSingleUser) {
    setenv("KEST", (dir + "/nowhere").c_str(), 1);
    SetupDataPath(3);
    EXPECT_EQ(DataDir, prog);
    EXPECT_EQ(last_message(), "Invalid network path.\r\nSystem will operate as single user system.");
    EXPECT_EQ(messages->shown().back().style, plat::vbExclamation);
}

std::string data_win(int count, std::initializer_list<int> flags) {
    return data_win_record("AlmaDesk", "MainMenuLink", count, flags);
}

// The flags add up to -1 and item 2 is the first one flagged, so the count becomes 1 - 2 = -1. The
// menu hook still receives the 3 from the file.
TEST_F(DataFolderTest, OneEnabledItemIsSentAtOnce) {
    put(prog + "/DataWin.txt", data_win(3, {0, -1, 0}));
    Integer shown = -1;
    ShowDataWindowItems = [&](Integer count) { shown = count; };
    ReadDataWin();
    // The hook refers to a local variable and the state reset does not clear it, so it must be
    // removed before the test returns.
    ShowDataWindowItems = nullptr;
    EXPECT_TRUE(DataWindowPresent);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(DataWinCount, -1) << "Revise sends item 2 at once";
    EXPECT_EQ(rt::RTrim(DataWinItemCaption(2)), "Item 2");
    EXPECT_EQ(rt::RTrim(DataWinApplication), "AlmaDesk");
    EXPECT_EQ(rt::RTrim(DataWinTopic), "MainMenuLink");
}

// The flags add up to -2, so the count stays as it is.
TEST_F(DataFolderTest, TwoEnabledItemsOpenTheMenu) {
    put(prog + "/DataWin.txt", data_win(2, {-1, -1}));
    ReadDataWin();
    EXPECT_EQ(DataWinCount, 2);
}

// 40 is cut to 6 before the flags are added up; item 6 is the only one flagged, which gives 1 - 6
// = -5.
TEST_F(DataFolderTest, ACountPastTheMenusSixItemsIsTakenAsSix) {
    put(prog + "/DataWin.txt", data_win(40, {0, 0, 0, 0, 0, -1}));
    ReadDataWin();
    EXPECT_EQ(DataWinCount, -5);
}

// The menu gets 0 while DataWinCount keeps the -2. Had the flags been looked at, item 2 would have
// given -1.
TEST_F(DataFolderTest, ACountOfNoneOrLessShowsNoItemsAndStaysAsTheFileGivesIt) {
    put(prog + "/DataWin.txt", data_win(-2, {0, -1}));
    Integer shown = -1;
    ShowDataWindowItems = [&](Integer count) { shown = count; };
    ReadDataWin();
    ShowDataWindowItems = nullptr;
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(DataWinCount, -2) << "not the single enabled item's 1 - n";
}

TEST_F(DataFolderTest, NoCallerFileNoDataWindow) {
    ReadDataWin();
    EXPECT_FALSE(DataWindowPresent);
}

}  // namespace
}  // namespace gallery::testing
