#pragma once
// Options > Printer Setup: the printer the reports print on, chosen in the desktop's print
// dialog and kept as the user's default printer, which the print engine prints on.
class QWidget;

namespace desk {

void PrinterSetupCmd_Click(QWidget* parent);

}  // namespace desk
