// The PDF ledger's file name: an existing folder and a PDF name, ".pdf" added to a bare name.
#include "engine/framework/output/pdf_save_as.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <filesystem>
#include <fstream>

#include "engine/framework/core/engine_globals.h"
#include "engine/framework/output/report_preview_test_app.h"
#include "platform/message_box.h"
#include "platform/output/test_scratch.h"
#include "platform/scoped_env.h"
#include "platform/user_folders.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {
namespace {

// Runs each test with scripted message boxes, so refusals are recorded and can be read back
// instead of waiting for a user.
class PdfSaveAsTest : public ::testing::Test {
protected:
    void SetUp() override {
        messages = plat::use_scripted_messages();
        std::filesystem::create_directory("out");
        // The folder is created relative to the working directory but named through
        // scratch.path(), so both must be the same place for the accepted cases to pass.
        out = scratch.path().string() + "/out";
    }
    void TearDown() override { plat::set_message_handler(nullptr); }

    // Gives an empty text when no box was shown, which lets the table below use "" for "accepted
    // without a message".
    std::string last_message() const { return messages->shown().empty() ? "" : messages->shown().back().prompt; }

    plat::ScratchFolder scratch;
    std::shared_ptr<plat::ScriptedMessageHandler> messages;
    std::string out;
};

TEST_F(PdfSaveAsTest, ValidationTable) {
    const std::string missing_folder = "Directory does not exist.";
    const std::string not_pdf = "PDF Ledger must be saved as a PDF file type (i.e. illustration.pdf).";
    struct Case {
        const char* name;
        std::string text, accepted, message;
    } cases[] = {
        {"a bare name gets .pdf", out + "/ledger", out + "/ledger.pdf", ""},
        {"PDF in capitals stands", out + "/ledger.PDF", out + "/ledger.PDF", ""},
        {"backslashes name the folder", out + "\\ledger.pdf", out + "\\ledger.pdf", ""},
        {"blanks after a bare name stay before .pdf", out + "/ledger  ", out + "/ledger  .pdf", ""},
        {"another extension is refused", out + "/ledger.txt", "", not_pdf},
        {"no folder at all", "ledger.pdf", "", missing_folder},
        {"a folder that does not exist", out + "/nowhere/ledger.txt", "", missing_folder},
    };
    // An empty message marks a case as accepted, and only then is the resulting text compared. The
    // last case is wrong in both folder and extension and expects the folder message, which fixes
    // the order of the two checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message from the case before would still be the last one when an
        // accepted case is checked.
        messages->clear();
        std::string text = c.text;
        EXPECT_EQ(ValidatePdfPath(text), c.message.empty());
        EXPECT_EQ(last_message(), c.message);
        if (c.message.empty()) EXPECT_EQ(text, c.accepted);
        else EXPECT_EQ(messages->shown().back().style, plat::vbCritical);
    }
}

TEST_F(PdfSaveAsTest, DialogHandsBackTheAcceptedPathOnly) {
    // Set before the dialog is built, because the constructor works out the proposed name.
    ProgDir = "C:\\Kest\\Prog";
    PDFLedgerSaveAs dialog;
    EXPECT_EQ(dialog.file_name().text().toStdString(), "c:\\kest\\prog\\illustration.pdf");
    EXPECT_EQ(dialog.file_name().selectedText(), dialog.file_name().text());
    dialog.file_name().setText(QString::fromStdString(out + "/ledger.doc"));
    // The handler is called directly and the dialog is never shown, so result() holds its initial
    // Rejected until accept() runs.
    dialog.cmdOK_Click();
    EXPECT_EQ(dialog.m_strPath, "");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.file_name().setText(QString::fromStdString(out + "/ledger"));
    dialog.cmdOK_Click();
    EXPECT_EQ(dialog.m_strPath, out + "/ledger.pdf");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The chosen name comes back lower-cased; the folders still resolve as the file system
// spells them.
TEST_F(PdfSaveAsTest, BrowsingTakesTheChosenNameInLowerCase) {
    PDFLedgerSaveAs dialog;
    messages->answer_text(std::string("/Tmp/Ledger.PDF"));
    dialog.cmdBrowsePath_Click();
    EXPECT_EQ(dialog.file_name().text().toStdString(), "/tmp/ledger.pdf");
    // No value stands for a cancelled file dialog; the field must keep the earlier choice.
    messages->answer_text(std::nullopt);
    dialog.cmdBrowsePath_Click();
    EXPECT_EQ(dialog.file_name().text().toStdString(), "/tmp/ledger.pdf");
}

// The proposal lies in the program folder, lower-cased, and is accepted as it stands.
TEST_F(PdfSaveAsTest, TheProposedNameLiesInTheProgramFolder) {
    // The folder is created with capitals while the proposal is lower-cased, so the last check
    // passes only if the folder is found whatever its case.
    std::filesystem::create_directories(out + "/Prog Dir");
    ProgDir = out + "/Prog Dir";
    PDFLedgerSaveAs dialog;
    const std::string name = dialog.file_name().text().toStdString();
    EXPECT_EQ(name, rt::LCase(out + "/Prog Dir") + "\\illustration.pdf");
    // Validation takes its text by reference and may append to it, so it gets a copy.
    std::string text = name;
    EXPECT_TRUE(ValidatePdfPath(text));
}

}  // namespace
}  // namespace engine
