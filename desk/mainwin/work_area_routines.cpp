/*
 * Fits text to fixed widths, words a warning and answers dialog keys, in free functions that keep
 * no state between calls.
 */
#include "desk/mainwin/work_area_routines.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "platform/message_box.h"

namespace desk {

namespace {
constexpr rt::Integer kKeyEnter = 13;
constexpr rt::Integer kKeyEscape = 27;
}  // namespace

void PadText(std::string& result, const std::string& text, rt::Integer width, rt::Integer justify) {
    // A negative width counts as 0 and gives an empty result; cast unclamped, it would become a
    // huge size.
    const std::size_t w = static_cast<std::size_t>(std::max<rt::Integer>(width, 0));
    // Overlong text loses its end even when right-aligned: "12345" at width 3 gives "123".
    const std::string cut = text.substr(0, std::min(text.size(), w));
    const std::string blanks(w - cut.size(), ' ');
    result = justify == kJustifyLeft ? cut + blanks : blanks + cut;
}

std::string padded(const std::string& text, rt::Integer width, rt::Integer justify) {
    std::string result;
    PadText(result, text, width, justify);
    return result;
}

void ShowNotAvailable(const std::string& feature, const std::string& plan, const std::string& suffix) {
    QApplication::beep();
    plat::MsgBox(feature + " not available with " + plan + suffix + ".", plat::vbExclamation);
}

void HandleFormKey(rt::Integer key_code, bool& result) {
    result = false;
    if (key_code == kKeyEnter) result = true;
    // A modal dialog is closed in preference to the active window; with neither, Escape does
    // nothing. The result stays false either way.
    if (key_code == kKeyEscape)
        if (QWidget* active = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                : QApplication::activeWindow())
            active->close();
}

}  // namespace desk
