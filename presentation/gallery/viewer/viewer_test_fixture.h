#pragma once
// The viewer, the print run and the link in the test program's widget application, on the
// kit's concept library: a page list of the kit's frames, a clock of the test's own for the
// slide timer, a printer that prints into PDF files, and a runtime folder for the links.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "platform/qt/link_test_folder.h"
#include "platform/qt/widget_test_app.h"
#include "presentation/gallery/drawing/drawing_test_fixture.h"
#include "presentation/gallery/shell/printing.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/viewer/page_display.h"
#include "presentation/gallery/viewer/print_run.h"
#include "presentation/gallery/viewer/qt_text.h"
#include "presentation/gallery/viewer/view_form.h"
#include "presentation/gallery/viewer/windows.h"

namespace gallery::testing {

class ViewerTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        reset_viewer_state();
        open_kit_library();
        FramesFile = ConceptDir + "\\Frames.pik";
        StartPosition = 1;
    }
    void TearDown() override {
        reset_viewer_state();
        unsetenv("KEST_PRINTER_PDF");
        DrawingTest::TearDown();
    }
    // Positions of the kit's frames; run mode 1 shows position p as frame p, run modes 2 and
    // 5 show the frame of its entry. Each display page is one position.
    void pages(Integer run_mode, const std::vector<Integer>& frames, const std::vector<Integer>& slides = {},
               const std::vector<Integer>& effects = {}) {
        RunMode = run_mode;
        PageCount = static_cast<Integer>(frames.size());
        for (Integer p = 1; p <= PageCount; ++p) {
            const std::size_t i = std::size_t(p - 1);
            PageEntry(p) = frames[i];
            PageSlideTime(p) = i < slides.size() ? slides[i] : Integer(0);
            PageEffect(p) = i < effects.size() ? effects[i] : Integer(0);
            PageNumber(p) = p;
        }
        LastPageNumber = PageCount;
        LastPageText = std::to_string(PageCount);
    }
    // The viewer window, its slide timer replaced by the test's clock.
    ViewForm& viewer() {
        ViewForm& v = ViewWindow();
        Slides.arm = [this](int ms) { armed.push_back(ms); };
        Slides.disarm = [this] { ++disarmed; };
        return v;
    }
    // The printer of the run, printing into <scratch>/sheets.pdf (further documents -2, -3...).
    GalleryPrinter& pdf_printer() {
        setenv("KEST_PRINTER_PDF", (dir + "/sheets.pdf").c_str(), 1);
        use_printer(std::make_unique<GalleryPrinter>());
        unsetenv("KEST_PRINTER_PDF");
        return ThePrinter();
    }
    static std::string from_window_title() { return from_q(ViewWindow().windowTitle()); }
    // Lets events run until the condition holds or the time is up.
    static bool wait_for(const std::function<bool()>& done, int ms = 5000) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    plat::qt::ScratchRuntimeFolder run;
    std::vector<int> armed;
    int disarmed = 0;
};

}  // namespace gallery::testing
