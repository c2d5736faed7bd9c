/*
 * Lets the user choose what to print and follow or stop the print while it runs. The print dialog
 * fills its controls from shared settings such as BorderStyle and PrintCopies. OK writes the
 * choices back to those settings, closes the dialog and starts the run, which reads them from
 * there. During the run, show_print_status creates or updates one status window and
 * close_print_status takes it down. Both windows route Esc and the close box through their close
 * events, where a flag tells a deliberate close from one that counts as Cancel.
 */
#include "presentation/gallery/viewer/print_forms.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>

#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/shell/page_definitions.h"
#include "presentation/gallery/shell/printing.h"
#include "presentation/gallery/shell/program_end.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/start_up.h"
#include "presentation/gallery/viewer/dialog_forms.h"
#include "presentation/gallery/viewer/page_display.h"
#include "presentation/gallery/viewer/print_run.h"
#include "presentation/gallery/viewer/qt_text.h"
#include "presentation/gallery/viewer/windows.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace gallery {
namespace {

// The QPointer turns null by itself if the window is deleted elsewhere, so callers test it instead
// of keeping a raw pointer. It is allocated once and never freed, so no destructor runs for it at
// program exit.
QPointer<DisplayWindow>& status_window() {
    static auto* window = new QPointer<DisplayWindow>;
    return *window;
}

// The status window's printer: a sheet coming out of the printer's body.
QPixmap printer_picture() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(9, 2, 14, 12);
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(3, 12, 26, 12);
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(8, 20, 16, 10);
    p.setPen(QColor(128, 128, 128));
    for (int y = 23; y <= 27; y += 2) p.drawLine(11, y, 21, y);
    p.setPen(QColor(0, 128, 0));
    p.drawPoint(25, 15);
    return pixmap;
}

// fault: a number past 16 bits ("99999") would overflow the conversion, a run-time error
// that ends the program; it is taken as the nearest one a 16-bit word holds, and the copies
// and the range then go on as for any number outside them.
Integer number_in(const QLineEdit* box) {
    const double v = rt::Val(from_q(box->text()));
    // Rounding comes first and sends halves to the even neighbour in the default mode: 2.5 gives
    // 2, 3.5 gives 4. The clamp must precede the cast, because converting a double outside the
    // target's range is undefined.
    return static_cast<Integer>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

}  // namespace

