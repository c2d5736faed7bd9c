#pragma once
// The presentation program run in the test's process and driven as a user drives it: every
// concept chosen, Print, OK on the print dialog, and Cancel when the concept choice comes back.
// Each step is taken once its window is there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "presentation/gallery/shell/gallery_state.h"
#include "presentation/gallery/shell/program_end.h"
#include "presentation/gallery/shell/start_up.h"
#include "presentation/gallery/viewer/dialog_forms.h"
#include "presentation/gallery/viewer/print_forms.h"
#include "presentation/gallery/viewer/windows.h"

namespace kest_testing {

template <class Form>
Form* shown_form(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return static_cast<Form*>(w);
    return nullptr;
}

// Runs the presentation program of `program_dir` to its end; the times the print dialog was
// answered. The printer's PDF redirect (KEST_PRINTER_PDF) takes the sheets.
inline int print_every_concept(const std::string& program_dir) {
    gallery::reset_gallery_state();
    gallery::install_viewer();
    auto printed = std::make_shared<int>(0);
    const std::vector<std::function<bool()>> steps = {
        [] {
            auto* choice = shown_form<gallery::SelectConceptForm>("SelectConceptForm");
            if (!choice) return false;
            choice->SelectCmd->click();
            choice->ShowCmd[1]->click();
            return true;
        },
        [printed] {
            auto* dialog = shown_form<gallery::PrintOptionsForm>("PrintOptionsForm");
            if (!dialog) return false;
            ++*printed;
            dialog->PrintCmd->click();
            return true;
        },
        [] {
            auto* choice = shown_form<gallery::SelectConceptForm>("SelectConceptForm");
            if (!choice) return false;
            choice->CancelCmd->click();
            return true;
        }};
    auto* timer = new QTimer(qApp);
    auto next = std::make_shared<std::size_t>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, next, steps] {
        if (*next < steps.size() && steps[*next]()) ++*next;
        if (*next == steps.size()) timer->deleteLater();
    });
    timer->start(50);
    try {
        gallery::Main(program_dir);
    } catch (const gallery::ProgramEnd& end) {
        ADD_FAILURE() << "the program ended at its start: " << end.exit_code;
        return *printed;
    }
    QElapsedTimer waited;
    waited.start();
    while (gallery::ProgramExitCode < 0 && waited.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return *printed;
}

}  // namespace kest_testing
