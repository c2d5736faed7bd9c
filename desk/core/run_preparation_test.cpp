/*
 * Checks the files and names that PrepareRunFiles produces, by setting workbench globals, calling
 * it and looking at the result. Two tests compare the control file byte for byte, one for each
 * form, and others read it back with the engine's own reader and look at single strings. The
 * fixture sets up one company with two plans, and each test changes only what its case needs. The
 * run kind and the bridge name are covered by parameter tables whose rows carry their own names.
 */
#include "desk/core/run_preparation.h"

#include <gtest/gtest.h>

#include "desk/core/agent_database.h"
#include "desk/core/client_database.h"
#include "desk/core/control_file_load.h"
#include "desk/core/desk_test_fixture.h"
#include "desk/core/engine_runs.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/testing_options.h"
#include "tests/support/row_name.h"

namespace desk {
namespace {

class RunPreparationTest : public testing::WorkbenchTest {
protected:
    // The resets come before the assignments because reset_run_preparation zeroes the face limits
    // and the product number set further down. The sizes chosen here, 25 strings and 19 values,
    // show up as "25,19" in the expected control file.
    void SetUp() override {
        WorkbenchTest::SetUp();
        reset_client_database();
        reset_run_preparation();
        reset_engine_runs();
        UserDir = ProgDir = ExeDir = inst.root;
        std::filesystem::create_directories(inst.root + "/Larkspur");
        g_strCompanyDir = "\\Larkspur";
        g_strCompanyID = "LARKSPUR";
        g_intCompanyNumber = 9;
        g_strControlCompanyName = "Larkspur Mutual";
        g_strVersion = "Ver: 3.7D01";
        g_intControlFormat = 1;
        g_aryControlText.redim(1, 25);
        g_aryControlText(engine::ctl_text::EngineKind) = "WIN3";
        g_aryControlValues.redim(1, 19);
        g_aryControlValues(engine::ctl_value::Face) = 100000;
        g_blnPlanFile = true;
        g_aryPlans = {PlanRecord{"UL", 1, {ProductEntry{"Larkspur Flex UL", "VESTARO SERIES I"}}, "FolioOne"},
                      PlanRecord{"TERM", 1, {ProductEntry{"Larkspur Term", "LARK TERM"}}, "FolioThree"}};
        g_intPlanCount = 2;
        g_intFieldCount = 999;
        g_intCurrentClient = 4;
        // Fields 7 and 8 are the plan type and the product name. The plan must be one of the names
        // in g_aryPlans, or choosing the engine replaces it with the first plan.
        g_aryData(7) = "UL";
        g_aryData(8) = "Larkspur Flex UL";
        g_dblMinimumFace = 25000;
        g_dblMaximumFace = 5000000;
        g_intProductNumber = 3;
    }

    std::string control() const { return rt::read_file(control_file_path()); }

