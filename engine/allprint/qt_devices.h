#pragma once
// What the print engine does with the libraries FolioFive runs without: the devices that draw
// with Qt (the printer, the page in memory), the image reader of its PDF documents, and the
// XML documents (the calculation-data export, the result file beside a PDF). FolioFiveWindows
// installs them.

namespace engine {

void install_qt_devices();

}  // namespace engine
