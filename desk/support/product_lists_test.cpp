/*
 * Writes small INI and .CNT files into a test company's directory, runs the readers on them, and
 * checks the resulting globals, the lookups and the recorded errors. Failed INI reads are judged
 * by the error globals and g_blnPlanFile, because ReadProductsCnt returns true for an INI file
 * even when its read fails. The two parameterized suites put one variant of a list per case
 * through the same steps.
 */
#include "desk/support/product_lists.h"

#include "desk/core/desk_test_fixture.h"
#include "desk/support/portfolio_file.h"
#include "platform/class_factory.h"
#include "tests/support/row_name.h"

namespace desk {
namespace {

class ProductListsTest : public testing::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        inst.use_company();
    }
    void ini(const std::string& text) { inst.write(inst.company + "/LARKSPUR.INI", text); }
    void cnt(const std::string& text) { inst.write(inst.company + "/LARKSPUR.CNT", text); }
};

// Two companies' blocks: company 3 first (skipped), then company 9 with two product types.
const char* kCnt =
    "3\r\n1,1,1,\"x\"\r\n1\r\n\"END\"\r\n\"Other\",\"o\"\r\n\"P\",0,\"p\"\r\n\"END\"\r\n"
    "9\r\n2,1,2,\"unused\"\r\n2,1\r\n\"END\"\r\n"
    "\" UL \",\"2001\"\r\n\"Flex\",7,\"\",\"flex two\"\r\n\"Flex Plus\",8,\"FP\",\"c2\"\r\n\"END\"\r\n"
    "\"UL Plus\",\"u\"\r\n\"Index\",9,\"IDX\",\"c2\"\r\n\"END\"\r\n";

TEST_F(ProductListsTest, IniFileGivesPlansProductsAndConcepts) {
    ini(testing::kDemoIni);
    cnt(kCnt);  // present too, and not read
    EXPECT_TRUE(ReadProductsCnt());
    EXPECT_TRUE(g_blnPlanFile);
    ASSERT_EQ(g_intPlanCount, 2);
    EXPECT_EQ(g_aryPlans[1].Name, "EQUITY INDEX UL");
    EXPECT_EQ(g_aryPlans[0].CalcEngine, "FolioOne");
    ASSERT_EQ(g_aryPlans[0].ProductCount, 1);
    EXPECT_EQ(g_aryPlans[0].Products[0].Name, "Larkspur Flex UL");
    EXPECT_EQ(g_aryPlans[0].Products[0].Text, "VESTARO SERIES I");
    ASSERT_EQ(g_intConceptCount, 1);
    EXPECT_EQ(g_aryConcepts[0].Plans[1].Plan, "EQUITY INDEX UL");
    EXPECT_EQ(g_aryConcepts[0].Plans[0].Screens, (std::vector<rt::Integer>{1, 2, 3, 4, 2001}));
    EXPECT_TRUE(g_blnScreen2001);
    // Zero product types shows that the .CNT file was left alone; its block for company 9 would
    // give 2.
    EXPECT_EQ(g_intProductTypeCount, 0);

    // The name is found in any case, and the text comes back in upper case unless keep_case is
    // set. The empty table does not matter, as the plan records are searched instead.
    EXPECT_EQ(GetGenInfo("larkspur index ul", {}, 0), "CASTELL EQUITY INDEX UL");
    EXPECT_EQ(GetGenInfo("Larkspur Flex UL", {}, 0, true), "VESTARO SERIES I");
    EXPECT_EQ(GetGenInfo("Nothing", {}, 0), "");
}

