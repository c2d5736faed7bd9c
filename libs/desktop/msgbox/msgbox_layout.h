#pragma once
// What the language message box shows for a style: its buttons and their caption lines, the
// answer each button gives, and where everything sits (twips).
#include <vector>

#include "runtime/basic_types.h"

namespace KestUIDMSMsgbox {

// Flags of Display's second argument, as the standard message box has them.
enum Icons : rt::Integer {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum Language : rt::Integer { lngEnglish = 0, lngFrench = 1, lngSpanish = 2 };

struct BoxFlags {
    rt::Integer default_button = 0;  // 0, 1 or 2: the index of the button that gets the focus
    rt::Integer style = 0;           // 0 to 15
    rt::Integer icons = 0;
};
// Splits the sum of a style, an icon and a default-button flag.
BoxFlags split_flags(rt::Long buttons);

int button_count(int style);
// The caption lines of the BUTTON_CAPTIONS section, one per shown button, left to right.
std::vector<rt::Long> caption_lines(int style);
// The answer of button `index` (1 OK ... 7 No; -1 for an undefined style).
rt::Integer result_code(int style, int index);
// The picture shown: 0 stop (also without an icon flag), 1 question, 2 exclamation, 3 information.
int icon_slot(int icons);

struct BoxLayout {
    int icon_left = 200, icon_top = 200, icon_size = 495;
    int label_left = 0, label_top = 0, label_width = 0, label_height = 0;
    int width = 0, height = 0;
    std::vector<int> button_lefts;
    int buttons_top = 0;
};
inline constexpr int kButtonWidth = 1215;
inline constexpr int kButtonHeight = 375;

// The layout for a message of that size (twips) and a style's buttons.
BoxLayout lay_out(int style, int text_width, int text_height);

}  // namespace KestUIDMSMsgbox
