#pragma once
// The program's windows as the page display, the print run and the link drive them: the
// viewer (caption, page picture, layout, scroll bars, visibility), the print status window,
// the Show Concept window and the end of the program from inside the event loop.
#include <QtCore/qnamespace.h>
#include <functional>
#include <string>

#include "runtime/basic_types.h"

class QDialog;

namespace gallery {

using rt::Integer;

struct ViewerMetrics;
struct ViewerLayout;

// The viewer window (ViewForm), made when first needed.
void set_viewer_caption(const std::string& caption);
void show_viewer();
void hide_viewer();
void unload_viewer();
bool viewer_visible();
bool viewer_minimised();
ViewerMetrics viewer_metrics();
void apply_viewer_layout(const ViewerLayout& layout);
void page_picture_size(Integer& width, Integer& height);
void refresh_page_picture();
// The loaded frame's items drawn again (a graph override changed).
void redraw_page_items();
void scroll_page_home();
void build_viewer_toolbar();
double screen_twips_per_pixel_x();
double screen_twips_per_pixel_y();
// The hourglass while the program works.
void set_busy(bool busy);

// A fixed window: no resizing, no minimising or maximising; closing it unloads it.
void fixed(QDialog& dialog, const char* name,
           Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                   Qt::WindowCloseButtonHint);
// The flags of a fixed window with no control box: only its own buttons close it.
inline constexpr Qt::WindowFlags kFixedWithoutControlBox =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// The print status window with its page line and copies; pending events then run, so its
// Cancel button acts between pages.
void show_print_status(const std::string& page_line, const std::string& copies);
void close_print_status();
void show_print_dialog();
void show_concept_choice();

// Every window closed, as the program ends.
void UnloadAllForms();
// Ends the program when none of its windows shows and no caller took the viewer over.
void end_when_unseen();
// The help page (an HTML page beside the help file's name) with the desktop's handler.
void ShowHelp(rt::Long context);
// Opens a page with the desktop's handler, false when none did; tests replace it.
extern std::function<bool(const std::string& path)> OpenHelpPage;

// Runs a window event's work: the program's end and its run-time failures inside it end
// the event loop with their exit code instead of passing through the windowing system.
void guarded(const std::function<void()>& work);
// The exit code the program ended with inside the event loop; -1 while it runs.
extern int ProgramExitCode;

// Makes the windows the program's: the start-up's dispatch goes to them.
void install_viewer();
void reset_viewer_state();

}  // namespace gallery
