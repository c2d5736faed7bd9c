#include "platform/qt/qt_message_handler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/qt/widget_test_support.h"

namespace {

using namespace plat;

QApplication& app() { return plat::qt::qt_app(); }

// Runs `act` on the dialog once it is shown.
template <class Dialog, class Act>
void when_shown(Act act) {
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible()) return act(d);
        ADD_FAILURE() << "no dialog shown";
    });
}

struct Seen {
    QString text, title, button_texts;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString default_button;
};

int press(int style, QMessageBox::StandardButton which, Seen& seen, const std::string& prompt = "Prompt") {
    app();
    when_shown<QMessageBox>([&seen, which](QMessageBox* box) {
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        for (auto* b : box->buttons()) seen.button_texts += b->text() + "|";
        if (box->defaultButton()) seen.default_button = box->defaultButton()->text();
        box->button(which)->click();
    });
    qt::QtMessageHandler handler;
    return handler.msg_box(prompt, style, "Caf\xe9");
}

TEST(QtMessageHandler, ButtonsIconsAndAnswers) {
    const struct {
        int style;
        QMessageBox::StandardButton click;
        int answer;
        QMessageBox::Icon icon;
    } cases[] = {
        {vbOKOnly, QMessageBox::Ok, vbOK, QMessageBox::NoIcon},
        {vbOKCancel + vbCritical, QMessageBox::Cancel, vbCancel, QMessageBox::Critical},
        {vbYesNo + vbQuestion, QMessageBox::No, vbNo, QMessageBox::Question},
        {vbYesNoCancel + vbExclamation, QMessageBox::Yes, vbYes, QMessageBox::Warning},
        {vbRetryCancel + vbInformation, QMessageBox::Retry, vbRetry, QMessageBox::Information},
        {vbAbortRetryIgnore, QMessageBox::Ignore, vbIgnore, QMessageBox::NoIcon},
    };
    for (const auto& c : cases) {
        Seen seen;
        EXPECT_EQ(press(c.style, c.click, seen), c.answer) << c.style;
        EXPECT_EQ(seen.icon, c.icon) << c.style;
    }
}

TEST(QtMessageHandler, TextsAreConvertedFromWindows1252) {
    Seen seen;
    press(vbYesNo + vbDefaultButton2, QMessageBox::Yes, seen, "Prix \x80 5, na\xefve");
    EXPECT_EQ(seen.text, QString::fromUtf8("Prix \u20ac 5, na\u00efve"));
    EXPECT_EQ(seen.title, QString::fromUtf8("Caf\u00e9"));
    EXPECT_EQ(seen.default_button, QMessageBox(QMessageBox::NoIcon, "", "", QMessageBox::No).buttons()[0]->text());
}

// The edits and the runs join their findings with a lone carriage return: each shows on a
// line of its own.
TEST(QtMessageHandler, EveryKindOfLineBreakBreaksTheLine) {
    const struct {
        const char* name;
        const char* in;
        const char* out;
    } cases[] = {
        {"lone carriage return", "Premium must be at least $10,000.\rLarkspur Index UL policy cannot be illustrated.",
         "Premium must be at least $10,000.\nLarkspur Index UL policy cannot be illustrated."},
        {"carriage return and line feed", "a\r\nb", "a\nb"},
        {"line feed alone", "a\nb", "a\nb"},
        {"two returns", "a\r\rb", "a\n\nb"},
        {"trailing return", "a\r", "a\n"},
        {"none", "one line", "one line"},
    };
    for (const auto& c : cases) EXPECT_EQ(qt::message_lines(c.in), c.out) << c.name;
    Seen seen;
    press(vbOKOnly, QMessageBox::Ok, seen, "first\rsecond");
    EXPECT_EQ(seen.text, "first\nsecond");
}

// The edit findings' title names the client: the box is wide enough that the title bar
// shows it whole.
TEST(QtMessageHandler, TheBoxIsWideEnoughForItsTitle) {
    app();
    const std::string title = "Error in Policy Information 'Test, Newuser'";
    int width = 0, needed = 0;
    when_shown<QMessageBox>([&](QMessageBox* box) {
        width = box->width();
        needed = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(box->windowTitle());
        box->button(QMessageBox::Ok)->click();
    });
    qt::QtMessageHandler handler;
    handler.msg_box("Face amount must be at least $25,000.", vbCritical, title);
    EXPECT_GT(width, needed + 100);
}

TEST(QtMessageHandler, InputBoxReturnsWindows1252OrCancel) {
    app();
    when_shown<QInputDialog>([](QInputDialog* d) {
        EXPECT_EQ(d->textValue(), QString::fromUtf8("\u00e9t\u00e9"));
        d->setTextValue(QString::fromUtf8("na\u00efve \u20ac"));
        d->accept();
    });
    qt::QtMessageHandler handler;
    EXPECT_EQ(handler.input_box("Name?", "Client", "\xe9t\xe9"), std::optional<std::string>("na\xefve \x80"));
    when_shown<QInputDialog>([](QInputDialog* d) { d->reject(); });
    EXPECT_EQ(handler.input_box("Name?", "Client", "x"), std::nullopt);
}

TEST(QtMessageHandler, FileFiltersBecomeQtNameFilters) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"PDF Files (*.pdf)|*.pdf", "PDF Files (*.pdf)"},
        {"Text (*.txt)|*.txt|All Files (*.*)|*.*", "Text (*.txt);;All Files (*.*)"},
        {"Clients|*.acd;*.ACD", "Clients (*.acd *.ACD)"},
    };
    for (const auto& c : cases) EXPECT_EQ(qt::qt_name_filters(c.in), c.out) << c.in;
}

}  // namespace
