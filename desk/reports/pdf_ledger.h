#pragma once
// The workbench's PDF ledgers: the file the user names for one (the save-as dialog the print
// engine's preview shows too), and a finished PDF handed to the user's mail program through
// the e-mail library, with every failure said.
#include <string>

#include "libs/desktop/email/email_message.h"

namespace desk {

// The path the user chose in "Save PDF Ledger As" (proposed: the user's documents),
// or "" when the user cancelled.
std::string AskPdfLedgerPath();

// Deletes an older file at `path` before a PDF is written there, so that the file found
// afterwards is the new one; false when it could not be deleted.
bool remove_old_file(const std::string& path);

// Mails `attachment` with the current client (g_aryData) and agent (g_aryAgentData); true
// once the mail program has it. Without the e-mail library: "Unable to find components
// necessary for the E-mail feature. (KestUIDMSEmail)"; a failure of the mail itself is shown
// by its number (`component` names this system in the text of an incompatible mail
// program). The file stays whatever happens.
bool MailPdfLedger(const std::string& attachment, const KestUIDMSEmail::MailOptions& options,
                   const std::string& component);

}  // namespace desk