    // Writes a Testing.cfg in the user folder. The destination comes back as the printer options
    // and the device as the output device, so the numbers 6, 8 and 116 must stay in step with the
    // places where the record is read.
    void testing_options(rt::Integer destination, rt::Integer device, const std::string& disk_file = {}) const {
        engine::TestingOptionsRecord r;
        r.stamp_header();
        r.set_integer(6, destination);
        r.set_text(8, 20, disk_file);
        r.set_integer(116, device);
        rt::write_file(UserDir + "/Testing.cfg", r.bytes());
    }
};

// View, code 7 with no print flag, becomes run kind 1, which opens the second line, followed by
// update code 0, the face limits, the field count and client 4. String 3 is nevertheless the
// calculation line's file Temp0.ACD, since 7 is a mapped code.
TEST_F(RunPreparationTest, LinedControlFileBytes) {
    rt::Integer action = 7;
    PrepareRunFiles(action);
    EXPECT_EQ(action, 1);
    const std::string q = "\"";
    std::string expected = "1,9,\"Larkspur Mutual\"\r\n1,0,25000,5000000,999,4\r\n25,19\r\n";
    for (const std::string& s :
         {std::string(), std::string("Ver: 3.7D01"), std::string("Larkspur\\Temp0.ACD"), std::string(),
          std::string("0.2500"), std::string(), std::string("YES"), inst.root + "\\Larkspur\\Control.Prt",
          std::string("VESTARO SERIES I"), std::string("0"), std::string("Bridge."), std::string(), std::string(),
          std::string("WIN3"), std::string("0"), std::string("0"), std::string("0"), std::string("0"),
          std::string("0"), std::string(), std::string("AlmaDesk.exe"), std::string(), std::string(),
          std::string(), std::string("YES,:BENAMT=100000:")})
        expected += q + s + q + "\r\n";
    // The face amount of 100000 appears in string 25 but not among the values: it is read before
    // the array is cleared, and then only slot 7, the product number, is filled.
    for (int i = 1; i <= 19; ++i) expected += (i == 7 ? "3" : "0") + std::string("\r\n");
    EXPECT_EQ(control(), expected);
    EXPECT_EQ(g_udtRunFiles.program, "FolioOne.EXE");
    EXPECT_EQ(g_udtRunFiles.windows_engine, 0);
    EXPECT_EQ(g_udtRunFiles.error_file, inst.root + "\\Control.err");
}

// With format 0 no control strings are built, so the client file has no company folder in front.
// The erased text array has no engine kind, which makes the bridge file Disk.asc instead of
// Control.Prt.
TEST_F(RunPreparationTest, OneLineControlFileBytes) {
    g_intControlFormat = 0;
    g_strCompanyName = "Larkspur Mutual Life";
    g_aryControlText.erase();
    rt::Integer action = 5;
    PrepareRunFiles(action);
    EXPECT_EQ(control(), "0,5,999,4,\"\",\"Temp0.ACD\",0,0,0,0,25000,5000000,0,0,0,\"Ver: 3.7D01\",\"YES\","
                         "\"LARKSPUR\",\"Larkspur Mutual Life\",\"-1\",\"-1\",\"-1\",\"" +
                             inst.root + "\\Larkspur\\Disk.asc\"\r\n");
}

// The batch column goes into g_intInterchangeAction, destination and device go into Testing.cfg,
// and base is the client file base, on which the whole mapping depends.
struct KindCase {
    const char* name;
    rt::Integer action, print_flag, batch, destination, device;
    const char* base;
    rt::Integer kind;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const KindCase& row, std::ostream* os) { *os << row.name; }

class RunKindTest : public RunPreparationTest, public ::testing::WithParamInterface<KindCase> {};

// Calls run_kind_of directly, which has no side effects, so no control file is written and only
// the testing options need to exist on disk.
TEST_P(RunKindTest, ActionCodeBecomesTheRunKind) {
    const KindCase& c = GetParam();
    g_udtRunRequest.print_flag = c.print_flag;
    g_intInterchangeAction = c.batch;
    g_strClientFileBase = c.base;
    testing_options(c.destination, c.device);
    EXPECT_EQ(run_kind_of(c.action), c.kind);
}

// The PDF device is set in several rows where it must not win: for 12, which is not a mapped code,
// for a print to a disk file, for the actuary keys, and for a client file base other than Prop.
// PdfBatch starts from 5 to show that the batch overrides even a calculation.
INSTANTIATE_TEST_SUITE_P(
    Table, RunKindTest,
    ::testing::Values(KindCase{"Calculate", 5, 0, 0, 0, 0, "Prop", 5},
                      KindCase{"View", 7, 0, 0, 0, 0, "Prop", 1},
                      KindCase{"Print", 7, -1, 0, 0, 0, "Prop", 2},
                      KindCase{"OldBridgeCode", 89, 0, 0, 0, 0, "Prop", 99},
                      KindCase{"Bridge", 99, 0, 0, 0, 0, "Prop", 99},
                      KindCase{"CompanionLink", 12, -1, 0, 0, 1, "Prop", 12},
                      KindCase{"PrintToPdfDevice", 7, -1, 0, 0, 1, "Prop", 96},
                      KindCase{"PrintToDiskFileKeepsPrint", 7, -1, 0, 1, 1, "Prop", 2},
                      KindCase{"ActuaryKeysNeverPdf", -11, -1, 0, 0, 1, "Prop", -11},
                      KindCase{"XmlBatch", 7, 0, kBatchXml, 0, 0, "Prop", 94},
                      KindCase{"PdfBatch", 5, 0, kBatchPdf, 0, 0, "Prop", 96},
                      KindCase{"WebSessionUnchanged", 7, -1, 0, 0, 1, "00012", 7}),
    kest::testing::RowName());

// The old files are written with forward slashes while PrepareRunFiles builds their names with
// backslashes, so this also relies on the runtime's file functions treating both alike. The second
// call deletes the bridge file because 7 has become 1, which is not a calculation.
TEST_F(RunPreparationTest, CalculateKeepsTheBridgeFileAndViewDeletesIt) {
    const std::string bridge = inst.root + "/Larkspur/Control.Prt";
    for (const char* old : {"/Control.err", "/Control.er2", "/Larkspur/Control.Prt"})
        rt::write_file(inst.root + old, "old");
    rt::Integer action = 5;
    PrepareRunFiles(action);
    EXPECT_TRUE(rt::file_exists(bridge));
    EXPECT_FALSE(rt::file_exists(inst.root + "/Control.err"));
    EXPECT_FALSE(rt::file_exists(inst.root + "/Control.er2"));
    action = 7;
    PrepareRunFiles(action);
    EXPECT_FALSE(rt::file_exists(bridge));
}

TEST_F(RunPreparationTest, ControlStringsFollowTheRequest) {
    g_aryControlText.redim(1, 20);  // a control file read with 20 strings is written with 25
    // A kind that does not begin with WIN leads to Disk.asc, checked in string 8 below.
    g_aryControlText(engine::ctl_text::EngineKind) = "UX";
    g_udtInterchangeRun.margins = 0.5;
    g_udtInterchangeRun.print_copies = 2;
    g_udtInterchangeRun.output_file = "Out.pdf";
    // 1000 selects the temporary client's file. It survives into string 3 because 99 is not a
    // mapped code; a mapped one would have put the calculation line's file in its place.
    g_intTempClient = 1000;
    g_aryData(7) = "Whole Life Annuity";  // unknown: the first plan takes its place
    g_udtRunRequest.hide_agency = true;
    g_udtRunRequest.beneficiary = "Estate";
    rt::Integer action = 99;
    PrepareRunFiles(action);
    engine::ControlFileData d;
    ASSERT_EQ(engine::read_control_data(control_file_path(), d), 0);
    EXPECT_EQ(d.text.ubound(), 25);
    EXPECT_EQ(d.run_kind, 99);
    EXPECT_EQ(d.client_update_code, 0);  // 1000 has done its work
    EXPECT_EQ(d.text(3), "Larkspur\\TEMPPROP.DAT");
    EXPECT_EQ(d.text(5), "0.5000");
    EXPECT_EQ(d.text(6), "Out.pdf");
    EXPECT_EQ(d.text(8), inst.root + "\\Larkspur\\Disk.asc");
    EXPECT_EQ(d.text(15), "2");
    EXPECT_EQ(g_aryData(7), "UL");
    EXPECT_EQ(d.text(25), "YES,HideAgency,:BENNAME=Estate:,:BENAMT=100000:");

    // The plan in the table is renamed along with the client's field, otherwise the lookup would
    // swap in the first plan's name and ANNUITY would be lost. With it kept, the benefit amount
    // drops out of string 25 and the other choices stay.
    g_aryData(7) = "UL ANNUITY";
    g_aryPlans[0].Name = "UL ANNUITY";
    PrepareRunFiles(action);
    ASSERT_EQ(engine::read_control_data(control_file_path(), d), 0);
    EXPECT_EQ(d.text(25), "YES,HideAgency,:BENNAME=Estate:");
}

// Control string 11: the presentation bridge name the print engine writes.
struct BridgeNameCase {
    std::string name;
    std::string session;
    std::string suffix;       // the batch's client suffix
    // Goes into g_blnPlanFile, one of the three conditions for the concepts folder.
    bool concept_tables;
    std::string concept_name;  // field 799
    rt::Integer concept_link;
    std::string expected;
};

void PrintTo(const BridgeNameCase& row, std::ostream* os) { *os << row.name; }

class BridgeNameTest : public RunPreparationTest, public ::testing::WithParamInterface<BridgeNameCase> {};

// Uses action 99, which is passed through unmapped, and reads the name back from the written
// control file, so the row's folder prefix is also checked through the file's quoting.
TEST_P(BridgeNameTest, ControlStringElevenNamesThePresentationBridge) {
    const BridgeNameCase& c = GetParam();
    g_strSession = c.session;
    g_udtInterchangeRun.client_suffix = c.suffix;
    g_blnPlanFile = c.concept_tables;
    g_aryData(799) = c.concept_name;
    g_udtRunRequest.concept_link = c.concept_link;
    rt::Integer action = 99;
    PrepareRunFiles(action);
    engine::ControlFileData d;
    ASSERT_EQ(engine::read_control_data(control_file_path(), d), 0);
    EXPECT_EQ(d.text(11), c.expected);
}

// The fourth row meets all the conditions for the concepts folder, and each of the last three
// breaks just one of them: a ledger concept, another request code, or no plan file. The second and
// third rows differ only in the session, which decides whether the suffix "03" is added.
INSTANTIATE_TEST_SUITE_P(
    Table, BridgeNameTest,
    ::testing::Values(
        BridgeNameCase{"Plain", "Control", "", true, "", 0, "Bridge."},
        BridgeNameCase{"BatchClientSuffix", "Control", "03", true, "", 0, "Bridge.03"},
        BridgeNameCase{"WebSessionTakesNoSuffix", "00012", "03", true, "", 0, "Bridge."},
        BridgeNameCase{"PresentationsCommandInTheConceptsFolder", "Control", "", true, "Split Dollar", 2003,
                       "..\\CONCEPTS\\Bridge."},
        BridgeNameCase{"ALedgerConceptStaysBeside", "Control", "", true, "Ledger Only", 2003, "Bridge."},
        BridgeNameCase{"AnotherCallerStaysBeside", "Control", "", true, "Split Dollar", 0, "Bridge."},
        BridgeNameCase{"NoConceptTablesStaysBeside", "Control", "", false, "Split Dollar", 2003, "Bridge."}),
    kest::testing::RowName());

// Neither a PDF command nor an interchange file names an output here, so string 6 falls through to
// the disk file of the testing options, joined to the user folder. String 17 repeats the
// destination.
TEST_F(RunPreparationTest, TestOptionsNameTheDiskFile) {
    g_blnTestOptions = true;
    testing_options(1, 0, "Disk.asc");
    rt::Integer action = 5;
    PrepareRunFiles(action);
    engine::ControlFileData d;
    ASSERT_EQ(engine::read_control_data(control_file_path(), d), 0);
    EXPECT_EQ(d.text(6), inst.root + "\\Disk.asc");
    EXPECT_EQ(d.text(10), "-1");
    EXPECT_EQ(d.text(17), "1");
}

TEST_F(RunPreparationTest, ControlStringFourNamesTheClientsOwnAgent) {
    BaseDir = inst.base;
    // The agents are saved in this order to get numbers 1 and 2. Adams is the last one saved, so
    // the first case below would fail if string 4 were taken from that state instead of from the
    // client's own agent.
    for (const char* agent : {"Smith, Jane", "Adams, Ray"}) {
        g_aryData(65) = agent;
        SaveAgent();
    }
    LoadAgentIndex();
    struct Case {
        const char* agent;
        std::string file;
    };
    // The second case differs from the saved name by a leading blank and small letters and must
    // still match. An unknown agent and an empty one both give an empty string, even right after a
    // case that found a file.
    for (const Case& c : {Case{"Smith, Jane", agent_file_path(1)}, Case{" adams, ray", agent_file_path(2)},
                          Case{"Nobody", ""}, Case{"", ""}}) {
        g_aryData(65) = c.agent;
        rt::Integer action = 5;
        PrepareRunFiles(action);
        engine::ControlFileData d;
        ASSERT_EQ(engine::read_control_data(control_file_path(), d), 0);
        EXPECT_EQ(d.text(4), c.file) << c.agent;
    }
}

// The name is checked before anything else in PrepareRunFiles, so the error leaves no control file
// behind.
TEST_F(RunPreparationTest, ASessionNameThatCouldLeaveTheFolderIsRefused) {
    g_strSession = "..\\..\\Control";
    rt::Integer action = 5;
    EXPECT_THROW(PrepareRunFiles(action), rt::Error);
    EXPECT_FALSE(rt::file_exists(control_file_path()));
}

TEST_F(RunPreparationTest, TermProductsCarryTheirTermPeriod) {
    g_aryData(54) = "20";
    struct Case {
        const char* company;
        const char* plan;
        bool term;
    };
    // The plans used are both in the fixture's table, so they reach product_setting unreplaced.
    // ZEV with plain TERM gets no period because that company needs exactly REDUCING TERM, while
    // for VELORUSA any plan type containing TERM is enough.
    for (const Case& c : {Case{"VELORUSA", "TERM", true}, Case{"VELORUSA", "UL", false}, Case{"ZEV", "TERM", false}}) {
        g_strCompanyID = c.company;
        g_aryData(7) = c.plan;
        rt::Integer action = 5;
        PrepareRunFiles(action);
        engine::ControlFileData d;
        ASSERT_EQ(engine::read_control_data(control_file_path(), d), 0);
        EXPECT_EQ(d.text(9), c.term ? "VESTARO SERIES I 20" : "VESTARO SERIES I") << c.company << " " << c.plan;
    }
}

}  // namespace
}  // namespace desk
