#include "engine/ux/trace/detail_trace_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include "engine/framework/output/preview_keys.h"
#include "engine/framework/reports/preview_setup.h"
#include "engine/framework/reports/report_state.h"
#include "engine/ux/trace/trace_keys.h"
#include "engine/ux/trace/trace_report.h"
#include "platform/output/picture_device.h"

namespace engine::ux {

namespace {

// A letter page at the screen's 96 pixels an inch.
inline constexpr int kPageWidth = 816, kPageHeight = 1056;

Integer key_code(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return engine::kKeyEnter;
        case Qt::Key_Escape:
            return kKeyEscape;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        default:
            // Letters arrive as their upper-case character codes.
            return e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z ? static_cast<Integer>(e.key()) : 0;
    }
}

// A page that cannot be composed says why at its top.
void show_fault(plat::PictureDevice& picture, const std::string& fault) {
    picture.SetCurrentX(10);
    picture.SetCurrentY(10);
    picture.Print("The trace page cannot be shown. " + fault);
}

}  // namespace

class TraceWidget : public QWidget {
public:
    TraceWidget(TracePage& page, plat::PictureDevice& picture) : page_(page), picture_(picture) {
        setWindowTitle("Projection Detail");
        resize(kPageWidth, kPageHeight);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (!TraceTestInKey(key_code(*e), page_)) QWidget::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        trace_page_unloaded();
        e->accept();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, picture_.image());
    }

private:
    TracePage& page_;
    plat::PictureDevice& picture_;
};

DetailTraceWindow::DetailTraceWindow() = default;

DetailTraceWindow::~DetailTraceWindow() {
    if (OutputDevice == picture_.get()) OutputDevice = nullptr;
}

QWidget* DetailTraceWindow::widget() const { return widget_.get(); }

void DetailTraceWindow::show() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "FolioOne";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    if (!picture_) picture_ = std::make_unique<plat::PictureDevice>(kPageWidth, kPageHeight);
    if (!widget_) widget_ = std::make_unique<TraceWidget>(*this, *picture_);
    widget_->show();
    widget_->activateWindow();
}

void DetailTraceWindow::compose() {
    plat::OutputDevice* before = OutputDevice;
    OutputDevice = picture_.get();
    LayoutPreview();  // the geometry of this picture
    picture_->Cls();
    std::string fault = make_trace_report_current();
    if (fault.empty()) fault = compose_trace_page();
    if (!fault.empty()) show_fault(*picture_, fault);
    OutputDevice = before;
    widget_->update();
}

void DetailTraceWindow::process_events() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

void DetailTraceWindow::unload() {
    if (widget_ && widget_->isVisible()) widget_->close();
}

}  // namespace engine::ux
