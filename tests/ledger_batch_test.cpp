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

#include "desk/core/presentation_bridge.h"
#include "desk/core/run_driver.h"
#include "desk/core/run_preparation.h"
#include "desk/reports/ledger_selection.h"
#include "platform/output/printer_list.h"
#include "tests/stub_engine_ledgers.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

class LedgerBatch : public testing::StubEngineLedgerTest {
protected:
    void SetUp() override {
        StubEngineLedgerTest::SetUp();
        reset_ledger_selection();
        // A paper printer is installed unless a test says otherwise.
        plat::g_cupsPrinters = [] { return plat::CupsPrinters{{"Office"}, "Office"}; };
    }
    void TearDown() override {
        plat::reset_printer_list();
        reset_ledger_selection();
        StubEngineLedgerTest::TearDown();
    }

    // Three clients, the second with a rider its product's engine does not charge (the Flex
    // UL has no waiver of monthly deduction), which the edits refuse.
    void three_clients_the_second_refused() {
        inst.write(inst.prog + "/RATES/Products.dat", engine::products_file_bytes(testing::demo_products()));
        clients(3);
        g_intCurrentClient = 2;
        rt::Integer mode = 0;
        LoadClientFile(mode);
        g_aryData(12) = "Yes", g_aryData(27) = "Yes";
        SaveClientFile(mode);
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

// With no printer installed the batch prints on the PDF printer: one file named once, the
// clients' pages the parts of one document (the print engine appends part 2 on to part 1).
TEST_F(LedgerBatch, OnThePdfPrinterTheBatchIsOneFileNamedOnce) {
    plat::g_cupsPrinters = [] { return plat::CupsPrinters{}; };
    clients(3);
    const std::string file = inst.prog + "/Batch.pdf";
    messages->answer_text(file);
    selection(false).PrintCmd_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Save Print Output As"});
    EXPECT_EQ(noted("printed"), (std::vector<std::string>{"96 " + file, "96 " + file, "96 " + file}));
    EXPECT_EQ(noted("positions"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(g_udtRunRequest.pdf_output.empty());

    messages->clear();
    messages->answer_text(std::nullopt);
    fs::remove(inst.prog + "/FolioFive.printed");
    selection(false).PrintCmd_Click();
    EXPECT_EQ(noted("printed"), std::vector<std::string>{}) << "a cancelled name runs no client";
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

// The batch road: a client with a rider its product's engine does not charge (the Flex UL
// has no waiver of monthly deduction) is refused by name, and the batch goes on with the
// next client at its own place: the print dialog of the first stays the only one.
TEST_F(LedgerBatch, ARiderTheEngineDoesNotChargeIsRefusedAndTheBatchGoesOn) {
    three_clients_the_second_refused();
    selection(false).PrintCmd_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Waiver of Monthly Deduction not available with this product.\r"
                                                  "Larkspur Flex UL policy cannot be illustrated."});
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
// a second time in its place, and the composite names the two it adds up and the one it
// leaves out.
TEST_F(LedgerBatch, AClientWithoutItsFileIsSkippedAndSaidSo) {
    clients(3);
    fs::remove(inst.company + "/Prop2.ACD");
    selection(true).ViewCmd_Click();
    ASSERT_EQ(prompts().size(), 2u);
    EXPECT_EQ(prompts()[0].rfind("Client 'Client2' cannot be run.", 0), 0u) << prompts()[0];
    EXPECT_EQ(prompts()[1], "The composite ledger adds up 2 of the 3 clients selected. Left out:\r'Client2': its client "
                            "file could not be read");
    EXPECT_EQ(noted("printed").size(), 2u);
    ASSERT_EQ(g_intRunCount, 2);
    EXPECT_EQ(g_aryRunClients(1), 1);
    EXPECT_EQ(g_aryRunClients(2), 3);
    EXPECT_EQ(g_aryPremiumValues(1), 100 * 1 + 1 + 100 * 2 + 1);
}

// A client the edits refuse is said so by name and left out of the composite: the report
// counts and lists the clients whose values it adds up, no other.
TEST_F(LedgerBatch, ACompositeNamesNoClientItLeftOut) {
    three_clients_the_second_refused();
    selection(true).ViewCmd_Click();
    ASSERT_EQ(prompts().size(), 2u);
    EXPECT_NE(prompts()[0].find("Waiver of Monthly Deduction not available"), std::string::npos) << prompts()[0];
    EXPECT_EQ(prompts()[1], "The composite ledger adds up 2 of the 3 clients selected. Left out:\r'Client2': not "
                            "illustrated (its run said why)");
    ASSERT_EQ(g_intRunCount, 2);
    EXPECT_EQ(g_aryRunClients(1), 1);
    EXPECT_EQ(g_aryRunClients(2), 3);
    EXPECT_EQ(g_aryRunLabels(3), "");
    EXPECT_EQ(g_aryPremiumValues(1), 100 * 1 + 1 + 100 * 2 + 1) << "the two clients run";
}

// Cancel in an engine's message ends the runs after that client; the composite lists the
// client run before, the one its sums hold, and no other, and names the clients the runs
// stopped before.
TEST_F(LedgerBatch, CancelInAnEngineMessageStopsTheRuns) {
    clients(3);
    ::setenv("STUB_FOLIOONE_MODE", "warning2", 1);
    messages->answer_msg_box(plat::vbCancel);
    selection(true).ViewCmd_Click();
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[0].style, plat::vbCritical + plat::vbOKCancel) << "an engine message, a warning too";
    EXPECT_EQ(messages->shown()[1].prompt,
              "The composite ledger adds up 1 of the 3 clients selected. Left out:\r'Client2': not illustrated (its run "
              "said why)\r'Client3': not run: the runs stopped before it");
    EXPECT_EQ(noted("printed").size(), 1u);
    EXPECT_EQ(g_intRunCount, 1);
    EXPECT_EQ(g_aryRunClients(1), 1);
    EXPECT_EQ(g_aryPremiumValues(1), 101);
    EXPECT_EQ(g_aryRunLabels(2), "");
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
    g_blnGraphsOutOfDate = false;
    selection(false).PrintCmd_Click();
    EXPECT_TRUE(g_blnGraphsOutOfDate) << "the graphs are made anew for the client run last";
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
    EXPECT_FALSE(g_udtRunRequest.composite) << "the window keeps its mode; no run of the window's is a composite's";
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
