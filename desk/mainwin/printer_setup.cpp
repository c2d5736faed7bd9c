#include "desk/mainwin/printer_setup.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "desk/core/desk_globals.h"
#include "engine/framework/output/default_printer.h"
#include "platform/message_box.h"

namespace desk {

void PrinterSetupCmd_Click(QWidget* parent) {
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        plat::MsgBox("No printer is set up on this computer." + g_strLineBreak +
                         "Add a printer in the desktop's printer settings, then choose it here.",
                     plat::vbExclamation);
        return;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle("Printer Setup");
    if (dialog.exec() != QDialog::Accepted) return;
    engine::SetDefaultPrinter(printer.printerName().toStdString());
}

}  // namespace desk