TEST_F(ProductListsTest, IniLookupsReplaceUnknownNames) {
    ini(testing::kDemoIni);
    ReadProductsCnt();
    std::string plan = "equity index ul";
    EXPECT_EQ(PlanIndex(plan), 1);
    plan = "TERM";
    EXPECT_EQ(PlanIndex(plan), 0);
    EXPECT_EQ(plan, "UL");
    std::string concept_name = "illustration";  // case counts for concepts
    EXPECT_EQ(ConceptIndex(concept_name), 0);
    EXPECT_EQ(concept_name, "Illustration");
    std::string plan2 = "EQUITY INDEX UL";
    // The call above has already put the table's spelling into concept_name, so this lookup finds
    // the concept and tests the plan alone.
    EXPECT_EQ(ConceptPlanIndex(concept_name, plan2), 1);
    plan2 = "TERM";
    EXPECT_EQ(ConceptPlanIndex(concept_name, plan2), 0);
    EXPECT_EQ(plan2, "UL");  // the first concept's first plan
}

TEST_F(ProductListsTest, BarSplitsNameFromTextAndTrims) {
    ini("[PLANS]\r\nPLANS= A \r\n[PLAN: A]\r\nPRODUCTS= One | Text | more , Two \r\n"
        "[CONCEPTS]\r\nCONCEPTS=C\r\n[CONCEPT: C]\r\nPLANS=A\r\nA SCREENS=5\r\nINFOID=7\r\n");
    ASSERT_TRUE(ReadProductsCnt());
    ASSERT_EQ(g_aryPlans[0].ProductCount, 2);
    EXPECT_EQ(g_aryPlans[0].Products[0].Name, "One");
    EXPECT_EQ(g_aryPlans[0].Products[0].Text, "Text | more");
    EXPECT_EQ(g_aryPlans[0].Products[1].Text, "Two");
    EXPECT_EQ(g_aryConcepts[0].InfoId, 7);
    EXPECT_FALSE(g_blnScreen2001);
}

struct EmptyListCase {
    const char* ini;
    const char* what;
};

// GoogleTest finds PrintTo by argument-dependent lookup and uses it to show the parameter in its
// output, where it would otherwise print raw bytes.
void PrintTo(const EmptyListCase& c, std::ostream* os) { *os << "no " << c.what; }

class EmptyLists : public ProductListsTest, public ::testing::WithParamInterface<EmptyListCase> {};

TEST_P(EmptyLists, AreFatalWithTheirMessage) {
    ini(GetParam().ini);
    EXPECT_TRUE(ReadProductsCnt());  // the caller judges by the error number
    EXPECT_FALSE(g_blnPlanFile);
    EXPECT_EQ(g_lngErrorNumber, kFatalSetupError);
    // Forward slashes are expected here because the message shows the path through shown_path; the
    // .CNT messages keep the backslashes.
    const std::string file = inst.prog + "/Larkspur/LARKSPUR.INI";
    EXPECT_EQ(g_strErrorDescription, std::string("There are not any ") + GetParam().what +
                                         " defined in the " + file + " file.\r" +
                                         "Alma cannot be run until the problem is fixed.");
}

// Each text is good up to the list it leaves empty, since the reader checks plans, then products,
// then concepts and stops at the first empty one. In the last case the CONCEPTS section is absent,
// which counts the same as an empty list.
INSTANTIATE_TEST_SUITE_P(
    Setup, EmptyLists,
    ::testing::Values(
        EmptyListCase{"[PLANS]\r\nPLANS=\r\n", "plans"},
        EmptyListCase{"[PLANS]\r\nPLANS=A\r\n[PLAN: A]\r\nPRODUCTS=\r\n", "products"},
        EmptyListCase{"[PLANS]\r\nPLANS=A\r\n[PLAN: A]\r\nPRODUCTS=P\r\n", "concepts"}),
    [](const auto& info) { return kest::testing::test_name_of(std::string("No_") + info.param.what); });

