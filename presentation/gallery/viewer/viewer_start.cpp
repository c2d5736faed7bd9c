// The windows made the program's: the start-up's dispatch goes to them, window events run
// guarded, and the program ends from inside its event loop by closing every window.
#include <QApplication>

#include "platform/message_box.h"
#include "platform/process.h"
#include "presentation/gallery/drawing/border_stamps.h"
#include "presentation/gallery/drawing/fonts.h"
#include "presentation/gallery/graph/graph_loading.h"
#include "presentation/gallery/shell/program_end.h"
#include "presentation/gallery/shell/start_up.h"
#include "presentation/gallery/viewer/caller_link.h"
#include "presentation/gallery/viewer/dialog_forms.h"
#include "presentation/gallery/viewer/page_display.h"
#include "presentation/gallery/viewer/print_run.h"
#include "presentation/gallery/viewer/view_form.h"
#include "presentation/gallery/viewer/windows.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace gallery {

int ProgramExitCode = -1;

namespace {

// The first exit code wins: a second call returns at once. The code is stored before the windows
// are unloaded, so guarded work set off by the unloading finds the program ended and does nothing.
void end_application(int code) {
    if (ProgramExitCode >= 0) return;
    ProgramExitCode = code;
    UnloadAllForms();
    QCoreApplication::exit(code);
}

void start_viewing() {
    PrintPresentation();
    build_viewer_toolbar();
    SetupOutputDevice();
    GoToPage(-1);
}

}  // namespace

// Only ProgramEnd and rt::Error are caught here; an exception of another type still passes to the
// caller. An error shows its message and ends with code 1, while ProgramEnd carries its own code.
void guarded(const std::function<void()>& work) {
    // Nothing more runs once the program has ended.
    if (ProgramExitCode >= 0) return;
    try {
        work();
    } catch (const ProgramEnd& end) {
        end_application(end.exit_code);
    } catch (const rt::Error& e) {
        plat::MsgBox("Program aborted.\r\n\r\n" + e.description, plat::vbCritical);
        end_application(1);
    }
}

void UnloadAllForms() {
    stop_listening_for_caller();
    close_print_status();
    unload_viewer();
    // Deletion is put off until control is back in the event loop, because the call may come from
    // inside a handler of one of these windows; hiding takes them off the screen at once.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        w->hide();
        w->deleteLater();
    }
}

void end_when_unseen() {
    if (LinkedByCaller) return;
    // A minimised window still counts as visible to Qt, so it keeps the program running.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) return;
    CloseProgram();
}

std::function<bool(const std::string& path)> OpenHelpPage = plat::open_with_desktop;

void ShowHelp(rt::Long) {
    // The extension after the last dot is swapped: for "guide.hlp" the dot is at 6, Left keeps 5
    // characters, and the page is "guide.html". The context number is ignored.
    const std::string page = rt::resolve_path(rt::Left(HelpFile, rt::InStrRev(HelpFile, ".") - 1) + ".html");
    if (!rt::file_exists(page)) {
        plat::MsgBox("The help page " + page + " is not installed.", plat::vbInformation);
        return;
    }
    if (!OpenHelpPage(page))
        plat::MsgBox("No program on this desktop opens the help page " + page + ".", plat::vbInformation);
}

void install_viewer() {
    Dispatch.show_concept_choice = [] { show_concept_choice(); };
    Dispatch.show_print_dialog = [] {
        ViewWindow();
        show_print_dialog();
    };
    Dispatch.begin_printing = [] {
        ViewWindow();
        BeginPrinting();
    };
    Dispatch.start_viewing = start_viewing;
    Dispatch.exit_viewer = [](Integer code) { ExitViewer(code); };
    ShowFontWarning = show_font_warning;
    ViewerMinimised = viewer_minimised;
}

void reset_viewer_state() {
    UnloadAllForms();
    // Carries out the deletions UnloadAllForms only queued, without waiting for an event loop, so
    // the old windows are gone before the state is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    reset_page_display_state();
    reset_print_run_state();
    reset_pencil_state();
    ShowFontWarning = nullptr;
    ViewerMinimised = nullptr;
    OpenHelpPage = plat::open_with_desktop;
    ProgramExitCode = -1;
}

}  // namespace gallery
