/*
 * Pure functions that turn the flag sum of a message box into what it shows and answers.
 * split_flags comes first; the style it yields then selects the button count, the caption lines,
 * the answers and the layout, so a new style has to be added to each of these together.
 */
#include "libs/desktop/msgbox/msgbox_layout.h"

#include <algorithm>
#include <cmath>

namespace KestUIDMSMsgbox {

BoxFlags split_flags(rt::Long buttons) {
    // Rounds to the nearest multiple, not down, so the rest can be negative: 200 / 256 gives 1 and
    // a rest of -56.
    const double default_button = std::nearbyint(buttons / 256.0);
    const double rest = buttons - 256 * default_button;
    auto fits = [](double v) {
        if (v < -32768 || v > 32767) rt::raise(rt::err::overflow, "Display", "Overflow");
        return static_cast<rt::Integer>(v);
    };
    BoxFlags f;
    f.default_button = fits(default_button);
    const rt::Integer r = fits(rest);
    f.style = static_cast<rt::Integer>(r & 15);
    f.icons = static_cast<rt::Integer>(r - f.style);
    return f;
}

int button_count(int style) {
    switch (style) {
        case 1: case 4: case 5: return 2;
        case 2: case 3: return 3;
        default: return 1;
    }
}

// The order must match the columns of result_code, and the length must equal button_count.
std::vector<rt::Long> caption_lines(int style) {
    switch (style) {
        case 1: return {1, 2};
        case 2: return {26, 27, 28};
        case 3: return {29, 30, 2};
        case 4: return {29, 30};
        case 5: return {27, 2};
        default: return {1};
    }
}

rt::Integer result_code(int style, int index) {
    static const rt::Integer codes[6][3] = {{1, 1, 1}, {1, 2, 2}, {3, 4, 5}, {6, 7, 2}, {6, 7, 7}, {4, 2, 2}};
    // Checked before the table is read, since the mask lets styles up to 15 through.
    if (style < 0 || style > 5 || index < 0 || index > 2) return -1;
    return codes[style][index];
}

int icon_slot(int icons) {
    switch (icons) {
        case vbQuestion: return 1;
        case vbExclamation: return 2;
        case vbInformation: return 3;
        default: return 0;
    }
}

BoxLayout lay_out(int style, int text_width, int text_height) {
    BoxLayout b;
    b.label_width = text_width;
    b.label_height = text_height;
    // A text lower than the icon is centred on it: height 200 gives 200 + 295 / 2 = 347.
    b.label_top = b.icon_size > text_height ? b.icon_top + (b.icon_size - text_height) / 2 : b.icon_top;
    b.label_left = b.icon_left + b.icon_size + 200;

    const int count = button_count(style);
    b.width = std::max(text_width + b.label_left + 500, (count + 1) * kButtonWidth);
    // Three buttons at width 4860 start at 2430 - 1822.5 - 120 = 487.5, cut to 487; the next
    // follow at 1822 and 3157.
    const double first = count == 1   ? (b.width - kButtonWidth) / 2.0
                         : count == 2 ? b.width / 2.0 - kButtonWidth - 120
                                      : b.width / 2.0 - 1.5 * kButtonWidth - 120;
    for (int k = 0; k < count; ++k) b.button_lefts.push_back(static_cast<int>(first) + k * (kButtonWidth + 120));

    b.buttons_top = std::max(b.icon_top + b.icon_size, b.label_top + b.label_height) + 240;
    b.height = b.buttons_top + kButtonHeight + 600;
    return b;
}

}  // namespace KestUIDMSMsgbox
