// The edit object as its callers see it: the result and the error values, the copy of the
// client data it gives back, what it says about changed data, and what it must not carry
// from one client to the next.
#include "desk/edits/edit_test_fixture.h"

#include "desk/core/client_database.h"
#include "desk/edits/edit_data.h"
#include "desk/support/setup_errors.h"

namespace desk::testing {
namespace {

TEST(EditFieldLists, EachFieldOfAListRunsTheEditOnce) {
    EXPECT_EQ(edit_fields(edit_field_list(1)), std::vector<rt::Integer>{5});
    EXPECT_EQ(edit_fields(edit_field_list(9)), (std::vector<rt::Integer>{132, 141, 150, 159, 168}));
    EXPECT_EQ(edit_fields(edit_field_list(14)), (std::vector<rt::Integer>{29, 62, 134, 143, 152, 170}));
    EXPECT_TRUE(edit_fields(edit_field_list(46)).empty());
}

TEST_F(EditsTest, ACaseWithoutFindingsPasses) {
    EXPECT_TRUE(run());
    EXPECT_EQ(edit.ErrorNumber(), 0);
    EXPECT_EQ(edit.ErrorDescription(), "");
    EXPECT_EQ(edit.ErrorBoxCaption(), "");
    EXPECT_EQ(edit.ProductNumber(), 2);
    EXPECT_EQ(edit.GenericProductName(), "VESTARO SERIES I");
    EXPECT_EQ(edit.RoutineName(), "EditData");
}

TEST_F(EditsTest, AnErrorStopsTheEditsAndTheCaptionStays) {
    g_aryData(5) = "ZZ";
    g_aryData(6) = "5";  // would fail edit 4 too
    EXPECT_FALSE(run());
    EXPECT_EQ(edit.ErrorNumber(), kEditError);
    EXPECT_EQ(edit.ErrorDescription(),
              "Product not available in state entered.\rLarkspur Flex UL policy cannot be illustrated.");
    EXPECT_EQ(edit.ErrorBoxCaption(), "Error in Policy Information");

    alice();
    clsEdit next;
    EXPECT_TRUE(next.Edit(inst.prog, g_aryData, g_aryValues, 9, false, true, 0, "", true));
    EXPECT_EQ(next.ErrorDescription(), "");
    EXPECT_EQ(next.ErrorBoxCaption(), "Error in Policy Information");
}

TEST_F(EditsTest, AMissingProgramFolderIsAnErrorAndChangesNothing) {
    const rt::Array<std::string> before = g_aryData;
    EXPECT_FALSE(edit.Edit(inst.prog + "/gone", g_aryData, g_aryValues, 9, false, true, 0, "", true));
    EXPECT_EQ(edit.ErrorNumber(), 76);
    EXPECT_EQ(edit.ErrorDescription(), "Path not found: " + inst.prog + "/gone");
    EXPECT_EQ(edit.ErrorBoxCaption(), "Message");
    EXPECT_FALSE(edit.WasDataChanged());
    for (rt::Long i = 1; i <= 999; ++i) ASSERT_EQ(g_aryData(i), before(i)) << i;
}

TEST_F(EditsTest, AMissingStateFileEndsTheRunWithItsErrorAndKeepsTheDefaults) {
    rt::kill(inst.prog + "/State.Nam");
    EXPECT_FALSE(run());
    EXPECT_EQ(edit.ErrorNumber(), 53);
    EXPECT_EQ(g_aryData(246), "10001 PL SAVE VER \xFF");
}

TEST_F(EditsTest, WithNoEditsNothingIsReportedAndTheLimitsAreWide) {
    g_blnNoEdits = true;
    g_aryData(5) = "ZZ", g_aryData(8) = "Nothing", g_aryData(6) = "1";
    EXPECT_TRUE(run());
    EXPECT_EQ(edit.ErrorNumber(), 0);
    EXPECT_EQ(edit.MinimumFaceAmount(), 1000);
    EXPECT_EQ(edit.MaximumFaceAmount(), 999999999);
    EXPECT_EQ(edit.ProductNumber(), 1);
}

TEST_F(EditsTest, TheConceptFieldComesBackAsItWas) {
    for (const char* concept_name : {"a,b,KEY EXECUTIVE", "a,b", "Illustration"}) {
        g_aryData(799) = concept_name;
        run();
        EXPECT_EQ(g_aryData(799), concept_name);
    }
}

TEST_F(EditsTest, ASecondRunOfAnUnchangedCaseReportsNoChange) {
    EXPECT_TRUE(run());
    EXPECT_TRUE(edit.WasDataChanged());
    const rt::Array<std::string> after = g_aryData;
    clsEdit again;
    EXPECT_TRUE(again.Edit(inst.prog, g_aryData, g_aryValues, 9, false, true, 0, "", true));
    EXPECT_FALSE(again.WasDataChanged());
    for (rt::Long i = 1; i <= 999; ++i) ASSERT_EQ(g_aryData(i), after(i)) << i;
}

TEST_F(EditsTest, TheNormalisedFieldsSurviveSaveAndReload) {
    reset_client_database();
    g_intFieldCount = 999;
    g_aryData(358) = "";
    EXPECT_TRUE(run());
    const rt::Array<std::string> normalised = g_aryData;
    g_intCurrentClient = 1;
    rt::Integer mode = 0;
    SaveClientFile(mode);
    g_aryData.clear();
    LoadClientFile(mode);
    for (const rt::Long field : {29, 105, 246, 251, 298, 320, 358}) EXPECT_EQ(g_aryData(field), normalised(field)) << field;
    EXPECT_EQ(g_aryData(246), "10001 PL SAVE VER \xFF");
    clsEdit again;
    EXPECT_TRUE(again.Edit(inst.prog, g_aryData, g_aryValues, 9, false, true, 0, "", true));
    EXPECT_FALSE(again.WasDataChanged());
}

TEST_F(EditsTest, OneClientsProductAndLimitsNeverReachTheNext) {
    g_aryData(7) = "EQUITY INDEX UL", g_aryData(8) = "Larkspur Index UL";
    EXPECT_TRUE(run());
    EXPECT_EQ(edit.ProductNumber(), 48);
    EXPECT_EQ(edit.MinimumFaceAmount(), 50000);

    for (const auto& [field, value] : kDi) g_aryData(field) = value;
    clsEdit di;
    EXPECT_TRUE(di.Edit(inst.prog, g_aryData, g_aryValues, 9, false, true, 0, "", true));
    EXPECT_EQ(di.ProductNumber(), 22);
    EXPECT_EQ(di.MinimumFaceAmount(), 0);
    EXPECT_EQ(di.MaximumFaceAmount(), 0);

    g_aryData(7) = "UL-WDL", g_aryData(8) = "TALMOR BULWARK UL";
    clsEdit withdrawal;
    EXPECT_TRUE(withdrawal.Edit(inst.prog, g_aryData, g_aryValues, 9, false, true, 0, "", true));
    EXPECT_EQ(withdrawal.ProductNumber(), 0);
}

TEST_F(EditsTest, TheSetUpFilesAreReadUnlessTheCallerHasReadThem) {
    inst.standard();
    g_blnPlanFile = false;
    g_aryPlans.clear();
    EXPECT_TRUE(edit.Edit(inst.prog, g_aryData, g_aryValues, 9, false, false, 0, "", true));
    EXPECT_TRUE(g_blnPlanFile);
    EXPECT_EQ(edit.ProductNumber(), 2);

    rt::kill(inst.prog + "/CMP.OPT");
    clsEdit without_options;
    EXPECT_FALSE(without_options.Edit(inst.prog, g_aryData, g_aryValues, 9, false, false, 0, "", true));
    EXPECT_NE(without_options.ErrorNumber(), 0);
}

}  // namespace
}  // namespace desk::testing
