// The ledger commands of the main window on the demo carrier's runnable tree, with the real
// edits and engines: the summary ledger of the client on the screen, the composite, the
// batch and the comparison.
#include "desk/mainwin/ledger_commands.h"

#include <QApplication>
#include <cmath>
#include <cstdlib>
#include <map>
#include <QLineEdit>
#include <QListWidget>
#include <filesystem>

#include "desk/core/engine_runs.h"
#include "desk/reports/ledger_selection.h"
#include "platform/output/printer_device.h"
#include "platform/output/tool_run.h"
#include "platform/process.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/window_test_fixture.h"
#include "desk/reports/report_test_fixture.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/product_lists.h"
#include "desk/support/utility_routines.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {
namespace {

namespace fs = std::filesystem;
using testing::grouped;

// A bridge file of the print engine read apart from the workbench's reader: the first
// line's items (quotes dropped), then every value after it.
struct BridgeValues {
    std::vector<std::string> header;
    std::vector<double> values;
    double at(int year, int position) const {
        const int columns = std::stoi(header.at(1));
        const std::size_t i = std::size_t((year - 1) * columns + position - 1);
        return i < values.size() ? values[i] : 0;
    }
};

BridgeValues read_bridge(const std::string& path) {
    BridgeValues b;
    const std::string text = rt::read_file(path);
    const std::size_t end = text.find("\r\n");
    std::string item;
    bool quoted = false;
    for (char c : text.substr(0, end)) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) b.header.push_back(item), item.clear();
        else item += c;
    }
    b.header.push_back(item);
    for (const std::string& line : rt::Split(text.substr(end + 2), "\r\n"))
        for (const std::string& v : rt::Split(line, ","))
            if (!v.empty()) b.values.push_back(std::stod(v));
    return b;
}

class LedgerCommands : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        open_client(1);
    }
    void TearDown() override {
        reset_ledger_commands();
        reset_fixed_report();
        reset_calc_request();
        reset_engine_runs();
        DemoWindow::TearDown();
    }
};

TEST_F(LedgerCommands, TheSummaryShowsTheClientOnTheScreenFromTheBridgeItsRunLeft) {
    const std::string own_file = rt::read_file(prog + "/Larkspur/Prop1.ACD");
    ASSERT_TRUE(testing::show_summary_ledger(*window));
    EXPECT_TRUE(messages->shown().empty()) << messages->shown()[0].prompt;
    FixedReport* report = fixed_report_window();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    report->grab().save(QString::fromStdString(testing::artefact_folder() + "/summary-report.png"));
    // The run worked on a copy: the client's own file is as it was.
    EXPECT_EQ(rt::read_file(prog + "/Larkspur/Prop1.ACD"), own_file);

    testing::DrawnPage page;
    g_makeReportPdf = [&page] { return std::make_unique<testing::NotingPdf>(page); };
    g_blnToPdf = true;
    report->DrawReport();
    g_blnToPdf = false;
    g_makeReportPdf = nullptr;
    const std::vector<std::string> lines = page.lines();
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(lines[1], "For:  Demo, Alice | Payment Mode:  Annual");
    EXPECT_EQ(lines[2], "Female   Age 45   Non-Tobacco | Initial Face Amount: $250,000   Option Level");
    EXPECT_EQ(lines[3], "Product: Larkspur Flex UL | No Riders");

    // Each row shows the bridge's premium, the guaranteed surrender value (11) and death benefit
    // (10), and values 3 to 5. The guaranteed surrender value is the policy value (9) less the
    // surrender charge of the early years.
    const BridgeValues bridge = read_bridge(prog + "/Bridge.");
    ASSERT_EQ(bridge.header.at(4), "45");
    const int years = std::stoi(bridge.header.at(2));
    std::vector<std::string> expected;
    for (int y = 1; y <= std::min(years, g_intMaturityAge - 45 + 1); ++y) {
        if (!(bridge.at(y, 5) > 0) || (y > 35 && (45 + y) % 5 != 0)) continue;
        std::string row = std::to_string(45 + y) + " | " + std::to_string(y);
        for (int p : {1, 11, 10, 3, 4, 5}) row += " | " + grouped(bridge.at(y, p));
        expected.push_back(row);
    }
    ASSERT_GT(expected.size(), 30u);
    EXPECT_LT(bridge.at(1, 11), bridge.at(1, 9));
    const auto first = std::find(lines.begin(), lines.end(), expected.front());
    ASSERT_NE(first, lines.end());
    EXPECT_EQ(std::vector<std::string>(first, first + long(expected.size())), expected);
    EXPECT_EQ(*(first + long(expected.size())),
              "The illustrated values are not guaranteed.  This illustration assumes that the nonguaranteed");
}