PrintOptionsForm::PrintOptionsForm() {
    fixed(*this, "PrintOptionsForm");
    setWindowTitle("Print");
    set_busy(true);
    const char* const labels[7] = {"Printer:", "Range", "Copies", "From", "to", "Border Style",
                                   "Select border to use for printed pages."};
    // The order is fixed twice over: index i takes language entry p + 1 + i below, and the grid
    // places the labels by number, 3 and 4 being "From" and "to".
    for (int i = 0; i < 7; ++i) PrintLabel[std::size_t(i)] = new QLabel(labels[i], this);
    PrinterName = new QLabel("(device,port)", this);
    PrintAll = new QRadioButton("All", this);
    PrintCurrentPage = new QRadioButton("Current Page", this);
    PrintRange = new QRadioButton("Pages", this);
    for (auto& box : UserPages) box = new QLineEdit(this);
    UserCopies = new QLineEdit(this);
    BorderCmd = new QComboBox(this);
    PrintCmd = new QPushButton("OK", this);
    CancelCmd = new QPushButton("Cancel", this);
    SetupCmd = new QPushButton("Setup", this);
    HelpCmd = new QPushButton("Help", this);
    PrintCurrentPage->setEnabled(ViewerShown != 0);
    const Integer c = LanguageTextsOn ? FindLanguageText("Command Button") : Integer(0);
    SetLanguageCaption(PrintCmd, c, 13);
    SetLanguageCaption(CancelCmd, c, 1);
    SetLanguageCaption(SetupCmd, c, 8);
    SetLanguageCaption(HelpCmd, c, 2);
    // A position in this list is the stored BorderStyle value, so translation may replace the
    // words but must keep the order.
    QStringList borders = {"None", "Box", "Thick Box", "Double Box", "Double line"};
    if (LanguageTextsOn) {
        const Integer p = FindLanguageText("Print Window");
        setWindowTitle(q(language_text(p)));
        // Entries count from p: the title at p, the seven labels at p + 1 to p + 7, offsets 8 to
        // 10 for the range buttons, and the borders at p + 11 to p + 15.
        for (int i = 0; i < 7; ++i) PrintLabel[std::size_t(i)]->setText(q(language_text(p + 1 + i)));
        SetLanguageCaption(PrintAll, p, 8);
        SetLanguageCaption(PrintCurrentPage, p, 9);
        SetLanguageCaption(PrintRange, p, 10);
        for (int i = 0; i < 5; ++i) borders[i] = q(language_text(p + 11 + i));
    }
    ShowPrinterName();
    BorderCmd->addItems(borders);
    if (BorderStyle < 0 || BorderStyle > 4) BorderStyle = 0;
    BorderCmd->setCurrentIndex(BorderStyle);
    BorderCmd->setEnabled(ShowBorder != 0);
    // A finished run has counted PrintCopies down to 0, which becomes 1 again here. Too large a
    // number also falls back to 1: 101 gives 1, not 100.
    if (PrintCopies < 1 || PrintCopies > 100) PrintCopies = 1;
    UserCopies->setText(QString::number(PrintCopies));
    // In these two modes only the current page can be chosen. It is checked even where ViewerShown
    // has left its button disabled, since setChecked works on disabled buttons.
    const bool single_frame = RunMode == 1 || RunMode == 4;
    PrintAll->setEnabled(!single_frame);
    PrintRange->setEnabled(!single_frame);
    (single_frame ? PrintCurrentPage : PrintAll)->setChecked(true);
    // Checking a button from code does not emit clicked, so the handlers below have not hidden
    // these boxes yet.
    for (auto* box : UserPages) box->setVisible(false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(PrintLabel[0], 0, 0);
    grid->addWidget(PrinterName, 0, 1, 1, 3);
    grid->addWidget(PrintLabel[1], 1, 0);
    grid->addWidget(PrintAll, 2, 0);
    grid->addWidget(PrintCurrentPage, 3, 0);
    grid->addWidget(PrintRange, 4, 0);
    grid->addWidget(PrintLabel[3], 4, 1);
    grid->addWidget(UserPages[0], 4, 2);
    grid->addWidget(PrintLabel[4], 4, 3);
    grid->addWidget(UserPages[1], 4, 4);
    grid->addWidget(PrintLabel[2], 5, 0);
    grid->addWidget(UserCopies, 5, 1);
    grid->addWidget(PrintLabel[5], 6, 0);
    grid->addWidget(BorderCmd, 6, 1, 1, 2);
    grid->addWidget(PrintLabel[6], 7, 0, 1, 4);
    grid->addWidget(PrintCmd, 8, 0);
    grid->addWidget(CancelCmd, 8, 1);
    grid->addWidget(SetupCmd, 8, 2);
    grid->addWidget(HelpCmd, 8, 3);
    auto range_boxes = [this](bool shown) {
        for (auto* box : UserPages) box->setVisible(shown);
    };
    connect(PrintAll, &QRadioButton::clicked, [range_boxes] { range_boxes(false); });
    connect(PrintCurrentPage, &QRadioButton::clicked, [range_boxes] { range_boxes(false); });
    connect(PrintRange, &QRadioButton::clicked, [range_boxes] { range_boxes(true); });
    connect(PrintCmd, &QPushButton::clicked, [this] { guarded([this] { PrintCmd_Click(); }); });
    connect(CancelCmd, &QPushButton::clicked, [this] { guarded([this] { CancelCmd_Click(); }); });
    connect(SetupCmd, &QPushButton::clicked, [this] { guarded([this] { SetupCmd_Click(); }); });
    connect(HelpCmd, &QPushButton::clicked, [] { guarded([] { ShowHelp(1); }); });
    set_busy(false);
}

void PrintOptionsForm::showEvent(QShowEvent* event) {
    StopSlideTimer();
    QDialog::showEvent(event);
}

bool PrintOptionsForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) StopSlideTimer();
    return QDialog::event(event);
}

// Runs again after Setup, because the user may have switched printers there.
void PrintOptionsForm::ShowPrinterName() {
    std::string device, driver, port;
    GetPrinterNames(device, driver, port);
    PrinterName->setText(q(device + " on " + port));
}

void PrintOptionsForm::PrintCmd_Click() {
    BorderStyle = static_cast<Integer>(BorderCmd->currentIndex());
    PrintCopies = number_in(UserCopies);
    // The pair of numbers carries the choice to choose_range: 0 and 0 mean all pages, -1 in the
    // first means the current page, and 2 and 5 mean pages 2 to 5.
    PrintFromPage = PrintToPage = 0;
    if (PrintCurrentPage->isChecked()) PrintFromPage = PrintToPage = -1;
    if (PrintRange->isChecked()) {
        PrintFromPage = number_in(UserPages[0]);
        PrintToPage = number_in(UserPages[1]);
    }
    // Must be set before close(), which delivers the close event at once; otherwise that event
    // would run Cancel and, during a print job, end the program.
    closed_by_button_ = true;
    close();
    // Starts only after the dialog is closed. If the landscape warning is answered No,
    // show_print_dialog must open a new dialog, not find this one still visible and merely raise
    // it.
    BeginPrinting();
}

