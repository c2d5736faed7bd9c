// The comparison's steps apart from any version run: the names a case goes under, the
// interchange file a version reads, the merged output, the checks before a comparison, and
// where the clean-up deletes the clients a run added.
#include "desk/dialogs/regression_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "desk/core/client_database.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "runtime/text_lines.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

struct NameCase {
    const char* name;
    const char* entry;
    const char* first;
    const char* last;
};

// GoogleTest finds this by its name and prints the case's name in place of the struct's bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class CaseNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CaseNames, SplitAtTheFirstCommaAfterCuttingTo19) {
    const TestCaseName n = test_case_name(GetParam().entry);
    EXPECT_EQ(n.first, GetParam().first);
    EXPECT_EQ(n.last, GetParam().last);
}

// The cut falls inside two entries. "Doe, Johnathan Quincy Adams" keeps 19 characters, "Doe,
// Johnathan Quin", and is split after that. In "Abcdefghijklmnopqrstuv, Ann" the comma is the 23rd
// character, so only the letters a to s are left, all of them last name. Just the first comma
// splits: "Jr., Ann" stays whole as a first name.
INSTANTIATE_TEST_SUITE_P(
    Entries, CaseNames,
    ::testing::Values(NameCase{"LastCommaFirst", "  Demo, Alice", "Alice", "Demo"},
                      NameCase{"NoCommaIsALastName", "  Cher", "", "Cher"},
                      NameCase{"BlanksAfterTheComma", "Smith,   Ann  ", "Ann", "Smith"},
                      NameCase{"CutBeforeSplitting", "Doe, Johnathan Quincy Adams", "Johnathan Quin", "Doe"},
                      NameCase{"CommaCutOff", "Abcdefghijklmnopqrstuv, Ann", "", "Abcdefghijklmnopqrs"},
                      NameCase{"SecondCommaStaysInTheFirstName", "Roe, Jr., Ann", "Jr., Ann", "Roe"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(RegressionPaths, InterchangeFileAndLogBesideTheProgramFolder) {
    EXPECT_EQ(version_interchange_path("c:\\old\\life"), "c:\\old\\kestapps.dat");
    EXPECT_EQ(version_interchange_path("c:\\old\\life\\"), "c:\\old\\kestapps.dat");
    EXPECT_EQ(version_interchange_path("/srv/v2/Alma"), "/srv/v2/kestapps.dat");
    EXPECT_EQ(batch_log_of("c:\\old\\kestapps.dat"), "c:\\old\\kestapps.log");
}

class RegressionFiles : public testing::ClientFolderTest {};

TEST_F(RegressionFiles, MergedOutputBeginsWithTheLogAfterAnEmptyPrintField) {
    const std::string out = inst.root + "/current.txt", log = inst.root + "/kestapps.log";
    rt::write_file(log, "***** Batch processed on 01-15-2025 at 09:30:00 *****\r\n  'Demo, Alice>>ZZ' - client added.  \r\n");
    // The leading blank and the empty line belong to the ledger text: each line comes out behind
    // 14 blanks with its own blank kept, whereas the second log line above loses its blanks at
    // both ends.
    rt::write_file(out, " Ledger line 1\r\n\r\n Ledger line 2\r\n");
    MergeBatchLog(out, log);
    const std::string blank(14, ' ');
    EXPECT_EQ(rt::read_file(out), blank + "***** Batch processed on 01-15-2025 at 09:30:00 *****\r\n" + blank +
                                      "'Demo, Alice>>ZZ' - client added.\r\n" + blank + " Ledger line 1\r\n" + blank +
                                      "\r\n" + blank + " Ledger line 2\r\n");
    // No leftovers of the replacement beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(inst.root), fs::directory_iterator()), 3);

    // A run that printed nothing still leaves its log.
    fs::remove(out);
    // The output file is gone, so it adds no ledger lines and the two log lines are the whole
    // result.
    MergeBatchLog(out, log);
    EXPECT_EQ(rt::file_lines(out).size(), 2u);

    // The date line loses its 14 blanks as well and leaves a bare line end, so the count of lines
    // stays 2.
    EXPECT_EQ(blank_batch_dates(rt::read_file(out)), "\r\n" + blank + "'Demo, Alice>>ZZ' - client added.\r\n");
}

// The list leaves out deleted entries, yet each case keeps its own client number.
TEST_F(RegressionFiles, ListedCasesKeepTheirClientNumbers) {
    add_client("Demo, Alice", "45");
    add_client("Gone, Old", "50");
    add_client("Demo, Brian", "40");
    LoadClientIndex();
    // Changes only the index in memory; entry 2 is skipped, and the third client must keep number
    // 3 although it is second in the list.
    g_aryClientNames(2) = "DELETED";
    const std::vector<TestCase> cases = listed_test_cases();
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0].name, "Demo, Alice");
    EXPECT_EQ(cases[0].client, 1);
    EXPECT_EQ(cases[1].name, "Demo, Brian");
    EXPECT_EQ(cases[1].client, 3);
}

TEST_F(RegressionFiles, InterchangeListsEachCaseWithItsFieldsAndSchedules) {
    add_client("Demo, Alice", "45");
    add_client("Gone, Old", "50");
    g_aryData.clear();
    g_aryData(1) = "Demo, Brian";
    g_aryData(2) = "40";
    g_aryData(8) = "Larkspur Flex UL";
    for (int y = 1; y <= 120; ++y) {
        g_aryValues(1, y) = y <= 5 ? 400000 : 500000;
        g_aryValues(3, y) = y <= 25 ? 6000.5f : 0;
    }
    // With 0 as the current client the save adds an entry: Demo, Brian comes behind the two
    // clients added above.
    g_intCurrentClient = 0;
    rt::Integer refused = 0;
    SaveClientAndIndex(refused);
    LoadClientIndex();
    g_aryClientNames(2) = "DELETED";
    UserDir = inst.prog;
    g_strCompanyDir = "\\Larkspur";
    const std::string path = inst.base + "/kestapps.dat";
    WriteTestInterchange({path, "/out/current.txt", 9, 60}, listed_test_cases());

    const std::vector<std::string> lines = rt::file_lines(path);
    const std::vector<std::string> head{"[SYSTEM]",          "Action=FILE", "FileCreatedBy=TESTING",
                                        "SourceProgramName=AlmaDesk.exe ALMAPATH=9", "OutputFile=/out/current.txt",
                                        "CalculationTimeout=60"};
    // Two blocks of 3 heading and name lines, 999 fields and 10 schedules behind 6 system lines
    // make 2030. The lines are indexed below, so the test stops here if there are fewer.
    ASSERT_GT(lines.size(), 2 * (3 + 999 + 10) + head.size() - 1);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), head);
    // The second [CLIENT] block starts at 6 + 1012 = 1018, counted from 0.
    const std::size_t brian = 6 + 3 + 999 + 10;
    EXPECT_EQ(lines[6], "[CLIENT]");
    EXPECT_EQ(lines[7], "ClientFirstName=Alice>>ZZ");
    EXPECT_EQ(lines[8], "ClientLastName=Demo");
    EXPECT_EQ(lines[9], "Field(1)=Demo, Alice");
    EXPECT_EQ(lines[10], "Field(2)=45");
    EXPECT_EQ(lines[9 + 998].rfind("Field(999)=", 0), 0u);
    EXPECT_EQ(lines[brian], "[CLIENT]");
    EXPECT_EQ(lines[brian + 1], "ClientFirstName=Brian>>ZZ");
    EXPECT_EQ(lines[brian + 3], "Field(1)=Demo, Brian");
    // Runs over the maturity age's 100 years: the value, then how many years hold it.
    EXPECT_EQ(lines[brian + 3 + 999], "FACEAMOUNTDETAIL=400000,5,500000,95,");
    EXPECT_EQ(lines[brian + 3 + 999 + 1], "FACEOPTIONDETAIL=0,100,");
    // From year 26 the value is 0, and 25 + 75 fills the 100 years; years 101 to 120 of the array
    // are not written.
    EXPECT_EQ(lines[brian + 3 + 999 + 2], "PREMIUMDETAIL=6000.5,25,0,75,");
    EXPECT_EQ(lines[brian + 3 + 999 + 9], "COLUMN10DETAIL=0,100,");
    EXPECT_EQ(lines.size(), brian + 3 + 999 + 10);
    // Without a time-out the file holds the five system lines alone.
    WriteTestInterchange({path, "/out/current.txt", 9, 0}, {});
    EXPECT_EQ(rt::file_lines(path).size(), 5u);
}

