/*
 * Shared helpers for forms: showing and focusing windows, reading and formatting field text,
 * completing combo entries, drawing bevels, and asking for a folder or printer. Formatting reduces
 * a text to its number and puts that through the mask of a format code; dates are first turned
 * into digits. Bevels are computed as lists of lines and painted separately by paint_bevel. The
 * helpers keep no state between calls, apart from the Texas switch that NotAvailableInTexas reads.
 */
#include "desk/screens/form_utilities.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QWidget>
#include <cstdlib>

#include "desk/core/desk_globals.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/number_format.h"
#include "platform/message_box.h"
#include "platform/output/printer_device.h"
#include "platform/qt/qt_message_handler.h"
#include "platform/qt/window_placement.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace desk {

// While false, NotAvailableInTexas lets everything through without looking at the state.
bool g_blnTexasRefusal = false;

namespace {

// What NumericValueOfControl keeps; currency signs, commas, percent signs and slashes fall away.
constexpr const char* kNumericCharacters = "0123456789.+-E";

struct FormatCode {
    int code;
    const char* mask;
};
// The backslash asks for a literal percent sign; in Format notation a bare one would multiply the
// value by 100.
constexpr FormatCode kFormats[] = {
    {0, "###,###,###,##0"},      {1, "###,###,###,##0.0"},         {2, "###,###,###,##0.00"},
    {3, "##0\\%"},               {4, "##,##0.00\\%"},               {5, "$###,###,###,##0"},
    {6, "$###,###,###,##0.00"},  {10, "###"},                       {11, "###,###,###,##0.00#####"},
    {12, "00/00/##"},            {13, "00/00"},
};

std::string mask_of(int code) {
    for (const FormatCode& f : kFormats)
        if (f.code == code) return f.mask;
    // A code without an entry gives an empty mask, the same one CleanNumericText passes.
    return {};
}

std::string two(int v) { return rt::Format(rt::Long{v}, "00"); }

// The date's digits again, month, day and year each at least two digits; zeros when the
// text is no date.
std::string date_digits(const std::string& text, bool month_and_year) {
    rt::Integer month = 0, day = 0, year = 0, invalid = 0;
    double elapsed = 0;
    const std::string today = rt::FormatDate(rt::Date(rt::Now()), "mm/dd/yy");
    // The second try differs in the last argument alone and starts from a fresh copy of the text,
    // so nothing the first did to the string carries over.
    for (rt::Integer four : {rt::Integer{0}, rt::Integer{-1}}) {
        std::string date = text;
        DateTest(date, today, month, day, year, invalid, elapsed, four);
        if (invalid == 0) break;
    }
    if (invalid != 0) month = day = year = 0;
    // The year may come back with four digits, and two() pads but never cuts, so Right keeps the
    // last two: March 2027 gives "0327".
    if (month_and_year) return rt::Right(two(month), 2) + rt::Right(two(year), 2);
    return two(month) + two(day) + two(year);
}

std::string prefix_of(int code, const std::string& text) {
    // Code 10 keeps a leading A in either case and gives anything else a Y: "a65" starts with A,
    // "20" with Y.
    if (code != 10) return {};
    return rt::UCase(rt::Left(text, 1)) == "A" ? "A" : "Y";
}

// 0 asks for one ring and 1 for two; otherwise the size counts and the sign is left to the
// callers, which choose colours by it.
int ring_count(int width) {
    if (width == 0) return 1;
    if (width == 1) return 2;
    return std::abs(width);
}

QColor console_colour(int colour) {
    switch (colour) {
        case kBlack: return QColor(0, 0, 0);
        case kLightGrey: return QColor(192, 192, 192);
        case kDarkGrey: return QColor(128, 128, 128);
        default: return QColor(255, 255, 255);
    }
}

}  // namespace