// The lists split as every comma list of the program does: a trailing comma adds no entry,
// and an entry beginning with an apostrophe ends the list.
struct ListCase {
    const char* name;
    const char* products;
    std::vector<std::string> names;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ProductListSplits : public ProductListsTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ProductListSplits, GiveTheProducts) {
    // Plans, concepts and screens end in a comma too. An entry made from the empty piece after
    // "5," would fail in CInt, so the rule is tested on those lists as well.
    ini(std::string("[PLANS]\r\nPLANS=A,\r\n[PLAN: A]\r\nPRODUCTS=") + GetParam().products +
        "\r\n[CONCEPTS]\r\nCONCEPTS=C,\r\n[CONCEPT: C]\r\nPLANS=A,\r\nA SCREENS=5,\r\nINFOID=3\r\n");
    EXPECT_TRUE(ReadProductsCnt());
    // Must stop here on failure, because the lines below index records that a failed read may not
    // have made.
    ASSERT_TRUE(g_blnPlanFile) << g_strErrorDescription;
    EXPECT_EQ(g_intPlanCount, 1);
    EXPECT_EQ(g_intConceptCount, 1);
    EXPECT_EQ(g_aryConcepts[0].PlanCount, 1);
    EXPECT_EQ(g_aryConcepts[0].Plans[0].Screens, (std::vector<rt::Integer>{5}));
    std::vector<std::string> names;
    for (const ProductEntry& p : g_aryPlans[0].Products) names.push_back(p.Name);
    EXPECT_EQ(names, GetParam().names);
    EXPECT_EQ(g_aryPlans[0].ProductCount, rt::Integer(names.size()));
}

// In the apostrophe case C is dropped along with 'B, as the list ends there. Twenty entries is the
// highest count accepted; the next test has one more.
INSTANTIATE_TEST_SUITE_P(
    Setup, ProductListSplits,
    ::testing::Values(ListCase{"TrailingComma", "A|X, B|Y,", {"A", "B"}},
                      ListCase{"ApostropheEndsTheList", "A|X, 'B|Y, C", {"A"}},
                      ListCase{"Twenty", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20",
                               {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14",
                                "15", "16", "17", "18", "19", "20"}}),
    [](const auto& info) { return kest::testing::test_name_of(info.param.name); });

TEST_F(ProductListsTest, TwentyOneEntriesFailTheRead) {
    ini("[PLANS]\r\nPLANS=A\r\n[PLAN: A]\r\n"
        "PRODUCTS=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21\r\n");
    // The return value is not looked at: it is true for any INI file found.
    ReadProductsCnt();
    EXPECT_FALSE(g_blnPlanFile);
    EXPECT_EQ(g_lngErrorNumber, rt::err::subscript);
    EXPECT_EQ(g_strErrorSource, "ReadProductsCnt");
}

TEST_F(ProductListsTest, InfoIdMustBeANumber) {
    // A missing key, a word, and digits followed by letters: CInt refuses all three rather than
    // taking the leading 12.
    for (const char* infoid : {"", "INFOID=x\r\n", "INFOID=12abc\r\n"}) {
        ini(std::string("[PLANS]\r\nPLANS=A\r\n[PLAN: A]\r\nPRODUCTS=P\r\n[CONCEPTS]\r\nCONCEPTS=C\r\n"
                        "[CONCEPT: C]\r\nPLANS=A\r\nA SCREENS=5\r\n") +
            infoid);
        // Clears the previous round's error, so that each check sees an error of its own round.
        reset_setup_errors();
        ReadProductsCnt();
        EXPECT_FALSE(g_blnPlanFile) << infoid;
        EXPECT_EQ(g_lngErrorNumber, rt::err::type_mismatch) << infoid;
        EXPECT_EQ(g_strErrorSource, "ReadProductsCnt") << infoid;
    }
}

