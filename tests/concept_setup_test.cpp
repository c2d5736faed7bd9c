// The concept set-ups through the run driver, to stand-in engines: the calculation engine
// solves every first pass for a premium of 1,234.50 and a face amount of 250,000, so the
// fields and schedules each set-up writes can be worked out here.
#include "desk/core/concept_setup.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "desk/core/client_database.h"
#include "desk/core/company_rules.h"
#include "desk/core/run_driver.h"
#include "tests/stub_engine_ledgers.h"
#include "tests/support/row_name.h"

namespace desk {
namespace {

constexpr float kSolvedPremium = 1234.5f;

class ConceptSetUps : public testing::StubEngineLedgerTest {
protected:
    void SetUp() override {
        StubEngineLedgerTest::SetUp();
        clients(1);
        g_intCurrentClient = 1;
        rt::Integer mode = 0;
        LoadClientFile(mode);
        g_intIssueAge = 45;
        for (rt::Long y = 1; y <= 120; ++y) g_aryValues(3, y) = 3000, g_aryValues(4, y) = 500, g_aryValues(5, y) = 700;
    }
    // The request of the Calculate command with the client's concept.
    rt::Integer run(const std::string& concept_name, rt::Integer action = kActionCalculate) {
        g_aryData(799) = concept_name;
        rt::Integer failed = 0, save_mode = 0;
        RunIllustration(action, failed, save_mode, 0, 0, 0);
        return failed;
    }
    std::vector<std::string> engine_starts() const {
        std::vector<std::string> lines = rt::Split(rt::read_file(inst.prog + "/FolioOne.starts"), "\n");
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
    // Years from..to of a schedule column all equal to `value`.
    static bool years_hold(rt::Long column, rt::Long from, rt::Long to, float value) {
        for (rt::Long y = from; y <= to; ++y)
            if (g_aryValues(column, y) != value) return false;
        return true;
    }
};

// Retirement at 65 from age 45: 21 working years, premiums in the first 20, then the
// benefit of 20,000 a year for 10 years, years 21 to 30.
TEST_F(ConceptSetUps, DeferredCompensationWithADefinedBenefit) {
    for (const auto& [field, value] : std::map<int, std::string>{{806, "65"}, {923, "Defined Benefit"}, {40, "20000"}, {42, "10"}})
        g_aryData(field) = value;
    EXPECT_EQ(run("Nonqualified Deferred Compensation"), 0);
    EXPECT_EQ(engine_starts().size(), 2u) << "a first pass, then the illustration";
    EXPECT_EQ(g_aryData(41), "65");
    EXPECT_EQ(g_aryData(38), "20");
    EXPECT_EQ(g_aryData(6), "250000");
    EXPECT_EQ(g_aryData(37), "1234.5");
    EXPECT_EQ(g_aryData(9), "Specified");
    EXPECT_EQ(g_aryData(13), "Yes");
    EXPECT_EQ(g_aryData(14), "None");
    EXPECT_EQ(g_aryData(183), "Face");
    EXPECT_TRUE(years_hold(3, 1, 20, kSolvedPremium));
    EXPECT_TRUE(years_hold(3, 21, 120, 0));
    EXPECT_TRUE(years_hold(4, 1, 120, 0));
    EXPECT_TRUE(years_hold(5, 1, 20, 0));
    EXPECT_TRUE(years_hold(5, 21, 30, 20000));
    EXPECT_TRUE(years_hold(5, 31, 120, 0));
    // The illustration ran on the client as the set-up saved it.
    const rt::Array<std::string> set_up = g_aryData;
    rt::Integer mode = 0;
    LoadClientFile(mode);
    EXPECT_EQ(g_aryData(41), "65");
    EXPECT_EQ(g_aryValues(5, 30), 20000);
    EXPECT_EQ(g_aryValues(5, 31), 0);
}

struct ConceptCase {
    std::string name;
    std::string concept_name;
    std::map<int, std::string> fields;  // the client's before the run
    std::map<int, std::string> written;  // the fields expected after it
    rt::Integer last_premium_year;
    rt::Long lump_year;
    float lump;
};

const ConceptCase kConcepts[] = {
    {"DeferredCompensationWithoutADefinedBenefit", "NONQUALIFIED DEFERRED COMPENSATION",
     {{806, "60"}, {923, "Defined Contribution"}},
     {{41, "60"}, {38, "15"}, {13, "No"}, {14, "Income Stream"}, {34, "100"}, {37, "1234.5"}}, 15, 0, 0},
    {"DeferredCompensationRetiringBeforeTheAgeHasTwoYears", "Nonqualified Deferred Compensation",
     {{806, "40"}}, {{41, "46"}, {38, "1"}}, 1, 0, 0},
    // The bonus kind is compared in capitals; the lump is the premiums of the working years.
    {"SplitDollarSingleBonus", "Employer-Owned Split Dollar", {{806, "55"}, {816, "single bonus/tax"}},
     {{13, "Yes"}, {14, "None"}, {9, "Specified"}, {6, "250000"}}, 10, 11, kSolvedPremium * 10},
    {"SplitDollarOtherBonusRetiringEarlyHasFiveYears", "SPLIT DOLLAR", {{806, "30"}, {816, "Annual Bonus"}},
     {{13, "No"}, {14, "None"}}, 4, 0, 0},
    {"ExecutiveBonus", "Restricted Executive Bonus", {{806, "62"}},
     {{14, "Income Stream"}, {41, "62"}, {13, "No"}, {9, "Specified"}}, 17, 0, 0},
    {"MortgageAcceleration", "Mortgage Acceleration", {{834, "180000"}, {38, "15"}},
     {{6, "250000"}, {14, "Income Stream"}, {41, "60"}, {42, "1"}, {183, "Premium"}}, 15, 0, 0},
};

class ConceptSetUp : public ConceptSetUps, public ::testing::WithParamInterface<ConceptCase> {};

TEST_P(ConceptSetUp, WritesTheSolvedCaseAndItsSchedules) {
    const ConceptCase& c = GetParam();
    for (const auto& [field, value] : c.fields) g_aryData(field) = value;
    EXPECT_EQ(run(c.concept_name), 0);
    for (const auto& [field, value] : c.written) EXPECT_EQ(g_aryData(field), value) << "field " << field;
    EXPECT_TRUE(years_hold(3, 1, c.last_premium_year, kSolvedPremium));
    EXPECT_TRUE(years_hold(3, c.last_premium_year + 1, 120, 0));
    EXPECT_TRUE(years_hold(4, 1, 120, 0));
    for (rt::Long y = 1; y <= 120; ++y) EXPECT_EQ(g_aryValues(5, y), y == c.lump_year ? c.lump : 0) << "year " << y;
}

INSTANTIATE_TEST_SUITE_P(Concepts, ConceptSetUp, ::testing::ValuesIn(kConcepts), kest::testing::RowName());

// A first pass that fails ends the request: the illustration is not run.
TEST_F(ConceptSetUps, AFailedFirstPassEndsTheRequest) {
    ::setenv("STUB_FOLIOONE_MODE", "error1", 1);
    g_aryData(806) = "65";
    EXPECT_EQ(run("Nonqualified Deferred Compensation"), -1);
    EXPECT_EQ(engine_starts().size(), 1u);
    EXPECT_EQ(g_aryData(14), "GAP");
}

// A retirement age far past the schedules' 120 years fills them to their end and writes
// nothing past it.
TEST_F(ConceptSetUps, WorkingYearsPastTheSchedulesStopAtTheirLastYear) {
    for (const auto& [field, value] : std::map<int, std::string>{{806, "200"}, {923, "Defined Benefit"}, {40, "20000"}, {42, "10"}})
        g_aryData(field) = value;
    EXPECT_EQ(run("Nonqualified Deferred Compensation"), 0);
    EXPECT_TRUE(years_hold(3, 1, 120, kSolvedPremium));
    EXPECT_TRUE(years_hold(5, 1, 120, 0));
    g_aryData(816) = "Single Bonus";
    EXPECT_EQ(run("Split Dollar"), 0);
    EXPECT_TRUE(years_hold(5, 1, 120, 0));
}

// On the temporary copy of the client (a comparison, the summary ledger) the set-up's saves
// and the final run keep to the copy: the client's own file is not touched.
TEST_F(ConceptSetUps, OnTheTemporaryCopyTheClientsOwnFileStaysAsItWas) {
    g_aryData(806) = "65";
    const std::string own = rt::read_file(client_file_path(1));
    g_intTempClient = 1000;
    EXPECT_EQ(run("Nonqualified Deferred Compensation", kActionBridge), 0);
    EXPECT_EQ(rt::read_file(client_file_path(1)), own);
    const std::string control = rt::read_file(inst.prog + "/FolioOne.control");
    EXPECT_NE(rt::UCase(control).find("TEMPPROP.DAT"), std::string::npos);
}

// The guidelines action of a batch without a window calculates the case, whose guideline
// premiums the control file then holds; a calculation that fails is no ledger printed.
TEST_F(ConceptSetUps, ABatchsGuidelinesCalculateTheCase) {
    SetCompanyFeatures();
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the engine fails" : "the engine calculates");
        if (fails) ::setenv("STUB_FOLIOONE_MODE", "error1", 1);
        if (rt::file_exists(inst.prog + "/FolioOne.starts")) rt::kill(inst.prog + "/FolioOne.starts");
        if (rt::file_exists(batch_log_path())) rt::kill(batch_log_path());
        reset_batch_log();
        g_intInterchangeAction = kBatchGuidelines;
        g_intBatchCount = 1;
        g_aryBatchClients(1) = 1;
        RunBatch();
        EXPECT_EQ(engine_starts().size(), 1u);
        const std::vector<std::string> lines = batch_lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), fails ? "'Client1' - **ERROR** - ledger NOT printed." : "'Client1' - ledger printed.");
    }
}

}  // namespace
}  // namespace desk