// Runs the installation's workbench as an outside program does, with no display, on an
// interchange file naming the three demo clients: each gets its bridge file Bridge.01 to 03.
std::vector<BridgeValues> bridges_of_a_batch(const std::string& prog) {
    const std::string base = fs::path(prog).parent_path().string();
    rt::write_file(base + "/KestApps.dat",
                   "[SYSTEM]\r\nFileCreatedBy=LedgerTest\r\nCompanyNumber=9\r\nAction=NONE\r\nCreateBridge=YES\r\n"
                   "[CLIENT]\r\nClientFirstName=Alice\r\nClientLastName=Demo\r\n"
                   "[CLIENT]\r\nClientFirstName=Brian\r\nClientLastName=Demo\r\n"
                   "[CLIENT]\r\nClientFirstName=Carla\r\nClientLastName=Demo\r\n");
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KEST"}) {
        if (const char* value = std::getenv(v)) saved.emplace_back(v, value);
        ::unsetenv(v);
    }
    plat::ChildProcess desk;
    EXPECT_TRUE(desk.start(prog + "/AlmaDesk", {}, prog)) << desk.error_message();
    EXPECT_EQ(desk.wait(std::chrono::minutes(3)), plat::ChildProcess::WaitResult::exited);
    for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
    const std::string log = rt::read_file(base + "/KestApps.log");
    std::vector<BridgeValues> out;
    for (const char* n : {"01", "02", "03"}) {
        EXPECT_NE(log.find(std::string("'Bridge.") + n + "' file created."), std::string::npos) << log;
        out.push_back(read_bridge(prog + "/Bridge." + n));
    }
    return out;
}

