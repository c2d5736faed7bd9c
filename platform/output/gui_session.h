#pragma once
// Fonts, images and painters need a Qt GUI application. Engines and tools run
// without one, so the drawing layer starts an off-screen one when none exists.
namespace plat {

// Makes sure a QGuiApplication (or a subclass) exists; starts an off-screen one
// when the process has none yet.
void ensure_gui_session();

// Ends the application ensure_gui_session started, if it did; a program's own is left to it.
void end_gui_session();

}  // namespace plat
