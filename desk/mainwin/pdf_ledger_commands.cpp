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

// Says the file was not made; `why`, one sentence, when the request was not run.
void unable_to_create(const std::string& path, const std::string& why = {}) {
    plat::MsgBox("The file " + shown_path(path) + " was unable to be created." + (why.empty() ? "" : "\r" + why) +
                     (g_blnEmailMode ? std::string("\rMessage was not sent.") : std::string()),
                 plat::vbOKOnly);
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

// The request's output: the interchange's output file and direct output, as a batch names
// them. They stay set after a failed request; a request that succeeded clears them.
void name_pdf_output(const std::string& path) {
    g_udtInterchangeRun.output_file = path;
    g_udtInterchangeRun.internet = true;
}
void clear_pdf_output_after_success() {
    if (g_blnLastRequestFailed) return;
    g_udtInterchangeRun.output_file.clear();
    g_udtInterchangeRun.internet = false;
}

void CreatePDFCmd_Click(MainMenu& window) {
    if (said_request_still_running()) return;
    g_strPdfLedgerPath.clear();
    const std::string path = AskPdfLedgerPath();
    if (path.empty()) return;
    g_strPdfLedgerPath = path;
    name_pdf_output(path);
    // fault: an older file that cannot be deleted would stay, and be announced as created,
    // or mailed, as this ledger: the command stops and says so.
    if (!remove_old_file(path)) {
        unable_to_create(path, "A file of that name is there and could not be replaced: it may be open in another "
                               "program, or the folder may be read-only.");
        return;
    }
    g_udtRunRequest.print_flag = -1;
    rt::Integer action = kActionPdf;
    // A statement that fails is passed over; the file's absence is said below.
    try {
        CalcPolicy(window, action);
    } catch (const rt::Error&) {
    }
    g_udtRunRequest.print_flag = 0;
    const bool made = rt::file_exists(path);
    if (!g_blnEmailMode && made) plat::MsgBox("The file " + shown_path(path) + " has been created.", plat::vbOKOnly);
    if (!made) unable_to_create(path);
    clear_pdf_output_after_success();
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