// The years 1 to 25 of a composite: the three clients' bridge values added in the list's
// order (Alice, Brian, Carla) as single-precision sums, year by year; a client whose bridge
// ends early adds nothing to the later years.
TEST_F(LedgerCommands, TheCompositeOfTheDemoClientsAddsUpTheirBridgeFiles) {
    const std::vector<BridgeValues> bridges = bridges_of_a_batch(prog);
    const std::string printed = inst.root + "/composite.pdf";
    fs::create_directories(inst.root);
    g_makeReportPrinter = [printed] { return plat::PrinterDevice::to_pdf_file(printed); };
    window->run_command("CompositeCmd");
    LedgerOpt* selection = ledger_selection_window();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->windowTitle().toStdString(), "Composite Ledger Options");
    selection->grab().save(QString::fromStdString(testing::artefact_folder() + "/composite-selection.png"));
    selection->SelectAll_Click();
    selection->PrintCmd_Click();
    EXPECT_TRUE(messages->shown().empty()) << messages->shown()[0].prompt;
    EXPECT_EQ(fixed_report_window(), nullptr);  // printed while it loaded, then gone

    ASSERT_EQ(plat::run_tool("qpdf --check '" + printed + "'").rc, 0);
    const std::string text = plat::tool_output("pdftotext -layout '" + printed + "' -");
    for (const char* expected : {"Composite Ledger", "3 policies", "Policy 1: Demo, Alice",
                                 "Female, Age 45, Non-Tobacco, Larkspur Flex UL", "Policy 3: Demo, Carla"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    std::map<int, std::vector<std::string>> rows;
    for (const std::string& line : rt::Split(text, "\n")) {
        std::vector<std::string> words;
        for (const std::string& w : rt::Split(rt::Trim(line), " "))
            if (!w.empty()) words.push_back(w);
        if (words.size() == 5 && words[0].find_first_not_of("0123456789") == std::string::npos)
            rows[std::stoi(words[0])] = std::vector<std::string>(words.begin() + 1, words.end());
    }
    float cash_before = 0;
    for (int y = 1; y <= 25; ++y) {
        float premium = 0, cash = 0, death = 0;
        for (const BridgeValues& b : bridges) {
            if (y > std::stoi(b.header.at(2))) continue;
            premium += float(b.at(y, 1));
            cash += float(b.at(y, 4));
            death += float(b.at(y, 5));
        }
        const float increase = cash - cash_before;
        cash_before = cash;
        EXPECT_EQ(rows[y], (std::vector<std::string>{grouped(premium), grouped(cash), grouped(increase), grouped(death)}))
            << "year " << y;
    }
    // The exact line as the report draws it, two blanks after the colon.
    testing::DrawnPage page;
    g_makeReportPdf = [&page] { return std::make_unique<testing::NotingPdf>(page); };
    g_blnToPdf = true;
    FixedReport().DrawReport();
    g_blnToPdf = false;
    g_makeReportPdf = nullptr;
    EXPECT_EQ(page.lines()[3], "Policy 1:  Demo, Alice | Female, Age 45, Non-Tobacco, Larkspur Flex UL");
    // The window still works on the client it showed.
    EXPECT_EQ(g_intCurrentClient, 1);
    EXPECT_EQ(g_aryData(1), "Demo, Alice");
}

// Brian saved without his lump sum and with premiums that stop after the first year: the
// engine refuses his case (no surrender value in year 10), and its box offers Cancel, which
// stops the runs. A composite
// says which clients selected it leaves out and why, and lists only those it adds up; one that
// can add up none of them is the ledger of no policies.
TEST_F(LedgerCommands, ACompositeNamesEveryClientItLeavesOutAndListsOnlyThoseItAddsUp) {
    open_client(2);
    ASSERT_EQ(g_aryData(17), "Yes");
    g_aryData(17) = "No";
    for (rt::Long y = 2; y <= 25; ++y) g_aryValues(3, y) = 0;
    rt::Integer refused = 0;
    SaveClientAndIndex(refused);
    ASSERT_EQ(refused, 0);
    open_client(1);
    const struct {
        const char* name;
        std::vector<std::string> selected;
        int answer;  // to the first box of Brian's refusal
        std::string said;
        int policies;
        bool print = false;
    } rows[] = {
        {"CancelAtTheRefusalStopsTheRunsBeforeCarla", {"Demo, Alice", "Demo, Brian", "Demo, Carla"}, plat::vbCancel,
         "The composite ledger adds up 1 of the 3 clients selected. Left out:\r'Demo, Brian': not illustrated (its run "
         "said why)\r'Demo, Carla': not run: the runs stopped before it",
         1},
        {"OkAtTheRefusalRunsCarla", {"Demo, Alice", "Demo, Brian", "Demo, Carla"}, plat::vbOK,
         "The composite ledger adds up 2 of the 3 clients selected. Left out:\r'Demo, Brian': not illustrated (its run "
         "said why)",
         2},
        {"OnlyTheRefusedClient", {"Demo, Brian"}, plat::vbOK,
         "The composite ledger adds up 0 of the 1 clients selected. Left out:\r'Demo, Brian': not illustrated (its "
         "run said why)",
         0},
        {"OnlyTheRefusedClientPrinted", {"Demo, Brian"}, plat::vbOK,
         "The composite ledger adds up 0 of the 1 clients selected. Left out:\r'Demo, Brian': not illustrated (its "
         "run said why)",
         0, true},
    };
    const std::string printed = inst.root + "/composite.pdf";
    fs::create_directories(inst.root);
    g_makeReportPrinter = [printed] { return plat::PrinterDevice::to_pdf_file(printed); };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        messages->clear();
        window->run_command("CompositeCmd");
        LedgerOpt* selection = ledger_selection_window();
        ASSERT_NE(selection, nullptr);
        QListWidget& list = selection->Insured();
        for (int i = 0; i < list.count(); ++i)
            for (const std::string& n : row.selected)
                if (rt::Trim(list.item(i)->text().toStdString()) == n) list.item(i)->setSelected(true);
        messages->answer_msg_box(row.answer);
        if (row.print) selection->PrintCmd_Click();
        else selection->ViewCmd_Click();
        QApplication::processEvents();
        ASSERT_FALSE(messages->shown().empty());
        EXPECT_GT(messages->shown().size(), 1u) << "Brian's refusal is said by his run";
        EXPECT_EQ(messages->shown().back().prompt, row.said);
        EXPECT_EQ(messages->shown().back().title, "Composite Ledger");
        EXPECT_EQ(g_intRunCount, row.policies);
        if (row.policies > 0) EXPECT_EQ(g_aryClientNames(g_aryRunClients(1)), "Demo, Alice");
        FixedReport* report = fixed_report_window();
        if (row.print) {
            EXPECT_EQ(report, nullptr);
            ASSERT_EQ(plat::run_tool("qpdf --check '" + printed + "'").rc, 0);
            const std::string text = plat::tool_output("pdftotext -layout '" + printed + "' -");
            EXPECT_NE(text.find("0 policies"), std::string::npos) << text;
            EXPECT_EQ(text.find("Demo, Brian"), std::string::npos) << text;
            continue;
        }
        ASSERT_NE(report, nullptr);
        report->close();
        QApplication::processEvents();
    }
}

