// The link file's lines: name splits, the carrier-dependent lines and their schedule
// details, the distribution type and the CIR flag, and a client without a name.
#include "desk/core/interchange/link_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "desk/core/interchange/interchange_lines.h"
#include "runtime/paths.h"
#include "runtime/text_lines.h"
#include "tests/support/row_name.h"

namespace desk {
namespace {

// Holds a case for one client and the arrays behind it. The case points into the fixture, so a
// test changes data, agent or schedule directly and the next call sees it.
class LinkFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bounds must cover each field the lines read: the highest client field listed for
        // GALVERN is 381, the highest agent field is 35.
        data.redim(0, 600);
        agent.redim(0, 60);
        schedule.redim(0, 15, 0, 120);
        c.CreatedBy = "KEST";
        c.SourceProgram = "AlmaDesk.exe ALMAPATH=9";
        // A code other than GALVERN and VONTRA2, so a test gets the common lines unless it sets
        // another.
        c.CompanyCode = "LARKSPUR";
        c.Data = &data;
        c.Agent = &agent;
        c.Schedule = [this](rt::Integer column, rt::Integer year) { return schedule(column, year); };
        data(1) = "Demo, Alice";
    }
    // The value of `key` in the lines; "<none>" when no line has it.
    std::string value(const std::string& key) {
        // The lines are built anew for each question, which also trims data. The "=" in the search
        // keeps "SpouseFlatExtra" from finding "SpouseFlatExtraDuration".
        for (const std::string& line : link_file_lines(c))
            if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
        return "<none>";
    }

    rt::Array<std::string> data, agent;
    rt::Array2<rt::Single> schedule;
    LinkFileCase c;
};

struct NameCase {
    const char* name;
    const char* first;
    const char* last;
};
// GoogleTest prints a parameter through PrintTo when a test fails; without it the struct would
// show as raw bytes.
void PrintTo(const NameCase& row, std::ostream* os) { *os << row.name; }

class LinkFileNames : public LinkFileTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(LinkFileNames, SplitAsThePartnerReadsThem) {
    data(1) = GetParam().name;
    EXPECT_EQ(value("ClientFirstName"), GetParam().first);
    EXPECT_EQ(value("ClientLastName"), GetParam().last);
}

// "Mary Ann Smith" is cut at its first blank, so the middle name goes to the last name. The row
// with three blanks after the comma shows that they are dropped from the first name.
INSTANTIATE_TEST_SUITE_P(Names, LinkFileNames,
                         ::testing::Values(NameCase{"Smith,John", "John", "Smith"}, NameCase{"Smith", "", "Smith"},
                                           NameCase{"John Smith", "John", "Smith"},
                                           NameCase{"Mary Ann Smith", "Mary", "Ann Smith"},
                                           NameCase{"Smith,   John", "John", "Smith"}),
                         kest::testing::RowName());

TEST_F(LinkFileTest, EveryCarrierButOneGetsThePlanAndNoFieldLines) {
    const std::vector<std::string> lines = link_file_lines(c);
    EXPECT_EQ(lines.front(), "[SYSTEM]");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Field(", 0) == 0; }),
              0);
    EXPECT_EQ(value("PlanName"), "");
    EXPECT_EQ(value("FACEAMOUNTDETAIL"), "<none>");
}

TEST_F(LinkFileTest, OneCarrierGetsItsFieldsAndScheduleDetailsInstead) {
    c.CompanyCode = "GALVERN";
    data(29) = "4";
    for (rt::Integer y = 0; y <= 120; ++y) {
        schedule(1, y) = 100000;
        // Year 0 is filled too but is not part of the run list, so the expected count is 5, not 6.
        schedule(3, y) = y <= 5 ? 5000.0f : 0.0f;
        schedule(6, y) = 0.045f;
    }
    const std::vector<std::string> lines = link_file_lines(c);
    const auto state = std::find(lines.begin(), lines.end(), "State=");
    const auto face = std::find(lines.begin(), lines.end(), "FaceAmount=");
    // Stops the test when "State=" is missing: state would then be the end of the lines, and
    // reading past it below would be undefined.
    ASSERT_TRUE(state < face);
    // The 130 fields are 43 listed singly, 40 from the five blocks, field 22, 30 from 200 to 229,
    // and 16 more.
    EXPECT_EQ(face - state - 1, 130 + 9) << "130 fields and nine details between State and FaceAmount";
    // The first and last field lines pin the order of the list, which the count alone would not.
    EXPECT_EQ(*(state + 1), "Field(29)=4");
    EXPECT_EQ(*(state + 130), "Field(363)=");
    EXPECT_EQ(value("FACEAMOUNTDETAIL"), "100000,120,");
    EXPECT_EQ(value("PREMIUMDETAIL"), "5000,5,0,115,");
    // Also checks the zero put before the decimal point and that a value held throughout gives a
    // single pair.
    EXPECT_EQ(value("INTERESTRATEDETAIL"), "0.045,120,");
    EXPECT_EQ(value("COLUMN7DETAIL"), "<none>");
    EXPECT_EQ(value("PlanName"), "<none>");
}

