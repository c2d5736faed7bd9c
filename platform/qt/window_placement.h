#pragma once
// Where a program's windows open on the screen, and how large; the mouse wheel on a window
// that scrolls its own picture.
class QScrollBar;
class QSize;
class QWheelEvent;
class QWidget;

namespace plat::qt {

// Moves the window so that it stands, frame and all, in the middle of its screen (a window
// larger than the screen gets a negative edge). A window its layout sizes has no size before
// it is first shown: it is given that size first, so it is centred at the size it shows with.
void centre_on_screen(QWidget& window);

// `wanted`, no larger than the room the screen leaves a window beside its title bar and frame.
QSize size_within_screen(const QSize& wanted);

// A turn of the wheel scrolls `down` by three of its steps a notch; the wheel's sideways turn,
// or a turn with Shift held, scrolls `across` when there is one.
void scroll_by_wheel(const QWheelEvent& event, QScrollBar& down, QScrollBar* across);

}  // namespace plat::qt