// The INI file is read through the INI library, made by its class name: without it the read
// says why and the plans stay unread.
TEST_F(ProductListsTest, WithoutTheIniLibraryThePlansAreNotRead) {
    ini(testing::kDemoIni);
    plat::UnregisterClass("KestBMSIniFile.clsFind");
    EXPECT_TRUE(ReadProductsCnt());
    // Put back before the checks, so that the library is registered again even when a failed
    // ASSERT ends the test early.
    register_ini_library();
    EXPECT_FALSE(g_blnPlanFile);
    EXPECT_EQ(g_lngErrorNumber, 429);
    EXPECT_EQ(g_strErrorDescription, "Cannot load:  KestBMSIniFile.clsFind");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Cannot load:  KestBMSIniFile.clsFind");
}

// An error of the INI library ends the read as a run-time failure does.
TEST_F(ProductListsTest, TheIniLibrarysErrorEndsTheRead) {
    // Called directly, because ReadProductsCnt tests for the file first and would turn to the .CNT
    // file.
    EXPECT_FALSE(ReadPlansAndConcepts(inst.company + "/NONE.INI"));
    EXPECT_NE(g_lngErrorNumber, 0);
    EXPECT_EQ(g_strErrorSource, "KestBMSIniFile.clsFind.Find()");
}

TEST_F(ProductListsTest, ConceptWithoutScreensFailsWithARunTimeError) {
    ini("[PLANS]\r\nPLANS=A\r\n[PLAN: A]\r\nPRODUCTS=P\r\n[CONCEPTS]\r\nCONCEPTS=C\r\n"
        "[CONCEPT: C]\r\nPLANS=A\r\n");
    ReadProductsCnt();
    EXPECT_FALSE(g_blnPlanFile);
    // Screens are read before INFOID, which is missing too, so the subscript error of the empty
    // screen list comes first and not a type mismatch.
    EXPECT_EQ(g_lngErrorNumber, rt::err::subscript);
}

TEST_F(ProductListsTest, CntFileFindsTheCompanysBlock) {
    cnt(kCnt);
    // Company 3 has to be skipped field by field to reach 9; a miscount there would spoil what
    // follows.
    EXPECT_TRUE(ReadProductsCnt());
    EXPECT_FALSE(g_blnPlanFile);
    EXPECT_EQ(g_intProductTypeCount, 2);
    EXPECT_EQ(g_strProductTypeList, ",UL,UL Plus,");
    EXPECT_TRUE(g_blnScreen2001);
    EXPECT_EQ(g_aryProducts(1, 0), "Flex");
    EXPECT_EQ(g_aryProducts(1, 1), "Flex");  // blank column 1 takes column 0
    EXPECT_EQ(g_aryProducts(2, 1), "FP");
    EXPECT_EQ(g_aryProducts(3, 2), "c2");
    EXPECT_EQ(g_aryListTexts(3), "Index");
    EXPECT_EQ(g_intListCount, 2);
    EXPECT_EQ(g_aryListFirst(2), 3);
    EXPECT_EQ(g_aryListLast(2), 3);
    EXPECT_EQ(GetGenInfo(" flex plus ", g_aryProducts, 1), "FP");

    std::string type = "UL Plus";  // not confused with "UL", which it begins with
    EXPECT_EQ(PlanIndex(type), 2);
    type = "ul";
    EXPECT_EQ(PlanIndex(type), 1);
    type = "Term";
    EXPECT_EQ(PlanIndex(type), 1);
    EXPECT_EQ(type, "UL");
}

TEST_F(ProductListsTest, APlansProductsComeFromEitherFile) {
    g_intListCount = 3;  // the choice lists' groups come first
    cnt(kCnt);
    ASSERT_TRUE(ReadProductsCnt());
    // Three groups were there and two types were added, so UL is group 4 and UL Plus is group 5.
    ASSERT_EQ(g_intListCount, 5);
    std::string type = "ul";
    EXPECT_EQ(plan_product_names(PlanIndex(type)), (std::vector<std::string>{"Flex", "Flex Plus"}));
    type = "UL Plus";
    EXPECT_EQ(plan_product_names(PlanIndex(type)), (std::vector<std::string>{"Index"}));
    EXPECT_TRUE(plan_product_names(3).empty()) << "past the last type";
    // The .CNT file is still there, but the INI file now takes over and indexes count from 0, so 2
    // is past the two plans.
    ini(testing::kDemoIni);
    ASSERT_TRUE(ReadProductsCnt());
    std::string plan = "EQUITY INDEX UL";
    EXPECT_EQ(plan_product_names(PlanIndex(plan)), (std::vector<std::string>{"Larkspur Index UL"}));
    EXPECT_TRUE(plan_product_names(2).empty());
}

