// The batch against engine programs in their own processes: the bridge step and the PDF
// action for each listed client go through the real run driver, the workbench's own product
// edits, a stand-in calculation engine and print engine, and the batch log tells what each
// one did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "desk/core/interchange_test_fixture.h"
#include "desk/edits/edit_test_fixture.h"
#include "engine/framework/core/control_file.h"
#include "runtime/strings.h"
#include "tests/stub_engines.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

class BatchEnginesTest : public testing::InterchangeTestBase {
protected:
    void SetUp() override {
        InterchangeTestBase::SetUp();
        g_features.internal_edit = true;
        // Flex UL (product 2) is sold in Ohio, not in Texas.
        inst.write(inst.prog + "/State.Nam", testing::state_record("OH") + testing::state_record("TX", {{2, 251}}));
        testing::use_stub_engines(inst);
        for (const auto& [field, value] : std::map<int, std::string>{
                 {2, "45"}, {4, "Non-Tobacco"}, {5, "OH"}, {6, "250000"}, {7, "UL"}, {8, "Larkspur Flex UL"}})
            g_aryDefaultData(field) = value;
        install_batch_hooks();
    }
    void TearDown() override {
        ::unsetenv("STUB_FOLIOONE_MODE");
        InterchangeTestBase::TearDown();
    }

    void batch(const std::string& system, int clients) {
        read_batch_file(system, clients);
        RunBatch();
    }

    // What the print engine was asked: one "run kind output-file" line per start.
    std::string printed() const {
        const std::string path = inst.prog + "/FolioFive.printed";
        return rt::file_exists(path) ? rt::read_file(path) : std::string();
    }
};

TEST_F(BatchEnginesTest, OneClientsBridgeHasNoSuffix) {
    batch("Action=NONE\r\nCreateBridge=YES\r\n", 1);
    EXPECT_EQ(batch_lines(), std::vector<std::string>{"'Client1' - 'Bridge.' file created."});
    EXPECT_EQ(printed(), "99 \n");
    // The bridge run works on a copy of the client, and leaves the marker clear.
    EXPECT_TRUE(rt::file_exists(inst.company + "/TEMPPROP.DAT"));
    EXPECT_EQ(g_intTempClient, 0);
}

TEST_F(BatchEnginesTest, EachClientGetsItsNumberedBridgeAndItsPdf) {
    batch("Action=PDF\r\nCreateBridge=YES\r\nOutputFile=case.pdf\r\n", 3);
    EXPECT_EQ(batch_lines(), (std::vector<std::string>{
                                 "'Client1' - 'Bridge.01' file created.", "'Client1' - ledger printed.",
                                 "'Client2' - 'Bridge.02' file created.", "'Client2' - ledger printed.",
                                 "'Client3' - 'Bridge.03' file created.", "'Client3' - ledger printed."}));
    // Each client prints into a part of its own, joined into the batch's PDF at the end; the
    // clients may run side by side, so the engines' starts are compared in sorted order.
    std::vector<std::string> starts = rt::Split(printed(), "\n");
    std::sort(starts.begin(), starts.end());
    const std::string parts = "96 " + inst.prog + "/case.pdf.parts~/";
    EXPECT_EQ(starts, (std::vector<std::string>{"", parts + "001.pdf", parts + "002.pdf", parts + "003.pdf",
                                                "99 case.pdf", "99 case.pdf", "99 case.pdf"}));
    EXPECT_FALSE(fs::exists(inst.prog + "/case.pdf.parts~"));
}

TEST_F(BatchEnginesTest, AFailedCalculationIsLoggedWithTheEnginesMessages) {
    ::setenv("STUB_FOLIOONE_MODE", "error", 1);
    batch("Action=PDF\r\n", 2);
    // The error file's lines joined by two line breaks, each break a blank in the log.
    const std::string why = "Premium is below the product minimum.    Please raise the premium.";
    EXPECT_EQ(batch_lines(), (std::vector<std::string>{
                                 "'Client1' - **ERROR** - " + why, "'Client1' - **ERROR** - ledger NOT printed.",
                                 "'Client2' - **ERROR** - " + why, "'Client2' - **ERROR** - ledger NOT printed."}));
    EXPECT_EQ(printed(), "");
}

TEST_F(BatchEnginesTest, TheEditsGiveTheEngineTheProductAndItsFaceLimits) {
    batch("Action=PDF\r\n", 1);
    EXPECT_EQ(batch_lines(), std::vector<std::string>{"'Client1' - ledger printed."});
    engine::ControlFileData given;
    ASSERT_EQ(engine::read_control_data(inst.prog + "/FolioOne.control", given), 0);
    EXPECT_EQ(given.values(7), 2);
    EXPECT_EQ(given.minimum_face, 20000);
    EXPECT_EQ(given.maximum_face, 100000000);  // 99,999,999 as the edits' single-precision limit
}

TEST_F(BatchEnginesTest, ACaseTheEditsRefuseIsLoggedAndNotRun) {
    rt::write_file(inst.base + "/KestApps.dat",
                   "[SYSTEM]\r\nAction=PDF\r\n[CLIENT]\r\nClientLastName=Client1\r\nField(5)=TX\r\n"
                   "[CLIENT]\r\nClientLastName=Client2\r\n");
    std::string mode = "READ";
    ReadWriteInterchange(mode);
    RunBatch();
    EXPECT_EQ(batch_lines(),
              (std::vector<std::string>{"'Client1' - **ERROR** - Product is not available in TX. Larkspur Flex UL policy "
                                        "cannot be illustrated.",
                                        "'Client1' - **ERROR** - ledger NOT printed.", "'Client2' - ledger printed."}));
    // Only the second client reached the engines.
    EXPECT_EQ(rt::read_file(inst.prog + "/FolioOne.starts"), "SessionID=Control\n");
    EXPECT_EQ(printed(), "96 \n");
    // The refused client keeps the state that was typed.
    g_intCurrentClient = 1;
    rt::Integer load = 0;
    LoadClientFile(load);
    EXPECT_EQ(g_aryData(5), "TX");
}

}  // namespace
}  // namespace desk