struct DistributionCase {
    const char* company;
    const char* field11;
    const char* field104;
    const char* type;
};
void PrintTo(const DistributionCase& row, std::ostream* os) {
    *os << row.company << ", field 11 '" << row.field11 << "', field 104 '" << row.field104 << "'";
}

class LinkFileDistribution : public LinkFileTest, public ::testing::WithParamInterface<DistributionCase> {};

// The inputs are in small letters, so this also covers that both fields are compared without
// regard to case.
TEST_P(LinkFileDistribution, FollowsTheLoanAndBasisFields) {
    c.CompanyCode = GetParam().company;
    data(11) = GetParam().field11;
    data(104) = GetParam().field104;
    EXPECT_EQ(value("DistributionType"), GetParam().type);
}

// The first row has both fields set and still gives "Loan". The other four pair the same two basis
// values with each company, and the results swap.
INSTANTIATE_TEST_SUITE_P(Types, LinkFileDistribution,
                         ::testing::Values(DistributionCase{"LARKSPUR", "loan", "yes", "Loan"},
                                           DistributionCase{"LARKSPUR", "", "yes", "Withdrawal"},
                                           DistributionCase{"LARKSPUR", "", "", "Withdrawal to Basis"},
                                           DistributionCase{"VONTRA2", "", "yes", "Withdrawal to Basis"},
                                           DistributionCase{"VONTRA2", "", "", "Withdrawal"}),
                         [](const auto& info) {
                             // GoogleTest needs a unique name for each row, so the company and
                             // both fields go into it.
                             const DistributionCase& row = info.param;
                             return kest::testing::test_name_of(std::string(row.company) + "_loan_" + row.field11 + "_basis_" +
                                                                row.field104);
                         });

TEST_F(LinkFileTest, TheCirFlagIsNoneOnlyForNo) {
    data(121) = "No";
    EXPECT_EQ(value("CIRFlag"), "None");
    data(121) = "";
    EXPECT_EQ(value("CIRFlag"), "Specified");
}

// The second check looks at the caller's own array, which the call has trimmed, not just at the
// line.
TEST_F(LinkFileTest, TheClientsTextsAreTrimmedAsWritten) {
    data(6) = "  250000  ";
    EXPECT_EQ(value("FaceAmount"), "250000");
    EXPECT_EQ(data(6), "250000");
}

TEST_F(LinkFileTest, AClientWithoutANameWritesNothingOverAnEarlierFile) {
    const std::string path = std::filesystem::current_path().string() + "/Kestapps.dat";
    // Written first, so nothing left by an earlier run can affect the result, and compared byte
    // for byte after the call.
    write_interchange_lines(path, {"[SYSTEM]", "FileCreatedBy=earlier"});
    data(1) = "";
    WriteLinkFile(c, path);
    EXPECT_EQ(rt::read_file(path), "[SYSTEM]\r\nFileCreatedBy=earlier\r\n");
    // Nor into the forms partner's file, whose own client has no name either.
    c.CreatedBy = "V-OVA";
    // This file has no name keys, so its empty names would equal those of the nameless client and
    // the update would set ClientAge to blank.
    write_interchange_lines(path, {"[System]", "FileCreatedBy=V-OVA", "[Client1]", "ClientAge=40"});
    WriteLinkFile(c, path);
    EXPECT_EQ(rt::read_file(path), "[System]\r\nFileCreatedBy=V-OVA\r\n[Client1]\r\nClientAge=40\r\n");
    c.CreatedBy = "KEST";
    data(1) = "Demo, Alice";
    // With the name back, the same call replaces the file, so the name alone had held it back.
    WriteLinkFile(c, path);
    EXPECT_EQ(rt::file_lines(path)[1], "FileCreatedBy=KEST");
}

// The electronic forms partner's own file for the client: its keys are set one by one and its
// other keys stay; any other writer, or other names, get a new link file.
struct PartnerCase {
    // One writer, one first name in the file, and whether that file is updated or replaced; the
    // client stays "Demo, Alice" throughout.
    const char* name;
    const char* created_by;
    const char* file_first_name;
    bool in_place;
};
void PrintTo(const PartnerCase& row, std::ostream* os) { *os << row.name; }

class LinkFilePartner : public LinkFileTest, public ::testing::WithParamInterface<PartnerCase> {};

