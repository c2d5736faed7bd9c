// The carriers' ledger programs as the company ledger window finds them: where the list
// file lies, how its records read, and the INI sections of the carrier that has no list.
#include "desk/core/company_ledgers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "desk/core/desk_test_fixture.h"
#include "runtime/paths.h"
#include "tests/support/row_name.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

struct ListPlace {
    std::string name;
    std::string company;
    rt::Integer number;
    std::string path;
};

const ListPlace kPlaces[] = {
    {"AnyCarrier", "LARKSPUR", 9, "C:\\Kest\\company.lst"},
    {"Glenva", "GLENVA", 3, "C:\\GlenvaKest\\Rovo\\company.lst"},
    {"TandelorSeven", "TANDELOR", 7, "C:\\GlenvaKest\\Rovo\\company.lst"},
    {"TandelorOther", "TANDELOR", 6, "C:\\Kest\\company.lst"},
    {"AnyCompanyEight", "LARKSPUR", 8, "C:\\GlenvaKest\\Rovo\\company.lst"},
};

class CompanyListPlace : public ::testing::TestWithParam<ListPlace> {};

TEST_P(CompanyListPlace, IsOnTheDriveOfTheProgramFolder) {
    testing::reset_workbench();
    ProgDir = "C:\\Alma";
    g_strCompanyID = GetParam().company;
    g_intCompanyNumber = GetParam().number;
    EXPECT_EQ(company_list_path(), GetParam().path);
    EXPECT_EQ(company_list_menu_path(), "C:\\kest\\company.lst");
    testing::reset_workbench();
}

INSTANTIATE_TEST_SUITE_P(Carriers, CompanyListPlace, ::testing::ValuesIn(kPlaces), kest::testing::RowName());

class CompanyListFile : public testing::WorkbenchTest {
protected:
    std::vector<CompanyLedgerEntry> read(const std::string& text) {
        rt::write_file(path, text);
        return ReadCompanyList(path);
    }
    std::string path = inst.root + "/company.lst";
};

TEST_F(CompanyListFile, RecordsOfFourItemsWithTheProgramCutAfterItsExe) {
    const std::vector<CompanyLedgerEntry> e =
        read("\"A1\",\"Term Ledger\",\"\\Ledgers\",\"TERM.EXE\"\r\n"
             "A2,Plain items,\\Plain,PLAIN.EXE\r\n"
             "\"A3\",\"Lower case\",\"\\Ledgers\",\"term.exe\"\r\n"
             "\"A4\",\"Two names\",\"\\Ledgers\",\"TERM.EXE TOOL.EXE\"\r\n"
             "\"A5\",\"Rates\",\"http://rates.example/term\",\"\"\r\n");
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].code, "A1");
    EXPECT_EQ(e[0].name, "Term Ledger");
    EXPECT_EQ(e[0].folder, "\\Ledgers");
    EXPECT_EQ(e[0].program, "TERM.EXE");
    EXPECT_EQ(e[1].name, "Plain items");
    EXPECT_EQ(e[1].program, "PLAIN.EXE");
    EXPECT_EQ(e[2].program, "ter") << "without a capital EXE only three characters stay";
    EXPECT_EQ(e[3].program, "TERM.EXE ") << "the first EXE and one character after it";
    EXPECT_TRUE(is_web_entry(e[4]));
    EXPECT_FALSE(is_web_entry(e[0]));
}

// The records before one the file ends in the middle of are kept; a missing file has none.
TEST_F(CompanyListFile, ACutRecordEndsTheListAndAMissingFileHasNone) {
    const std::vector<CompanyLedgerEntry> e = read("\"A1\",\"Term Ledger\",\"\\Ledgers\",\"TERM.EXE\"\r\n\"A2\",\"Cut\"");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].name, "Term Ledger");
    EXPECT_TRUE(ReadCompanyList(inst.root + "/none.lst").empty());
    EXPECT_TRUE(read("").empty());
}

TEST_F(CompanyListFile, TheCarriersIniSectionsGiveAnEntryEachThatIsThere) {
    const std::string ini = inst.root + "/VELORUSA.INI";
    rt::write_file(ini, "[LINK1]\r\nNAME=Rate sheets\r\nPATH=https://rates.example\r\n[LINK4]\r\nNAME=Quotes\r\n"
                        "PATH=\\Quotes\r\nEXECUTABLE=QUOTE.EXE\r\n[LINK11]\r\nNAME=Never read\r\n[LINK2]\r\nNAME=" +
                            std::string(200, 'n') + "\r\n");
    const std::vector<CompanyLedgerEntry> e = ReadExternalPrograms(ini);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].name, "Rate sheets");
    EXPECT_TRUE(is_web_entry(e[0]));
    EXPECT_EQ(e[1].name, std::string(126, 'n')) << "a value keeps at most 126 characters";
    EXPECT_EQ(e[2].folder, "\\Quotes");
    EXPECT_EQ(e[2].program, "QUOTE.EXE");
    EXPECT_EQ(e[2].code, "");
}

// A program entry is offered when its file is there on the drive of the program folder and
// that folder is not this program's own; a web address always.
TEST_F(CompanyListFile, AnEntryIsOfferedWhenItsProgramIsThereOutsideThisProgramsFolder) {
    rt::set_drive_root('c', inst.root);
    ProgDir = "C:\\Alma";
    fs::create_directories(inst.root + "/Alma");
    fs::create_directories(inst.root + "/Ledgers");
    rt::write_file(inst.root + "/Ledgers/TERM.EXE", "");
    rt::write_file(inst.root + "/Alma/OWN.EXE", "");
    EXPECT_TRUE(offered({"", "Term", "\\Ledgers", "TERM.EXE"}));
    EXPECT_TRUE(offered({"", "Term", "\\LEDGERS", "term.exe"})) << "files are found whatever their case";
    EXPECT_FALSE(offered({"", "Gone", "\\Ledgers", "GONE.EXE"}));
    EXPECT_FALSE(offered({"", "Own", "\\alma", "OWN.EXE"}));
    EXPECT_TRUE(offered({"", "Web", "http://rates.example", ""}));
    EXPECT_FALSE(offered({"", "", "", ""}));
    rt::set_drive_root('c', {});
}

}  // namespace
}  // namespace desk
