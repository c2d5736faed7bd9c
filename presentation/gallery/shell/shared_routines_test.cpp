// The shell's small routines: completing a job's folder, replacing and counting lines.
#include "presentation/gallery/shell/shared_routines.h"

#include "presentation/gallery/shell/gallery_test_fixture.h"

namespace gallery::testing {
namespace {

struct PathCase {
    const char* name;
    const char* path;
    const char* resolved;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class ResolvePathTest : public ::testing::TestWithParam<PathCase> {
protected:
    void SetUp() override {
        ProgramDir = "c:\\kest\\concepts";
        ParentDir = "c:\\kest";
        ProgramDrive = "c:";
    }
    void TearDown() override { reset_gallery_state(); }
};

TEST_P(ResolvePathTest, CompletesAFolderOfAJob) { EXPECT_EQ(ResolvePath(GetParam().path), GetParam().resolved); }

INSTANTIATE_TEST_SUITE_P(
    Paths, ResolvePathTest,
    ::testing::Values(PathCase{"bare_name_with_blanks", "  Library ", "c:\\kest\\concepts\\Library"},
                      PathCase{"drive_letter_stays", "d:\\pres\\lib", "d:\\pres\\lib"},
                      PathCase{"rooted_gets_the_drive", "\\pres\\lib", "c:\\pres\\lib"},
                      PathCase{"beside_the_program_folder", "..\\Graphs", "c:\\kest\\Graphs"},
                      PathCase{"a_linux_folder_stays", "/srv/kest/lib", "c:/srv/kest/lib"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceAll, EveryMarkIncludingNeighbours) {
    std::string text = "a/n//n/b";
    ReplaceAll("/n/", "\r\n", text);
    EXPECT_EQ(text, "a\r\n\r\nb");
    std::string looping = "xx";
    ReplaceAll("x", "xx", looping);
    EXPECT_EQ(looping, "xxxx") << "a replacement holding its own text ends";
}

TEST(FileExtension, FromTheFirstDotLowerCased) {
    EXPECT_EQ(FileExtension("LOGO.BMP"), ".bmp");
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
