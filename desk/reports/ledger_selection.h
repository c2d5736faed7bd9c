#pragma once
// The batch and composite ledger selection: the user picks saved clients and runs them one
// after the other, each shown or printed (batch), or each run far enough for its bridge
// file, whose premiums, cash values and death benefits are added into one composite ledger.
#include <functional>
#include <vector>

#include "desk/dialogs/client_dialog.h"
#include "runtime/basic_types.h"

class QListWidget;
class QPushButton;

namespace desk {

// Most clients a composite adds up, and a batch runs.
inline constexpr rt::Integer kCompositeClients = 30;
inline constexpr rt::Integer kBatchClients = 350;

// Told when the runs begin (true) and end (false): the main window takes no other request
// meanwhile. At the beginning it answers false when a request of its own is under way, and
// the runs do not start.
extern std::function<bool(bool running)> g_ledgerRunsBusy;

// Tells g_ledgerRunsBusy for as long as it lives; free() is false when the runs may not start.
class LedgerRunsScope {
public:
    LedgerRunsScope() : free_(!g_ledgerRunsBusy || g_ledgerRunsBusy(true)) {}
    ~LedgerRunsScope() {
        if (free_ && g_ledgerRunsBusy) g_ledgerRunsBusy(false);
    }
    LedgerRunsScope(const LedgerRunsScope&) = delete;
    LedgerRunsScope& operator=(const LedgerRunsScope&) = delete;
    bool free() const { return free_; }

private:
    bool free_;
};

// Runs the clients (client numbers, in order) as a batch or, while
// g_udtRunRequest.composite is set, as a composite, which is then shown or printed
// (g_blnToPrinter). The client in memory before the runs is the one in memory after them.
void RunLedgers(const std::vector<rt::Integer>& clients);

class LedgerOpt : public ClientDialog {
public:
    // The window keeps its mode: the run flags say "composite" only while its clients run,
    // so that the requests of the main window made meanwhile are the client's own.
    explicit LedgerOpt(bool composite_mode, QWidget* parent = nullptr);
    // The run flags go with the window.
    ~LedgerOpt() override;

    void ViewCmd_Click();
    void PrintCmd_Click();
    void SelectAll_Click();
    void Cancel_Click();
    // The selected entries' clients, in list order, at most the batch's number.
    std::vector<rt::Integer> selected_clients() const;

    QListWidget& Insured() const { return *list_; }
    bool running() const { return running_; }

    void reject() override;

protected:
    rt::Long help_topic() const override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RunSelectedLedgers();
    void run_and_unload();
    void enable_buttons(bool on);

    QListWidget* list_ = nullptr;
    std::vector<QPushButton*> buttons_;
    bool m_blnAllSelected = false;
    bool running_ = false;
    bool composite_ = false;
};

// Opens the selection centred and modeless, in batch mode or in composite mode, above
// `parent` (the main window), where it stays while the user works in the parent.
void ShowLedgerSelection(bool composite, QWidget* parent = nullptr);
LedgerOpt* ledger_selection_window();

void reset_ledger_selection();

}  // namespace desk
