#pragma once
// The print engine's windows: the report preview of a preview run, the print options
// dialog and the printing status window of a run to the printer. They are installed only
// when the process has a desktop to show them on; batch runs print without asking.
#include <functional>
#include <memory>

#include "engine/framework/output/report_preview.h"
#include "platform/output/printer_device.h"

namespace engine {

// Starts the widget application and installs the windows when a display is there.
void install_print_windows();
// Installs the windows whatever the display (the tests run off-screen), and the message
// boxes through which the run tells the user what it did.
void install_print_window_hooks();

// The printer the preview's "print 1 report" prints on: the default CUPS printer.
extern std::function<std::unique_ptr<plat::PrinterDevice>()> MakePreviewPrinter;

// The preview window of this run while it is open.
WinReport* report_preview_window();

}  // namespace engine
