/*
 * Shows a modeless window that names what is being printed and lets the user stop the run.
 * ShowPrintingStatus is called before each report; it creates or reuses the one shared window,
 * updates its texts and processes waiting events, so that a click on Cancel writes -1 through the
 * reference to the run's flag. The run has to read that flag itself, since Cancel does not close
 * the window. Loading and unloading are paired around the wait cursor, and ClosePrintingStatus
 * destroys the window at the end.
 */
#include "engine/framework/output/printing_status.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "engine/framework/output/form_utilities.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace engine {

namespace {

// Owns the shared window. It may hold one that is already unloaded, so test loaded() as well as
// the pointer.
std::unique_ptr<PrinterStatus> g_status;

// The fallback serves only when there are no sections at all; with sections, whatever
// GetSectionText returns is used.
QString section_entry(const TextSections* sections, Integer entry, const char* fallback) {
    return QString::fromLatin1(sections != nullptr ? GetSectionText(*sections, "Printing", entry).c_str() : fallback);
}

// For kind -2 and the file "Disk2.asc   " without sections this gives "Printing and writing
// 'Disk2.asc'".
std::string printing_caption(const PrintingStatusRun& run) {
    const std::string quoted = " '" + rt::Trim(run.DiskFile) + "'";
    auto entry = [&run](Integer n, const char* fallback) { return section_entry(run.Sections, n, fallback).toLatin1().toStdString(); };
    if (run.OutputKind == -2) return entry(12, "Printing and writing") + quoted;
    if (run.OutputKind == -1) return entry(11, "Writing") + quoted;
    return entry(3, "Printing");
}

}  // namespace

// Keeps a reference to the caller's flag, which must outlive the window. The constructor ends by
// loading, so building an engine window already clears the flag.
PrinterStatus::PrinterStatus(Integer& cancel_flag, const TextSections* sections, QWidget* parent, Keys keys)
    : QDialog(parent), cancel_flag_(cancel_flag), keys_(keys) {
    setWindowTitle(section_entry(sections, 0, "Printing"));
    auto* grid = new QGridLayout(this);
    ShowPageCmd = new QLabel;
    Label1 = new QLabel(section_entry(sections, 2, "Number of Copies:"));
    ShowCopiesCmd = new QLabel;
    CancelCmd = new QPushButton(section_entry(sections, 10, "Cancel"));
    // The printer's picture beside the texts.
    auto* picture = new QLabel;
    picture->setPixmap(QIcon::fromTheme("document-print", style()->standardIcon(QStyle::SP_ComputerIcon)).pixmap(32, 32));
    grid->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(ShowPageCmd, 0, 1, 1, 2);
    grid->addWidget(Label1, 1, 1);
    grid->addWidget(ShowCopiesCmd, 1, 2);
    grid->addWidget(CancelCmd, 2, 2);
    connect(CancelCmd, &QPushButton::clicked, this, [this] { cancel_flag_ = -1; });
    if (keys_ == Keys::workbench) {
        CancelCmd->setDefault(true);
        CancelCmd->setAutoDefault(true);
    } else {
        CancelCmd->setAutoDefault(false);  // Enter is the window's own key
    }
    load();
}

// Override cursors form a stack, so the cursor is restored here only if unload() has not done it
// already.
PrinterStatus::~PrinterStatus() {
    if (loaded_ && keys_ == Keys::engine) QApplication::restoreOverrideCursor();
}

void PrinterStatus::load() {
    if (loaded_) return;
    loaded_ = true;
    // The workbench's printing shows its own hourglass and clears its flag when it starts.
    if (keys_ == Keys::workbench) return;
    cancel_flag_ = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void PrinterStatus::unload() {
    hide();
    if (!loaded_) return;
    loaded_ = false;
    if (keys_ == Keys::engine) QApplication::restoreOverrideCursor();
}

// Escape, and whatever else rejects the window.
void PrinterStatus::reject() {
    // The click sets the flag and leaves the window open, because QDialog::reject is not called.
    if (keys_ == Keys::workbench) CancelCmd->click();
    else unload();
}

// Does not pass the event to QDialog, whose handler calls reject(); in the workbench's window that
// would press Cancel.
void PrinterStatus::closeEvent(QCloseEvent* event) {
    unload();
    event->accept();
}

void PrinterStatus::keyPressEvent(QKeyEvent* event) {
    if (keys_ == Keys::workbench) return QDialog::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape) return unload();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Integer run_default = 0;
        DialogKey(13, run_default);
        // Enter cancels when DialogKey answers -1 or when the button itself has the focus.
        if (run_default == -1 || focusWidget() == CancelCmd) cancel_flag_ = -1;
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowPrintingStatus(const PrintingStatusRun& run) {
    // Batch runs have no desktop to show it on.
    if (run.PdfOutput || run.CancelFlag == nullptr || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    // A window unloaded since the last report is loaded anew.
    if (g_status && !g_status->loaded()) g_status.reset();
    const bool fresh = !g_status;
    // Only a new window clears the flag; a kept one leaves a Cancel for the run to read. A kept
    // window also goes on writing to the flag it was built with.
    if (fresh) g_status = std::make_unique<PrinterStatus>(*run.CancelFlag, run.Sections);
    g_status->page_caption().setText(QString::fromLatin1(printing_caption(run).c_str()));
    g_status->copies_caption().setText(QString::fromLatin1(rt::Format(static_cast<rt::Long>(run.Copies), "###").c_str()));
    if (fresh || !g_status->isVisible()) CenterAndShow(*g_status, 0);
    QApplication::processEvents();
}

void ClosePrintingStatus() { g_status.reset(); }

// Null after Escape too, although the unloaded object still exists until the next report or the
// close.
PrinterStatus* printing_status_window() { return g_status && g_status->loaded() ? g_status.get() : nullptr; }

}  // namespace engine
