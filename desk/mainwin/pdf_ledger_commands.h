#pragma once
// The main window's PDF ledger: "Create PDF Ledger" writes the case's ledger, as the print
// engine prints it, into a file the user names; "E-mail PDF Ledger" then hands that file to
// the user's mail program.
#include <string>

namespace desk {

class MainMenu;

// The file chosen for the PDF ledger; it stays until the next Create PDF Ledger.
extern std::string g_strPdfLedgerPath;
// True while E-mail PDF Ledger writes its PDF: the messages speak of the mail.
extern bool g_blnEmailMode;

// The amount the mail names as the benefit: the client field the e-mail settings give, else
// the run's benefit or annuity value for the plans that have one, else its face amount.
double mail_benefit_amount();

// The PDF requests name their file as the interchange's output file, with direct output on;
// both are cleared after a request that succeeded, and stay set after a failed one.
void name_pdf_output(const std::string& path);
void clear_pdf_output_after_success();

void CreatePDFCmd_Click(MainMenu& window);
void EmailPDFLedgerCmd_Click(MainMenu& window);

void register_pdf_ledger_commands(MainMenu& window);

void reset_pdf_ledger_commands();

}  // namespace desk
