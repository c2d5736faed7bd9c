// The workbench's windows on the screens people use: the main window with each of its tabs,
// the report viewers and a message box, each kept as a picture per screen size (the Xvfb runs
// at 1366 x 768 and 1920 x 1080, and the off-screen run of every test). Every window fits its
// screen; what does not fit its room scrolls.
#include <QApplication>
#include <QImage>
#include <QDialogButtonBox>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QWheelEvent>

#include "desk/mainwin/window_test_fixture.h"
#include "desk/reports/fixed_report.h"
#include "desk/reports/ledger_selection.h"
#include "desk/reports/product_comparison.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace desk {
namespace {

class ScreenSizes : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        open_client(1);
        room = QGuiApplication::primaryScreen()->availableGeometry();
    }
    void TearDown() override {
        reset_fixed_report();
        reset_product_comparison();
        DemoWindow::TearDown();
    }
    void keep(QWidget& w, const std::string& name) const {
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QString::fromStdString(testing::screen_folder() + "/" + name + ".png"), "PNG")) << name;
        if (QApplication::platformName() != "xcb") return;
        // On a real X server the whole screen too, as the user sees it.
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QString::fromStdString(testing::screen_folder() + "/" + name + "-screen.png"), "PNG");
    }

    QRect room;
};

// The window as the desktop maximises it: each tab shows its fields whole, or scrolls to them.
TEST_F(ScreenSizes, TheWindowAndEachOfItsTabsFitTheScreen) {
    // As the desktop maximises it: the window and its frame take the screen's room.
    const QSize frame = window->frameGeometry().size() - window->size();
    window->setGeometry(QRect(room.topLeft(), room.size() - frame));
    QApplication::processEvents();
    EXPECT_TRUE(testing::fits_the_screen(*window)) << window->frameGeometry().width() << " x " << window->frameGeometry().height() << " on " << room.width() << " x " << room.height();
    QTabWidget* tabs = window->input_tab();
    for (int t = 0; t < tabs->count(); ++t) {
        if (!tabs->isTabVisible(t)) continue;
        tabs->setCurrentIndex(t);
        QApplication::processEvents();
        const std::string caption = rt::Trim(tabs->tabText(t).toStdString());
        QWidget* page = window->show_box(t);
        auto* scroll = qobject_cast<QScrollArea*>(tabs->widget(t));
        ASSERT_NE(scroll, nullptr) << caption;
        for (const QWidget* field : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!field->isHidden()) {
                EXPECT_TRUE(page->rect().contains(field->geometry())) << caption << ": " << field->objectName().toStdString();
            }
        if (page->height() > scroll->viewport()->height()) {
            EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << caption << " is taller than its tab and cannot scroll";
        }
        keep(*window, "main-window-tab" + std::to_string(t) + "-" + caption);
    }
}

// The summary, comparison and composite viewers keep their designed size within the screen,
// show the page as wide as their frame, scroll by their bar (not by the wheel over the page)
// and close with Esc.
TEST_F(ScreenSizes, TheViewersKeepTheirDesignedSizeAndCloseWithEscape) {
    const auto check_viewer = [this](const std::string& name) {
        FixedReport* report = fixed_report_window();
        ASSERT_NE(report, nullptr) << name;
        ASSERT_TRUE(report->isVisible()) << name;
        EXPECT_TRUE(testing::fits_the_screen(*report)) << name;
        EXPECT_EQ(report->minimumSize(), report->maximumSize()) << name;
        const QWidget& frame = *report->picture_widget().parentWidget();
        EXPECT_EQ(report->picture_widget().width(), frame.width()) << name;
        keep(*report, name);
        QScrollBar& bar = report->scroll_bar();
        QWheelEvent down(QPointF(100, 100), report->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&report->picture_widget(), &down);
        EXPECT_EQ(bar.value(), 0) << name << " scrolls with the wheel over its page";
        // Esc closes the viewer, which deletes itself.
        const QPointer<FixedReport> open(report);
        plat::qt::press(*report, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(open.isNull() || !open->isVisible()) << name << " stays open after Esc";
    };

    ASSERT_TRUE(testing::show_summary_ledger(*window));
    EXPECT_TRUE(messages->shown().empty()) << messages->shown()[0].prompt;
    check_viewer("summary-viewer");

    window->run_command("CompareCmd");
    Compare* compare = product_comparison_window();
    ASSERT_NE(compare, nullptr);
    keep(*compare, "compare-products");
    compare->ViewCmd_Click();
    check_viewer("comparison-viewer");
    compare->close();

    window->run_command("CompositeCmd");
    LedgerOpt* selection = ledger_selection_window();
    ASSERT_NE(selection, nullptr);
    keep(*selection, "composite-selection");
    selection->SelectAll_Click();
    selection->ViewCmd_Click();
    check_viewer("composite-viewer");
}

// A message box ends with its buttons: below them only the box's margin, no band of its own.
TEST_F(ScreenSizes, AMessageBoxEndsWithItsButtons) {
    plat::qt::QtMessageHandler handler;
    int below = -1, margin = -1;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        const auto* buttons = box->findChild<QDialogButtonBox*>();
        below = box->height() - buttons->geometry().bottom() - 1;
        margin = box->layout()->contentsMargins().bottom();
        keep(*box, "message-box-warning");
        box->button(QMessageBox::Ok)->click();
    });
    handler.msg_box("The premium was cut to the guideline limit in policy year 12.", plat::vbExclamation,
                    "Warning - policy information incorrect 'Demo, Alice'");
    EXPECT_GE(margin, 0) << "no box was shown";
    EXPECT_EQ(below, margin);
}

// The dialogs open in the middle of the screen at the size they show with, and end with their
// buttons: below the lowest one only the dialog's own margin. Placed by the size a window has
// before it is first shown, they hung from the screen's middle over the calculation grid, whose
// cells and column lines showed under their buttons as if they were part of them.
TEST_F(ScreenSizes, DialogsOpenInTheMiddleOfTheScreenAndEndWithTheirButtons) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const char* entry : {"PreferCmd", "EditAgentCmd", "NewClient", "SearchCmd", "FundAllocationCmd"}) {
        QRect frame, inside;
        int lowest_button = -1;
        QImage picture;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible()) return;
            watch.stop();
            QApplication::processEvents();
            frame = dialog->frameGeometry();
            inside = dialog->geometry();
            for (const QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->isVisible()) lowest_button = std::max(lowest_button, b->mapTo(dialog, QPoint(0, b->height() - 1)).y());
            picture = QApplication::platformName() == "xcb" ? QGuiApplication::primaryScreen()->grabWindow(0).toImage()
                                                             : dialog->grab().toImage();
            keep(*dialog, std::string("dialog-") + entry);
            dialog->close();
        });
        watch.start(20);
        window->run_command(entry);
        watch.stop();
        ASSERT_TRUE(frame.isValid()) << entry << " opened no dialog";
        EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1) << entry << " at " << frame.x() << "," << frame.y();
        EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1) << entry << " at " << frame.x() << "," << frame.y();
        ASSERT_GE(lowest_button, 0) << entry;
        const QPoint origin = QApplication::platformName() == "xcb" ? inside.topLeft() : QPoint(0, 0);
        const QRgb margin = picture.pixel(origin + QPoint(0, inside.height() - 1));
        int foreign = 0;
        for (int y = lowest_button + 2; y < inside.height(); ++y)
            for (int x = 0; x < inside.width(); ++x) foreign += picture.pixel(origin + QPoint(x, y)) != margin;
        EXPECT_EQ(foreign, 0) << entry << ": something of its own below its buttons";
    }
}

}  // namespace
}  // namespace desk
