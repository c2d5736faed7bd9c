#pragma once
// Where a program's windows open on the screen.
class QWidget;

namespace plat::qt {

// Moves the window so that it stands, frame and all, in the middle of its screen (a window
// larger than the screen gets a negative edge). A window its layout sizes has no size before
// it is first shown: it is given that size first, so it is centred at the size it shows with.
void centre_on_screen(QWidget& window);

}  // namespace plat::qt
