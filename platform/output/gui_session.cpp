#include "platform/output/gui_session.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace plat {
namespace {

std::unique_ptr<QGuiApplication>& session() {
    static std::unique_ptr<QGuiApplication> app;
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
    session() = std::make_unique<QGuiApplication>(argc, argv);
}

void end_gui_session() { session().reset(); }

}  // namespace plat
