// The product comparison from the main window, on the demo carrier's runnable tree with the
// real edits and engines: Demo, Alice run on both products of the plan UL, the values taken
// at age 65, the report viewed, saved as a PDF and mailed, the client left as it was.
#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <filesystem>

#include "desk/core/batch_run.h"
#include "desk/core/comparison_values.h"
#include "desk/core/presentation_bridge.h"
#include "desk/core/run_preparation.h"
#include "desk/core/startup_files.h"
#include "desk/mainwin/ledger_commands.h"
#include "desk/mainwin/pdf_mail_test_support.h"
#include "desk/mainwin/window_test_fixture.h"
#include "desk/reports/product_comparison.h"
#include "desk/reports/report_test_fixture.h"
#include "libs/desktop/email/cls_email.h"
#include "platform/output/tool_run.h"
#include "runtime/strings.h"
#include "tests/support/rate_of_return_reference.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

// The presentation bridge file read by hand: the first line's items, then every value in
// the order written. Items are separated by commas, blanks or line ends; quotes keep them.
std::vector<std::string> bridge_items(const std::string& text) {
    std::vector<std::string> items;
    std::string item;
    bool quoted = false, any = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ',' || c == ' ' || c == '\r' || c == '\n')) {
            if (any || !item.empty()) items.push_back(item);
            item.clear();
            any = false;
        } else {
            item += c;
        }
    }
    if (any || !item.empty()) items.push_back(item);
    return items;
}

// What the report shows of one product at an analysis year, worked out from its bridge.
struct Expected {
    double first = 0, total = 0, cash = 0, death = 0;
    std::vector<double> premiums;
};

Expected expected_at(const std::string& bridge_text, int year) {
    const std::string first_line = bridge_text.substr(0, bridge_text.find('\n'));
    const std::vector<std::string> head = bridge_items(first_line);
    const int columns = std::stoi(head.at(1));
    const std::vector<std::string> values = bridge_items(bridge_text.substr(first_line.size() + 1));
    Expected e;
    for (int y = 1; y <= year; ++y) {
        auto at = [&](int position) { return std::stod(values.at(std::size_t((y - 1) * columns + position - 1))); };
        e.premiums.push_back(at(1));
        e.total += at(1);
        if (y == 1) e.first = at(1);
        if (y == year) e.cash = at(4), e.death = at(5);
    }
    return e;
}

class ComparisonWindow : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        open_client(1);
        alice_file = rt::read_file(client_file_path(1));
    }
    void TearDown() override {
        reset_product_comparison();
        plat::UnregisterClass(KestUIDMSEmail::kClassName);
        DemoWindow::TearDown();
    }
    Compare& open_comparison() {
        window->run_command("CompareCmd");
        Compare* c = product_comparison_window();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // The bridge file of Alice on `product`, from a copy of her, as the comparison's runs
    // make it.
    std::string bridge_of(const std::string& product) {
        const ClientInMemoryScope alice;
        g_aryData(8) = product;
        rt::Integer failed = 0;
        CreatePresentationBridge(failed);
        EXPECT_EQ(failed, 0);
        return rt::read_file(presentation_bridge_path());
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& s : messages->shown()) out.push_back(s.prompt);
        return out;
    }

    std::string alice_file;
};

