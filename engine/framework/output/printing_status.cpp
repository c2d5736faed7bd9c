#include "engine/framework/output/printing_status.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "engine/framework/output/form_utilities.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace engine {

namespace {

std::unique_ptr<PrinterStatus> g_status;

QString section_entry(const TextSections* sections, Integer entry, const char* fallback) {
    return QString::fromLatin1(sections != nullptr ? GetSectionText(*sections, "Printing", entry).c_str() : fallback);
}

std::string printing_caption(const PrintingStatusRun& run) {
    const std::string quoted = " '" + rt::Trim(run.DiskFile) + "'";
    auto entry = [&run](Integer n, const char* fallback) { return section_entry(run.Sections, n, fallback).toLatin1().toStdString(); };
    if (run.OutputKind == -2) return entry(12, "Printing and writing") + quoted;
    if (run.OutputKind == -1) return entry(11, "Writing") + quoted;
    return entry(3, "Printing");
}

}  // namespace

PrinterStatus::PrinterStatus(Integer& cancel_flag, const TextSections* sections, QWidget* parent)
    : QDialog(parent), cancel_flag_(cancel_flag) {
    cancel_flag_ = 0;
    setWindowTitle(section_entry(sections, 0, "Printing"));
    auto* grid = new QGridLayout(this);
    ShowPageCmd = new QLabel;
    Label1 = new QLabel(section_entry(sections, 2, "Number of Copies:"));
    ShowCopiesCmd = new QLabel;
    CancelCmd = new QPushButton(section_entry(sections, 10, "Cancel"));
    grid->addWidget(ShowPageCmd, 0, 0, 1, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(ShowCopiesCmd, 1, 1);
    grid->addWidget(CancelCmd, 2, 1);
    connect(CancelCmd, &QPushButton::clicked, this, [this] { cancel_flag_ = -1; });
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void PrinterStatus::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        QApplication::restoreOverrideCursor();
        g_status.release()->deleteLater();  // the next report shows a new window
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Integer run_default = 0;
        DialogKey(13, run_default);
        if (run_default == -1 || focusWidget() == CancelCmd) cancel_flag_ = -1;
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowPrintingStatus(const PrintingStatusRun& run) {
    // Batch runs have no desktop to show it on.
    if (run.PdfOutput || run.CancelFlag == nullptr || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    const bool fresh = !g_status;
    if (fresh) g_status = std::make_unique<PrinterStatus>(*run.CancelFlag, run.Sections);
    g_status->page_caption().setText(QString::fromLatin1(printing_caption(run).c_str()));
    g_status->copies_caption().setText(QString::fromLatin1(rt::Format(static_cast<rt::Long>(run.Copies), "###").c_str()));
    if (fresh || !g_status->isVisible()) CenterAndShow(*g_status, 0);
    QApplication::processEvents();
}

void ClosePrintingStatus() {
    if (!g_status) return;
    QApplication::restoreOverrideCursor();
    g_status.reset();
}

PrinterStatus* printing_status_window() { return g_status.get(); }

}  // namespace engine
