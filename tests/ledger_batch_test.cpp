// The batch and composite ledger selection against engine programs in their own processes:
// the real run driver and product edits, a stand-in calculation engine and print engine.
// The print engine notes each run's batch position; for a bridge run it leaves a file whose
// values tell its k-th run apart (premium 100 k + y, cash value 1000 k + y, death benefit
// 10000 k in year y), so the composite's sums can be worked out here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>

#include "desk/core/interchange_test_fixture.h"
#include "desk/core/presentation_bridge.h"
#include "desk/core/run_driver.h"
#include "desk/core/run_preparation.h"
#include "desk/edits/edit_test_fixture.h"
#include "desk/reports/fixed_report.h"
#include "desk/reports/ledger_selection.h"
#include "desk/reports/report_state.h"
#include "desk/screens/qt_test_app.h"
#include "runtime/strings.h"
#include "tests/stub_engines.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

class LedgerBatch : public testing::InterchangeTestBase {
protected:
    void SetUp() override {
        testing::qt_app();
        InterchangeTestBase::SetUp();
        reset_report_state();
        reset_fixed_report();
        reset_ledger_selection();
        g_features.internal_edit = true;
        inst.write(inst.prog + "/State.Nam", testing::state_record("OH"));
        testing::use_stub_engines(inst);
        for (const auto& [field, value] : std::map<int, std::string>{
                 {2, "45"}, {3, "Female"}, {4, "Non-Tobacco"}, {5, "OH"}, {6, "250000"}, {7, "UL"},
                 {8, "Larkspur Flex UL"}})
            g_aryDefaultData(field) = value;
    }
    void TearDown() override {
        for (const char* v : {"STUB_FOLIOONE_MODE", "STUB_FOLIOFIVE_MODE"}) ::unsetenv(v);
        reset_ledger_selection();
        reset_fixed_report();
        reset_report_state();
        InterchangeTestBase::TearDown();
    }

    // Clients Client1 .. Client<n> saved in the client folder, the workbench as it runs.
    void clients(int n) {
        read_batch_file("Action=NONE\r\n", n);
        g_intInterchangeAction = 0;
        LoadClientIndex();
        g_intCurrentClient = 0;
    }
    // The selection opened in a mode, every client selected.
    LedgerOpt& selection(bool composite) {
        ShowLedgerSelection(composite);
        LedgerOpt* w = ledger_selection_window();
        EXPECT_NE(w, nullptr);
        w->SelectAll_Click();
        return *w;
    }
    std::vector<std::string> noted(const std::string& name) const {
        const std::string path = inst.prog + "/FolioFive." + name;
        std::vector<std::string> lines = rt::Split(rt::file_exists(path) ? rt::read_file(path) : "", "\n");
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& s : messages->shown()) out.push_back(s.prompt);
        return out;
    }
};

TEST_F(LedgerBatch, ABatchPrintTellsEachRunItsPlace) {
    clients(3);
    selection(false).PrintCmd_Click();
    EXPECT_EQ(noted("printed"), (std::vector<std::string>{"2 ", "2 ", "2 "}));
    EXPECT_EQ(noted("positions"), (std::vector<std::string>{"1", "2", "3"}));
    // The window goes once its clients have run.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ledger_selection_window(), nullptr);
    EXPECT_FALSE(g_udtRunRequest.batch_print);
    EXPECT_FALSE(g_udtRunRequest.ledger_batch);
    EXPECT_FALSE(g_blnToPrinter);
}

