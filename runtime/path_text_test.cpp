#include "runtime/path_text.h"

#include <gtest/gtest.h>

namespace {

TEST(PathText, SeparatorsDrivesAndFolders) {
    const struct {
        const char* path;
        const char* without_separator;
        const char* with_separator;
        const char* folder;
        const char* drive;
        bool rooted;
    } cases[] = {
        {"C:\\Kest\\Life\\", "C:\\Kest\\Life", "C:\\Kest\\Life\\", "C:\\Kest\\Life\\", "C:", true},
        {"c:\\kest/life//", "c:\\kest/life", "c:\\kest/life//", "c:\\kest/life//", "c:", true},
        {"Life", "Life", "Life\\", "", "", false},
        {"\\", "\\", "\\", "\\", "", true},
        {"/tmp/x", "/tmp/x", "/tmp/x\\", "/tmp/", "", true},
        {"", "", "\\", "", "", false},
        {"1:\\x", "1:\\x", "1:\\x\\", "1:\\", "", false},
        {"D:", "D:", "D:\\", "", "D:", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::without_trailing_separator(c.path), c.without_separator) << c.path;
        EXPECT_EQ(rt::with_trailing_separator(c.path), c.with_separator) << c.path;
        EXPECT_EQ(rt::folder_part(c.path), c.folder) << c.path;
        EXPECT_EQ(rt::drive_of(c.path), c.drive) << c.path;
        EXPECT_EQ(rt::is_rooted(c.path), c.rooted) << c.path;
    }
}

}  // namespace
