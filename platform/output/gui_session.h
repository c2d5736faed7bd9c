#pragma once
// Fonts, images and painters need a Qt GUI application. Engines and tools run
// without one, so the drawing layer starts an off-screen one when none exists.
//
// The application ends before the process does (end_gui_session), never among the exit
// handlers: by then Qt's per-thread storage is gone, and what the application's end runs
// (the painters' fonts it drops) would touch it.
class QGuiApplication;

namespace plat {

// Makes sure a QGuiApplication (or a subclass) exists; starts an off-screen one
// when the process has none yet.
void ensure_gui_session();

// Makes a program's own application (a widget one) the session's, which
// end_gui_session ends.
void adopt_gui_session(QGuiApplication* app);

// Ends the application ensure_gui_session started or the one adopted, if any; a program's
// own application on its stack is left to it.
void end_gui_session();

}  // namespace plat
