// The batch against engine programs in their own processes: the bridge step and the PDF
// action for each listed client go through the real run driver to a stand-in calculation
// engine and print engine, and the batch log tells what each one did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "desk/core/interchange_test_fixture.h"
#include "desk/core/run_components.h"
#include "runtime/strings.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEditClass = "KESTBALLARKSPURedit.clsedit";

// Edits that find nothing wrong.
class PassingEdits : public EditObject {
public:
    bool Edit(const std::string&, rt::Array<std::string>&, rt::Array2<rt::Single>&, rt::Integer, bool, bool,
              rt::Integer, const std::string&, bool) override {
        return true;
    }
    rt::Long ErrorNumber() const override { return 0; }
    std::string ErrorDescription() const override { return {}; }
    std::string ErrorBoxCaption() const override { return {}; }
    rt::Single MinimumFaceAmount() const override { return 25000; }
    rt::Single MaximumFaceAmount() const override { return 5000000; }
    rt::Integer ProductNumber() const override { return 1; }
    bool WasDataChanged() const override { return false; }
};

class BatchEnginesTest : public testing::InterchangeTestBase {
protected:
    void SetUp() override {
        InterchangeTestBase::SetUp();
        plat::RegisterClassOf<PassingEdits>(kEditClass);
        for (const char* program : {"FolioOne", "FolioFive"}) {
            fs::copy_file(STUB_ENGINE, inst.prog + "/" + program, fs::copy_options::overwrite_existing);
            fs::permissions(inst.prog + "/" + program, fs::perms::owner_all);
        }
        g_intControlFormat = 1;
        g_aryControlText.redim(1, 25);
        g_aryControlText(14) = "WIN3";
        g_aryControlValues.redim(1, 19);
        g_aryPlans = {PlanRecord{"UL", 1, {ProductEntry{"Larkspur Flex UL", "VESTARO SERIES I"}}, "FolioOne"}};
        g_intPlanCount = 1;
        g_blnPlanFile = true;
        g_aryDefaultData(7) = "UL";
        g_aryDefaultData(8) = "Larkspur Flex UL";
        install_batch_hooks();
    }
    void TearDown() override {
        ::unsetenv("STUB_FOLIOONE_MODE");
        plat::UnregisterClass(kEditClass);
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
    EXPECT_EQ(printed(), "99 case.pdf\n96 case.pdf\n99 case.pdf\n96 case.pdf\n99 case.pdf\n96 case.pdf\n");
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

}  // namespace
}  // namespace desk
