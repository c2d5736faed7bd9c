#include "desk/mainwin/pdf_ledger_commands.h"
#include "desk/mainwin/work_area.h"

#include "desk/core/desk_globals.h"
#include "desk/core/run_driver.h"
#include "desk/core/run_preparation.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/main_window.h"
#include "desk/reports/pdf_ledger.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

std::string g_strPdfLedgerPath;
bool g_blnEmailMode = false;

namespace {

std::string plan_type() { return rt::UCase(g_aryData(cf::PlanType)); }
bool contains(const std::string& text, const char* part) { return rt::InStr(text, part) > 0; }

// Says the file was not made, and why: `why` is the reason, one sentence.
void unable_to_create(const std::string& path, const std::string& why) {
    plat::MsgBox("The file " + shown_path(path) + " was unable to be created." + "\r" + why +
                     (g_blnEmailMode ? std::string("\rMessage was not sent.") : std::string()),
                 plat::vbExclamation);
}

// Why a request that ran left no file.
std::string why_no_file() {
    if (g_blnLastRequestFailed) return "The illustration was not made: the message before says why.";
    return "The print engine finished without writing it.";
}

double control_value(rt::Long n) {
    return g_aryControlValues.allocated() && n <= g_aryControlValues.ubound() ? g_aryControlValues(n) : 0;
}

}  // namespace

double mail_benefit_amount() {
    const rt::Integer field = g_udtRunRequest.benefit_field;
    if (field >= 1) return rt::Val(g_aryData(field));
    const std::string plan = plan_type();
    const std::string& company = g_strCompanyID;
    const bool benefit = (company == "ORBANTE" && plan == "DISABILITY") ||
                         (company == "KESTWDEV" && plan == "VARIABLE IMMEDIATE") ||
                         (company == "QUESTRAL" && plan == "PELLARIN");
    return benefit || contains(plan, "ANNUITY") ? control_value(9) : control_value(2);
}

namespace {

KestUIDMSEmail::MailOptions mail_options() {
    const RunRequestState& r = g_udtRunRequest;
    KestUIDMSEmail::MailOptions o;
    o.HideAddress = r.hide_address;
    o.HideAgency = r.hide_agency;
    o.HideClass = g_strCompanyID == "BELTRANO" ? contains(plan_type(), "ANNUITY") : r.hide_class;
    o.HidePhone = r.hide_phone;
    o.BenefitName = r.beneficiary;
    o.Premium = mail_benefit_amount();
    o.HideMessageBody = r.hide_message_body;
    return o;
}

}  // namespace

void CreatePDFCmd_Click(MainMenu& window) {
    if (said_request_still_running()) return;
    g_strPdfLedgerPath.clear();
    const std::string path = AskPdfLedgerPath();
    if (path.empty()) return;
    g_strPdfLedgerPath = path;
    // An older file that stayed would be announced, or mailed, as this ledger.
    if (!remove_old_file(path)) {
        unable_to_create(path, "A file of that name is there and could not be replaced: it may be open in another "
                               "program, or the folder may be read-only.");
        return;
    }
    g_udtRunRequest.pdf_output = path;
    g_udtRunRequest.print_flag = -1;
    rt::Integer action = kActionPdf;
    try {
        CalcPolicy(window, action);
    } catch (const rt::Error& e) {
        plat::MsgBox(e.description, plat::vbCritical);
    }
    g_udtRunRequest.print_flag = 0;
    // The output belongs to this request only, whether it succeeded or not.
    g_udtRunRequest.pdf_output.clear();
    if (!rt::file_exists(path)) {
        unable_to_create(path, why_no_file());
        return;
    }
    if (!g_blnEmailMode) plat::MsgBox("The file " + shown_path(path) + " has been created.", plat::vbInformation);
}

void EmailPDFLedgerCmd_Click(MainMenu& window) {
    g_blnEmailMode = true;
    struct Done {
        ~Done() { g_blnEmailMode = false; }
    } done;
    CreatePDFCmd_Click(window);
    g_blnEmailMode = false;
    if (g_strPdfLedgerPath.empty() || !rt::file_exists(g_strPdfLedgerPath)) return;
    MailPdfLedger(g_strPdfLedgerPath, mail_options(), "KEST");
}

void register_pdf_ledger_commands(MainMenu& window) {
    window.set_command("CreatePDFCmd", [&window] { CreatePDFCmd_Click(window); });
    window.set_command("EmailPDFLedgerCmd", [&window] { EmailPDFLedgerCmd_Click(window); });
}

void reset_pdf_ledger_commands() {
    g_strPdfLedgerPath.clear();
    g_blnEmailMode = false;
}

}  // namespace desk
