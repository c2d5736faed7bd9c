#include "engine/allprint/trace/trace_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QWidget>
#include <utility>

#include "engine/framework/output/preview_keys.h"
#include "engine/framework/reports/preview_setup.h"
#include "engine/framework/reports/report_state.h"
#include "engine/framework/reports/report_table.h"
#include "engine/allprint/trace/trace_report.h"
#include "platform/output/picture_device.h"
#include "render/builds/render_builds.h"
#include "runtime/format.h"

namespace engine {

namespace {

// A letter page at the screen's 96 pixels an inch, under the report list.
inline constexpr int kPageWidth = 816, kPageHeight = 1056, kListHeight = 26;

rt::Integer key_code(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return engine::kKeyEnter;
        case Qt::Key_Escape:
            return engine::kKeyEscape;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        default:
            // Letters arrive as their upper-case character codes.
            return e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z ? static_cast<rt::Integer>(e.key()) : 0;
    }
}

// A page that cannot be composed says why at its top.
void show_fault(plat::PictureDevice& picture, const std::string& fault) {
    picture.SetCurrentX(10);
    picture.SetCurrentY(10);
    picture.Print("The trace page cannot be shown. " + fault);
}

// A report's entry as the preview lists it: its title, "Untitled" when it has none, and the
// number of its printings when it repeats.
std::string list_title(const ReportEntry& e) {
    std::string title = e.Caption.empty() ? "Untitled" : e.Caption;
    if (e.ExtraCopies != 0) title += " (" + rt::Format(rt::Long(e.ExtraCopies) + 1, "#0") + "x)";
    return title;
}

}  // namespace

class TraceWidget : public QWidget {
public:
    TraceWidget(TraceWindow& window, plat::PictureDevice& picture) : window_(window), picture_(picture) {
        setWindowTitle("Projection Detail");
        resize(kPageWidth, kListHeight + kPageHeight);
        list = new QComboBox(this);
        list->setObjectName("ReportCmb");
        list->setGeometry(4, 2, 360, kListHeight - 4);
        list->setFocusPolicy(Qt::NoFocus);  // the testing keys stay the window's
        connect(list, &QComboBox::activated, this, [&window](int index) { window.show_report(rt::Integer(index + 1)); });
    }
    QComboBox* list = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (!window_.on_key_(key_code(*e), window_)) QWidget::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        window_.on_close_();
        e->accept();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, kListHeight, picture_.image());
    }

private:
    TraceWindow& window_;
    plat::PictureDevice& picture_;
};

TraceWindow::TraceWindow(KeyHandler on_key, std::function<void()> on_close, std::string program)
    : on_key_(std::move(on_key)), on_close_(std::move(on_close)), program_(std::move(program)) {}

TraceWindow::~TraceWindow() {
    if (OutputDevice == picture_.get()) OutputDevice = nullptr;
}

QWidget* TraceWindow::widget() const { return widget_.get(); }

void TraceWindow::show() {
    if (!QCoreApplication::instance()) {
        // The application keeps its arguments for its whole life.
        static int argc = 1;
        static std::string name;
        static char* argv[] = {nullptr, nullptr};
        name = program_;
        argv[0] = name.data();
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    if (!picture_) picture_ = std::make_unique<plat::PictureDevice>(kPageWidth, kPageHeight);
    if (!widget_) widget_ = std::make_unique<TraceWidget>(*this, *picture_);
    widget_->show();
    widget_->activateWindow();
}

// The test reports, as the engines' testing display lists them, and the trace page after them.
void TraceWindow::list_reports() {
    listed_ = true;
    // Their pages draw the rendering library's lines, shapes and graphs, as the print engine's do.
    KestBSKObject2::RegisterClasses();
    list_fault_ = list_test_reports();
    const QSignalBlocker quiet(widget_->list);
    widget_->list->clear();
    for (rt::Integer r = 1; r <= ReportCount; ++r) widget_->list->addItem(QString::fromStdString(list_title(ReportTable(r))));
}

std::vector<std::string> TraceWindow::report_titles() const {
    std::vector<std::string> titles;
    if (widget_)
        for (int i = 0; i < widget_->list->count(); ++i) titles.push_back(widget_->list->itemText(i).toStdString());
    return titles;
}

void TraceWindow::compose() {
    // The case is read by the first page: the list is its product's.
    if (!listed_) list_reports();
    const std::string fault = make_trace_report_current();
    draw_page(fault.empty() ? CurrentReport : rt::Integer(0), fault);
}

void TraceWindow::show_report(rt::Integer report) {
    if (report >= 1 && report <= ReportCount) draw_page(report, {});
}

// The page picture becomes the current device and shows `report`, or `fault` for none.
void TraceWindow::draw_page(rt::Integer report, std::string fault) {
    plat::OutputDevice* before = OutputDevice;
    OutputDevice = picture_.get();
    LayoutPreview();  // the geometry of this picture
    picture_->Cls();
    if (report > 0) {
        CurrentReport = report;
        const QSignalBlocker quiet(widget_->list);
        widget_->list->setCurrentIndex(report - 1);
        fault = compose_trace_page();
    }
    if (!fault.empty()) show_fault(*picture_, fault);
    OutputDevice = before;
    widget_->update();
}

void TraceWindow::process_events() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

void TraceWindow::unload() {
    if (widget_ && widget_->isVisible()) widget_->close();
}

}  // namespace engine
