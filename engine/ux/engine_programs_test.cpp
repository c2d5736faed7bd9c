// The engine programs as the main program runs them: a copy of each engine in a case
// folder of its own, started with a session name, judged by its exit status and files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/framework/core/case_folder_fixture.h"
#include "engine/framework/core/client_file.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/fund_rate_file_writer.h"
#include "engine/framework/core/premium_allocation_writer.h"
#include "engine/framework/core/rate_file_writer.h"
#include "platform/process.h"
#include "runtime/paths.h"
#include "engine/framework/core/session_lock.h"
#include "tools/table_text.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// The client's face, which the UX and UL engines return as their result.
constexpr double kFace = 100000;
// Within the guideline limit of the folder's rates (no cost of insurance, no charges), which
// the UX and UL engines enforce by cutting the premiums with a warning.
constexpr float kYearlyPremium = 400;

class EngineProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("KEST");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::current_path() / (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(root);
        folder.prog = (root / "LIFE").string();
        folder.user = folder.prog;  // single-user: no KEST, no USERPATH
        write_case();
    }

    // The folder with the credited rate and premium allocation files a UX product reads,
    // and a client the final edits accept: a face, and ten years of premiums into one fund
    // that keep a value in policy year 10 and stay within the tax-law limits.
    void write_case() {
        folder.write_all();
        write_client();
        ProductFileRecord product;
        product.assign(rt::read_file(folder.prog + "/RATES/Products.dat").substr(0, kProductRecordSize));
        product.set_text(251, 12, "Rovo.rat");
        product.set_text(263, 30, "FLEX");
        product.set_BandCount(1);
        product.set_BandLimits(1, 1000);
        if (folder.product_code == "UX") {
            // The base policy's cost of insurance, 0 at every age, from the rate file its
            // segment record names.
            product.set_RiderSlot(6, 1);
            RiderFileRecord base;
            base.Description = "Base policy";
            base.RateFileNames[0] = "COI.RAT";
            rt::write_file(folder.prog + "/RATES/Rider.dat", rider_file_bytes({base}));
            rt::write_file(folder.prog + "/RATES/COI.RAT", rate_file_bytes({0, 120, 0}, std::vector<rt::Single>(121, 0)));
        } else if (folder.product_code == "UL") {
            // The UL engine reads its cost-of-insurance tables from the Rider.dat record the
            // product names (current and guaranteed): one of no charge at any age.
            RiderFileRecord base, tables;
            base.Description = "Base policy";
            tables.Description = "Cost of insurance";
            tables.RateFileNames[0] = "ZERO.RAT";
            rt::write_file(folder.prog + "/RATES/Rider.dat", rider_file_bytes({base, tables}));
            rt::write_file(folder.prog + "/RATES/ZERO.RAT", rate_file_bytes({0, 120}, std::vector<rt::Single>(121, 0)));
            product.set_integer(356, 2);
            product.set_integer(360, 2);
        }
        rt::write_file(folder.prog + "/RATES/Products.dat", products_file_bytes({product}));
        rt::write_file(folder.prog + "/Rovo.rat", fund_rate_file_bytes({{"FLEX", "", 4.5f}}));
        FundRecord fixed;
        fixed.FundNumber = 1;
        fixed.FundName = "Fixed";
        fixed.Value6 = 4.5f;
        rt::write_file(folder.prog + "/Premal.ali", premium_allocation_file_bytes(FundFileHeader{}, {FundRecord{}, fixed}));
    }

    void write_client() {
        rt::Array<std::string> fields(0, 600);
        rt::Array2<rt::Single> rows(0, 3, 0, 120);
        Integer row_count = 0, field_count = 0;
        read_client_data(folder.user + "/Prop1.ACD", row_count, field_count, fields, rows);
        for (const auto& [n, text] : {std::pair<int, const char*>{6, "100000"}, {9, "Specified"}, {10, "Annual"},
                                      {14, "None"}, {34, "A100"}, {38, "A55"}, {43, "Level"}, {44, "No"},
                                      {183, "Premium"}, {420, "Yes"}, {421, "1"}, {422, "100"}})
            fields(n) = text;
        fields(298) = "YES";  // the control file sets no maximum face
        for (Integer y = 1; y <= 55; ++y) {
            rows(1, y) = 100000;
            rows(3, y) = y <= 10 ? kYearlyPremium : 0.0f;
        }
        rt::write_file(folder.user + "/Prop1.ACD", client_file_bytes(600, 3, fields, rows));
    }

    // Copies the engine into the case folder, where it finds its files from its own path.
    int run(const std::string& program, const std::vector<std::string>& args) {
        const fs::path engine = fs::path(folder.prog) / program;
        fs::copy_file(fs::path(KEST_PROG_DIR) / program, engine, fs::copy_options::overwrite_existing);
        plat::ChildProcess child;
        EXPECT_TRUE(child.start(engine.string(), args, root.string())) << child.error_message();
        EXPECT_EQ(child.wait(std::chrono::seconds(60)), plat::ChildProcess::WaitResult::exited);
        return child.exit_code();
    }
    std::string error_file() const {
        return FileFound(folder.error_path()) ? rt::read_file(folder.error_path()) : std::string();
    }
    ControlFileData control() const {
        ControlFileData d;
        EXPECT_EQ(read_control_data(folder.control_path(), d), 0);
        return d;
    }

    fs::path root;
    CaseFolder folder;
};

