// The regression tester end to end: two copies of the runnable tree stand for two installed
// versions; each runs the demo clients as an interchange batch with the action FILE, and the
// text ledgers they print are compared. The testing window drives the same run.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/interchange/interchange_lines.h"
#include "desk/core/program_startup.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/dialogs/regression_run.h"
#include "desk/dialogs/testing_form.h"
#include "desk/screens/qt_test_app.h"
#include "desk/support/utility_routines.h"
#include "platform/message_box.h"
#include "platform/output/tool_run.h"
#include "runtime/dates.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "runtime/text_lines.h"
#include "tests/support/tree_copy.h"
#include "tools/demo_fund_source.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kClock = "2025-01-15 09:30:00";
const char* const kDemoClients[] = {"Demo, Alice", "Demo, Brian", "Demo, Carla"};

class RegressionTester : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = (fs::current_path() / info->name()).string();
        fs::remove_all(root);
        for (const char* v : {"v1", "v2"}) {
            fs::create_directories(root + "/" + v);
            kest_testing::copy_runnable_tree(KEST_BASE_DIR, root + "/" + v);
            for (const char* stale : {"/KestApps.dat", "/KestApps.log"}) fs::remove(root + "/" + v + stale);
        }
        prior = root + "/v1/Alma";
        current = root + "/v2/Alma";
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "KEST"}) ::unsetenv(v);
        ::setenv(rt::kFixedClockVariable, kClock, 1);
        messages = plat::use_scripted_messages();
        desk::set_work_file_base_names();
        desk::g_aryData.redim(0, 999);
        desk::g_aryValues.redim(0, 22, 0, 120);
        desk::g_strCompanyID = "LARKSPUR";
        desk::g_intCompanyNumber = 9;
        desk::g_intMaturityAge = 100;
        use_cases(current + "/Larkspur");
    }
    void TearDown() override {
        ::unsetenv(rt::kFixedClockVariable);
        plat::set_message_handler(nullptr);
    }

    // The test cases are the clients of `folder`.
    static void use_cases(const std::string& folder) {
        desk::UserDir = folder;
        desk::g_strCompanyDir.clear();
        desk::LoadClientIndex();
    }

    std::string run_version(const std::string& folder, const std::string& name) const {
        desk::VersionRun run;
        run.program_folder = folder;
        run.output_file = root + "/" + name;
        run.company_folder = "\\Larkspur";
        run.company_number = 9;
        run.calculation_timeout = 120;
        run.run_limit = std::chrono::seconds(300);
        EXPECT_EQ(desk::RunTestVersion(run, desk::listed_test_cases()), "");
        return run.output_file;
    }

    // Each demo client's ledger text: the lines from its cover's name ("Alice Demo", under
    // "Prepared for") to the next cover's.
    static std::vector<std::string> ledger_of(const std::string& output, const std::string& first_name) {
        const std::vector<std::string> lines = rt::file_lines(output);
        std::vector<std::string> own;
        bool in = false;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (rt::Trim(lines[i - 1]) == "Prepared for") in = rt::Trim(lines[i]) == first_name + " Demo";
            if (in) own.push_back(lines[i]);
        }
        return own;
    }

    static int client_count(const std::string& company_folder) {
        desk::UserDir = company_folder;
        desk::LoadClientIndex();
        return desk::g_intClientCount;
    }

    std::string root, prior, current;
    std::shared_ptr<plat::ScriptedMessageHandler> messages;
};

// Alice's part of the interchange file, as a version reads it: the names marked, every
// field, the schedules as runs over her product's 100 years.
TEST_F(RegressionTester, AlicesInterchangeFileEqualsTheGoldenFile) {
    const std::vector<desk::TestCase> cases = desk::listed_test_cases();
    ASSERT_EQ(cases.size(), 3u);
    ASSERT_EQ(cases[0].name, "Demo, Alice");
    const std::string path = root + "/kestapps.dat";
    desk::WriteTestInterchange({path, "/tmp/current.txt", 9, 0}, {cases[0]});
    const std::string golden = rt::read_file(std::string(KEST_SOURCE_DIR) + "/tests/regression/alice_interchange.txt");
    EXPECT_EQ(rt::read_file(path), golden);
    // What the golden file holds, read by eye from Demo, Alice in clients.ini.
    const std::vector<std::string> lines = rt::split_lines(golden);
    ASSERT_EQ(lines.size(), 5u + 3 + 999 + 10);
    EXPECT_EQ(lines[5], "[CLIENT]");
    EXPECT_EQ(lines[6], "ClientFirstName=Alice>>ZZ");
    EXPECT_EQ(lines[7], "ClientLastName=Demo");
    EXPECT_EQ(lines[8], "Field(1)=Demo, Alice");
    EXPECT_EQ(lines[9], "Field(2)=45");
    EXPECT_EQ(lines[8 + 5], "Field(6)=250000");
    EXPECT_EQ(lines[8 + 36], "Field(37)=3000");
    EXPECT_EQ(lines[8 + 246], "Field(247)=01-15-2025 09:30:00");  // stamped when read, on the fixed clock
    EXPECT_EQ(lines[8 + 998], "Field(999)=");
    EXPECT_EQ(lines[8 + 999], "FACEAMOUNTDETAIL=250000,100,");
    EXPECT_EQ(lines[8 + 999 + 2], "PREMIUMDETAIL=3000,20,0,80,");
}