void CenterAndShowForm(QWidget* form, int modal) {
    plat::qt::centre_on_screen(*form);
    // Set before show, because Qt ignores a change of modality on a visible window.
    form->setWindowModality(modal == 1 ? Qt::ApplicationModal : Qt::NonModal);
    form->show();
    // A non-modal form returns to the caller while still open. A modal one holds the caller until
    // it is hidden, sleeping between events; the form must not be destroyed earlier, as the loop
    // reads it after each batch.
    if (modal != 1) return;
    while (form->isVisible()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// 0 stops painting and any other value resumes it, so a call with 0 needs a later one without, or
// the window stays frozen.
void FreezeWindowUpdate(QWidget* window, int unlock) { window->setUpdatesEnabled(unlock != 0); }

void SafeSetFocus(QWidget* control) {
    // isVisible is also false while a parent is hidden, so a call made before the form is shown
    // does nothing.
    if (control && control->isVisible() && control->isEnabled()) control->setFocus();
}

void SelectAllOnFocus() {
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) box->selectAll();
}

void ReplaceAllText(const std::string& find, const std::string& replacement, std::string& text) {
    if (find.empty()) return;
    // A replacement that holds the search text would be found again where it was put, for
    // ever: the search then goes on after it.
    const bool holds_find = rt::InStr(rt::UCase(replacement), rt::UCase(find)) > 0;
    rt::Long start = 1;
    for (;;) {
        const rt::Long at = rt::InStr(start, rt::UCase(text), rt::UCase(find));
        if (at == 0) return;
        text = rt::Left(text, at - 1) + replacement + rt::Mid(text, at + rt::Len(find));
        // Without the search text in the replacement, the search resumes at the same place and can
        // match again: "ab" to "a" turns "abb" into "ab", then "a". With it, "a" to "aa" turns
        // "ba" into "baa" and goes on behind the insertion. Matching ignores case.
        start = holds_find ? at + rt::Len(replacement) : at;
    }
}

double NumericValueOfControl(const std::string& text) {
    std::string kept;
    // "$1,500.25" is kept as "1500.25", and "5%" as "5", not as a fraction.
    for (char c : text)
        if (std::string_view(kNumericCharacters).find(c) != std::string_view::npos) kept += c;
    return rt::Val(kept);
}

std::string CleanNumericText(const std::string& text) {
    return engine::FormatByCompany(NumericValueOfControl(text), "");
}

void FormatFieldValue(std::string& text, int code) {
    // Must come before the numeric reading, which would just drop the slashes: "3/5" would run
    // together as 35, where padded digits give 0305.
    if (code == 12 || code == 13) text = date_digits(text, code == 13);
    text = prefix_of(code, text) + engine::FormatByCompany(NumericValueOfControl(text), mask_of(code), 1, 1);
}

namespace {

void accept_only(QLineEdit* box, const char* pattern) {
    // The box is the validator's parent and deletes it. The pattern has to match the whole text at
    // each keystroke, so it must also accept an empty or half-typed entry.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
}

}  // namespace

// No letters are accepted, so a pay-to entry such as "A65" cannot be typed in a box limited this
// way.
void accept_amounts_only(QLineEdit* box) { accept_only(box, R"([0-9.,$%+\-*/ ]*)"); }
// Slashes, dots and dashes are let in because a date of birth may be typed instead of an age.
void accept_ages_only(QLineEdit* box) { accept_only(box, R"([0-9/.\- ]*)"); }

bool select_on_click(QObject* watched, QEvent* event) {
    // Works on the release, since the press places the cursor and would undo a selection. A text
    // being edited or partly selected by dragging is left alone. The result is false throughout,
    // so an event filter can return it and the box still gets the event.
    if (event->type() != QEvent::MouseButtonRelease) return false;
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && box->hasFocus() && !box->isModified() && !box->hasSelectedText()) box->selectAll();
    return false;
}

void FormatFieldValue(QLineEdit* control, int code) {
    std::string text = plat::qt::from_q(control->text());
    FormatFieldValue(text, code);
    // setText also clears the modified flag, so the next click selects the whole value again
    // through select_on_click.
    control->setText(plat::qt::to_q(text));
}

std::optional<Completion> complete_from_list(const std::vector<std::string>& entries, const std::string& typed,
                                             int key_code, int shift) {
    if (shift == 1 || key_code == 8 || key_code == 46) return std::nullopt;
    const rt::Long n = rt::Len(typed);
    std::optional<Completion> done;
    std::string current = typed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // After a match the comparison is with that whole entry, so a longer match stops the
        // search from moving on. An exact match still yields to a longer one behind it: typed
        // "Ann" with "Ann", "Anna" in the list ends at "Anna".
        if (rt::UCase(rt::Left(entries[i], n)) != rt::UCase(current)) continue;
        current = entries[i];
        done = Completion{static_cast<int>(i), entries[i], static_cast<int>(n), static_cast<int>(entries[i].size())};
    }
    return done;
}