// The dialog of a print job, or of the print the landscape warning held back, ends the
// program at once (the caller file, the caller and the preferences stay as they are); the
// viewer's own dialog only closes.
void PrintOptionsForm::CancelCmd_Click() {
    // Keeps the close event from calling this method a second time, whether Cancel was clicked or
    // the call came from closeEvent itself.
    closed_by_button_ = true;
    close();
    if (Printing) EndProgram(0);
}

// QDialog's own reject hides the window without a close event, so Esc would skip the Cancel
// handling in closeEvent.
void PrintOptionsForm::reject() { close(); }

void PrintOptionsForm::closeEvent(QCloseEvent* event) {
    // Not the dialog's own handling: it rejects, and rejecting closes, so the window would stay.
    event->accept();
    if (!closed_by_button_) guarded([this] { CancelCmd_Click(); });
}

void PrintOptionsForm::SetupCmd_Click() {
    // The setup dialog changes the shared QPrinter in place, so the run uses the new settings and
    // the result of exec() need not be examined.
    QPrintDialog setup(&ThePrinter().qprinter(), this);
    setup.exec();
    ShowPrinterName();
}

// One print dialog at a time: asked for again while it is open, it comes to the front.
void show_print_dialog() {
    static auto* open = new QPointer<PrintOptionsForm>;
    // A dialog that exists but is hidden is not reused; a new one reads the current settings in
    // its constructor.
    if (*open && (*open)->isVisible()) {
        (*open)->raise();
        (*open)->activateWindow();
        return;
    }
    *open = new PrintOptionsForm;
    ShowFormCentered(**open, 0);
}

DisplayWindow::DisplayWindow() {
    fixed(*this, "DisplayWindow", kFixedWithoutControlBox);
    setWindowTitle("Printing");
    // Stays busy after construction, unlike the print dialog, until the window is taken down at
    // the end of the run.
    set_busy(true);
    PrinterPicture = new QLabel(this);
    PrinterPicture->setPixmap(printer_picture());
    ShowPageCmd = new QLabel(this);
    CopiesLabel = new QLabel("Number of Copies:", this);
    ShowCopiesCmd = new QLabel(this);
    CancelCmd = new QPushButton("Cancel", this);
    if (LanguageTextsOn) {
        const Integer i = FindLanguageText("Print Status Window");
        setWindowTitle(q(language_text(i)));
        CopiesLabel->setText(q(language_text(i + 3)));
        CancelCmd->setText(q(language_text(i + 4)));
    }
    auto* grid = new QGridLayout(this);
    grid->addWidget(PrinterPicture, 0, 0, 2, 1);
    grid->addWidget(ShowPageCmd, 0, 1, 1, 2);
    grid->addWidget(CopiesLabel, 1, 1);
    grid->addWidget(ShowCopiesCmd, 1, 2);
    grid->addWidget(CancelCmd, 2, 0, 1, 3);
    // The click only ends the document and sets PrintCancelled; the print loop tests that before
    // its next position, and the window stays up until the run closes it.
    connect(CancelCmd, &QPushButton::clicked, [] { guarded(CancelPrinting); });
}

void DisplayWindow::reject() { close(); }

void DisplayWindow::unload() {
    // Lets closeEvent accept this close instead of treating it as Cancel. The flag is never
    // cleared, so an unloaded window is not shown again.
    unloading_ = true;
    close();
}

void DisplayWindow::closeEvent(QCloseEvent* event) {
    if (!unloading_) {
        // The window stays until the run ends; its closing stops the run as Cancel does.
        event->ignore();
        guarded(CancelPrinting);
        return;
    }
    // Not the dialog's own handling, which would reject and so keep the window.
    event->accept();
    set_busy(false);
}

void show_print_status(const std::string& page_line, const std::string& copies) {
    QPointer<DisplayWindow>& window = status_window();
    if (!window) window = new DisplayWindow;
    window->ShowPageCmd->setText(q(page_line));
    window->ShowCopiesCmd->setText(q(copies));
    if (!window->isVisible()) ShowFormCentered(*window, 0);
    // The run occupies the GUI thread, so without this call the new texts would not be painted and
    // a click on Cancel would not arrive.
    QCoreApplication::processEvents();
}

void close_print_status() {
    QPointer<DisplayWindow>& window = status_window();
    // A run can fail before its first status line, so having no window is a normal case.
    if (!window) return;
    set_busy(false);
    window->unload();
    // Makes the next run build a fresh window, and print_status() return null until then.
    window = nullptr;
}

DisplayWindow* print_status() { return status_window().data(); }

}  // namespace gallery
