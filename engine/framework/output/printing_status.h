#pragma once
// "Printing": the modeless window that says what is being printed before each report and
// offers Cancel, which stops the run before its next report.
#include <QDialog>
#include <memory>
#include <string>

#include "engine/framework/output/text_sections.h"

class QLabel;
class QPushButton;

namespace engine {

class PrinterStatus : public QDialog {
public:
    PrinterStatus(Integer& cancel_flag, const TextSections* sections, QWidget* parent = nullptr);

    QLabel& page_caption() { return *ShowPageCmd; }
    QLabel& copies_caption() { return *ShowCopiesCmd; }
    QPushButton& cancel_button() { return *CancelCmd; }

protected:
    void keyPressEvent(class QKeyEvent* event) override;

private:
    Integer& cancel_flag_;
    QLabel *ShowPageCmd = nullptr, *Label1 = nullptr, *ShowCopiesCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
};

// What a print run tells the status window.
struct PrintingStatusRun {
    bool PdfOutput = false;
    Integer OutputKind = 0;  // 0 printer, -1 disk file, -2 disk file and printer
    std::string DiskFile;    // the testing disk file name
    Integer Copies = 1;
    Integer* CancelFlag = nullptr;
    const TextSections* Sections = nullptr;
};

// Shows (or updates) the status window before a report is printed and lets pending clicks
// run, so a Cancel counts before the next report. PDF runs show nothing.
void ShowPrintingStatus(const PrintingStatusRun& run);
// The output run closes the window after its last report.
void ClosePrintingStatus();
// The window while it is open, for tests.
PrinterStatus* printing_status_window();

}  // namespace engine
