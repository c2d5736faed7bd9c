#include "libs/util/fileio/file_name_format.h"

#include <functional>

#include "libs/util/fileio/scratch_tree_test_support.h"
#include "platform/event_pump.h"

namespace KestBMSFileIO {
namespace {

using kest_test::raised;

TEST(FileNameFormat, ValidateFileName) {
    struct Case {
        const char *name, *with, *expected;
    };
    const Case cases[] = {
        {"a:b?c", " ", "a b c"},       {"a:b?c", "", "abc"},           {"   ", " ", ""},
        {" x/y ", "_", "x_y"},         {"\\/:*?\"|<>", "", ""},        {"a|b", "--", "a--b"},
        {"r\xE9sum\xE9.txt", " ", "r\xE9sum\xE9.txt"},
    };
    clsFormat f;
    for (const Case& c : cases) EXPECT_EQ(f.ValidateFileName(c.name, c.with), c.expected) << c.name;
    EXPECT_EQ(f.ValidateFileName("a*b"), "a b");
}

TEST(FileNameFormat, LettingTheCallersWindowsRunOncePerCharacterExamined) {
    int turns = 0;
    plat::set_event_pump([&] { ++turns; });
    clsFormat f;
    const struct {
        const char* name;
        std::function<void()> call;
        int turns;
    } cases[] = {
        {"validate", [&] { f.ValidateFileName(" a:bc "); }, 4},
        {"split_at_the_last_separator", [&] { std::string p, n; f.SplitFileFromPath("C:\\dir\\file.txt", p, n); }, 9},
        {"split_without_separator", [&] { std::string p, n; f.SplitFileFromPath("file.txt", p, n); }, 8},
    };
    for (const auto& c : cases) {
        turns = 0;
        c.call();
        EXPECT_EQ(turns, c.turns) << c.name;
    }
    plat::set_event_pump({});
}

TEST(FileNameFormat, BuildFileName) {
    clsFormat f;
    EXPECT_EQ(f.BuildFileName("report/1", "pdf"), "report 1.pdf");
    EXPECT_EQ(f.BuildFileName(" report/1 ", "  "), "report 1");
    EXPECT_EQ(f.BuildFileName("a", ".txt"), "a..txt");
    const rt::Error e = raised([&] { f.BuildFileName("  ", "pdf"); });
    EXPECT_EQ(e.number, 50041);
    EXPECT_EQ(e.source, "KestBMSFileIO.clsFormat.BuildFileName()");
    EXPECT_EQ(e.description, "No input string was found. p_strString= p_strExtension=pdf");
}

TEST(FileNameFormat, SplitFileFromPath) {
    struct Case {
        const char *full, *path, *name;
    };
    const Case cases[] = {
        {"C:\\dir\\sub\\file.txt", "C:\\dir\\sub\\", "file.txt"},
        {"file.txt", "", "file.txt"},
        {"C:\\dir\\", "C:\\dir\\", ""},
        {"host/a/b.htm", "host/a/", "b.htm"},
        {"\\\\server\\share\\f.txt", "", "\\\\server\\share\\f.txt"},
        {"  /home/u/x.pdf ", "/home/u/", "x.pdf"},
    };
    clsFormat f;
    for (const Case& c : cases) {
        std::string path = "old", name = "old";
        EXPECT_TRUE(f.SplitFileFromPath(c.full, path, name));
        EXPECT_EQ(path, c.path) << c.full;
        EXPECT_EQ(name, c.name) << c.full;
    }
    std::string path = "old", name = "old";
    EXPECT_EQ(raised([&] { f.SplitFileFromPath(" ", path, name); }).number, 50022);
    EXPECT_EQ(path, "");
    EXPECT_EQ(name, "");
}

TEST(FileNameFormat, FormatFileSize) {
    const std::pair<rt::Long, const char*> cases[] = {
        // the documented examples
        {532, "532 bytes"},      {1340, "1.30 KB"},        {23506, "22.9 KB"},
        {2400016, "2.28 MB"},    {-1894967296, "2.23 GB"},  // 2400000000 as 32 bits
        // unit and digit boundaries
        {0, "0 bytes"},          {1023, "1023 bytes"},      {1024, "1.00 KB"},
        {10239, "9.99 KB"},      {10240, "10.0 KB"},        {102399, "99.9 KB"},
        {102400, "100 KB"},      {1023999, "999 KB"},       {1024000, "0.97 MB"},
        {1048576, "1.00 MB"},    {1073741824, "1.00 GB"},   {-1, "3.99 GB"},
    };
    clsFormat f;
    for (const auto& [size, text] : cases) EXPECT_EQ(f.FormatFileSize(size), text) << size;
    EXPECT_EQ(f.FormatFileSize(), "0 bytes");
}

}  // namespace
}  // namespace KestBMSFileIO