TEST_F(EngineProgramTest, EachEngineCalculatesItsCase) {
    const struct {
        const char* program;
        const char* product;
        double face;  // the result the engine writes back
    } engines[] = {{"FolioOne", "UX", kFace}, {"FolioTwo", "UL", kFace}, {"FolioThree", "TM", 0}, {"FolioFour", "LT", 0}};
    for (const auto& [program, product, face] : engines) {
        SCOPED_TRACE(program);
        folder.product_code = product;
        write_case();
        EXPECT_EQ(run(program, {"SessionID=Case7"}), 0);
        EXPECT_EQ(error_file(), "");
        const ControlFileData d = control();
        EXPECT_EQ(d.values(2), face);  // rewritten with the results
        EXPECT_EQ(d.values(3), -3);  // kept as the main program sent it
        EXPECT_TRUE(FileFound(folder.bridge_path()));
        rt::kill(folder.bridge_path());
    }
}

TEST_F(EngineProgramTest, CalculateOnlyRunWritesNoBridgeFile) {
    folder.run_kind = 5;
    folder.write_control();
    EXPECT_EQ(run("FolioOne", {"SessionID=Case7"}), 0) << error_file();
    EXPECT_EQ(control().values(2), kFace);
    EXPECT_FALSE(FileFound(folder.bridge_path()));
}

TEST_F(EngineProgramTest, FailuresReachTheErrorFileAndTheExitStatus) {
    // No Rider.dat: error 956 naming the file.
    rt::kill(folder.prog + "/RATES/Rider.dat");
    EXPECT_EQ(run("FolioOne", {"SESSIONID=Case7"}), 1);
    EXPECT_NE(error_file().find("Rider.dat"), std::string::npos) << error_file();
    EXPECT_EQ(control().values(2), -2);  // untouched
    EXPECT_FALSE(FileFound(folder.bridge_path()));

    // A product Products.dat does not know: error 99 from the proposal reader.
    write_case();
    rt::kill(folder.error_path());
    folder.product_name = "NO SUCH PLAN";
    folder.write_control();
    EXPECT_EQ(run("FolioOne", {"SESSIONID=Case7"}), 1);
    EXPECT_NE(error_file().find("99"), std::string::npos) << error_file();

    // A session name that would leave the user folder is refused before any file is read.
    EXPECT_EQ(run("FolioOne", {"SESSIONID=../x"}), 2);
}

TEST_F(EngineProgramTest, MissingRiderFileIsNamedInTheCarriersMessage) {
    rt::write_file(folder.prog + "/table.itf",
                   tools::compile_table_text("[#592]\nkeys: 1, 3230,4,1, END\nrow: 0956 | 1 File not found: <231]\n"));
    rt::kill(folder.prog + "/RATES/Rider.dat");
    EXPECT_EQ(run("FolioThree", {"SESSIONID=Case7"}), 1);
    EXPECT_EQ(error_file(), "File not found: " + folder.prog + "/RATES/Rider.dat\r\n");
}

TEST_F(EngineProgramTest, ASessionRunsOnlyOnceAtATime) {
    SessionLock running;
    ASSERT_EQ(running.acquire(folder.user, "Case7"), SessionLock::Result::held);
    EXPECT_EQ(run("FolioOne", {"SESSIONID=Case7"}), 3);
    EXPECT_EQ(control().values(2), -2);  // the second copy did nothing
    EXPECT_EQ(error_file(), "");
    EXPECT_EQ(run("FolioOne", {"SESSIONID=Case8"}), 1);  // another session runs (and misses its files)
    running.release();
    EXPECT_EQ(run("FolioOne", {"SESSIONID=Case7"}), 0);
}

TEST_F(EngineProgramTest, DefaultSessionIsControl) {
    folder.session = "Control";
    write_case();
    EXPECT_EQ(run("FolioOne", {}), 0);
    EXPECT_EQ(control().values(2), kFace);
}

}  // namespace
}  // namespace engine::testing
