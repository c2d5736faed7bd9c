#include "desk/support/utility_routines.h"

#include <filesystem>

#include "desk/core/desk_test_fixture.h"
#include "platform/class_factory.h"
#include "platform/test_users.h"
#include "runtime/paths.h"
#include "tests/support/row_name.h"

namespace desk {
namespace {

using testing::WorkbenchTest;

struct DateCase {
    const char* entry;
    const char* reference;
    bool four_digits;
    rt::Integer invalid, month, day, year;
    const char* rewritten;  // the entry after the call
    double elapsed;
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << '"' << c.entry << "\" to " << c.reference; }

class DateTestTable : public WorkbenchTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateTestTable, ChecksAndMeasures) {
    const DateCase& c = GetParam();
    std::string date = c.entry;
    rt::Integer m = -5, d = -5, y = -5, invalid = -5;
    double elapsed = -5;
    std::optional<rt::Integer> four;
    if (c.four_digits) four = -1;
    ASSERT_TRUE(DateTest(date, c.reference, m, d, y, invalid, elapsed, four));
    EXPECT_EQ(invalid, c.invalid);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(date, c.rewritten);
    EXPECT_NEAR(elapsed, c.elapsed, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DateTestTable,
    ::testing::Values(
        // month and year only: day 01 goes between them
        DateCase{"7/98", "07/01/99", false, 0, 7, 1, 98, "07/01/98", 1.0},
        DateCase{"3/7/61", "03/07/05", false, 0, 3, 7, 61, "03/07/61", 44.0},  // reference year becomes 105
        DateCase{"2/29/00", "03/01/00", false, 0, 2, 29, 0, "02/29/00", 1.0 / 12 + (1 - 29) / 365.0},
        DateCase{"2/29/1900", "01/01/2000", true, 1, 2, 0, 0, "2/29/1900", 0},
        DateCase{"2/29/1996", "02/28/1997", true, 0, 2, 29, 1996, "02/29/1996", 1 - 1 / 365.0},
        DateCase{"13/01/99", "01/01/00", false, 1, 0, 0, 0, "13/01/99", 0},
        DateCase{"12/32/99", "01/01/00", false, 1, 12, 0, 0, "12/32/99", 0},
        DateCase{"1/1/1961", "01/01/05", false, 1, 1, 1, 0, "1/1/1961", 0},    // two-digit mode
        DateCase{"1/1/61", "01/01/2005", true, 1, 1, 1, 0, "1/1/61", 0},       // four-digit mode
        DateCase{"4/31/10", "01/01/11", false, 1, 4, 0, 0, "4/31/10", 0},
        DateCase{"1-2-03 extra 9", "01/02/04", false, 0, 1, 2, 3, "01/02/03", 1.0},
        DateCase{"", "01/01/00", false, 1, 0, 0, 0, "", 0},
        DateCase{"June 5", "01/01/00", false, 1, 0, 0, 0, "June 5", 0}),
    [](const auto& info) { return "Row" + std::to_string(info.index) + "_" + kest::testing::test_name_of(info.param.entry); });

TEST_F(WorkbenchTest, DateTestFailsOnlyOnRunTimeErrors) {
    rt::Integer m, d, y, invalid;
    double elapsed;
    std::string eleven = "1/2/3/4/5/6/7/8/9/10/11";
    EXPECT_FALSE(DateTest(eleven, "01/01/00", m, d, y, invalid, elapsed));
    EXPECT_EQ(g_lngErrorNumber, rt::err::subscript);
    std::string huge = "99999/1/1";
    EXPECT_FALSE(DateTest(huge, "01/01/00", m, d, y, invalid, elapsed));
    EXPECT_EQ(g_lngErrorNumber, rt::err::overflow);
    EXPECT_EQ(g_strRoutineName, "DateTest");
}

TEST(ExpandY2KDate, Century) {
    const std::pair<const char*, const char*> cases[] = {
        {"02/29/00", "02/29/2000"}, {"03/07/49", "03/07/2049"}, {"03/07/50", "03/07/1950"},
        {"12/31/99", "12/31/1999"}, {"01/01/00", "01/01/2000"}, {"not a date", "not a date"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(ExpandY2KDate(in), out) << in;
}

TEST(MonthIndex, OrdersDates) {
    EXPECT_DOUBLE_EQ(MonthIndex(12, 31, 1999), 24000.31);
    EXPECT_DOUBLE_EQ(MonthIndex(1, 1, 2000), 24001.01);
    EXPECT_LT(MonthIndex(12, 31, 1999), MonthIndex(1, 1, 2000));
}

TEST(CleanQuotes, QuotesBecomeApostrophes) {
    std::string t = "say \"hi\"";
    CleanQuotes(t);
    EXPECT_EQ(t, "say 'hi'");
}

// A field as every road stores it: quotes the window's apostrophes, line breaks the notes'
// "/n/" or a blank, every other control character a blank; printable text, the Windows-1252
// letters above 127 among it, as it is.
TEST(StoredFieldText, AsTheWindowStoresIt) {
    const struct {
        const char* text;
        bool notes;
        const char* stored;
    } rows[] = {
        {"Quo\"te, Ann", false, "Quo'te, Ann"},
        {"first\r\nsecond\nthird\rfourth", true, "first/n/second/n/third/n/fourth"},
        {"first\r\nsecond", false, "first second"},
        {"tab\there\x1b[31m\x7f.", false, "tab here [31m ."},
        {"Ren\xe9" "e M\xfc" "ller", false, "Ren\xe9" "e M\xfc" "ller"},
        {"", false, ""},
    };
    for (const auto& r : rows) EXPECT_EQ(StoredFieldText(r.text, r.notes), r.stored) << r.text;
}

TEST_F(WorkbenchTest, FileExistCountsEmptyFilesAndRecordsMisses) {
    inst.write(inst.prog + "/Empty.DAT", "");
    EXPECT_TRUE(FileExist(inst.prog + "/empty.dat"));  // found without regard to case
    EXPECT_FALSE(FileExist(inst.prog + "/Missing.dat"));
    EXPECT_EQ(g_lngErrorNumber, rt::err::file_not_found);
    EXPECT_EQ(g_strErrorSource, "FileExist");
    EXPECT_TRUE(DirectoryExist(inst.prog));
    EXPECT_FALSE(FileExistsFso(inst.prog));
    reset_setup_errors();
    EXPECT_FALSE(FileExist(inst.prog));  // a folder is no file
    EXPECT_EQ(g_lngErrorNumber, rt::err::file_not_found);
    EXPECT_EQ(g_strErrorSource, "FileExist");
}

// The share is tested first: a file under it is refused whether or not it exists.
TEST_F(WorkbenchTest, CheckWritableRefusesTheShareBeforeLookingForTheFile) {
    g_strProposalShare = inst.prog + "/Proposals";
    std::filesystem::create_directories(g_strProposalShare);
    bool failed = false;
    EXPECT_NO_THROW(CheckWritable(g_strProposalShare + "/none.cli", true, failed));
    EXPECT_TRUE(failed);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "This file cannot be updated on '" + g_strProposalShare + "'.");
    EXPECT_THROW(CheckWritable(inst.prog + "/none.cli", true, failed), rt::Error);
    g_strProposalShare.clear();
}

TEST_F(WorkbenchTest, CheckWritableAsksBeforeClearingReadOnly) {
    const std::string file = inst.prog + "/Rates.rat";
    inst.write(file, "x");
    namespace fs = std::filesystem;
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    bool failed = false;
    messages->answer_msg_box(plat::vbNo);
    CheckWritable(file, true, failed);
    EXPECT_TRUE(failed);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "The file '" + file + "' cannot be updated because it is read-only.\r\n"
              "Would you like to change the file to read/write now so it can be updated?");
    messages->answer_msg_box(plat::vbYes);
    CheckWritable(file, true, failed);
    EXPECT_FALSE(failed);
    EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_THROW(CheckWritable(inst.prog + "/none.rat", false, failed), rt::Error);
}

// A file of an installation for every user is another user's: no question about read-only
// files (nothing this user does makes it writable), but the plain word that changing the
// installation needs write access to it.
TEST_F(WorkbenchTest, CheckWritableRefusesAnInstallationFileTheUserCannotWrite) {
    namespace fs = std::filesystem;
    std::string shared = (fs::temp_directory_path() / "kest-installation-XXXXXX").string();
    ASSERT_NE(::mkdtemp(shared.data()), nullptr);
    const std::string file = shared + "/State.nam";
    inst.write(file, "x");
    // Read-only to everyone: the test's own user cannot write it either, root aside.
    fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec |
                                fs::perms::others_exec);
    EXPECT_TRUE(plat::testing::as_other_user([&] {
        auto seen = plat::use_scripted_messages();
        bool failed = false;
        CheckWritable(file, true, failed);
        return failed && seen->shown().size() == 1 && seen->shown()[0].style == plat::vbCritical &&
               seen->shown()[0].prompt == "The file '" + file + "' cannot be updated: this user may not write in " +
                                              shared + ".\r\nChanging the installation's files needs write "
                                              "access to the program folder.";
    }));
    EXPECT_EQ(rt::read_file(file), "x");
    fs::permissions(shared, fs::perms::owner_all);
    fs::remove_all(shared);
}

TEST_F(WorkbenchTest, CreateComponentOfAnUnknownClassShowsWhyAndReturnsNothing) {
    EXPECT_EQ(CreateComponent("KestNothing.clsNone", "the nothing library"), nullptr);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Cannot load: the nothing library KestNothing.clsNone");
    EXPECT_EQ(g_lngErrorNumber, 429);
    EXPECT_EQ(g_strErrorDescription, "Cannot load: the nothing library KestNothing.clsNone");
}

TEST_F(WorkbenchTest, MaturityAgeFollowsTheCarriersRules) {
    g_aryMaturityRules[4].rules[0].products = {"PAD ONE"};    // PADRIKO: 100 in six states, else 120
    g_aryMaturityRules[5].rules[0].products = {"TEV ONE"};    // TEVANSKI: 95 in OK only
    EXPECT_EQ(ProductMaturityAge("larkspur", "Anything", "OH"), 100);  // no rules: unchanged
    EXPECT_EQ(ProductMaturityAge("PADRIKO", "pad one", "CA"), 100);
    EXPECT_EQ(ProductMaturityAge("PADRIKO", "pad one", "TX"), 120);
    EXPECT_EQ(ProductMaturityAge("LARKSPUR", "x", "OH"), 120);          // unchanged keeps 120
    EXPECT_EQ(ProductMaturityAge("PADRIKO", "other", "TX"), 100);      // any other product
    EXPECT_EQ(ProductMaturityAge("TEVANSKI", "tev one", "OK"), 95);
    g_intMaturityAge = 100;
    EXPECT_EQ(ProductMaturityAge("TEVANSKI", "tev one", "TX"), 100);
    EXPECT_EQ(ProductMaturityAge("TEVANSKI", "other", "OK"), 100);
    EXPECT_EQ(g_intMaturityAge, 100);
}

TEST_F(WorkbenchTest, HistoryFileOnlyForListedFundProducts) {
    g_aryNavHistoryProducts = {{"TEVANSKI", "TEV GROWTH VUL", "TGV"}, {"OSPERDAN", "OSP VUL", "OSV"}};
    std::string file = "unchanged";
    g_strCompanyID = "TEVANSKI";
    NavHistoryFileName("Tev Growth VUL", file);
    EXPECT_EQ(file, "TGVnav.hst");
    file = "unchanged";
    NavHistoryFileName("OSP VUL", file);  // another carrier's product
    EXPECT_EQ(file, "unchanged");
    g_strCompanyID = "LARKSPUR";
    NavHistoryFileName("Tev Growth VUL", file);
    EXPECT_EQ(file, "unchanged");
}

// TEVANSKI's Portage and Summit histories are known without any configuration.
TEST_F(WorkbenchTest, TevanskisTwoFundProductsHaveTheirHistoryFilesBuiltIn) {
    reset_utility_routines();
    g_strCompanyID = "TEVANSKI";
    for (const auto& [product, expected] : {std::pair{"Quorland Portage", "PTGnav.hst"}, {"QUORLAND SUMMIT", "SM1nav.hst"},
                                           {"Quorland Other", "unchanged"}}) {
        std::string file = "unchanged";
        NavHistoryFileName(product, file);
        EXPECT_EQ(file, expected) << product;
    }
}

}  // namespace
}  // namespace desk