// The clean-up deletes the marked clients where the version added them: its own user folder
// and company folder.
TEST_F(RegressionFiles, CleanUpDeletesMarkedClientsWhereTheVersionAddedThem) {
    // Two ways to a version's user folder: its own program folder or, with KEST set, the Rovo
    // folder below the folder KEST names.
    struct Road {
        const char* name;
        bool environment;
    };
    for (const Road road : {Road{"program folder", false}, Road{"KEST folder", true}}) {
        const std::string version = inst.root + "/v2/Alma";
        const std::string user = road.environment ? inst.root + "/kest" : version;
        // Each round starts from empty folders; clients left by the one before could otherwise
        // upset the counts.
        fs::remove_all(inst.root + "/v2");
        fs::remove_all(inst.root + "/kest");
        fs::create_directories(version);
        const std::string users = road.environment ? user + "/Rovo" : user;
        fs::create_directories(users + "/Larkspur");
        // Must be set before DeleteTestClients, which asks user_folder_of for the folder; it is
        // unset right after that call so that later rounds and tests do not see it.
        if (road.environment) ::setenv("KEST", user.c_str(), 1);
        const std::string saved_user = UserDir = inst.prog;
        // The clients must land where the version would have added them, so UserDir points there
        // just while they are added.
        UserDir = users;
        for (const char* name : {"Demo, Alice", "Demo, Alice>>ZZ", "Keep, Me", "Case, 01>>ZZ"}) add_client(name, "30");
        UserDir = saved_user;
        // "Demo, Alice>>ZZ" and "Case, 01>>ZZ" end in the mark. "Demo, Alice" must stay although
        // it differs from a deleted name by the mark alone.
        EXPECT_EQ(DeleteTestClients(version, "\\Larkspur"), 2) << road.name;
        ::unsetenv("KEST");
        EXPECT_EQ(UserDir, saved_user) << road.name;
        EXPECT_EQ(g_strCompanyDir, "\\Larkspur") << road.name;
        // The index is read again from the version's folder, so the count shows what is left on
        // disk and not what memory held.
        UserDir = users;
        LoadClientIndex();
        ASSERT_EQ(g_intClientCount, 2) << road.name;
        EXPECT_EQ(g_aryClientNames(1), "Demo, Alice") << road.name;
        EXPECT_EQ(g_aryClientNames(2), "Keep, Me") << road.name;
        UserDir = saved_user;
    }
}

