// Gallery: shows and prints the concept pages of a presentation. It takes no command
// line: the calling program leaves a job line in Chprint.txt of its data folder.
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "presentation/gallery/shell/program_end.h"
#include "presentation/gallery/shell/start_up.h"
#include "presentation/gallery/viewer/windows.h"
#include "runtime/basic_types.h"
#include "runtime/paths.h"

namespace {

bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// A screen a person looks at: messages then wait for an answer in a window; off-screen
// they go to the error stream with their default answer, so an unattended run never hangs.
bool has_screen() {
    if (set("QT_QPA_PLATFORM")) return std::string(std::getenv("QT_QPA_PLATFORM")) != "offscreen";
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    const bool screen = has_screen();
    if (!screen) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    if (screen) plat::qt::install_qt_message_handler();
    // The program ends when its run ends, not with its last visible window: a viewer the
    // calling program took over waits hidden.
    app.setQuitOnLastWindowClosed(false);
    gallery::install_viewer();
    try {
        gallery::Main(rt::app_path());
        if (gallery::ProgramExitCode >= 0) return gallery::ProgramExitCode;
        // The program lives as long as one of its windows does. fault: a window it keeps
        // loaded but hidden (the viewer of a print job) would keep it alive unseen, with
        // nothing left to end it; with no window shown that nobody took over it ends, as the
        // viewer's end ends it, once the event that closed the last one has run its course
        // (which may show the next window).
        QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [] {
            QTimer::singleShot(0, [] { gallery::guarded(gallery::end_when_unseen); });
        });
        return QApplication::topLevelWidgets().isEmpty() ? 0 : app.exec();
    } catch (const gallery::ProgramEnd& end) {
        return end.exit_code;
    } catch (const rt::Error& e) {
        // A failure nobody handled ends the program with its run-time message, never a crash.
        plat::MsgBox("Program aborted." + std::string("\r\n\r\n") + e.description, plat::vbCritical);
        return 1;
    }
}
