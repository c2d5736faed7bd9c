#include "platform/profile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/test_scratch.h"

namespace {

using plat::testing::read_all;

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;
};

const char* const kSample =
    "; settings of the demo carrier\r\n"
    "[System]\r\n"
    "UserPath = C:\\Kest\\Users  \r\n"
    "Empty=\r\n"
    "Blank=   \r\n"
    "Quoted=\"  spaced out  \"\r\n"
    "Single='one'\r\n"
    "Unbalanced=\"open\r\n"
    "Formula=a=b=c\r\n"
    "Twice=first\r\n"
    "Twice=second\r\n"
    ";Commented=yes\r\n"
    "\r\n"
    "[ Web ]\n"
    "Server=http://example.test\n"
    "Accent=\xe9t\xe9\n"
    "[System]\r\n"
    "Later=ignored section\r\n";

TEST(ProfileRead, ValuesAsTheSuiteExpectsThem) {
    plat::testing::ScratchFolder dir;
    dir.write("kestapp.ini", kSample);
    const ReadCase cases[] = {
        {"SYSTEM", "userpath", "C:\\Kest\\Users"},
        {"System", "Empty", "<default>"},
        {"System", "Blank", "<default>"},
        {"System", "Quoted", "  spaced out  "},
        {"System", "Single", "one"},
        {"System", "Unbalanced", "\"open"},
        {"System", "Formula", "a=b=c"},
        {"System", "Twice", "first"},
        {"System", "Commented", "<default>"},
        {"System", "Missing", "<default>"},
        {"System", "Later", "<default>"},
        {"web", "SERVER", "http://example.test"},
        {" Web ", " Server ", "http://example.test"},
        {"Web", "Accent", "\xe9t\xe9"},
        {"Nowhere", "Server", "<default>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::GetPrivateProfileString(c.section, c.key, "<default>", dir.file("KESTAPP.INI")), c.expected)
            << c.section << "/" << c.key;
}

TEST(ProfileRead, MissingFileGivesDefaultAndLongValuesAreCutToSizeLessOne) {
    plat::testing::ScratchFolder dir;
    EXPECT_EQ(plat::GetPrivateProfileString("S", "K", "dflt", dir.file("none.ini")), "dflt");
    dir.write("a.ini", "[S]\r\nK=abcdef\r\n");
    EXPECT_EQ(plat::GetPrivateProfileString("S", "K", "", dir.file("a.ini"), 4), "abc");
    EXPECT_EQ(plat::GetPrivateProfileString("S", "K", "", dir.file("a.ini"), 7), "abcdef");
    EXPECT_EQ(plat::GetPrivateProfileString("S", "X", "default", dir.file("a.ini"), 4), "def");
    const std::string long_value(3000, 'x');
    dir.write("b.ini", "[S]\r\nK=" + long_value + "\r\n");
    EXPECT_EQ(plat::GetPrivateProfileString("S", "K", "", dir.file("b.ini"), 1024).size(), 1023u);
}

struct WriteCase {
    const char* name;
    const char* before;  // nullptr: no file
    const char* section;
    std::optional<std::string_view> key;
    std::optional<std::string_view> value;
    const char* after;
};

TEST(ProfileWrite, ChangesOnlyWhatWasAskedAndKeepsEveryOtherByte) {
    const char* base = "; top\n[A]\r\nx=1\n\n   y = 2  \r\n\r\n[B]\r\nz=3";
    const WriteCase cases[] = {
        {"new file", nullptr, "Sec", "Key", "v", "[Sec]\r\nKey=v\r\n"},
        {"replace value", base, "a", "Y", "9", "; top\n[A]\r\nx=1\n\nY=9\r\n\r\n[B]\r\nz=3"},
        {"new key after the section's last entry", base, "A", "w", "5",
         "; top\n[A]\r\nx=1\n\n   y = 2  \r\nw=5\r\n\r\n[B]\r\nz=3"},
        {"new key in the last section without a final line end", base, "B", "q", "7",
         "; top\n[A]\r\nx=1\n\n   y = 2  \r\n\r\n[B]\r\nz=3\r\nq=7\r\n"},
        {"new section at the end", base, "C", "k", "v",
         "; top\n[A]\r\nx=1\n\n   y = 2  \r\n\r\n[B]\r\nz=3\r\n[C]\r\nk=v\r\n"},
        {"delete key", base, "A", "x", std::nullopt, "; top\n[A]\r\n\n   y = 2  \r\n\r\n[B]\r\nz=3"},
        {"delete missing key changes nothing", base, "A", "nope", std::nullopt, base},
        {"delete section", base, "a", std::nullopt, std::nullopt, "; top\n[B]\r\nz=3"},
        {"empty value", base, "B", "z", "", "; top\n[A]\r\nx=1\n\n   y = 2  \r\n\r\n[B]\r\nz="},
    };
    for (const auto& c : cases) {
        plat::testing::ScratchFolder dir;
        if (c.before) dir.write("f.ini", c.before);
        EXPECT_TRUE(plat::WritePrivateProfileString(c.section, c.key, c.value, dir.file("f.ini"))) << c.name;
        EXPECT_EQ(read_all(dir.file("f.ini")), c.after) << c.name;
    }
}

TEST(ProfileWrite, WritesThroughCaseInsensitiveNameAndLeavesNoTemporaryFile) {
    plat::testing::ScratchFolder dir;
    dir.write("Control.ini", "[S]\r\nk=1\r\n");
    ASSERT_TRUE(plat::WritePrivateProfileString("S", "k", "2", dir.file("CONTROL.INI")));
    EXPECT_EQ(read_all(dir.file("Control.ini")), "[S]\r\nk=2\r\n");
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename() != "logs") ++files;
    EXPECT_EQ(files, 1u);
    EXPECT_EQ(plat::GetPrivateProfileString("s", "K", "", dir.file("control.INI")), "2");
}

TEST(ProfileWrite, RefusesReadOnlyFilesAndLineBreaks) {
    plat::testing::ScratchFolder dir;
    dir.write("ro.ini", "[S]\r\nk=1\r\n");
    ::chmod(dir.file("ro.ini").c_str(), 0444);
    EXPECT_FALSE(plat::WritePrivateProfileString("S", "k", "2", dir.file("ro.ini")));
    EXPECT_EQ(read_all(dir.file("ro.ini")), "[S]\r\nk=1\r\n");

    dir.write("rw.ini", "[S]\r\nk=1\r\n");
    EXPECT_FALSE(plat::WritePrivateProfileString("S", "k", "2\r\n[Other]\r\nx=1", dir.file("rw.ini")));
    EXPECT_FALSE(plat::WritePrivateProfileString("S", "k\nx", "2", dir.file("rw.ini")));
    EXPECT_FALSE(plat::WritePrivateProfileString("S]\n[T", "k", "2", dir.file("rw.ini")));
    EXPECT_EQ(read_all(dir.file("rw.ini")), "[S]\r\nk=1\r\n");
    EXPECT_FALSE(plat::WritePrivateProfileString("S", "k", "2", dir.file("no-such-folder/x.ini")));
    EXPECT_TRUE(plat::WritePrivateProfileString("S", std::nullopt, std::nullopt, dir.file("none.ini")));
    EXPECT_FALSE(plat::testing::exists(dir.file("none.ini"))) << "deleting from no file makes none";
}

// A file that exists but cannot be read is never treated as empty: the write fails and
// the file keeps its settings. Root reads anything, so the write runs as nobody.
TEST(ProfileWrite, UnreadableFileIsNotOverwritten) {
    char tmpl[] = "/tmp/kest-unreadable-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string folder = tmpl, file = folder + "/locked.ini";
    std::ofstream(file, std::ios::binary) << "[S]\r\nkeep=1\r\n";
    EXPECT_EQ(plat::testing::exit_status_with_unreadable_file(folder, file, [&] {
                  return plat::WritePrivateProfileString("S", "k", "2", file) ? 1 : 0;
              }),
              0)
        << "the write must report failure";
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(read_all(file), "[S]\r\nkeep=1\r\n");
    std::filesystem::remove_all(folder);
}

// Programs writing one settings file at the same moment each keep their entries.
TEST(ProfileWrite, ChangesFromSeveralProcessesAreAllKept) {
    plat::testing::ScratchFolder dir;
    const std::string file = dir.file("shared.ini");
    constexpr int kProcesses = 4, kKeys = 25;
    const auto failures = plat::testing::exit_statuses_of_children(kProcesses, [&](int p) {
        int failed = 0;
        for (int k = 0; k < kKeys; ++k)
            failed += !plat::WritePrivateProfileString("S", "p" + std::to_string(p) + "k" + std::to_string(k),
                                                       std::string_view("x"), file);
        return failed;
    });
    EXPECT_EQ(failures, std::vector<int>(kProcesses, 0));
    int kept = 0;
    for (int p = 0; p < kProcesses; ++p)
        for (int k = 0; k < kKeys; ++k)
            kept += plat::GetPrivateProfileString("S", "p" + std::to_string(p) + "k" + std::to_string(k), "", file) == "x";
    EXPECT_EQ(kept, kProcesses * kKeys);
}

TEST(ProfileSection, ReadsEntriesNulSeparatedAndReplacesThem) {
    plat::testing::ScratchFolder dir;
    dir.write("s.ini", "[A]\r\n a = 1 \r\n; note\r\nb=2\r\n\r\n[B]\r\nc=3\r\n");
    EXPECT_EQ(plat::GetPrivateProfileSection("a", dir.file("s.ini")), std::string("a=1\0b=2\0", 8));
    EXPECT_EQ(plat::GetPrivateProfileSection("none", dir.file("s.ini")), "");

    ASSERT_TRUE(plat::WritePrivateProfileSection("A", std::string("x=9\0y=8\0", 8), dir.file("s.ini")));
    EXPECT_EQ(read_all(dir.file("s.ini")), "[A]\r\nx=9\r\ny=8\r\n\r\n[B]\r\nc=3\r\n");
    ASSERT_TRUE(plat::WritePrivateProfileSection("New", "k=v", dir.file("s.ini")));
    EXPECT_EQ(plat::GetPrivateProfileString("new", "k", "", dir.file("s.ini")), "v");
}

}  // namespace
