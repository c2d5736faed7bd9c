#pragma once
// "Run company ledger": the carrier's own ledger programs and web pages that are installed.
// A program is started with the current client handed over in the link file, after which
// this program ends; a web page opens in the browser. One carrier lists external programs
// of its INI file instead, started without a link file, and this program keeps running.
#include <vector>

#include "desk/core/company_ledgers.h"
#include "desk/dialogs/client_dialog.h"
#include "runtime/bounded_array.h"

class QListWidget;

namespace desk {

class RunCompanyLedger : public ClientDialog {
public:
    explicit RunCompanyLedger(QWidget* parent = nullptr);

    void ViewCmd_Click();
    void CancelCmd_Click();

    QListWidget& List1() const { return *list_; }
    // The entries listed, row n (1 on) of the table the program starters read: column 1 the
    // list file's first item, 2 the name, 3 the folder or web address, 4 the program.
    const rt::Array2<std::string>& entries() const { return m_aryEntries; }

protected:
    rt::Long help_topic() const override { return 0; }

private:
    void Form_Load();
    void offer(const CompanyLedgerEntry& entry);

    QListWidget* list_ = nullptr;
    rt::Array2<std::string> m_aryEntries;
    rt::Integer m_intCount = 0;
};

// The main window's "Other companies..." command: for every carrier but VELORUSA, whether
// the client is to be saved first (Cancel ends the command) and the screen taken into the
// client; then the window, modal.
class MainMenu;
void RunCmrIravir_Click(MainMenu& window);

void register_company_ledger_commands(MainMenu& window);

}  // namespace desk
