/*
 * Lists the carrier's ledger programs and web pages and starts the one the user picks. The
 * constructor builds the controls and then loads the entries, and each one that passes the filter
 * goes into the list and the table together, so list row 0 is table row 1. OK relies on that
 * pairing to find the entry. Except for VELORUSA, a start then ends the whole program, which is
 * why the command deals with unsaved client data before the window opens.
 */
#include "desk/mainwin/company_ledger_form.h"

#include <QListWidget>
#include <QPushButton>

#include "desk/core/companion_programs.h"
#include "desk/core/desk_globals.h"
#include "desk/core/program_startup.h"
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/partner_links.h"
#include "desk/mainwin/program_links.h"
#include "desk/mainwin/window_commands.h"
#include "desk/screens/form_utilities.h"
#include "platform/message_box.h"
#include "platform/qt/busy_cursor.h"
#include "platform/qt/form_font.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/path_text.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr int kTwipsPerPixel = 15;
// Integer division drops a remainder; the window's 5880 by 3825 twips become 392 by 255 pixels.
int px(int twips) { return twips / kTwipsPerPixel; }

// The Windows folder's INI file of the one carrier that lists external programs.
const char* const kExternalProgramsIni = "C:\\Windows\\VELORUSA.INI";

bool velorusa() { return g_strCompanyID == "VELORUSA"; }

}  // namespace

RunCompanyLedger::RunCompanyLedger(QWidget* parent) : ClientDialog(parent), m_aryEntries(0, 4, 0, 0) {
    setObjectName("RunCompanyLedger");
    setWindowTitle("Run company ledger");
    setFixedSize(px(5880), px(3825));
    QFont bold = plat::qt::form_font(true);
    setFont(bold);
    list_ = new QListWidget(this);
    list_->setObjectName("List1");
    list_->setGeometry(px(360), px(420), px(3675), px(2985));
    const QFont regular = plat::qt::form_font(false);
    list_->setFont(regular);
    int top = 420;
    // Tops step by 420 twips from 420, so the buttons sit at 28, 56 and 84 pixels, each 24 high
    // with a gap of 4.
    for (auto [name, caption, click] : {std::tuple{"ViewCmd", "OK", std::function<void()>([this] { ViewCmd_Click(); })},
                                        std::tuple{"CancelCmd", "Cancel", std::function<void()>([this] { CancelCmd_Click(); })},
                                        std::tuple{"HelpCmd", "Help", std::function<void()>([this] { open_help(); })}}) {
        button(name, caption, click)->setGeometry(px(4560), px(top), px(1140), px(360));
        top += 420;
    }
    // Must come last, because loading adds items to list_.
    Form_Load();
}

void RunCompanyLedger::Form_Load() {
    if (velorusa()) {
        setWindowTitle("Run external program");
        for (const CompanyLedgerEntry& e : ReadExternalPrograms(kExternalProgramsIni)) offer(e);
        return;
    }
    list_->clear();
    for (const CompanyLedgerEntry& e : ReadCompanyList(company_list_path())) offer(e);
}

// The table grows with the entries: a source may offer more than the four it was made for.
void RunCompanyLedger::offer(const CompanyLedgerEntry& entry) {
    if (!offered(entry)) return;
    // Counted only after the filter, so a skipped entry leaves no gap between list rows and table
    // rows.
    const rt::Integer n = ++m_intCount;
    m_aryEntries.redim_preserve(0, 4, 0, n);
    list_->addItem(plat::qt::to_q(entry.name));
    // A web entry fills column 3 alone; its columns 1, 2 and 4 stay empty.
    if (is_web_entry(entry)) {
        m_aryEntries(3, n) = entry.folder;
        return;
    }
    m_aryEntries(1, n) = entry.code;
    m_aryEntries(2, n) = entry.name;
    m_aryEntries(3, n) = entry.folder;
    m_aryEntries(4, n) = entry.program;
}

void RunCompanyLedger::ViewCmd_Click() {
    // Qt can have a current row that is not selected, so both are checked.
    if (list_->currentRow() < 0 || list_->selectedItems().isEmpty()) {
        plat::MsgBox(std::string("Please select a ") + (velorusa() ? "program" : "ledger system") + " first.",
                     plat::vbCritical, "Message");
        return;
    }
    const rt::Integer n = rt::Integer(list_->currentRow() + 1);
    {
        const plat::qt::BusyCursor busy;
        // InStr gives 0 when the text is absent, so an entry without "http" in column 3 is started
        // as a program.
        if (rt::InStr(m_aryEntries(3, n), "http") == 0) RunCompanionProgram(n, m_aryEntries, velorusa(), false);
        else OpenUrl(n, m_aryEntries);
    }
    close();
    // The other system takes the client over, which was saved before the list opened; the
    // start reports nothing to this window.
    if (!velorusa()) {
        // Reached after a web page was opened as well, not just after a program start.
        SaveStateOnQuit();
        g_endProgramNow();
    }
}

void RunCompanyLedger::CancelCmd_Click() { close(); }

void RunCmrIravir_Click(MainMenu& window) {
    if (!velorusa()) {
        bool cancel = false;
        Ask2Save(cancel);
        // Leaves before UpdateDSP, so Cancel does not take the screen into the client.
        if (cancel) return;
        window.UpdateDSP();
    }
    // The form is a local, so the modal show has to last until the window is closed.
    RunCompanyLedger form(&window);
    CenterAndShowForm(&form, 1);
}

void register_company_ledger_commands(MainMenu& window) {
    window.set_command("RunCmrIravir", [&window] { RunCmrIravir_Click(window); });
}

}  // namespace desk
