#include "desk/mainwin/printer_setup.h"

#include <QPrintDialog>
#include <QPrinter>

#include "desk/core/desk_globals.h"
#include "engine/framework/output/default_printer.h"
#include "platform/message_box.h"
#include "platform/output/printer_list.h"

namespace desk {

// here: the printer dialog of this desktop lists no printer where none is set up (every
// print goes to the PDF printer), so a message saying so and where to add one stands in it.
void PrinterSetupCmd_Click(QWidget* parent) {
    if (!plat::paper_printer_installed()) {
        plat::MsgBox("No printer is set up on this computer: every print goes to " + std::string(plat::kPdfPrinterName) +
                         ", which writes a PDF file that you name." + g_strLineBreak +
                         "Add a printer in the desktop's printer settings, then choose it here.",
                     plat::vbInformation);
        return;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle("Printer Setup");
    if (dialog.exec() != QDialog::Accepted) return;
    engine::SetDefaultPrinter(printer.printerName().toStdString());
}

}  // namespace desk