TEST_P(LinkFilePartner, UpdatesThePartnersFileOnlyForItsOwnClient) {
    const PartnerCase& row = GetParam();
    const std::string path = std::filesystem::current_path().string() + "/Kestapps.dat";
    // FormsVersion and PolicyForm are not among the keys the program writes, so they survive only
    // an update in place.
    write_interchange_lines(path, {"[System]", "FileCreatedBy=V-OVA", "FormsVersion=7", "[Client1]",
                                   std::string("ClientFirstName=") + row.file_first_name, "ClientLastName=Demo",
                                   "ClientAge=40", "PolicyForm=LK-100"});
    c.CreatedBy = row.created_by;
    // The blanks check the trimming on both roads, since each must write "ClientAge=45".
    data(2) = " 45 ";
    data(6) = "250000";
    agent(1) = "Agent, Abel";
    WriteLinkFile(c, path);
    const std::vector<std::string> lines = rt::file_lines(path);
    auto has = [&lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // Asked after the write and still the same: an updated file keeps its names under [Client1],
    // while a new one has only [CLIENT], so the names read as empty and do not match.
    EXPECT_EQ(updates_partner_file(c, path), row.in_place);
    EXPECT_TRUE(has(std::string("FileCreatedBy=") + row.created_by));
    EXPECT_TRUE(has("ClientAge=45"));
    EXPECT_TRUE(has("FaceAmount=250000"));
    EXPECT_TRUE(has("AgentName=Agent, Abel"));
    EXPECT_EQ(has("PolicyForm=LK-100"), row.in_place) << "the partner's own keys stay";
    EXPECT_EQ(has("FormsVersion=7"), row.in_place);
    // The comparison is exact, so the partner's "[Client1]" is not taken for it.
    EXPECT_EQ(has("[CLIENT]"), !row.in_place) << "a new link file";
    if (row.in_place) {
        // The first line keeps its capitals, which a new file would write as "[SYSTEM]". The
        // [AGENT] section was not in the file before, so the update added it.
        EXPECT_EQ(lines[0], "[System]");
        EXPECT_TRUE(has("[AGENT]"));
    }
}

// The third row differs from a match only in the capitals of the name; the last two match by name
// but come from a writer that is not a forms partner.
INSTANTIATE_TEST_SUITE_P(Writers, LinkFilePartner,
                         ::testing::Values(PartnerCase{"FormsPartnerInSmallLetters", "v-ova", "Alice", true},
                                           PartnerCase{"OtherFormsPartner", "PAPERLYN", "Alice", true},
                                           PartnerCase{"NamesInOtherCapitals", "V-OVA", "ALICE", false},
                                           PartnerCase{"TheSystemsOwnLink", "KEST", "Alice", false},
                                           PartnerCase{"ACompanyCode", "LARKSPUR", "Alice", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The report texts become 0 to 450 whatever they were: longer ones are cut, shorter and
// unallocated ones grow; the values of elements 0 to 450 stay at their places.
TEST_F(LinkFileTest, TheReportTextsAreResizedToZeroTo450KeepingTheirValues) {
    // An upper bound below the lower one stands for an array that is never allocated.
    struct Case {
        const char* name;
        rt::Long lo, hi;
    };
    for (const Case& row : {Case{"unallocated", 0, -1}, Case{"OneTo450", 1, 450}, Case{"ZeroTo600", 0, 600},
                            Case{"OneTo10", 1, 10}}) {
        rt::Array<std::string> texts;
        if (row.hi >= row.lo) {
            texts.redim(row.lo, row.hi);
            for (rt::Long i = row.lo; i <= row.hi; ++i) texts(i) = "t" + std::to_string(i);
        }
        // The array lives for one round of the loop, so the pointer is set again in each. The
        // resize is reached through WriteLinkFile, which also writes a file for the named client;
        // it is removed at once.
        c.ReportText = &texts;
        const std::string path = (std::filesystem::temp_directory_path() / "link_resize.dat").string();
        WriteLinkFile(c, path);
        std::filesystem::remove(path);
        ASSERT_TRUE(texts.allocated()) << row.name;
        EXPECT_EQ(texts.lbound(), 0) << row.name;
        EXPECT_EQ(texts.ubound(), 450) << row.name;
        for (rt::Long i = 0; i <= 450; ++i) {
            // For the unallocated row this is false at every index, so all 451 elements must be
            // empty.
            const bool held = row.hi >= row.lo && i >= row.lo && i <= row.hi;
            ASSERT_EQ(texts(i), held ? "t" + std::to_string(i) : "") << row.name << " element " << i;
        }
    }
}

TEST_F(LinkFileTest, ThePrintEngineWritesInTheWorkbenchsName) {
    EXPECT_EQ(source_program_name("FolioFive", 3), "AlmaDesk.exe ALMAPATH=3");
    EXPECT_EQ(source_program_name("AlmaDesk", 12), "AlmaDesk.exe ALMAPATH=12");
    // The user folder equals the program folder here and is empty below, so neither is a folder of
    // the user's own and the result does not depend on what may be written on the machine.
    EXPECT_EQ(link_file_path("C:\\Kest\\LIFE", "C:\\Kest\\LIFE", "Kestapps"), "C:\\Kest\\Kestapps.dat");
    // The file name is joined with a backslash even when the folder is written with slashes.
    EXPECT_EQ(link_file_path("/opt/kest/LIFE", "", "Kestapps"), "/opt/kest\\Kestapps.dat");
}

}  // namespace
}  // namespace desk
