#include "platform/output/gui_session.h"

#include <QGuiApplication>
#include <cstdlib>

namespace plat {
namespace {

// Never destroyed among the static objects: ended by end_gui_session or not at all.
QGuiApplication*& session() {
    static QGuiApplication* app = nullptr;
    return app;
}

}  // namespace

void ensure_gui_session() {
    if (QCoreApplication::instance() != nullptr) return;
    // Without a display the off-screen platform still has fonts and painters.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "kest";
    static char* argv[] = {name, nullptr};
    session() = new QGuiApplication(argc, argv);
}

void adopt_gui_session(QGuiApplication* app) { session() = app; }

void end_gui_session() {
    delete session();
    session() = nullptr;
}

}  // namespace plat
