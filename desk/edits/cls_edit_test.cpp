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

// The folder test's own error is what the caller reads; the caption is the last run's.
TEST_F(EditsTest, AMissingProgramFolderIsAnErrorAndChangesNothing) {
    const rt::Array<std::string> before = g_aryData;
    EXPECT_FALSE(edit.Edit(inst.prog + "/gone", g_aryData, g_aryValues, 9, false, true, 0, "", true));
    EXPECT_EQ(edit.ErrorNumber(), 76);
    EXPECT_EQ(edit.ErrorDescription(), "Path not found");
    EXPECT_EQ(edit.ErrorSource(), "DirectoryExist");
    EXPECT_EQ(edit.ErrorBoxCaption(), "");
    EXPECT_FALSE(edit.WasDataChanged());
    for (rt::Long i = 1; i <= 999; ++i) ASSERT_EQ(g_aryData(i), before(i)) << i;
}

// A run-time error sets the number, description and source; the caption stays as the last
// finding left it.
TEST_F(EditsTest, AMissingStateFileEndsTheRunWithItsErrorAndKeepsTheDefaults) {
    rt::kill(inst.prog + "/State.Nam");
    EXPECT_FALSE(run());
    EXPECT_EQ(edit.ErrorNumber(), 53);
    EXPECT_EQ(edit.ErrorBoxCaption(), "");
    EXPECT_EQ(g_aryData(246), "10001 PL SAVE VER \xFF");

    g_strErrorBoxCaption = "Error in Policy Information";
    clsEdit again;
    EXPECT_FALSE(again.Edit(inst.prog, g_aryData, g_aryValues, 9, false, true, 0, "", true));
    EXPECT_EQ(again.ErrorNumber(), 53);
    EXPECT_EQ(again.ErrorBoxCaption(), "Error in Policy Information");
}

// A number too large for its type is a run-time error that ends the run: the issue age is
// an Integer, the face amount a Double.
TEST_F(EditsTest, AnAgeOrAmountPastItsTypeEndsTheRunWithTheOverflow) {
    for (const auto& [field, value] : std::vector<std::pair<int, std::string>>{
             {2, "40000"}, {2, "-40000"}, {2, "1E999"}, {6, "1E999"}}) {
        alice();
        g_aryData(field) = value;
        EXPECT_FALSE(run()) << field << " " << value;
        EXPECT_EQ(edit.ErrorNumber(), 6) << field << " " << value;
        EXPECT_EQ(edit.ErrorDescription(), "Overflow") << field << " " << value;
    }
    alice();
    g_aryData(2) = "32767";
    EXPECT_FALSE(run());
    EXPECT_EQ(edit.ErrorDescription(), refusal("UL not available over age 85"));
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

// The face limits stay from one run to the next until the edits set them again; the product
// number does not, so a product that sets none is not checked as the last client's.
TEST_F(EditsTest, TheFaceLimitsCarryOverButNotTheProductNumber) {
    g_aryData(7) = "EQUITY INDEX UL", g_aryData(8) = "Larkspur Index UL";
    EXPECT_TRUE(run());
    EXPECT_EQ(edit.ProductNumber(), 48);
    EXPECT_EQ(edit.MinimumFaceAmount(), 50000);
    const double maximum = edit.MaximumFaceAmount();

    for (const auto& [field, value] : kDi) g_aryData(field) = value;
    clsEdit di;
    EXPECT_TRUE(di.Edit(inst.prog, g_aryData, g_aryValues, 9, false, true, 0, "", true));
    EXPECT_EQ(di.ProductNumber(), 22);
    EXPECT_EQ(di.MinimumFaceAmount(), 50000);
    EXPECT_EQ(di.MaximumFaceAmount(), maximum);

    // Product 2 is refused in TX: a withdrawal UL of company 2 sets no product and passes.
    alice();
    EXPECT_TRUE(run());
    EXPECT_EQ(edit.ProductNumber(), 2);
    g_aryData(7) = "UL-WDL", g_aryData(8) = "TALMOR BULWARK UL", g_aryData(5) = "TX";
    clsEdit withdrawal;
    EXPECT_TRUE(withdrawal.Edit(inst.prog, g_aryData, g_aryValues, 2, false, true, 0, "", true))
        << withdrawal.ErrorDescription();
    EXPECT_EQ(withdrawal.ProductNumber(), 0);
}

TEST_F(EditsTest, TheSetUpFilesAreReadUnlessTheCallerHasReadThem) {
    inst.standard();
    g_blnPlanFile = false;
    g_aryPlans.clear();
    EXPECT_TRUE(edit.Edit(inst.prog, g_aryData, g_aryValues, 9, false, false, 0, "", true));
    EXPECT_TRUE(g_blnPlanFile);
    EXPECT_EQ(edit.ProductNumber(), 2);

}

// A set-up reader that fails keeps its error and the next ones still run; the edits then
// start afresh and check the case.
TEST_F(EditsTest, ASetUpReaderThatFailsDoesNotStopTheEdits) {
    inst.standard();
    g_blnPlanFile = false;
    g_aryPlans.clear();
    rt::kill(inst.prog + "/CMP.OPT");
    EXPECT_TRUE(edit.Edit(inst.prog, g_aryData, g_aryValues, 9, false, false, 0, "", true)) << edit.ErrorDescription();
    EXPECT_EQ(edit.ErrorNumber(), 0);
    EXPECT_TRUE(g_blnPlanFile);
    EXPECT_EQ(edit.ProductNumber(), 2);
}

}  // namespace
}  // namespace desk::testing