TEST_F(LedgerCommands, ACompositeForADisabilityPlanIsRefused) {
    g_aryData(7) = "Disability";
    window->run_command("CompositeCmd");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Composite ledger not available with DISABILITY products.");
    EXPECT_EQ(messages->shown()[0].style, plat::vbExclamation);
    EXPECT_EQ(ledger_selection_window(), nullptr);
}

// The comparison's checks, ahead of its window.
TEST_F(LedgerCommands, AComparisonOpensOnlyForAPlanWithProductsToCompare) {
    EXPECT_TRUE(window->has_command("CompareCmd"));
    int opened = 0;
    g_openProductComparison = [&opened] { ++opened; };
    g_aryData(7) = "EQUITY INDEX UL";
    CompareCmd_Click(*window);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Compare not available for 'EQUITY INDEX UL' plans.");
    EXPECT_EQ(messages->shown()[0].style, plat::vbExclamation);
    EXPECT_EQ(opened, 0);
    // The same plan with a second product passes.
    std::string plan = "EQUITY INDEX UL";
    PlanRecord& record = g_aryPlans[std::size_t(PlanIndex(plan))];
    record.ProductCount = 2;
    messages->clear();
    CompareCmd_Click(*window);
    record.ProductCount = 1;
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(opened, 1);
}

// Each refusal is a message and opens nothing; the last one comes after the screen was
// taken into the client.
TEST_F(LedgerCommands, RefusedLedgersAndComparisonsOpenNothing) {
    int opened = 0;
    g_openProductComparison = [&opened] { ++opened; };
    struct Row {
        const char* name;
        const char* company;
        const char* state;
        const char* command;
        const char* prompt;
    };
    const Row rows[] = {
        {"CompositeInTexas", nullptr, "TX", "CompositeCmd", "Composite ledger not available in Texas."},
        {"CompareInTexas", nullptr, "TX", "CompareCmd", "UL Compare not available in Texas."},
        {"Vontra2TermSeries", "VONTRA2", "OH", "CompareCmd", "UL Compare not available for 'TERM SERIES' plans."},
        {"QuestralTerm", "QUESTRAL", "OH", "CompareCmd", "This function is temporarily disabled for the term products."},
    };
    const std::string company = g_strCompanyID, plan = g_aryData(7);
    g_blnTexasRefusal = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages->clear();
        g_strCompanyID = row.company ? row.company : company;
        g_aryData(5) = row.state;
        g_aryData(7) = g_strCompanyID == "VONTRA2" ? "Term Series" : g_strCompanyID == "QUESTRAL" ? "Term" : plan;
        window->run_command(row.command);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].prompt, row.prompt);
        EXPECT_EQ(messages->shown()[0].title, "Message");
        EXPECT_EQ(ledger_selection_window(), nullptr);
        EXPECT_EQ(opened, 0);
    }
    g_blnTexasRefusal = false;
    g_strCompanyID = company;
    g_aryData(5) = "OH";

    // A plan type the comparison does not know: refused once the screen is in the client.
    PlanRecord& record = g_aryPlans[0];
    const PlanRecord kept = record;
    record.Name = "Bank Owned UL";
    record.ProductCount = 2;
    g_aryData(7) = "Bank Owned UL";
    auto* face = qobject_cast<QLineEdit*>(window->screens().control_of(6));
    ASSERT_NE(face, nullptr);
    face->setText("777000");
    messages->clear();
    window->run_command("CompareCmd");
    record = kept;
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Compare not available for '" + g_aryData(7) + "' plans.");
    EXPECT_EQ(g_aryData(6), "777000");
    EXPECT_EQ(opened, 0);
}

// The batch opens the selection in batch mode: every saved client listed, none selected.
TEST_F(LedgerCommands, TheBatchListsEverySavedClient) {
    window->run_command("BatchCmd");
    LedgerOpt* selection = ledger_selection_window();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->windowTitle().toStdString(), "Batch Ledger Options");
    ASSERT_EQ(selection->Insured().count(), 3);
    EXPECT_EQ(selection->Insured().item(0)->text().toStdString(), "  Demo, Alice");
    EXPECT_TRUE(selection->selected_clients().empty());
    selection->grab().save(QString::fromStdString(testing::artefact_folder() + "/batch-selection.png"));
}

}  // namespace
}  // namespace desk