TEST_F(LedgerBatch, ACancelledPrintDialogEndsTheBatch) {
    clients(4);
    ::setenv("STUB_FOLIOFIVE_MODE", "cancel2", 1);
    selection(false).PrintCmd_Click();
    EXPECT_EQ(noted("positions"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(g_udtRunRequest.stop_runs, -1);
}

// The first client's run fails before it prints: the next one is the first to print and
// gets the print dialog (position 1); the third has its place.
TEST_F(LedgerBatch, AfterAFailedFirstRunTheNextClientIsFirst) {
    clients(3);
    ::setenv("STUB_FOLIOONE_MODE", "error1", 1);
    selection(false).PrintCmd_Click();
    EXPECT_EQ(noted("positions"), (std::vector<std::string>{"1", "3"}));
}

TEST_F(LedgerBatch, ABatchViewShowsEachClientWithoutAPlace) {
    clients(2);
    selection(false).ViewCmd_Click();
    EXPECT_EQ(noted("printed"), (std::vector<std::string>{"1 ", "1 "}));
    EXPECT_EQ(noted("positions"), (std::vector<std::string>{"0", "0"}));
    EXPECT_FALSE(g_udtRunRequest.batch_view);
}

// Thirty-one clients: the first thirty in the list's order (Client9 sorts last) are added up.
TEST_F(LedgerBatch, ACompositeOfThirtyOneClientsHoldsThirty) {
    clients(31);
    selection(true).ViewCmd_Click();
    EXPECT_EQ(noted("printed").size(), 30u);
    EXPECT_EQ(noted("printed")[0], "99 ");
    ASSERT_EQ(g_intRunCount, 30);
    for (rt::Integer k = 1; k <= 30; ++k) EXPECT_NE(g_aryRunClients(k), 9) << k;
    EXPECT_EQ(g_aryRunClients(1), 1);
    EXPECT_EQ(g_aryRunClients(2), 10);
    for (rt::Long y = 1; y <= 3; ++y) {
        EXPECT_EQ(g_aryPremiumValues(y), 100 * 465 + 30 * y) << y;
        EXPECT_EQ(g_aryCashValues(y), 1000 * 465 + 30 * y) << y;
        EXPECT_EQ(g_aryDeathBenefits(y), 10000 * 465) << y;
    }
    EXPECT_EQ(g_aryPremiumValues(4), 0);
    EXPECT_EQ(g_aryRunLabels(30), "Female, Age 45, Non-Tobacco, Larkspur Flex UL");
    EXPECT_FALSE(g_udtRunRequest.composite) << "later runs are the client's own";
    FixedReport* report = fixed_report_window();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(g_strDialogTitle, "Composite Ledger");
}

// Two entries of one name each run their own client.
TEST_F(LedgerBatch, EachEntryRunsItsOwnClientWhenTwoShareAName) {
    clients(2);
    g_intCurrentClient = 2;
    rt::Integer mode = 0;
    LoadClientFile(mode);
    g_aryData(2) = "61";
    SaveClientFile(mode);
    g_aryClientNames(2) = g_aryClientNames(1);
    selection(true).ViewCmd_Click();
    EXPECT_EQ(g_aryRunClients(1) + g_aryRunClients(2), 3);
    std::vector<std::string> ages = {g_aryRunLabels(1), g_aryRunLabels(2)};
    std::sort(ages.begin(), ages.end());
    EXPECT_EQ(ages, (std::vector<std::string>{"Female, Age 45, Non-Tobacco, Larkspur Flex UL",
                                              "Female, Age 61, Non-Tobacco, Larkspur Flex UL"}));
}

// A client whose file is gone is said so and adds nothing; the client before it is not run
// a second time in its place.
TEST_F(LedgerBatch, AClientWithoutItsFileIsSkippedAndSaidSo) {
    clients(3);
    fs::remove(inst.company + "/Prop2.ACD");
    selection(true).ViewCmd_Click();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind("Client 'Client2' cannot be run.", 0), 0u) << prompts()[0];
    EXPECT_EQ(noted("printed").size(), 2u);
    EXPECT_EQ(g_aryRunLabels(2), "");
    EXPECT_EQ(g_aryPremiumValues(1), 100 * 1 + 1 + 100 * 2 + 1);
}

// Cancel in an engine's message ends the runs after that client; the composite still lists
// every selected client, and its sums hold only the client run before.
TEST_F(LedgerBatch, CancelInAnEngineMessageStopsTheRuns) {
    clients(3);
    ::setenv("STUB_FOLIOONE_MODE", "warning2", 1);
    messages->answer_msg_box(plat::vbCancel);
    selection(true).ViewCmd_Click();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].style, plat::vbCritical + plat::vbOKCancel);
    EXPECT_EQ(noted("printed").size(), 1u);
    EXPECT_EQ(g_intRunCount, 3);
    EXPECT_EQ(g_aryPremiumValues(1), 101);
    EXPECT_EQ(g_aryRunLabels(3), "");
    EXPECT_NE(fixed_report_window(), nullptr);
}

