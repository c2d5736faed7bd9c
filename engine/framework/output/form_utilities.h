#pragma once
// Small routines the print framework's windows share.
#include <string>

#include "runtime/basic_types.h"

class QWidget;

namespace engine {

using rt::Integer;

// Centres the window on its screen (a window wider than the screen gets a negative
// left edge) and shows it: modal 1 waits until it closes, 0 does not.
void CenterAndShow(QWidget& form, Integer modal);

// result := 0; Enter gives -1 unless the focused control is a push button;
// Escape closes the active window.
void DialogKey(Integer key_code, Integer& result);

// Selects the whole text of the focused text box.
void SelectAllText();

// The device, driver and port names of the default printer.
void GetPrinterInfo(std::string& device_name, std::string& driver_name, std::string& port);

}  // namespace engine
