#include "platform/qt/window_placement.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/qt/widget_test_app.h"

namespace plat::qt {
namespace {

// A window's frame stands in the middle of the screen, whether its size was set or its layout
// gives it one only when it is first shown.
TEST(CentreOnScreen, TheWindowStandsInTheMiddleAtTheSizeItShowsWith) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        const char* name;
        QSize set;  // empty: the layout sizes the window
    } cases[] = {{"SetSize", {200, 100}}, {"WiderThanTheScreen", {screen.width() + 400, 100}}, {"SizedByItsLayout", {}}};
    for (const Case& c : cases) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* text = new QLabel("A dialog's text", &window);
        if (c.set.isEmpty()) text->setMinimumSize(420, 260);
        layout->addWidget(text);
        layout->addWidget(new QPushButton("OK", &window));
        if (!c.set.isEmpty()) window.resize(c.set);
        centre_on_screen(window);
        const QSize placed = window.frameGeometry().size();
        window.show();
        EXPECT_EQ(window.frameGeometry().size(), placed) << c.name << ": shown at another size than centred at";
        EXPECT_EQ(window.frameGeometry().x(), screen.x() + (screen.width() - placed.width()) / 2) << c.name;
        EXPECT_EQ(window.frameGeometry().y(), screen.y() + (screen.height() - placed.height()) / 2) << c.name;
        if (c.set.isEmpty()) {
            EXPECT_GE(window.width(), 420) << c.name;
        }
    }
}

}  // namespace
}  // namespace plat::qt
