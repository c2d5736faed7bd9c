#include "desk/mainwin/work_area_routines.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "platform/message_box.h"

namespace desk {

CompareValues g_udtCompareValues;

namespace {
constexpr rt::Integer kKeyEnter = 13;
constexpr rt::Integer kKeyEscape = 27;
constexpr double kLastStep = 0.025;
}  // namespace

void PadText(std::string& result, const std::string& text, rt::Integer width, rt::Integer justify) {
    const std::size_t w = static_cast<std::size_t>(std::max<rt::Integer>(width, 0));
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

void CompareValueAtYear(const rt::Array<double>& premiums, double& result) {
    CompareValues& c = g_udtCompareValues;
    const rt::Integer y = c.year;
    if (c.value1(y) == 0 && c.value2(y) == 0 && c.value3(y + 50) == 0) {
        result = -100;
        c.result(y) = -100;
        return;
    }
    double rate = 0, step = 100;
    while (step > kLastStep) {
        const double factor = 1 + 0.01 * rate;
        double v = 0;
        for (rt::Integer i = 1; i <= c.years; ++i) v = (v + premiums(i)) * factor;
        step /= 2;
        if (c.value1(y) > v) rate += step;
        else if (c.value1(y) < v) rate -= step;
    }
    result = rate;
    c.result(y) = static_cast<rt::Single>(rate);
}

void HandleFormKey(rt::Integer key_code, bool& result) {
    result = false;
    if (key_code == kKeyEnter) result = true;
    if (key_code == kKeyEscape)
        if (QWidget* active = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                : QApplication::activeWindow())
            active->close();
}

}  // namespace desk
