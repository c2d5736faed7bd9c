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
    // The engines' window: Enter cancels as the button does, Escape and the close box unload
    // it without cancelling (the next report shows it again). The workbench's window: Cancel
    // is its default and cancel button, so Enter and Escape both press it; the close box
    // unloads it.
    enum class Keys { engine, workbench };

    PrinterStatus(Integer& cancel_flag, const TextSections* sections, QWidget* parent = nullptr,
                  Keys keys = Keys::engine);
    ~PrinterStatus() override;

    QLabel& page_caption() { return *ShowPageCmd; }
    QLabel& copies_label() { return *Label1; }
    QLabel& copies_caption() { return *ShowCopiesCmd; }
    QPushButton& cancel_button() { return *CancelCmd; }

    // Loading clears the engines' cancel flag and shows the hourglass; unloading hides the
    // window and puts the default pointer back.
    void load();
    void unload();
    bool loaded() const { return loaded_; }

    void reject() override;

protected:
    void keyPressEvent(class QKeyEvent* event) override;
    void closeEvent(class QCloseEvent* event) override;

private:
    Integer& cancel_flag_;
    Keys keys_;
    bool loaded_ = false;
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
// The window while it is loaded, for tests.
PrinterStatus* printing_status_window();

}  // namespace engine
