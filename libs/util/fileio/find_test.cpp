#include "libs/util/fileio/find.h"

#include <sys/time.h>

#include "libs/util/fileio/scratch_tree_test_support.h"
#include "runtime/convert.h"
#include "runtime/dates.h"

namespace KestBMSFileIO {
namespace {

using kest_test::raised;

class FindTest : public kest_test::ScratchTree {};

TEST_F(FindTest, FileExistsAnswersAndLogsByItsFlags) {
    write("dir/file.txt", "abc");
    clsFind find;
    EXPECT_FALSE(find.FileExists("   ", true, true));
    EXPECT_TRUE(find.FileExists("C:\\dir\\file.txt"));
    EXPECT_TRUE(find.FileExists("c:\\DIR\\FILE.TXT"));  // names compare without case
    EXPECT_FALSE(find.FileExists("C:\\dir\\missing.txt"));
    EXPECT_EQ(logged(), 0);
    EXPECT_FALSE(find.FileExists("C:\\dir\\missing.txt", true));
    EXPECT_EQ(logged(), 1);

    const rt::Error missing = raised([&] { find.FileExists("C:\\dir\\missing.txt", true, true); });
    EXPECT_EQ(missing.number, 53);
    EXPECT_EQ(missing.source, "KestBMSFileIO.clsFind.FileExists()");
    EXPECT_TRUE(missing.description.ends_with(" FileName=C:\\dir\\missing.txt"));
    EXPECT_EQ(logged(), 2);
    EXPECT_EQ(raised([&] { find.FileExists("C:\\nodir\\missing.txt", false, true); }).number, 76);
}

TEST_F(FindTest, AFailedRecordDecidesByTheLoggingFailure) {
    // The error object holds the logger's 429 after the record failed: neither 53 nor 76,
    // so it is raised, flags or not.
    plat::set_central_logger_fault(plat::LoggerFault::create);
    clsFind find;
    const rt::Error logged_missing = raised([&] { find.FileExists("C:\\missing.txt", true); });
    const bool unlogged = find.FileExists("C:\\missing.txt");
    plat::set_central_logger_fault(plat::LoggerFault::none);
    EXPECT_EQ(logged_missing.number, 429);
    EXPECT_EQ(logged_missing.description, "The component 'KestBMSError.clsError' is not installed.");
    EXPECT_EQ(logged_missing.source, "KestBMSFileIO.clsFind.FileExists()");
    EXPECT_FALSE(unlogged) << "nothing logged, the failure's own 53 decides";
}

TEST_F(FindTest, NamesThePlatformRejectsAreBadFileNames) {
    const std::string too_long = "C:\\" + std::string(5000, 'a');
    const std::string with_nul("C:\\a\0b", 6);
    clsFind find;
    EXPECT_EQ(raised([&] { find.FileExists(too_long); }).number, 52);
    EXPECT_EQ(raised([&] { find.FileExists(with_nul); }).number, 52);
    EXPECT_EQ(raised([&] { find.FileLength(too_long); }).number, 52);
    EXPECT_EQ(raised([&] { find.FileLength(with_nul); }).number, 52);
}

TEST_F(FindTest, AFolderIsAFailureNotAMissingFile) {
    write("dir/file.txt", "abc");
    EXPECT_EQ(raised([] { clsFind().FileExists("C:\\dir"); }).number, 75);
}

TEST_F(FindTest, FileLength) {
    write("five.bin", "12345");
    clsFind find;
    EXPECT_EQ(find.FileLength("C:\\five.bin"), 5);
    EXPECT_EQ(find.FileLength(""), 0);
    const rt::Error e = raised([&] { find.FileLength("C:\\gone.bin"); });
    EXPECT_EQ(e.number, 53);
    EXPECT_TRUE(e.description.ends_with(" FileName=C:\\gone.bin"));
    EXPECT_EQ(logged(), 1);
}

TEST_F(FindTest, FindFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\dir\\file.txt", "file.txt"}, {"C:\\dir\\", ""},   {"file.txt", ""},
        {"host/a/b.htm", "b.htm"},         {"\\\\server\\share\\f.txt", ""},
        {"/f.txt", "f.txt"},               {" C:\\d\\x.y", "x.y"},
    };
    clsFind find;
    for (const auto& [path, name] : cases) EXPECT_EQ(find.FindFileName(path), name) << path;

    const rt::Error blank = raised([&] { find.FindFileName("  "); });
    EXPECT_EQ(blank.number, 50022);
    EXPECT_EQ(blank.description, "No input file name was found. FullPath=  ");
    EXPECT_EQ(raised([&] { find.FindFileName(std::string(32768, 'a')); }).number, 6);
}

TEST_F(FindTest, DateTimeOfTheLastWrite) {
    write("dated.txt", "x");
    const rt::Date when = rt::DateTimeSerial(2024, 3, 5, 14, 7, 9);
    std::tm tm{};
    tm.tm_year = 124, tm.tm_mon = 2, tm.tm_mday = 5, tm.tm_hour = 14, tm.tm_min = 7, tm.tm_sec = 9;
    tm.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&tm), 0}, {std::mktime(&tm), 0}};
    ASSERT_EQ(::utimes(on_c("dated.txt").c_str(), times), 0);

    clsFind find;
    EXPECT_DOUBLE_EQ(rt::CDate(find.DateTime("C:\\dated.txt")), when);
    EXPECT_EQ(raised([&] { find.DateTime(""); }).number, 50022);
    const rt::Error missing = raised([&] { find.DateTime("C:\\nope.txt"); });
    EXPECT_EQ(missing.number, 50023);
    EXPECT_EQ(missing.description,
              "The file name was not found.=C:\\nope.txt FileName=C:\\nope.txt");
}

}  // namespace
}  // namespace KestBMSFileIO