// While the clients run the window's buttons are off; a second Print that still arrives
// starts nothing, nor does a request of the main window.
TEST_F(LedgerBatch, NothingStartsASecondRunWhileTheClientsRun) {
    clients(3);
    bool main_window_busy = false;
    g_ledgerRunsBusy = [&main_window_busy](bool running) {
        main_window_busy = running;
        return true;
    };
    LedgerOpt& w = selection(false);
    int waits = 0, enabled = 0, busy = 0;
    g_doEvents = [&] {
        ++waits;
        for (const char* name : {"ViewCmd", "PrintCmd", "Cancel", "SelectAll", "Help"})
            if (w.findChild<QPushButton*>(name)->isEnabled()) ++enabled;
        if (main_window_busy) ++busy;
        w.PrintCmd_Click();
        w.Cancel_Click();
    };
    w.PrintCmd_Click();
    g_doEvents = nullptr;
    EXPECT_GT(waits, 0);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(busy, waits);
    EXPECT_FALSE(main_window_busy);
    EXPECT_EQ(noted("printed").size(), 3u);
}

TEST_F(LedgerBatch, TheClientInMemoryBeforeTheRunsIsTheOneAfterThem) {
    clients(3);
    g_intCurrentClient = 2;
    rt::Integer mode = 0;
    LoadClientFile(mode);
    g_aryData(6) = "333333";  // typed on the screen, not saved
    g_strClientName = g_aryData(1);
    selection(false).PrintCmd_Click();
    EXPECT_EQ(g_intCurrentClient, 2);
    EXPECT_EQ(g_aryData(1), "Client2");
    EXPECT_EQ(g_aryData(6), "333333");
    EXPECT_EQ(g_strClientName, "Client2");
}

TEST_F(LedgerBatch, SelectAllTwiceSelectsNothingAndNothingRuns) {
    clients(2);
    LedgerOpt& w = selection(false);
    EXPECT_EQ(w.selected_clients().size(), 2u);
    w.SelectAll_Click();
    EXPECT_TRUE(w.selected_clients().empty());
    EXPECT_EQ(w.windowTitle().toStdString(), "Batch Ledger Options");
    w.PrintCmd_Click();
    EXPECT_TRUE(noted("printed").empty());
}

// A composite left without running hands the client's own file back to the next run (a
// presentation or a bridge run would otherwise read a calculation line's file).
TEST_F(LedgerBatch, ACancelledCompositeLeavesTheNextRunsOnTheClientsOwnFile) {
    clients(2);
    LedgerOpt& w = selection(true);
    EXPECT_TRUE(g_udtRunRequest.composite);
    w.Cancel_Click();
    EXPECT_FALSE(g_udtRunRequest.composite);
    g_intCurrentClient = 2;
    rt::Integer action = kActionBridge;
    PrepareRunFiles(action);
    EXPECT_NE(g_udtRunFiles.client_file.find("Prop2.ACD"), std::string::npos) << g_udtRunFiles.client_file;
}

TEST_F(LedgerBatch, NoClientSelectedGivesAnEmptyComposite) {
    clients(2);
    LedgerOpt& w = selection(true);
    EXPECT_EQ(w.windowTitle().toStdString(), "Composite Ledger Options");
    w.SelectAll_Click();
    w.ViewCmd_Click();
    EXPECT_EQ(g_intRunCount, 0);
    EXPECT_TRUE(noted("printed").empty());
    EXPECT_NE(fixed_report_window(), nullptr);
}

}  // namespace
}  // namespace desk
