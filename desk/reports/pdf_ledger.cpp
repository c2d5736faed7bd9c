/*
 * Asks for the path of a PDF ledger, removes an older file and passes a finished PDF to the mail
 * program. The three public functions do not call one another, so the caller keeps the order: the
 * product comparison removes the old file before its runs and mails after them. A runtime error in
 * deleting or mailing comes back as false, and only mailing also shows a message.
 */
#include "desk/reports/pdf_ledger.h"

#include <memory>
#include <utility>

#include "desk/core/agent_database.h"
#include "desk/core/desk_globals.h"
#include "desk/screens/form_utilities.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/output/pdf_save_as.h"
#include "libs/desktop/email/cls_email.h"
#include "platform/message_box.h"
#include "runtime/paths.h"

namespace desk {

namespace {

// The dialog proposes its file in the engine's program folder and by the engine's company;
// in the workbench those are the workbench's own, for as long as the dialog is open.
class EngineFolderScope {
public:
    // Each exchange stores the workbench's value and yields the engine's old one, which the
    // destructor puts back.
    EngineFolderScope()
        : folder_(std::exchange(engine::ProgDir, ProgDir)), company_(std::exchange(engine::g_strCompanyID, g_strCompanyID)) {}
    ~EngineFolderScope() {
        engine::ProgDir = folder_;
        engine::g_strCompanyID = company_;
    }

private:
    std::string folder_, company_;
};

void show_mail_failure(const rt::Error& e, const std::string& attachment, const std::string& component) {
    if (e.number != 5010) {
        KestUIDMSEmail::ShowMAPIEmailFailure(e);
        return;
    }
    plat::MsgBox("Your current Windows Messaging software is not compatible with the " + component + " component." +
                     "\r\nThe pdf file " + attachment +
                     " has been created and can can be attached to an external email system.\r\n"
                     "If you have any questions, please refer to your system requirements documentation.",
                 plat::vbInformation, "Email failure");
}

}  // namespace

std::string AskPdfLedgerPath() {
    // Declared before the dialog, so destroyed after it: the engine's globals stay swapped for the
    // dialog's whole life.
    const EngineFolderScope folders;
    engine::PDFLedgerSaveAs dialog;
    CenterAndShowForm(&dialog, 1);
    return dialog.m_strPath;
}

bool remove_old_file(const std::string& path) {
    // No file at the path counts as success, so a first save passes.
    if (!rt::file_exists(path)) return true;
    try {
        rt::kill(path);
    } catch (const rt::Error&) {
        return false;
    }
    // Looks again, so a delete that raised no error but left the file still gives false.
    return !rt::file_exists(path);
}

bool MailPdfLedger(const std::string& attachment, const KestUIDMSEmail::MailOptions& options,
                   const std::string& component) {
    std::unique_ptr<KestUIDMSEmail::clsEmail> mail;
    try {
        mail = plat::CreateObjectAs<KestUIDMSEmail::clsEmail>(KestUIDMSEmail::kClassName);
    } catch (const rt::Error&) {
        plat::MsgBox("Unable to find components necessary for the E-mail feature. (KestUIDMSEmail)", plat::vbOKOnly);
        return false;
    }
    // The mail program is handed the file as the file system names it.
    const std::string file = rt::resolve_path(attachment);
    try {
        mail->MAPIEmail(KestUIDMSEmail::mail_fields(g_aryData, 8), KestUIDMSEmail::mail_fields(g_aryAgentData, 6), file,
                        options);
    } catch (const rt::Error& e) {
        // The message names the resolved path, not the one the caller passed.
        show_mail_failure(e, file, component);
        return false;
    }
    return true;
}

}  // namespace desk