// One change to a request that passes, and the message expected for it; an empty message means
// that no check refuses.
struct RefusalCase {
    const char* name;
    std::function<void(CompareRequest&)> change;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class CompareChecks : public ::testing::TestWithParam<RefusalCase> {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        // A parameterised test's name holds a slash, as in FirstFailingCheckIsTheMessage/AllPass;
        // left in, it would make a folder inside a folder. Using the test's name keeps the folders
        // of different tests apart.
        for (char& c : name)
            if (c == '/') c = '_';
        root = (fs::current_path() / ("CompareChecks_" + name)).string();
        fs::remove_all(root);
        // The two versions share the folder name Alma, as the name check demands; Other exists, so
        // it is refused for its name and not as missing.
        for (const char* folder : {"/old/Alma", "/new/Alma", "/old/Other", "/out"}) fs::create_directories(root + folder);
        rt::write_file(root + "/compare", "#!/bin/sh\n");
        // compare_refusal asks whether the file may be run, so this one gets the right to;
        // notes.txt is not given it and serves the refusing case.
        fs::permissions(root + "/compare", fs::perms::owner_all);
        rt::write_file(root + "/notes.txt", "");
    }
    // A request that every check accepts, so a case that changes it meets the check it aims at.
    // 250 selected cases are exactly the limit, and the compare program has blanks around it to be
    // trimmed.
    CompareRequest passing() const {
        CompareRequest r;
        r.recreate_prior = r.recreate_current = true;
        r.listed = 3;
        r.selected = 250;
        r.prior_folder = root + "/old/Alma";
        r.current_program_folder = root + "/new/Alma";
        r.current_output = root + "/out/current.txt";
        r.prior_output = root + "/out/prior.txt";
        r.compare_program = "  " + root + "/compare  ";
        return r;
    }
    std::string root;
};

