#include "engine/framework/core/data_file_checks.h"

#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/report_text_slots.h"
#include "runtime/record_file.h"

namespace engine::testing {
namespace {

using DataFileChecksTest = CoreTest;

std::string header(Integer id, Integer version, Integer length, std::size_t size) {
    rt::ByteWriter w;
    w.put(id);
    w.put(version);
    w.put(length);
    std::string bytes = w.take();
    bytes.resize(std::max<std::size_t>(size, 6) , 'x');
    return bytes.substr(0, size);
}

TEST_F(DataFileChecksTest, HeaderChecksGiveTheNumberOfTheFault) {
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // nullopt: no file at all
        Integer expected_id, limit, error;
    } cases[] = {
        {"accepted", header(200, 49, 100, 100), 200, 50, 0},
        {"missing", std::nullopt, 200, 50, kErrFileMissing},
        {"empty counts as missing", std::string(), 200, 50, kErrFileMissing},
        {"4 bytes", header(200, 1, 0, 4), 200, 50, kErrFileShort},
        {"another file's id", header(201, 1, 6, 6), 200, 50, kErrFileKind},
        {"version at the limit", header(200, 50, 6, 6), 200, 50, kErrFileVersion},
        {"version above the limit", header(700, 125, 6, 6), 700, 125, kErrFileVersion},
        {"shorter than its length field", header(200, 1, 101, 100), 200, 50, kErrFileShort},
        {"id 0 only tests size", header(999, 999, 9999, 6), 0, 50, 0},
        {"id 0 still wants 6 bytes", header(999, 999, 0, 5), 0, 50, kErrFileShort},
    };
    for (const Case& c : cases) {
        const std::string path = prog("CMP.OPT");
        std::filesystem::remove(path);
        if (c.bytes) put(path, *c.bytes);
        EXPECT_EQ(file_header_error(path, c.expected_id, c.limit), c.error) << c.what;
        g_intEngineError = 0;
        ReportText(rpt::MessageItem) = "";
        CheckFileHeader(path, c.expected_id, c.limit);
        EXPECT_EQ(g_intEngineError, c.error) << c.what;
        EXPECT_EQ(ReportText(rpt::MissingFile), c.error == kErrFileMissing ? path : "") << c.what;
    }
}

// The message names the file as the file system spells it: a path built with backslashes
// and in another case than the folder's own names its real folder.
TEST_F(DataFileChecksTest, MissingPathIsNamedAsTheFileSystemSpellsIt) {
    std::filesystem::create_directories(prog("Larkspur"));
    CheckFileHeader(ProgDir + "\\LARKSPUR\\State.Nam", 1000, 10);
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
    EXPECT_EQ(ReportText(rpt::MessageItem), prog("Larkspur/State.Nam"));
}

TEST_F(DataFileChecksTest, FirstFailureOfAChainIsTheOneReported) {
    put(prog("a.dat"), header(5, 1, 6, 6));
    CheckFileHeader(prog("a.dat"), 6, 10);
    CheckFileHeader(prog("none.dat"), 6, 10);
    EXPECT_EQ(g_intEngineError, kErrFileKind);
    EXPECT_EQ(ReportText(rpt::MessageItem), "");
}

TEST_F(DataFileChecksTest, AcceptedFileStaysOpenAfterTheHeader) {
    put(prog("Products.dat"), header(100, 3, 8, 6) + std::string("\x07\x00", 2));
    std::optional<rt::RecordFile> file;
    CheckFileHeader(prog("Products.dat"), 100, 50, file);
    ASSERT_EQ(g_intEngineError, 0);
    ASSERT_TRUE(file && file->is_open());
    EXPECT_EQ(file->loc(), 7);
    Integer next = 0;
    file->get(next);
    EXPECT_EQ(next, 7);

    put(prog("other.dat"), header(101, 3, 6, 6));
    std::optional<rt::RecordFile> refused;
    CheckFileHeader(prog("other.dat"), 100, 50, refused);
    EXPECT_EQ(g_intEngineError, kErrFileKind);
    EXPECT_FALSE(refused);
}

TEST_F(DataFileChecksTest, FileAndFolderTests) {
    put(prog("one.txt"), "x");
    put(prog("zero.txt"), "");
    EXPECT_TRUE(FileFound(prog("one.txt")));
    EXPECT_TRUE(FileFound(ProgDir + "\\ONE.TXT"));
    EXPECT_FALSE(FileFound(prog("zero.txt")));
    EXPECT_FALSE(FileFound(prog("none.txt")));
    EXPECT_FALSE(FileFound(ProgDir));
    const auto before = std::filesystem::current_path();
    EXPECT_TRUE(DirFound(ProgDir));
    EXPECT_FALSE(DirFound(prog("one.txt")));
    EXPECT_FALSE(DirFound(prog("nowhere")));
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(ParseDateTest, NormalisesAndMeasures) {
    struct Case {
        const char* date;
        const char* today;
        Integer year_form;
        const char* text;
        Integer month, day, year, invalid;
        double years_since;
    } cases[] = {
        {"3/7/61", "03-07-2005", 0, "03/07/61", 3, 7, 61, 0, 44},
        {"7/98", "03-07-2005", 0, "07/98", 7, 21, 98, 0, 0},
        {"3-7-1961", "03-07-2005", 0, "03/07/61", 3, 7, 61, 0, 44},
        {"3-7-1961", "03-07-2005", -1, "03/07/1961", 3, 7, 1961, 0, 44},
        {"09.15.1970", "03-15-2005", -1, "09/15/1970", 9, 15, 1970, 0, (3.0 - 9) / 12 + 35},
        {"12/31/04", "01-01-2005", 0, "12/31/04", 12, 31, 4, 0, (1.0 - 12) / 12 + 1 + (1.0 - 31) / 365},
        {"3/7/61", "03-07-2005", -1, "3/7/61", 0, 0, 0, 1, 0},
        {"13/7/61", "03-07-2005", 0, "13/7/61", 0, 0, 0, 1, 0},
        {"3/32/61", "03-07-2005", 0, "3/32/61", 0, 0, 0, 1, 0},
        {"3/7/2100", "03-07-2005", 0, "3/7/2100", 0, 0, 0, 1, 0},
        {"13/98", "03-07-2005", 0, "13/98", 13, 0, 0, 1, 0},
        {"7/1998", "03-07-2005", 0, "07/1998", 7, 21, 1998, 1, 0},
        {"1961", "03-07-2005", 0, "1961", 0, 0, 0, 1, 0},
        {"", "03-07-2005", 0, "", 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        std::string date = c.date;
        Integer month = -1, day = -1, year = -1, invalid = -1;
        double years = -1;
        ParseDate(date, c.today, month, day, year, invalid, years, c.year_form);
        EXPECT_EQ(date, c.text) << c.date;
        EXPECT_EQ(invalid, c.invalid) << c.date;
        if (c.invalid) continue;
        EXPECT_EQ(month, c.month) << c.date;
        EXPECT_EQ(day, c.day) << c.date;
        EXPECT_EQ(year, c.year) << c.date;
        EXPECT_DOUBLE_EQ(years, c.years_since) << c.date;
    }
}

}  // namespace
}  // namespace engine::testing
