// The shell's small routines: completing a job's folder, replacing and counting lines.
#include "presentation/gallery/shell/shared_routines.h"

#include <sys/wait.h>
#include <unistd.h>

#include "presentation/gallery/shell/gallery_test_fixture.h"

namespace gallery::testing {
namespace {

struct PathCase {
    const char* name;
    const char* path;
    const char* resolved;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

// The folders are fixed texts that need not exist, since ResolvePath only joins strings and never
// looks at the disk.
class ResolvePathTest : public ::testing::TestWithParam<PathCase> {
protected:
    void SetUp() override {
        ProgramDir = "c:\\kest\\concepts";
        ParentDir = "c:\\kest";
        ProgramDrive = "c:";
    }
    // The folders are globals, so they are cleared to keep them out of later tests.
    void TearDown() override { reset_gallery_state(); }
};

TEST_P(ResolvePathTest, CompletesAFolderOfAJob) { EXPECT_EQ(ResolvePath(GetParam().path), GetParam().resolved); }

// The cases follow the order of the checks in ResolvePath: no separator, then "..", then a colon,
// then the drive in front. For "..\Graphs" the two dots are cut off and "\Graphs" is joined to
// ParentDir.
INSTANTIATE_TEST_SUITE_P(
    Paths, ResolvePathTest,
    ::testing::Values(PathCase{"bare_name_with_blanks", "  Library ", "c:\\kest\\concepts\\Library"},
                      PathCase{"drive_letter_stays", "d:\\pres\\lib", "d:\\pres\\lib"},
                      PathCase{"rooted_gets_the_drive", "\\pres\\lib", "c:\\pres\\lib"},
                      PathCase{"beside_the_program_folder", "..\\Graphs", "c:\\kest\\Graphs"},
                      PathCase{"a_linux_folder_stays", "/srv/kest/lib", "c:/srv/kest/lib"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceAll, EveryMarkIncludingNeighbours) {
    // The two marks touch, so the search has to go on right where the first replacement was put.
    std::string text = "a/n//n/b";
    ReplaceAll("/n/", "\r\n", text);
    EXPECT_EQ(text, "a\r\n\r\nb");
    std::string looping = "xx";
    // The replacement holds "x", so the search skips its two characters: "xx" becomes "xxx", goes
    // on at 2, becomes "xxxx" and ends at 4.
    ReplaceAll("x", "xx", looping);
    EXPECT_EQ(looping, "xxxx") << "a replacement holding its own text ends";
}

// A folder counts only when it can be made the current one: one its user may not enter
// does not. Run as a user without rights over it (root enters any folder).
TEST(CheckDirExists, AFolderThatCannotBeEnteredCountsAsNone) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "entry.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::filesystem::path root(tmpl);
    std::filesystem::create_directories(root / "open");
    std::filesystem::create_directories(root / "sealed");
    // mkdtemp makes the folder for its owner alone; the child, running as another user, must be
    // able to pass through it.
    std::filesystem::permissions(root, std::filesystem::perms(0755));
    std::filesystem::permissions(root / "open", std::filesystem::perms(0755));
    std::filesystem::permissions(root / "sealed", std::filesystem::perms(0644));
    // The user change cannot be undone by the process that makes it, so it happens in a child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process has no right to change it. Exit
        // code 9 cannot be mistaken for the expected 1.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(9);
        // Each check has its own bit in the exit code, so a wrong result shows which folder was
        // misjudged.
        const int open = CheckDirExists((root / "open").string()) ? 1 : 0;
        const int sealed = CheckDirExists((root / "sealed").string()) ? 2 : 0;
        const int file = CheckDirExists((root / "open" / "none").string()) ? 4 : 0;
        ::_exit(open | sealed | file);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The right to enter is given back so that the clean-up can go into the folder.
    std::filesystem::permissions(root / "sealed", std::filesystem::perms(0755));
    std::filesystem::remove_all(root);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "only the folder that may be entered";
}

TEST(FileExtension, FromTheFirstDotLowerCased) {
    EXPECT_EQ(FileExtension("LOGO.BMP"), ".bmp");
    // The first dot of the whole text counts, even one in a folder name, so the rest of the path
    // comes back with it.
    EXPECT_EQ(FileExtension("c:\\art.v2\\logo.bmp"), ".v2\\logo.bmp");
    EXPECT_EQ(FileExtension("logo"), "");
}

TEST(CountTextLines, CountsTheLineAfterALastBreak) {
    EXPECT_EQ(CountTextLines(""), 1);
    EXPECT_EQ(CountTextLines("a\r\nb"), 2);
    EXPECT_EQ(CountTextLines("a\r\n"), 2);
    EXPECT_EQ(CountTextLines("a\nb"), 1);
}

}  // namespace
}  // namespace gallery::testing
