#include "platform/output/gui_session.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace plat {

void ensure_gui_session() {
    if (QCoreApplication::instance() != nullptr) return;
    // Without a display the off-screen platform still has fonts and painters.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "kest";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app(new QGuiApplication(argc, argv));
}

}  // namespace plat