void AutoCompleteCombo(QComboBox* combo, int key_code, int shift) {
    std::vector<std::string> entries;
    for (int i = 0; i < combo->count(); ++i) entries.push_back(plat::qt::from_q(combo->itemText(i)));
    const auto done = complete_from_list(entries, plat::qt::from_q(combo->currentText()), key_code, shift);
    if (!done) return;
    combo->setCurrentIndex(done->index);
    if (QLineEdit* edit = combo->lineEdit()) {
        edit->setText(plat::qt::to_q(done->text));
        // selection_length holds the end of the text, hence the subtraction: "ca" completed to
        // "California" selects 10 - 2 = 8 characters, which the next key replaces.
        edit->setSelection(done->selection_start, done->selection_length - done->selection_start);
    }
}

std::vector<BevelLine> DrawBevel(int x1, int y1, int x2, int y2, int width) {
    std::vector<BevelLine> lines;
    const int rings = ring_count(width);
    for (int i = 1; i <= rings; ++i) {
        // Ring 1 lies one pixel inside the rectangle, ring 2 on it and further rings outside.
        const int l = x1 - i + 2, t = y1 - i + 2, r = x2 + i - 2, b = y2 + i - 2;
        int top_left = i == 1 ? kBlack : kDarkGrey, bottom_right = i == 1 ? kLightGrey : kWhite;
        // A negative width swaps light and shadow and makes the outermost ring black; at -1 that
        // is the single ring.
        if (width < 0) {
            top_left = kWhite;
            bottom_right = kDarkGrey;
            if (i == rings) top_left = bottom_right = kBlack;
        }
        lines.push_back({l, b, l, t, top_left});
        lines.push_back({l, t, r, t, top_left});
        lines.push_back({r, t, r, b, bottom_right});
        lines.push_back({r, b, l - 1, b, bottom_right});
    }
    return lines;
}

std::vector<BevelLine> BevelControl(int left, int top, int width, int height, int rings_asked) {
    std::vector<BevelLine> lines;
    const int rings = ring_count(rings_asked);
    for (int i = 1; i <= rings; ++i) {
        int shadow = kDarkGrey, light = kWhite;
        // Asking for 1 gives a black and light grey inner ring within a dark grey and white one; a
        // negative number gives flat light grey rings.
        if (i == 1 && rings_asked == 1) shadow = kBlack, light = kLightGrey;
        if (rings_asked < 0) shadow = light = kLightGrey;
        // For a control at 10, 10 of 100 by 20, ring 1 has x = 9, y = 30, up = 9 and right = 110,
        // one pixel outside pixels 10 to 109 and 10 to 29.
        const int x = left - i, y = top + height - 1 + i;
        const int up = y - (height + 2 * i - 1), right = x + width + 2 * i - 1;
        lines.push_back({x, y, x, up, shadow});
        lines.push_back({x, up, right, up, shadow});
        lines.push_back({right, up, right, y, light});
        lines.push_back({right, y, right - (width + 2 * i), y, light});
    }
    return lines;
}

// here: the desktop's push buttons draw their own raised frame in its style, so no form frames
// its Save, Cancel and Help buttons with these rings.
// here: arrays are typed here and know their bounds (ubound, allocated); no Variant array needs
// a trapped upper-bound query.
void paint_bevel(QPainter& painter, const std::vector<BevelLine>& lines) {
    // The order of the lines matters: where two meet at a corner, the later colour stays.
    for (const BevelLine& l : lines) {
        painter.setPen(console_colour(l.colour));
        painter.drawLine(l.x1, l.y1, l.x2, l.y2);
    }
}

bool NotAvailableInTexas(const std::string& item) {
    // True means refused, with the message already shown, so a caller needs no message of its own.
    if (!g_blnTexasRefusal || rt::UCase(g_aryData(cf::State)) != "TX") return false;
    plat::MsgBox(item + " not available in Texas.", plat::vbCritical, "Message");
    return true;
}

// here: the desktop's folder dialog opens at the initial folder itself, so no callback selects
// it when the dialog starts and no address of one is kept.
std::string BrowseForFolder(const std::string& initial_folder, const std::string& title, bool add_backslash) {
    const std::optional<std::string> chosen = plat::BrowseForFolder(title, initial_folder);
    // A cancelled dialog gives an empty string, and the check also keeps back() off an empty text.
    if (!chosen || chosen->empty()) return {};
    const char last = chosen->back();
    // Either slash counts as an ending, so no second separator is added.
    if (last == '\\' || last == '/' || !add_backslash) return *chosen;
    return *chosen + "\\";
}

// The printer a print would print on now: the default of the printer list.
void GetPrinterInfo(std::string& device, std::string& driver, std::string& port) {
    const plat::PrinterDevice printer;
    device = printer.DeviceName();
    driver = printer.DriverName();
    port = printer.Port();
}

}  // namespace desk