// The group table holds 100 groups: the one past it fails the read, and the count stays at
// the groups stored, so every type's product list can still be asked for.
TEST_F(ProductListsTest, TheGroupPastTheHundredthFailsAndTheCountStaysInTheTable) {
    g_intListCount = 99;
    cnt(kCnt);
    EXPECT_FALSE(ReadProductsCnt());
    EXPECT_EQ(g_lngErrorNumber, rt::err::subscript);
    EXPECT_EQ(g_intListCount, 100);
    EXPECT_EQ(g_aryListFirst(100), 1);
    EXPECT_EQ(g_aryListLast(100), 2);
    for (rt::Integer plan = 1; plan <= g_intProductTypeCount; ++plan)
        EXPECT_NO_THROW(plan_product_names(plan)) << "type " << plan;
}

TEST_F(ProductListsTest, CntBlockWithoutEndReportsTheCompanyNumber) {
    // OOPS stands where the first END belongs, after the product counts. A type with 0 type
    // columns still has its name, so T is a complete type line.
    cnt("9\r\n1,0,1,\"x\"\r\n1\r\n\"OOPS\"\r\n\"T\"\r\n\"P\",0,\"\"\r\n\"END\"\r\n");
    EXPECT_FALSE(ReadProductsCnt());
    EXPECT_EQ(g_lngErrorNumber, 99);
    const std::string path = inst.prog + "\\Larkspur\\LARKSPUR.CNT";
    EXPECT_EQ(g_strErrorDescription, path + " file bad - 'OOPS' numbers9");
    EXPECT_EQ(g_aryProducts(1, 0), "P");  // reading went on
}

TEST_F(ProductListsTest, CntWithoutTheCompanyRunsPastTheEnd) {
    cnt("3\r\n1,0,0,\"x\"\r\n1\r\n\"END\"\r\n\"T\"\r\n\"P\",0\r\n\"END\"\r\n");
    // After company 3's block the reader asks for another company number and meets the end of the
    // file; the error is recorded, not thrown to the caller.
    EXPECT_FALSE(ReadProductsCnt());
    EXPECT_EQ(g_lngErrorNumber, rt::err::input_past_end);
}

TEST_F(ProductListsTest, CntBlockWithoutProductColumnsFails) {
    // Column 1 of a product is always tested for its blank, and a table without it fails.
    cnt("9\r\n1,0,0,\"x\"\r\n1\r\n\"END\"\r\n\"T\"\r\n\"P\",0\r\n\"END\"\r\n");
    EXPECT_FALSE(ReadProductsCnt());
    EXPECT_EQ(g_lngErrorNumber, rt::err::subscript);
    // Column 0 is stored before column 1 is tested, so the name is there despite the failure.
    EXPECT_EQ(g_aryProducts(1, 0), "P");
}

TEST_F(ProductListsTest, CntWithTooManyTypesStops) {
    // Company 3 is a block to be skipped, and the limit of 10 is checked right after the header,
    // so nothing needs to follow it.
    cnt("3\r\n11,0,0,\"x\"\r\n");
    EXPECT_FALSE(ReadProductsCnt());
    EXPECT_EQ(g_lngErrorNumber, 99);
    EXPECT_NE(g_strErrorDescription.find(" Too many product types - 11"), std::string::npos);
}

}  // namespace
}  // namespace desk
