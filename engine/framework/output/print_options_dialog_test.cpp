// The print options dialog: the copies it shows and reads, the reports it offers and marks,
// and what Escape, the close box, Cancel and OK leave for the output run.
#include "engine/framework/output/print_options_dialog.h"

#include <gtest/gtest.h>

#include <functional>

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/output/report_preview_test_app.h"
#include "platform/message_box.h"

namespace engine {
namespace {

// Fixture for a run of four reports with all of them marked to print. SetUp runs before each test
// and sets the company again, because some tests below change that global.
class PrintOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_strCompanyID = "DEMO";
        // Each report is title, continuation, extra printings. The second has two extra printings
        // and so lists as "(3x)"; the third is a continuation and gets no row; the fourth has no
        // title and lists as "Untitled".
        run.Reports = {{"Cover Page", 0, 0}, {"Tabular Detail", 0, 2}, {"", 1, 0}, {"", 0, 0}};
        // Five entries for four reports, since index 0 is unused.
        run.Selected.assign(5, -1);
        run.CurrentReport = 2;
    }
    // Drops the unused index 0, so that the first value of an expected vector belongs to report 1.
    std::vector<Integer> selected() const { return {run.Selected.begin() + 1, run.Selected.end()}; }

    PrintChoice run;
};

TEST_F(PrintOptionsTest, CopiesOutsideOneToHundredShowAsOne) {
    struct Case {
        Integer copies;
        // The expected text keeps a blank in front of the number.
        const char* shown;
    } cases[] = {{0, " 1"}, {101, " 1"}, {-3, " 1"}, {100, " 100"}, {7, " 7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        run.Copies = c.copies;
        PrintOptionsForm form(run);
        EXPECT_EQ(form.copies().text().toStdString(), c.shown);
    }
}

TEST_F(PrintOptionsTest, TypedCopiesReadTheLeadingNumber) {
    EXPECT_EQ(typed_copies(" 3 sets"), 3);
    // A half goes to the even neighbour: 2.5 gives 2, where rounding halves up would give 3.
    EXPECT_EQ(typed_copies("2.5"), 2);
    EXPECT_EQ(typed_copies("abc"), 0);
    // A number this large reads as 0, just like text without a number.
    EXPECT_EQ(typed_copies("99999999"), 0);
}

TEST_F(PrintOptionsTest, TheTypedCopiesAreTakenAsTyped) {
    run.Copies = 3;
    PrintOptionsForm form(run);
    // 500 lies outside the 1 to 100 that limits what the dialog shows on opening. That limit is
    // not applied to what the user types, so the run receives 500.
    form.copies().setText("500");
    form.PrintCmd_Click();
    EXPECT_EQ(run.Copies, 500);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(PrintOptionsTest, ListsThePrintableReportsWithTheirRepeats) {
    PrintOptionsForm form(run);
    std::vector<std::string> rows;
    for (int i = 0; i < form.reports().count(); ++i) rows.push_back(form.reports().item(i)->text().toStdString());
    // Four reports give three rows: report 3 is missing because it continues another report, so
    // row numbers and report numbers part from there on.
    EXPECT_EQ(rows, (std::vector<std::string>{"Cover Page", "Tabular Detail (3x)", "Untitled"}));
    EXPECT_TRUE(form.reports().isHidden());
    form.range().click();
    EXPECT_FALSE(form.reports().isHidden());
    form.all().click();
    EXPECT_TRUE(form.reports().isHidden());
}

TEST_F(PrintOptionsTest, CurrentReportPrintsItAloneAsAnAgentCopy) {
    PrintOptionsForm form(run);
    form.current().setChecked(true);
    form.copies().setText("2");
    form.PrintCmd_Click();
    // CurrentReport is 2, so just the second mark stays at -1. The continuation, report 3, is
    // cleared here, unlike in a choice of selected reports.
    EXPECT_EQ(selected(), (std::vector<Integer>{0, -1, 0, 0}));
    EXPECT_EQ(run.AgentCopy, -1);
    EXPECT_EQ(run.Copies, 2);
    EXPECT_EQ(run.CancelFlag, 0);
}

TEST_F(PrintOptionsTest, SelectedReportsMarkTheirRowsAndKeepContinuations) {
    PrintOptionsForm form(run);
    form.range().setChecked(true);
    // Rows 0 and 2 stand for reports 1 and 4, as report 3 has no row of its own.
    form.reports().item(0)->setSelected(true);
    form.reports().item(2)->setSelected(true);
    form.PrintCmd_Click();
    // Report 2 was not selected and is cleared, while report 3 keeps its -1 although no row could
    // select it.
    EXPECT_EQ(selected(), (std::vector<Integer>{-1, 0, -1, -1}));
    EXPECT_EQ(run.AgentCopy, -1);
}

// Cancel prints nothing; Escape and the close box only unload the dialog, and the run prints
// with the settings it was opened with. The reports, copies and agent mark stay as they were.
TEST_F(PrintOptionsTest, CancelPrintsNothingEscapeAndTheCloseBoxPrintEverything) {
    // The last column is the cancel flag expected afterwards. Cancel alone sets it to -1; the
    // other two ways leave it at 0 and differ from OK by the Rejected result.
    const struct {
        const char* name;
        std::function<void(PrintOptionsForm&)> leave;
        Integer cancel;
    } rows[] = {
        {"Escape", [](PrintOptionsForm& form) { testing::press(form, Qt::Key_Escape); }, 0},
        {"the close box", [](PrintOptionsForm& form) { form.close(); }, 0},
        {"Cancel", [](PrintOptionsForm& form) { form.Cancel_Click(); }, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        run.Copies = 0;
        run.CancelFlag = 0;
        run.Selected.assign(5, -1);
        {
            PrintOptionsForm form(run);
            form.show();
            // A choice is made in the form before leaving it, so the checks below would notice if
            // it were written to the run without OK.
            form.range().setChecked(true);
            form.reports().item(0)->setSelected(true);
            row.leave(form);
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(form.result(), QDialog::Rejected);
        }
        EXPECT_EQ(run.CancelFlag, row.cancel);
        EXPECT_EQ(selected(), (std::vector<Integer>{-1, -1, -1, -1}));
        EXPECT_EQ(run.AgentCopy, 0);
    }
}

TEST_F(PrintOptionsTest, EnterRunsOkUnlessAButtonHasTheFocus) {
    PrintOptionsForm form(run);
    form.show();
    form.activateWindow();
    // The focus is put in the copies field, so that no button has it and Enter acts as OK.
    form.copies().setFocus();
    form.copies().setText("4");
    testing::press(form, Qt::Key_Return);
    EXPECT_EQ(run.Copies, 4);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(PrintOptionsTest, PartOfAMultiCaseOutputOffersOnlyAll) {
    // A non-zero part number leaves the list empty and disables both other choices, so "all" must
    // be the one checked.
    run.PdfPart = 1;
    PrintOptionsForm form(run);
    EXPECT_EQ(form.reports().count(), 0);
    EXPECT_FALSE(form.current().isEnabled());
    EXPECT_FALSE(form.range().isEnabled());
    EXPECT_TRUE(form.all().isChecked());
}

TEST_F(PrintOptionsTest, CaptionsComeFromThePrintingSection) {
    TextSections sections;
    sections.names = {"OTHER", "PRINTING"};
    // "PRINTING" starts at index 10 of the texts, so its entry i is texts[10 + i]. Entry 4, the
    // caption of "all", is texts[14], which holds "P4".
    sections.starts = {0, 10};
    sections.texts.assign(501, "");
    for (int i = 0; i <= 12; ++i) sections.texts[10 + i] = "P" + std::to_string(i);
    run.Sections = &sections;
    run.OutputKind = -2;
    // The blanks around the name must be gone from the window title, which puts it in quotes after
    // entry 12, the caption for disk file and printer.
    run.DiskFile = " C:\\Disk2.asc ";
    PrintOptionsForm form(run);
    EXPECT_EQ(form.windowTitle().toStdString(), "P12 'C:\\Disk2.asc'");
    EXPECT_EQ(form.all().text().toStdString(), "P4");
    EXPECT_EQ(form.range().text().toStdString(), "P6");
    run.OutputKind = 0;
    sections.names = {"OTHER"};  // without the section the first entries of the list serve
    PrintOptionsForm plain(run);
    EXPECT_EQ(plain.current().text().toStdString(), "");
}

// The carriers whose runs print every report or none: the choice of the current or selected
// reports is refused for TORVANE outside a difference run and for VELORUSA's whole-life plans.
TEST_F(PrintOptionsTest, SomeCarriersOfferOnlyAll) {
    const struct {
        const char* name;
        const char* company;
        const char* command_line;
        const char* plan;
        bool offered;
    } rows[] = {{"TorvaneRun", "TORVANE", "/run case7", "UL", false},
                {"TorvaneDifference", "TORVANE", "/run case7 difference", "UL", true},
                {"VelorusaUl", "VELORUSA", "", "survivor ul", false},
                {"VelorusaTermWdl", "VELORUSA", "", "TERM-WDL", false},
                {"VelorusaAnnuity", "VELORUSA", "", "IMMEDIATE ANNUITY", true},
                {"OtherCarrierUl", "DEMO", "", "UL", true}};
    // The client fields must be allocated before the loop can write the plan type.
    ClientData.redim(0, 600);
    for (const auto& row : rows) {
        g_strCompanyID = row.company;
        g_strCommandLine = row.command_line;
        // One refused plan is written in lower case and the other in capitals, so the rule has to
        // hold for both spellings.
        ClientData(cf::PlanType) = row.plan;
        PrintOptionsForm form(run);
        EXPECT_EQ(form.current().isEnabled(), row.offered) << row.name;
        EXPECT_EQ(form.range().isEnabled(), row.offered) << row.name;
    }
    // These globals outlive the test, and SetUp resets just the company, so the command line and
    // client fields are emptied here.
    g_strCommandLine.clear();
    ClientData.clear();
}

// ORBANTE's policy spec pages of company 3 print as the client's copy even when chosen alone.
TEST_F(PrintOptionsTest, OrbantesSpecPagesAreNoAgentCopy) {
    g_strCompanyID = "ORBANTE";
    ClientData.redim(0, 600);
    CaseValues.redim(0, 550);
    ReportText.redim(0, 600);
    const struct {
        const char* name;
        // The second and third rows each change one condition of the first, the company number or
        // the caption, and each change alone brings the agent mark back.
        double company_number;
        const char* caption;
        Integer agent_copy;
    } rows[] = {{"SpecPages", 3, "Policy Spec Pages", 0}, {"OtherCompany", 2, "Policy Spec Pages", -1},
                {"OtherReport", 3, "Ledger", -1}};
    for (const auto& row : rows) {
        CaseValues(cv::CompanyNumber) = row.company_number;
        ClientData(cf::SpecPages) = "yes";
        ReportText(rpt::ReportCaption) = row.caption;
        ReportText(rpt::PlanSeries) = "LLU";
        // Reset for each row: without it the -1 left by the second row would satisfy the third
        // even if the dialog set nothing.
        run.AgentCopy = 0;
        PrintOptionsForm form(run);
        form.current().setChecked(true);
        form.PrintCmd_Click();
        EXPECT_EQ(run.AgentCopy, row.agent_copy) << row.name;
    }
    ClientData.clear();
    CaseValues.clear();
    ReportText.clear();
}

}  // namespace
}  // namespace engine