TEST_F(ComparisonWindow, ComparesAliceOnBothFlexProductsAtAgeSixtyFiveAndLeavesHerAsSheWas) {
    Compare& compare = open_comparison();
    // The command has taken the screen into the client; from here on nothing changes her.
    const rt::Array<std::string> before = g_aryData;
    const rt::Array<std::string> defaults = g_aryDefaultData;
    EXPECT_EQ(compare.windowTitle().toStdString(), "Compare Products");
    EXPECT_TRUE(compare.age_option().isChecked());
    EXPECT_EQ(compare.target().text().toStdString(), "65");
    EXPECT_EQ(compare.objectives().count(), 6);
    compare.grab().save(QString::fromStdString(testing::artefact_folder() + "/compare-products.png"));

    compare.objectives().setCurrentRow(4);  // Highest rate of return
    compare.ViewCmd_Click();
    // The runs' error boxes offer Cancel until the window's Cancel, not only during the runs.
    EXPECT_TRUE(g_udtRunRequest.ledger_batch);
    EXPECT_TRUE(prompts().empty()) << prompts().front();
    EXPECT_EQ(g_intAnalysisYear, 20);
    ASSERT_EQ(g_intRunCount, 2);
    EXPECT_EQ(g_aryRunLabels(1), "Larkspur Flex UL");
    EXPECT_EQ(g_aryRunLabels(2), "Larkspur Flex UL II");
    FixedReport* report = fixed_report_window();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    report->grab().save(QString::fromStdString(testing::artefact_folder() + "/compare-report.png"));
    report->picture().save_png(testing::artefact_folder() + "/compare-report-picture.png");

    // Alice in her own file and in memory as before the runs.
    EXPECT_EQ(rt::read_file(client_file_path(1)), alice_file);
    for (rt::Long f = before.lbound(); f <= before.ubound(); ++f) ASSERT_EQ(g_aryData(f), before(f)) << "field " << f;
    // The company defaults for new clients are as they were.
    for (rt::Long f = 1; f <= g_intFieldCount; ++f) ASSERT_EQ(g_aryDefaultData(f), defaults(f)) << "default " << f;

    // Each product's values at year 20 as its own bridge file gives them.
    const std::vector<std::string> products = {"Larkspur Flex UL", "Larkspur Flex UL II"};
    std::vector<Expected> expected;
    for (const std::string& p : products) expected.push_back(expected_at(bridge_of(p), 20));
    for (rt::Integer n = 1; n <= 2; ++n) {
        const Expected& e = expected[std::size_t(n - 1)];
        EXPECT_EQ(g_aryPremiumValues(n), float(e.first)) << n;
        EXPECT_EQ(g_aryPremiumValues(n + 50), float(e.total)) << n;
        EXPECT_EQ(g_aryCashValues(n), float(e.cash)) << n;
        EXPECT_EQ(g_aryDeathBenefits(n), float(e.death)) << n;
        const double rate = kest_testing::searched_rate(kest_testing::true_rate_percent(e.premiums, 20, float(e.cash)));
        EXPECT_EQ(g_aryRatesOfReturn(n), float(rate)) << n;
    }
    // Alice pays 3,000 a year to 65 and a lump sum of 3,000 at issue: 6,000 in the first
    // year, 63,000 to year 20. The lower premium load leaves the second product more.
    EXPECT_EQ(expected[0].first, 6000);
    EXPECT_EQ(expected[0].total, 63000);
    EXPECT_GT(expected[1].cash, expected[0].cash);
    EXPECT_EQ(rt::read_file(client_file_path(1)), alice_file);

    // The same report as a PDF document at a name the user gives.
    const std::string pdf = fs::path(prog).parent_path().string() + "/comparison.pdf";
    testing::answer_save_as(pdf);
    compare.cmdSavePDF_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{"The file " + pdf + " has been created."});
    ASSERT_EQ(plat::run_tool("qpdf --check '" + pdf + "'").rc, 0);
    const std::string text = plat::tool_output("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("Analysis for policy year 20, age 65"), std::string::npos) << text;
    EXPECT_NE(text.find("Based on Highest rate of return"), std::string::npos) << text;
    EXPECT_NE(text.find("63,000"), std::string::npos) << text;
    plat::run_tool("pdftoppm -png -r 60 -f 1 -l 1 '" + pdf + "' '" + testing::artefact_folder() + "/compare-pdf'");
    EXPECT_EQ(rt::read_file(client_file_path(1)), alice_file);
    compare.Cancel_Click();
    EXPECT_FALSE(g_udtRunRequest.ledger_batch);
}

TEST_F(ComparisonWindow, EmailPdfHandsThisComparisonsDocumentToTheMailProgram) {
    KestUIDMSEmail::RegisterClasses();
    const testing::RecordingMailProgram mail(fs::path(prog).parent_path().string());
    const std::string attachment = prog + "/illustration.pdf";
    rt::write_file(attachment, "an older document");
    Compare& compare = open_comparison();
    compare.cmdEmailPDF_Click();
    EXPECT_TRUE(prompts().empty()) << prompts().front();
    ASSERT_TRUE(mail.mailed());
    const std::vector<std::string> args = mail.arguments();
    ASSERT_EQ(args.size(), 7u);
    EXPECT_EQ(args[2], "Alma Comparison Quote");
    EXPECT_EQ(args[4].rfind("Your Alma Comparison Quote for the following client has been attached to this e-mail "
                            "message.\r\n\r\nClient's Name: Demo, Alice\r\n",
                            0),
              0u)
        << args[4];
    EXPECT_EQ(args[6], fs::path(rt::resolve_path(attachment)).string());
    EXPECT_EQ(plat::run_tool("qpdf --check '" + attachment + "'").rc, 0);
}

// A comparison whose document is not written (here the writer keeps it to itself) never
// mails an older document of the same name in its place.
TEST_F(ComparisonWindow, EmailPdfNeverSendsAnOlderDocumentInPlaceOfThisOne) {
    KestUIDMSEmail::RegisterClasses();
    const testing::RecordingMailProgram mail(fs::path(prog).parent_path().string());
    const std::string attachment = prog + "/illustration.pdf";
    rt::write_file(attachment, "an older document");
    testing::DrawnPage page;
    g_makeReportPdf = [&page] { return std::make_unique<testing::NotingPdf>(page); };
    Compare& compare = open_comparison();
    compare.cmdEmailPDF_Click();
    g_makeReportPdf = nullptr;
    EXPECT_NE(page.find("Product Comparison"), nullptr);
    EXPECT_FALSE(mail.mailed());
    EXPECT_FALSE(fs::exists(attachment));
}

TEST_F(ComparisonWindow, WithoutTheEmailLibraryThePdfStaysAndTheUserIsTold) {
    plat::UnregisterClass(KestUIDMSEmail::kClassName);
    Compare& compare = open_comparison();
    compare.cmdEmailPDF_Click();
    EXPECT_EQ(prompts(),
              std::vector<std::string>{"Unable to find components necessary for the E-mail feature. (KestUIDMSEmail)"});
    EXPECT_EQ(plat::run_tool("qpdf --check '" + prog + "/illustration.pdf'").rc, 0);
}

}  // namespace
}  // namespace desk
