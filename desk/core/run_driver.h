#pragma once
// The road of every request that needs the case calculated or printed: the case taken from
// the screen, the product edits, the control file, a calculation engine, then the print
// engine, and what they reported shown to the user.
#include <functional>
#include <string>

#include "runtime/basic_types.h"

namespace desk {

// Action codes of the callers.
inline constexpr rt::Integer kActionCalculate = 5;
inline constexpr rt::Integer kActionViewOrPrint = 7;
inline constexpr rt::Integer kActionPdf = 96;
inline constexpr rt::Integer kActionBridge = 99;
inline constexpr rt::Integer kActionActuaryKeys = -11;

// Mouse pointers the driver sets.
inline constexpr rt::Integer kPointerDefault = 0;
inline constexpr rt::Integer kPointerHourglass = 11;

// Set to -1 at the start of every request: the next screen-rule pass skips its event pump.
extern rt::Integer g_intScreenRuleFlag;

// Work of neighbouring parts of the workbench; a missing hook is skipped (a missing
// default printer reads as none).
struct RunDriverHooks {
    std::function<std::string()> default_printer;                 // the device name, "" for none; unset: the printer list's
    std::function<void(rt::Integer& failed)> screen_to_fields;     // copies the input screen
    std::function<void(const std::string& message)> write_batch_log;  // an error line of a batch
    std::function<void(rt::Integer pointer)> mouse_pointer;
    std::function<void()> beep;
};
extern RunDriverHooks g_runDriverHooks;

// True while a batch runs: messages go to the batch log instead of message boxes.
extern bool g_blnBatchRunning;

// The one entry of calculate, view, print, PDF and bridge requests.
//  action       5 calculate, 7 view/print, 96 PDF, 99 bridge, -11 actuary keys, ...;
//               rewritten to the run kind
//  failed       set to -1 on failure, never reset (pass 0)
//  save_mode    0 or more: the client is saved in that mode first; below 0 not saved
//  edit_code    not 0: the edits run with this code and the request stops after them
//  concept_link the presentations command's request code (2003), else 0
//  quiet_edits  -1: edit findings are not shown
void RunIllustration(rt::Integer& action, rt::Integer& failed, rt::Integer& save_mode, rt::Integer edit_code,
                     rt::Integer concept_link, rt::Integer quiet_edits);

// The calculation stage alone (also the concept set-ups' first pass). False when the
// request ends here.
bool RunCalculationStage(rt::Integer& action, rt::Integer& failed);
// The print stage alone.
void RunPrintStage(rt::Integer& action, rt::Integer& failed);

// The engine kind of the control file's text slot, in capitals ("WIN3", "WIN4"); empty when
// no control file is read.
std::string ControlEngineKind();

void reset_run_driver();

}  // namespace desk
