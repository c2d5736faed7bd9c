#pragma once
// Small routines the workbench's forms share: placing forms, 3-D frames, entry-field
// texts by format code, combo completion, focus, folders and the printer's names.
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPainter;
class QWidget;

namespace desk {

// Centres the form on the screen and shows it: modal (1) waits until it closes.
void CenterAndShowForm(QWidget* form, int modal);
// Locks (unlock 0) or unlocks the window's drawing.
void FreezeWindowUpdate(QWidget* window, int unlock);
// Gives the control the focus; a hidden or disabled control is passed over quietly.
void SafeSetFocus(QWidget* control);
// Selects the whole text of the text box that has the focus.
void SelectAllOnFocus();

// Every occurrence of `find` in `text` replaced, ignoring case. `find` must not be empty
// and `replacement` must not contain it.
void ReplaceAllText(const std::string& find, const std::string& replacement, std::string& text);

// The number of a field's text read from its numeric characters only ("0123456789.+-E").
double NumericValueOfControl(const std::string& text);
// That number as plain text.
std::string CleanNumericText(const std::string& text);
// A field's text rewritten by its format code (0-6 amounts and percents, 10 ages with "A"
// or "Y", 11 long decimals, 12 dates, 13 month and year).
void FormatFieldValue(std::string& text, int code);
void FormatFieldValue(QLineEdit* control, int code);

// Letters never enter a number: the box refuses them as they are typed. An amount takes
// digits, its separators, a sign, "$" and "%", and the operators of a sum such as
// "1000*12"; an age or date of birth digits and date separators.
void accept_amounts_only(QLineEdit* box);
void accept_ages_only(QLineEdit* box);

// A click into a box whose text nothing was typed into since it took the focus selects that
// text, as taking the focus does: what is typed then replaces it instead of joining it.
bool select_on_click(QObject* watched, QEvent* event);

// What completing a combo box's typed text from its list gives.
struct Completion {
    int index = -1;
    std::string text;
    int selection_start = 0;
    int selection_length = 0;
};
// Key codes 8 (backspace) and 46 (delete), and the Shift key alone, complete nothing.
std::optional<Completion> complete_from_list(const std::vector<std::string>& entries, const std::string& typed,
                                             int key_code, int shift);
void AutoCompleteCombo(QComboBox* combo, int key_code, int shift);

// Console colours of the frames.
inline constexpr int kBlack = 0;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kWhite = 15;

struct BevelLine {
    int x1, y1, x2, y2;
    int colour;
    bool operator==(const BevelLine&) const = default;
};
// The lines of a frame on a rectangle (width >= 0 sunken, < 0 raised) and around a control.
std::vector<BevelLine> DrawBevel(int x1, int y1, int x2, int y2, int width);
std::vector<BevelLine> BevelControl(int left, int top, int width, int height, int rings);
void paint_bevel(QPainter& painter, const std::vector<BevelLine>& lines);

// The refusal of an item for Texas clients; switched off in this system.
extern bool g_blnTexasRefusal;
bool NotAvailableInTexas(const std::string& item);

// The folder the user chooses, "" when cancelled; "\" appended when asked and missing.
std::string BrowseForFolder(const std::string& initial_folder, const std::string& title = {},
                            bool add_backslash = false);

// The current printer's names: the default printer of the printer list.
void GetPrinterInfo(std::string& device, std::string& driver, std::string& port);

}  // namespace desk
