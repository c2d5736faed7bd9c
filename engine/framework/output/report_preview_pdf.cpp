// The preview window's PDF ledger: the reports written to a file the user names, and that
// file handed to the mail program.
#include <cstdio>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/output/form_utilities.h"
#include "engine/framework/output/pdf_save_as.h"
#include "engine/framework/output/report_preview.h"
#include "engine/framework/output/report_preview_email.h"
#include "libs/desktop/email/cls_email.h"
#include "platform/message_box.h"
#include "runtime/paths.h"

namespace engine {

void WinReport::CreatePDFLedger_Click() {
    HourGlass busy;
    m_strPdfLedgerPath.clear();
    pdf_written_ = false;
    PDFLedgerSaveAs dialog(this);
    CenterAndShow(dialog, 1);
    if (dialog.m_strPath.empty()) return;
    m_strPdfLedgerPath = dialog.m_strPath;
    const std::string earlier = engine_.pdf_file_name();
    if (rt::file_exists(m_strPdfLedgerPath)) std::remove(rt::resolve_path(m_strPdfLedgerPath).c_str());
    engine_.set_pdf_file_name(m_strPdfLedgerPath);
    engine_.write_pdf();
    pdf_written_ = rt::file_exists(m_strPdfLedgerPath);
    if (!email_in_progress_) {
        const std::string& shown = m_strPdfLedgerPath;
        plat::MsgBox(pdf_written_ ? "The file " + shown + " has been created." : "The file " + shown + " was unable to be created.",
                     plat::vbOKOnly);
        if (earlier.empty()) engine_.set_pdf_file_name("");
    }
}

void WinReport::EmailPDFLedgerCmd_Click() {
    const std::string remembered = engine_.pdf_file_name();
    email_in_progress_ = true;
    CreatePDFLedger_Click();
    email_in_progress_ = false;
    if (!pdf_written_ || !FileFound(m_strPdfLedgerPath)) return;
    HourGlass busy;
    std::unique_ptr<::KestUIDMSEmail::clsEmail> mail;
    try {
        mail = plat::CreateObjectAs<::KestUIDMSEmail::clsEmail>(::KestUIDMSEmail::kClassName);
    } catch (const rt::Error&) {
        plat::MsgBox("Unable to find components necessary for the E-mail feature.", plat::vbOKOnly);
        engine_.set_pdf_file_name(remembered);
        return;
    }
    const double benefit = ControlValues.allocated() ? ControlValues(ctl_value::AnnuityPremium) : 0;
    const EmailOptions options = read_email_options(ControlText(ctl_text::EmailOptions), benefit, g_strCompanyID,
                                                    ClientData.allocated() ? ClientData(cf::PlanType) : std::string());
    try {
        mail->MAPIEmail(::KestUIDMSEmail::mail_fields(ClientData, 8), ::KestUIDMSEmail::mail_fields(AgentData, 6),
                        engine_.pdf_file_name(), mail_options(options));
    } catch (const rt::Error& e) {
        ::KestUIDMSEmail::ShowMAPIEmailFailure(e);
    }
    engine_.set_pdf_file_name(remembered);
}

}  // namespace engine
