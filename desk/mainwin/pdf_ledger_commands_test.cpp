// Create PDF Ledger and E-mail PDF Ledger from the main window's menu, on the demo carrier's
// runnable tree: the real edits, engine and print engine write Demo, Alice's ledger, and a
// recording mail program stands in for the user's.
#include "desk/mainwin/pdf_ledger_commands.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "desk/core/desk_test_fixture.h"
#include "desk/core/run_preparation.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/pdf_mail_test_support.h"
#include "desk/mainwin/window_test_fixture.h"
#include "libs/desktop/email/cls_email.h"
#include "platform/output/tool_run.h"
#include "runtime/strings.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

// Drives the two PDF menu commands through a real window and checks the message boxes, the file on
// disk and the globals they share. The fixture opens a client and picks the ledger's path. Each
// window test queues its answer to the save dialog before calling run_command, because the dialog
// is modal and the queued timer can fire only inside its event loop. Teardown undoes the
// registration and the command state so that no test depends on the one before it. The table test
// at the end needs no window: it fills the globals and calls mail_benefit_amount directly.
class PdfLedgerCommands : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        open_client(1);
        // The space in the name matters: the path must stay one word in the quoted shell commands
        // and in the mail program's arguments.
        ledger = fs::path(prog).parent_path().string() + "/Alice ledger.pdf";
    }
    void TearDown() override {
        // Undoes RegisterClasses for the tests that call it. A class left registered would spoil
        // the test that expects the e-mail library to be absent.
        plat::UnregisterClass(KestUIDMSEmail::kClassName);
        reset_pdf_ledger_commands();
        reset_calc_request();
        DemoWindow::TearDown();
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& s : messages->shown()) out.push_back(s.prompt);
        return out;
    }
    // Types a face of 1000 into the window's own edit. The failure tests count on the run refusing
    // it.
    void refuse_the_face() const {
        auto* face = qobject_cast<QLineEdit*>(window->screens().control_of(6));
        face->setText("1000");
    }

    std::string ledger;
};

TEST_F(PdfLedgerCommands, CreatePdfLedgerWritesTheLedgerWhereTheUserSays) {
    // The older file is plain text, so the qpdf check below passes only if the command really
    // replaced it.
    std::ofstream(ledger) << "an older ledger";
    testing::answer_save_as(ledger);
    window->run_command("CreatePDFCmd");
    EXPECT_EQ(prompts(), std::vector<std::string>{"The file " + ledger + " has been created."});
    ASSERT_EQ(plat::run_tool("qpdf --check '" + ledger + "'").rc, 0);
    const std::vector<std::string> pages = plat::pdf_page_texts(ledger);
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find("Alice Demo"), std::string::npos) << pages[0];
    // Renders page one to a PNG for a person to look at; its result is not checked.
    plat::run_tool("pdftoppm -png -r 50 -f 1 -l 1 '" + ledger + "' '" + testing::artefact_folder() + "/pdf-ledger'");
    EXPECT_EQ(g_strPdfLedgerPath, ledger);
    // A successful request clears the output name and direct output, and print_flag is back at 0
    // after being -1 during the run.
    EXPECT_EQ(g_udtInterchangeRun.output_file, "");
    EXPECT_FALSE(g_udtInterchangeRun.internet);
    EXPECT_EQ(g_udtRunRequest.print_flag, 0);
}

