#pragma once
// The print engine's devices that draw with Qt: the printer and the page in memory, and the
// image reader of its PDF documents. FolioFiveWindows installs them; FolioFive runs without.

namespace engine {

void install_qt_devices();

}  // namespace engine
