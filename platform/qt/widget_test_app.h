#pragma once
// For the window tests: one widget application for the test program, made before any test
// (a drawing test would otherwise start a plain GUI session first), and key presses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace plat::qt {

class WidgetApplication : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance() != nullptr) return;
        static int argc = 1;
        static char name[] = "kest";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
};
inline const ::testing::Environment* const kWidgetApplication =
    ::testing::AddGlobalTestEnvironment(new WidgetApplication);

// A key pressed while `widget` has the focus.
inline void press(QWidget& widget, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace plat::qt
