#pragma once
// The one off-screen Qt application of a widget test program.
#include <QApplication>

namespace desk::testing {

// Never destroyed: the platform's devices must not be torn down among the static objects.
inline QApplication& qt_app() {
    static int argc = 1;
    static char name[] = "desk_widget_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace desk::testing