// Closing the dialog gives an empty path, so the command returns before it names an output or
// calls CalcPolicy.
TEST_F(PdfLedgerCommands, ACancelledDialogRequestsNothing) {
    QTimer::singleShot(0, [] {
        if (auto* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    window->run_command("CreatePDFCmd");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(g_intCalcLine, 0);
    EXPECT_EQ(g_strPdfLedgerPath, "");
}

// A request that fails says so after the run's own message; its output stays named, with
// direct output on, for the request that follows.
TEST_F(PdfLedgerCommands, AFailedRequestLeavesNoFileAndItsOutputNamed) {
    refuse_the_face();
    std::ofstream(ledger) << "an older ledger";
    testing::answer_save_as(ledger);
    window->run_command("CreatePDFCmd");
    // At least two messages: the run's own refusal, then the command's, which must come last.
    ASSERT_GE(prompts().size(), 2u);
    EXPECT_EQ(prompts().back(), "The file " + ledger + " was unable to be created.");
    EXPECT_EQ(messages->shown().back().style, plat::vbOKOnly);
    // The older file is deleted before the run, so a failed run cannot leave it to pass for the
    // new ledger.
    EXPECT_FALSE(fs::exists(ledger));
    EXPECT_EQ(g_udtInterchangeRun.output_file, ledger);
    EXPECT_TRUE(g_udtInterchangeRun.internet);
}

TEST_F(PdfLedgerCommands, EmailPdfLedgerHandsTheLedgerToTheMailProgram) {
    KestUIDMSEmail::RegisterClasses();
    const testing::RecordingMailProgram mail(fs::path(prog).parent_path().string());
    testing::answer_save_as(ledger);
    window->run_command("EmailPDFLedgerCmd");
    // E-mail mode suppresses the "has been created" message, so a successful mailing shows
    // nothing.
    EXPECT_TRUE(prompts().empty()) << prompts().front();
    ASSERT_TRUE(mail.mailed());
    const std::vector<std::string> args = mail.arguments();
    // The recorded arguments hold the subject at 2, the body at 4 and the attached file at 6.
    ASSERT_EQ(args.size(), 7u);
    EXPECT_EQ(args[2], "Alma Illustration");
    // Written out by hand from Demo, Alice and Sample Agent of the demo's clients.ini; the
    // benefit is the face amount the run gave back.
    EXPECT_EQ(args[4],
              "Your Alma Illustration for the following client has been attached to this e-mail message.\r\n"
              "If you have any questions concerning it, please feel free to contact me.\r\n\r\n"
              "Client's Name: Demo, Alice\r\nClass: Non-Tobacco\r\nState: OH\r\nPlan: UL\r\nProduct: Larkspur Flex UL\r\n"
              "Benefit: $250,000.00\r\n\r\n"
              "Agent's Name: Sample Agent\r\nAgency: Larkspur Agency\r\nAddress: \r\n     100 Larkspur Way\r\n"
              "     Columbus, OH 43215\r\nPhone: 614-555-0100");
    EXPECT_EQ(args[6], ledger);
    EXPECT_EQ(plat::run_tool("qpdf --check '" + ledger + "'").rc, 0);
    EXPECT_FALSE(g_blnEmailMode);
}

// The PDF is written before the mail step looks for its class, so the missing library costs only
// the mail.
TEST_F(PdfLedgerCommands, WithoutTheEmailLibraryThePdfStaysAndTheUserIsTold) {
    testing::answer_save_as(ledger);
    window->run_command("EmailPDFLedgerCmd");
    EXPECT_EQ(prompts(),
              std::vector<std::string>{"Unable to find components necessary for the E-mail feature. (KestUIDMSEmail)"});
    EXPECT_EQ(messages->shown().back().style, plat::vbOKOnly) << "a plain OK box";
    EXPECT_EQ(plat::run_tool("qpdf --check '" + ledger + "'").rc, 0);
}

// The class and the mail program are both in place here, so nothing being mailed can only come
// from the failed run: with no file on disk, the command returns before MailPdfLedger.
TEST_F(PdfLedgerCommands, AFailedRequestInEmailModeSendsNothing) {
    KestUIDMSEmail::RegisterClasses();
    const testing::RecordingMailProgram mail(fs::path(prog).parent_path().string());
    refuse_the_face();
    testing::answer_save_as(ledger);
    window->run_command("EmailPDFLedgerCmd");
    ASSERT_FALSE(prompts().empty());
    EXPECT_EQ(prompts().back(), "The file " + ledger + " was unable to be created.\rMessage was not sent.");
    EXPECT_FALSE(mail.mailed());
}

// The mail's benefit, by carrier and plan, with the run's face 250,000 and its annuity or
// benefit value 1,234 (control numbers 2 and 9), and field 20 holding 5,000.
TEST(MailBenefit, ComesFromTheFieldTheSettingsNameElseTheRunByPlan) {
    struct Row {
        const char *name, *company, *plan;
        rt::Integer field;
        double benefit;
    };
    // Plans are in mixed case because the lookup upper-cases them. The two Disability rows differ
    // only in company, which shows that both must match: ORBANTE gives 1234, LARKSPUR gives
    // 250000.
    const Row rows[] = {
        {"DeferredAnnuityTakesTheAnnuityValue", "LARKSPUR", "Deferred Annuity", 0, 1234},
        {"UniversalLifeTakesTheFace", "LARKSPUR", "UL", 0, 250000},
        {"OrbanteDisabilityTakesTheBenefit", "ORBANTE", "Disability", 0, 1234},
        {"DisabilityElsewhereTakesTheFace", "LARKSPUR", "Disability", 0, 250000},
        {"KestwdevVariableImmediate", "KESTWDEV", "Variable Immediate", 0, 1234},
        {"QuestralPellarin", "QUESTRAL", "Pellarin", 0, 1234},
        {"AFieldNamedWinsOverThePlan", "LARKSPUR", "Deferred Annuity", 20, 5000},
    };
    testing::reset_workbench();
    // The bounds must take in 2 and 9, since a control number past the upper bound reads as 0.
    g_aryControlValues.redim(1, 19);
    g_aryControlValues(2) = 250000;
    g_aryControlValues(9) = 1234;
    g_aryData(20) = "5000";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_strCompanyID = row.company;
        g_aryData(7) = row.plan;
        // A field of 0 leaves the choice to company and plan; 1 or more wins outright, so field 20
        // gives 5000 where the annuity plan alone would give 1234.
        g_udtRunRequest.benefit_field = row.field;
        EXPECT_EQ(mail_benefit_amount(), row.benefit);
    }
    // Put back to 0 so that a later test does not read its benefit from field 20.
    g_udtRunRequest.benefit_field = 0;
    testing::reset_workbench();
}

}  // namespace
}  // namespace desk