TEST_P(CompareChecks, FirstFailingCheckIsTheMessage) {
    CompareRequest r = passing();
    GetParam().change(r);
    EXPECT_EQ(compare_refusal(r), GetParam().message);
}

// 251 is one past the limit. PriorNotAProgramFolder swaps the last 4 characters, Alma, for Other.
// PriorIsThisVersion adds an end separator, so the paths match only once it is stripped. The
// missing output folders come from adding to the file name: "/out/current.txt.d/current.txt" lies
// in a folder that was not created.
INSTANTIATE_TEST_SUITE_P(
    Checks, CompareChecks,
    ::testing::Values(
        RefusalCase{"AllPass", [](CompareRequest&) {}, ""},
        RefusalCase{"AnotherWorkbenchWindow", [](CompareRequest& r) { r.other_main_windows = 1; },
                    "Please close all other Alma applications before using this compare feature."},
        RefusalCase{"NoCases", [](CompareRequest& r) { r.listed = 0; },
                    "The Test Cases path you selected does not have any Test Cases.\rPlease select a path that has at "
                    "least one Test Case."},
        RefusalCase{"NoneSelected", [](CompareRequest& r) { r.selected = 0; },
                    "No Test Cases were selected.\rPlease select at least one Test Case to compare."},
        RefusalCase{"251Selected", [](CompareRequest& r) { r.selected = 251; },
                    "More than 250 clients cannot be selected.\rPlease select 250 clients or less."},
        RefusalCase{"OnlyComparingSkipsTheCaseChecks",
                    [](CompareRequest& r) {
                        r.recreate_prior = r.recreate_current = false;
                        r.listed = r.selected = 0;
                    },
                    ""},
        RefusalCase{"PriorMissing", [](CompareRequest& r) { r.prior_folder += "/gone"; },
                    "Path does not exist for the Prior Version to Compare."},
        RefusalCase{"PriorNotAProgramFolder", [](CompareRequest& r) { r.prior_folder = r.prior_folder.substr(0, r.prior_folder.size() - 4) + "Other"; },
                    "Prior Version to Compare path must end in '\\Alma'.\r\nPlease select a '\\Alma' path to compare."},
        RefusalCase{"PriorIsThisVersion", [](CompareRequest& r) { r.prior_folder = r.current_program_folder + "/"; },
                    "The Prior Version's path cannot be the same as the current version's path"},
        RefusalCase{"CurrentOutputFolderMissing", [](CompareRequest& r) { r.current_output += ".d/current.txt"; },
                    "Directory does not exist for the Current Output File."},
        RefusalCase{"CurrentOutputWithoutFolder", [](CompareRequest& r) { r.current_output = "current.txt"; },
                    "Directory does not exist for the Current Output File."},
        RefusalCase{"PriorOutputFolderMissing", [](CompareRequest& r) { r.prior_output += ".d/prior.txt"; },
                    "Direcotry does not exist for the Prior Output File."},
        RefusalCase{"CompareProgramMissing", [](CompareRequest& r) { r.compare_program += "-gone"; },
                    "Specified Compare Utility does not exist."},
        RefusalCase{"CompareProgramNotExecutable",
                    [](CompareRequest& r) { r.compare_program = rt::parent_path(rt::Trim(r.compare_program)) + "/notes.txt"; },
                    "Compare Utility must be an EXE file type (i.e. /usr/bin/diff)."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A plain test on the parameterised fixture: it has no parameter, so neither it nor passing() may
// call GetParam().
TEST_F(CompareChecks, CompareProgramIsTrimmed) {
    CompareRequest r = passing();
    ASSERT_EQ(compare_refusal(r), "");
    EXPECT_EQ(r.compare_program, root + "/compare");
}

}  // namespace
}  // namespace desk
