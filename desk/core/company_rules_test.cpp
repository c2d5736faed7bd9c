#include "desk/core/company_rules.h"

#include <filesystem>

#include "desk/core/desk_test_fixture.h"
#include "runtime/dates.h"
#include "runtime/strings.h"
#include "tests/support/row_name.h"

namespace desk {
namespace {

using testing::WorkbenchTest;

struct FieldCase {
    rt::Integer company;
    std::vector<std::pair<int, const char*>> before;
    std::vector<std::pair<int, const char*>> after;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << "company " << c.company;
    for (const auto& [f, v] : c.before) *os << " " << f << "='" << v << "'";
}

class Normalize : public WorkbenchTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(Normalize, RewritesCodedFields) {
    g_intCompanyNumber = GetParam().company;
    for (const auto& [f, v] : GetParam().before) g_aryData(f) = v;
    NormalizeClassNames();
    for (const auto& [f, v] : GetParam().after) EXPECT_EQ(g_aryData(f), v) << "field " << f;
}

INSTANTIATE_TEST_SUITE_P(
    Clients, Normalize,
    ::testing::Values(
        FieldCase{9, {{8, "TALMOR 15YR"}}, {{8, "talmor"}, {54, "15"}}},
        FieldCase{9, {{8, " zentra home plus 25y "}}, {{8, "Zentra Home Warden Plus"}, {54, "25"}}},
        FieldCase{9, {{8, "Quenbury"}, {54, "7"}}, {{8, "Talmor Warden UL"}, {54, "7"}}},
        FieldCase{9, {{8, " Larkspur Flex UL "}}, {{8, " Larkspur Flex UL "}}},
        FieldCase{9, {{7, "Home Warden Plus"}}, {{7, "TERM"}}},
        FieldCase{9, {{4, "rated-preferred"}, {53, "Preferred Non-Tobacco"}},
                  {{4, "Rated Preferred"}, {53, "PREFERRED"}}},
        // the product display name given to field 8 decides for the fields after it
        FieldCase{9, {{8, "ZENTRA WARDEN"}, {53, "PREFERRED NON-TOBACCO"}},
                  {{8, "Zentra Warden UL 10"}, {53, "PREFERRED NON-TOBACCO"}}},
        FieldCase{9, {{7, "Survivor UL"}, {4, "RATED PREFERRED"}, {53, "Super-Preferred"}, {52, "rated-tobacco"}},
                  {{4, "Non-Tobacco"}, {53, "Preferred"}, {52, "Tobacco"}}},
        FieldCase{9, {{43, "a - increasing"}, {371, ""}, {372, "No"}}, {{43, "Increasing"}, {371, "Yes"}, {372, "No"}, {373, "Yes"}}},
        FieldCase{9, {{43, "B - LEVEL"}, {29, "2"}}, {{43, "Level"}, {29, "2"}}},
        FieldCase{6, {{29, "2"}, {134, "0"}, {143, "B"}, {170, "1"}}, {{29, "B"}, {134, "0"}, {143, "B"}, {170, "A"}}},
        FieldCase{6, {{29, "2"}, {246, "10001x"}}, {{29, "2"}}}),
    [](const auto& info) { return "Row" + std::to_string(info.index) + "_" + kest::testing::test_name_of(info.param.before.front().second); });

class FaceOptionStamp : public WorkbenchTest {
protected:
    void schedule(float a, float b, float c) {
        g_aryValues(2, 1) = a;
        g_aryValues(2, 2) = b;
        g_aryValues(2, 120) = c;
    }
    void expect_schedule(float a, float b, float c) {
        EXPECT_EQ(g_aryValues(2, 1), a);
        EXPECT_EQ(g_aryValues(2, 2), b);
        EXPECT_EQ(g_aryValues(2, 120), c);
    }
};

TEST_F(FaceOptionStamp, ClientsSavedBeforeTheChangeSwapOptionsOnce) {
    g_aryData(247) = "04-12-2005 13:44:59";
    schedule(1, 1, 2);
    NormalizeClassNames();
    expect_schedule(2, 2, 1);
    NormalizeClassNames();  // stamped now: left alone
    expect_schedule(2, 2, 1);
    EXPECT_TRUE(rt::IsDate(rt::Replace(g_aryData(247), "-", "/")));
    EXPECT_EQ(g_aryData(247).size(), 19u);
}

TEST_F(FaceOptionStamp, NoEditsWordIsDroppedAndTheDateStillCounts) {
    g_aryData(247) = "04-01-2005 10:00:00 noedits";
    schedule(1, 2, 0);
    NormalizeClassNames();
    expect_schedule(2, 1, 0);
    EXPECT_EQ(g_aryData(247).find("NOEDITS"), std::string::npos);
}

TEST_F(FaceOptionStamp, LaterOrUnreadableStampsKeepTheSchedule) {
    for (const char* stamp : {"04-12-2005 13:45:00", "", "not a date"}) {
        g_aryData(247) = stamp;
        schedule(1, 2, 1);
        NormalizeClassNames();
        expect_schedule(1, 2, 1);
    }
}

struct RiderCase {
    rt::Integer company;
    const char* catalog;
    std::vector<std::pair<int, const char*>> fields;
    const char* result;
};

void PrintTo(const RiderCase& c, std::ostream* os) {
    *os << "company " << c.company << " '" << c.catalog << "'";
    for (const auto& [f, v] : c.fields) *os << " " << f << "='" << v << "'";
}

class Riders : public WorkbenchTest, public ::testing::WithParamInterface<RiderCase> {};

TEST_P(Riders, AbbreviationList) {
    g_intCompanyNumber = GetParam().company;
    g_strCatalogProduct = GetParam().catalog;
    for (const auto& [f, v] : GetParam().fields) g_aryData(f) = v;
    std::string result;
    RiderNames(rt::Left(g_aryData(7), 1), g_aryData(8), result);
    EXPECT_EQ(result, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, Riders,
    ::testing::Values(
        RiderCase{9, "", {{7, "Term"}, {26, "Yes"}, {20, "Y"}, {12, "N"}}, "No Riders"},
        RiderCase{9, "", {{7, "Term"}, {26, "Yes"}, {20, "Y"}, {12, "Y"}}, "Riders WP CIR "},
        RiderCase{9, "", {{7, "Q plan"}, {124, "Yes"}, {175, "Y"}, {12, "Y"}}, "Riders FTD FYT "},
        RiderCase{9, "", {{7, "UL"}, {26, "Yes"}, {18, "Y"}, {25, "Y"}, {23, "Y"}, {12, "Yes"}}, "Riders WP ADB BIR AIR "},
        // The letters are compared as typed: a lower-case "y" selects no rider, a
        // lower-case plan letter is "any other" plan and a lower-case "n" wants riders.
        RiderCase{9, "", {{7, "Q plan"}, {124, "yes"}, {175, "y"}, {12, "Y"}}, "No Riders"},
        RiderCase{9, "", {{7, "ul"}, {26, "Y"}, {124, "Y"}, {12, "Y"}}, "Riders FTD "},
        RiderCase{9, "", {{7, "Q plan"}, {124, "Y"}, {12, "n"}}, "Riders FTD "},
        RiderCase{9, "", {{7, "UL"}, {8, "Warden 100"}, {18, "Y"}, {25, "Y"}, {12, "Y"}}, "Riders ADB "},
        RiderCase{9, "", {{7, "UL"}, {12, "Y"}}, "No Riders"},
        RiderCase{9, "TALMOR TERM", {{7, "T"}, {54, "20"}, {376, "Y"}, {351, "Y"}, {362, "Y"}, {369, "Y"}, {12, "Y"}},
                  "Riders CRIT DIR RPR ADIR "},
        // The listed term products are compared as the catalogue writes them.
        RiderCase{9, "Talmor Term", {{7, "T"}, {54, "20"}, {376, "Y"}, {351, "Y"}, {362, "Y"}, {369, "Y"}, {12, "Y"}},
                  "Riders CRIT "},
        RiderCase{9, "PREFERRED TERM", {{7, "T"}, {54, "15"}, {351, "Y"}, {362, "Y"}, {369, "Y"}, {12, "Y"}},
                  "Riders DIR ADIR "},
        RiderCase{9, "TALMOR TERM", {{7, "T"}, {54, "10"}, {351, "Y"}, {369, "Y"}, {12, "Y"}}, "No Riders"},
        RiderCase{9, "", {{7, "T"}, {8, "Zentra Home 20Y"}, {359, "Y"}, {397, "Y"}, {376, "Y"}, {12, "Y"}},
                  "Riders SMH SMPR "},
        RiderCase{1, "", {{7, "T"}, {8, "Zentra Home 20Y"}, {359, "Y"}, {12, "Y"}}, "No Riders"},
        RiderCase{9, "", {{7, "D"}, {472, "Y"}, {471, "Y"}, {12, "Y"}}, "Riders SIR RIR "},
        RiderCase{9, "", {{7, "Annuity"}, {23, "Y"}, {26, "Y"}, {12, "Y"}}, "Riders SIR WP "}),
    [](const auto& info) { return "Row" + std::to_string(info.index) + "_" + kest::testing::test_name_of(info.param.result); });

TEST_F(WorkbenchTest, RateFilesByCompanyNumber) {
    inst.use();
    const std::tuple<rt::Integer, const char*, const char*> cases[] = {
        {1, "Rovo.rat", "UX.rat"}, {4, "Rovo.rat", "UX.rat"}, {7, "", ""}, {9, "Rovo.rat", ""}, {2, "Rovo.rat", ""}};
    for (const auto& [company, slot0, slot1] : cases) {
        g_intCompanyNumber = company;
        SetCompanyFeatures();
        EXPECT_EQ(g_aryRateFileFile(0), slot0) << company;
        EXPECT_EQ(g_aryRateFileFile(1), slot1) << company;
    }
    EXPECT_EQ(g_aryRateFileName(0), "Rovo");
    EXPECT_EQ(g_aryPartnerCaption(1), "Estate Tax");
    EXPECT_EQ(g_strToolbarOrder, ",11,01,02,03,04,12,09,10");
    EXPECT_TRUE(g_features.internal_edit);
    EXPECT_FALSE(g_features.compare_menu_hidden);
}

TEST_F(WorkbenchTest, HomeOfficeModeShowsOccupations) {
    inst.use();
    g_strCommandLine = "ALMAPATH=9";
    SetCompanyFeatures();
    EXPECT_FALSE(g_blnHomeOffice);
    EXPECT_FALSE(g_features.occupations_menu);
    g_strCommandLine = "ALMAPATH=9 home";
    SetCompanyFeatures();
    EXPECT_TRUE(g_blnHomeOffice);
    EXPECT_TRUE(g_features.occupations_menu);
}

TEST_F(WorkbenchTest, WebPartnerLinkTurnsLinksOn) {
    inst.use();
    SetCompanyFeatures();
    EXPECT_FALSE(g_features.partner_links);
    inst.write(inst.base + "/VELORUSA.INI", "[LINK3]\r\nPATH=https://partner.example/app\r\nEXECUTABLE=none.exe\r\n");
    SetCompanyFeatures();
    EXPECT_TRUE(g_features.partner_links);
    EXPECT_EQ(g_strToolbarOrder, ",11,01,02,03,04,12,09,15,10");
}

TEST_F(WorkbenchTest, AnInstalledPartnerProgramTurnsLinksOnAndAMissingOneDoesNot) {
    inst.use();
    inst.write(inst.base + "/VELORUSA.INI", "[LINK1]\r\nPATH=" + inst.base + "/Partner\r\nEXECUTABLE=Partner.exe\r\n");
    SetCompanyFeatures();
    EXPECT_FALSE(g_features.partner_links) << "no such program";
    EXPECT_EQ(g_strToolbarOrder, ",11,01,02,03,04,12,09,10");
    std::filesystem::create_directories(inst.base + "/Partner");
    inst.write(inst.base + "/Partner/Partner.exe", "");
    SetCompanyFeatures();
    EXPECT_TRUE(g_features.partner_links);
    EXPECT_EQ(g_strToolbarOrder, ",11,01,02,03,04,12,09,15,10");
}

TEST_F(WorkbenchTest, DevelopmentFolderIsRedirected) {
    ProgDir = ExeDir = "/opt/kestwork/alma";
    RedirectDevelopmentFolder();
    EXPECT_EQ(ProgDir, "c:\\Velorusa\\LIFE");  // the first choice does not exist here
    EXPECT_EQ(ExeDir, ProgDir);
    ProgDir = ExeDir = inst.prog;
    RedirectDevelopmentFolder();
    EXPECT_EQ(ProgDir, inst.prog);
}

}  // namespace
}  // namespace desk
