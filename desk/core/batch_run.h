#pragma once
// Running the interchange file's action for every client it listed, with no window, and
// noting each result in the batch log.
#include <functional>
#include <memory>

#include "platform/message_box.h"

#include "runtime/basic_types.h"

namespace desk {

// -1 when the last request of the request entry failed; the batch clears it before each
// run and reads it after.
extern rt::Integer g_intRunFailed;

// The batch's clients whose result line says NOT (not added, bridge not created, ledger not
// printed, file unreadable): a batch with any ends the program with a failure.
extern rt::Integer g_intBatchFailures;

// The exit status of a finished start-up batch: 0 when every client was done, else
// kBatchClientsFailed (the batch log says which).
inline constexpr int kBatchClientsFailed = 1;
int batch_exit_status();

// Work of the main window; a missing hook is skipped. Without a main window the request
// entry runs the run driver itself, as the window's calculate command would.
struct BatchHooks {
    std::function<void()> hide_main_window;
    // The request entry, with 7 (view or print) or 96 (PDF); sets g_intRunFailed on failure.
    std::function<void(rt::Integer& action)> calc_policy;
    std::function<void()> show_premiums_or_guidelines;
    std::function<bool()> ledger_window_open;             // the batch waits while it is open
    std::function<void()> do_events;
};
extern BatchHooks g_batchHooks;

// Runs the bridge step (CREATEBRIDGE=YES) and the batch action for each listed client.
void RunBatch();

// The presentation bridge file of the client in memory, calculated from a copy of it
// (TEMPPROP.DAT), so that the client's own file is never rewritten. `failed` becomes -1
// when the run fails.
void CreatePresentationBridge(rt::Integer& failed);

// The log line of a batch action: "ledger printed." / "ledger NOT viewed." ...
std::string ledger_result_text(rt::Integer action, bool done);

// The messages of a batch nobody watches: each goes to the batch log as an error line of the
// client in memory (kept as the last batch error while serving automation) and takes its
// default answer.
std::shared_ptr<plat::MessageHandler> batch_log_messages();

// Wires the interchange file and the batch into start-up, quit and the run driver. The
// start-up batch writes every message into the batch log instead of showing it.
void install_batch_hooks();

void reset_batch_run();

}  // namespace desk
