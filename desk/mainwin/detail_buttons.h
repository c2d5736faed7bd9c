#pragma once
// The detail codes of the input tab's detail buttons and of the revise requests: a yearly
// schedule, a sub-screen (with or without a calculation after it), the occupation and
// premium allocation lists, a view.
#include <functional>

#include "runtime/basic_types.h"

class QWidget;

namespace desk {

class MainMenu;

// Set while a revise request from the report preview is handled.
extern bool g_blnReviseRequest;
// The revise window while a revise request is handled: it takes the schedule grid's caption.
extern QWidget* g_reviseForm;

// The calculation a sub-screen of codes above 3000 runs after OK (the run driver's).
extern std::function<void()> g_runDetailCalculation;

// Handles detail code `code` for the main window (the revise request's number instead
// while g_blnReviseRequest is set). A second press while one is handled is ignored.
void ButtonCmd_Click(MainMenu& window, rt::Integer code);

// Whether the list file of a list code (2080 premium allocation, 2081 occupations, 2082 and
// 2083 occupation classes, 2086 industry classes) exists; a missing one is said.
bool detail_list_file_present(rt::Integer code);

// The main window's detail handling and the Options menu's dialogs: the interest-rate
// items and the test options.
void register_detail_commands(MainMenu& window);

void reset_detail_buttons();

}  // namespace desk