TEST_F(RegressionTester, TwoCopiesOfTheTreeGiveAnEmptyDifference) {
    const std::string before = run_version(prior, "prior.txt");
    const std::string after = run_version(current, "current.txt");
    const plat::ToolRun diff = plat::run_tool("diff '" + before + "' '" + after + "'");
    EXPECT_EQ(diff.rc, 0) << diff.out;
    EXPECT_EQ(diff.out, "");
    const std::vector<std::string> lines = rt::file_lines(after);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0], "              ***** Batch processed on 01-15-2025 at 09:30:00 *****");
    for (const char* name : kDemoClients) {
        const std::string printed = std::string(14, ' ') + "'" + name + ">>ZZ' - ledger printed to file.";
        EXPECT_NE(std::find(lines.begin(), lines.end(), printed), lines.end()) << name;
    }
    // The clients the runs added are gone again: each version holds its three clients.
    EXPECT_EQ(client_count(prior + "/Larkspur"), 3);
    EXPECT_EQ(client_count(current + "/Larkspur"), 3);
    EXPECT_FALSE(rt::file_exists(current + "/Larkspur/Prop4.ACD"));
}

// A rate change of fund 1 moves the clients with money in it and no other.
TEST_F(RegressionTester, FundOneAtAnotherRateMovesOnlyItsClients) {
    const std::string premal = prior + "/Larkspur/PremAl.Ali";
    demo::FundsFile funds = demo::read_funds_file(rt::read_file(premal));
    ASSERT_GE(funds.funds.size(), 3u);
    ASSERT_EQ(funds.funds[1].FundNumber, 1);
    funds.funds[1].Value6 = 4.4f;
    rt::write_file(premal, demo::funds_file_bytes(funds));

    const std::string before = run_version(prior, "prior.txt");
    const std::string after = run_version(current, "current.txt");
    for (const char* first : {"Alice", "Brian", "Carla"}) {
        const std::vector<std::string> old_ledger = ledger_of(before, first), new_ledger = ledger_of(after, first);
        ASSERT_GT(new_ledger.size(), 20u) << first;
        if (std::string(first) == "Carla") EXPECT_EQ(old_ledger, new_ledger) << first;
        else EXPECT_NE(old_ledger, new_ledger) << first;
    }
}

// The window: the prior version chosen, every case selected, Compare runs both versions (each
// writing its ledgers into its output file itself) and opens the compare program on the two
// output files; the buttons are off while the versions run and back afterwards. Another cases
// folder leaves the output files as the window opened with them.
TEST_F(RegressionTester, TestingWindowRunsBothVersionsAndOpensTheCompareProgram) {
    desk::testing::qt_app();
    desk::ProgDir = current;
    desk::UserDir = current;
    desk::g_strCompanyDir = "\\Larkspur";
    desk::LoadClientIndex();
    std::vector<std::string> opened;
    desk::g_startCompareProgram = [&](const std::string& program, const std::vector<std::string>& files) {
        opened = files;
        opened.insert(opened.begin(), program);
        return true;
    };
    desk::TestingForm form;
    EXPECT_EQ(desk::UserDir, current + "\\Larkspur");
    EXPECT_EQ(desk::g_strCompanyDir, "");
    ASSERT_EQ(form.lstTestCases->count(), 3);
    const QString current_output = form.txtCurrentOutput->text(), prior_output = form.txtPriorOutput->text();
    form.set_cases_path(prior + "\\Larkspur");
    EXPECT_EQ(form.txtCurrentOutput->text(), current_output);
    EXPECT_EQ(form.txtPriorOutput->text(), prior_output);
    form.set_cases_path(current + "\\Larkspur");
    form.txtPriorPathName->setText(QString::fromStdString(prior));
    form.cmdSelectAll_Click();
    desk::testing::keep_screenshot(&form, "testing_form");
    QPushButton* compare = form.findChild<QPushButton*>("cmdCompare");
    ASSERT_NE(compare, nullptr);
    bool enabled_while_running = true;
    QTimer::singleShot(300, [&] { enabled_while_running = compare->isEnabled(); });
    form.cmdCompare_Click();
    EXPECT_FALSE(enabled_while_running);
    EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().prompt;
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "/usr/bin/diff");
    EXPECT_EQ(rt::read_file(opened[1]), rt::read_file(opened[2]));
    EXPECT_NE(rt::read_file(opened[2]).find("'Demo, Carla>>ZZ' - ledger printed to file."), std::string::npos);
    EXPECT_TRUE(form.lstTestCases->isEnabled());
    EXPECT_FALSE(rt::file_exists(opened[2] + ".partial"));
    form.cmdCancel_Click();
    EXPECT_EQ(desk::UserDir, current);
    EXPECT_EQ(desk::g_strCompanyDir, "\\Larkspur");
    EXPECT_EQ(desk::g_intClientCount, 3);
}

}  // namespace
