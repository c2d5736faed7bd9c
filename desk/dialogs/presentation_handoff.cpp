/*
 * Hands a list of chosen pages to a viewer window through one shared settings object.
 * PickPresentationPages turns the pages into text, replaces a viewer that is already open, fills
 * the settings and opens a new viewer, which hides the main window until it is closed. The
 * settings live on between calls, so the view type and the last page of each view carry over from
 * one presentation to the next.
 */
#include "desk/dialogs/presentation_handoff.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <optional>

#include "engine/framework/core/number_format.h"
#include "platform/message_box.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// Created on first use by skyloom_settings. References handed out by it are no longer valid after
// reset_presentation_handoff.
std::optional<clsSkyloomOCX> g_objSkyloom;

struct Kind {
    const char* caption;
    rt::Integer view_type;  // 0: unchanged
};

// The two report kinds carry 0 and so keep the view of the previous call. An unknown kind is not
// refused: the viewer opens with the error caption.
Kind kind_of(rt::Integer kind) {
    switch (kind) {
        case 1: return {"Overview", 2};
        case 2: return {"Presentation", 3};
        case 3: return {"Report", 0};
        case 4: return {"Composite Report", 0};
        case 5: return {"Composite Presentation", 3};
        case 6: return {"Marketing", 4};
        default: return {"Error: Caption not found", 0};
    }
}

// Qt's list of top-level widgets includes hidden ones, so a hidden main window is still found. The
// comparison ignores case.
QWidget* window_named(const std::string& name) {
    const std::string wanted = rt::UCase(name);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (rt::UCase(w->objectName().toStdString()) == wanted) return w;
    return nullptr;
}

// The viewer window until the presentation program's own viewer takes its place: what it
// was asked to show; closing it brings the main window back.
void open_viewer(const clsSkyloomOCX& settings) {
    QWidget* main_window = window_named("MainMenu");
    auto* viewer = new QDialog(nullptr);
    viewer->setObjectName("SkyloomForm");
    // Nobody keeps a pointer to the viewer: closing it deletes it, and the resulting destroyed
    // signal is what brings the main window back.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(QString::fromStdString(settings.WindowCaption));
    auto* layout = new QVBoxLayout(viewer);
    auto* text = new QLabel(QString::fromStdString("Library: " + settings.LibraryDir + "\nPages: " + settings.ConceptList +
                                                   "\nGraphs: " + settings.GraphDir),
                            viewer);
    text->setObjectName("ViewerSettings");
    layout->addWidget(text);
    if (main_window) {
        // Naming the main window as context drops the connection if that window goes first, so the
        // lambda cannot run on a deleted window.
        QObject::connect(viewer, &QObject::destroyed, main_window, [main_window] { main_window->show(); });
        main_window->hide();
    }
    viewer->show();
}

}  // namespace

bool clsSkyloomOCX::ResetViewerStatus() {
    // View type 0 means that no view has been chosen yet, which PickPresentationPages tests before
    // it copies a page.
    last_page_.fill(0);
    ViewType = 0;
    return true;
}

rt::Integer clsSkyloomOCX::LastPage(rt::Integer view) const {
    // Views are numbered 1 to 5 while the array starts at 0, hence the subtraction below.
    if (view < 1 || view > 5) rt::raise(rt::err::subscript, "clsSkyloomOCX.LastPage");
    return last_page_[std::size_t(view - 1)];
}

void clsSkyloomOCX::LetLastPage(rt::Integer view, rt::Integer page) {
    if (view < 1 || view > 5) rt::raise(rt::err::subscript, "clsSkyloomOCX.LastPage");
    last_page_[std::size_t(view - 1)] = page;
}

clsSkyloomOCX& skyloom_settings() {
    if (!g_objSkyloom) g_objSkyloom.emplace();
    return *g_objSkyloom;
}

bool IsFormLoaded(const std::string& name) { return window_named(name) != nullptr; }

void PickPresentationPages(const std::string& library, const std::vector<rt::Integer>& pages, rt::Integer count,
                           const std::string& program_dir, const std::string& graph_dir, rt::Integer kind) {
    const Kind k = kind_of(kind);
    std::string list;
    // The list is read from element 1 and element 0 is skipped. With a count of 3 and a vector of
    // size 3, only elements 1 and 2 are taken. Each page is followed by a comma, the last one too.
    for (rt::Integer i = 1; i <= count && std::size_t(i) < pages.size(); ++i)
        list += engine::FormatByCompany(rt::Long(pages[std::size_t(i)]), "") + ",";
    // Leaves before anything is changed, so an open viewer and the stored settings stay as they
    // were.
    if (list.empty()) {
        plat::MsgBox("No selections available.\r\n\r\nDefault pages may be set to empty.\r\n"
                     "Please note that presentations are not available for variable products.",
                     plat::vbInformation);
        return;
    }
    // Deleting at once shows the main window again before open_viewer hides it for the new viewer.
    // A deferred delete would bring it back while the new viewer is open.
    if (QWidget* open = window_named("SkyloomForm")) delete open;
    clsSkyloomOCX& settings = skyloom_settings();
    if (k.view_type) settings.ViewType = k.view_type;
    // A report kind before any view was shown has no slot to take its page from.
    if (settings.ViewType >= 1) settings.LetLastPage(1, settings.LastPage(settings.ViewType));
    settings.WindowCaption = k.caption;
    settings.ArtworkDir = program_dir + "\\artwork";
    settings.GraphDir = graph_dir;
    settings.LibraryDir = library;
    settings.ProgramDir = program_dir;
    settings.ConceptList = list;
    open_viewer(settings);
}

// The next call of skyloom_settings then starts with a new object.
void reset_presentation_handoff() { g_objSkyloom.reset(); }

}  // namespace desk
