// What the screen controls do when the user changes them: text fields are edited and
// stored when left, lists and options store their choice, and every change goes on to
// the window's change handling.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "desk/core/age_date_amount_entry.h"
#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/face_schedule.h"
#include "desk/screens/field_edits.h"
#include "desk/screens/form_utilities.h"
#include "desk/screens/screen_builder.h"
#include "desk/screens/screen_set.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/number_format.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace desk {

namespace {

using plat::qt::from_q;
using plat::qt::to_q;

bool text_box(const BoundControl& c) { return c.item.kind == kItemText || c.item.kind == kItemAmount; }

constexpr rt::Integer kModeField = cf::PremiumMode, kPremiumField = cf::AnnualPremium, kSpouseAgeField = cf::SecondAge;
constexpr rt::Integer kQxtSecondAgeField = cf::QxtSecondAge, kQxtFirstRating = cf::QxtRatingFirst;
constexpr rt::Integer kQxtRatingMean = cf::QxtRatingMean;

// An amount typed as a sum or product ("1000*12") is worked out and shown in its format.
void EvaluateAndFormatField(QLineEdit* edit, const ScreenItem& item) {
    std::string text = from_q(edit->text());
    EvaluateAmountExpression(text);
    FormatFieldValue(text, item.format);
    edit->setText(to_q(text));
}

std::string today_text() { return rt::FormatDate(rt::Today(), "mm/dd/yyyy"); }

int key_code(const QKeyEvent* key) {
    if (key->key() == Qt::Key_Backspace) return 8;
    if (key->key() == Qt::Key_Delete) return 46;
    return key->key();
}

int shift_state(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

bool NotesLeaving::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && left)
        if (auto* notes = qobject_cast<QPlainTextEdit*>(watched)) left(notes);
    return false;
}

bool CharacterKeys::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !pressed) return false;
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Tab moves the focus on; it is no key of the box.
    if (!text.isEmpty() && text != "\t") pressed();
    return false;
}

bool ListKeyUp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyRelease || !key_up) return false;
    auto* list = qobject_cast<QComboBox*>(static_cast<QWidget*>(watched)->parentWidget());
    const auto* key = static_cast<QKeyEvent*>(event);
    if (list) key_up(list, key_code(key), shift_state(key->modifiers()));
    return false;
}

bool SelectOnFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn) return select_on_click(watched, event);
    if (auto* edit = qobject_cast<QLineEdit*>(watched))
        QMetaObject::invokeMethod(edit, [edit] { edit->selectAll(); }, Qt::QueuedConnection);
    if (auto* notes = qobject_cast<QPlainTextEdit*>(watched))
        QMetaObject::invokeMethod(notes, [notes] { notes->selectAll(); }, Qt::QueuedConnection);
    return false;
}

void ScreenControls::changed(const ScreenItem& item) {
    if (setting_up) return;
    if (on_change) on_change(item);
}

void ScreenControls::typed() const {
    if (setting_up) return;
    g_blnClientChanged = true;
    if (on_typed) on_typed();
}

void ScreenControls::store_choice(const ScreenItem& item, const std::string& value) {
    if (setting_up) return;
    g_aryData(item.field) = value;
    changed(item);
}

// A chosen entry is stored at once and chosen in every other list bound to its field.
void ScreenControls::list_chosen(QComboBox* list, const ScreenItem& item) {
    if (setting_up) return;
    const std::string value = rt::Trim(from_q(list->currentText()));
    if (sub_screen && g_strCompanyID == "GALVERN" && item.field == kModeField) convert_premium_mode(value);
    for (const BoundControl& c : controls_) {
        if (c.item.kind != kItemList || c.item.field != item.field || c.widget == list) continue;
        auto* other = static_cast<QComboBox*>(c.widget);
        const QSignalBlocker linked(other);
        for (int i = 0; i < other->count(); ++i)
            if (rt::UCase(rt::Trim(from_q(other->itemText(i)))) == rt::UCase(value)) other->setCurrentIndex(i);
    }
    store_choice(item, value);
}

// Typing completes the entry from the list. Two characters typed into the first editable
// list (the state) are stored at once when they name another entry.
void ScreenControls::combo_key_up(QComboBox* list, const ScreenItem& item, int key_code, int shift) {
    if (setting_up) return;
    AutoCompleteCombo(list, key_code, shift);
    typed();
    const std::string value = rt::Trim(from_q(list->currentText()));
    if (list->objectName() != "List2(0)" || value.size() != 2 || rt::UCase(value) == g_aryData(item.field)) return;
    store_choice(item, value);
}

// A box stores "Yes" or "No" and sets every other box bound to its field the same way.
void ScreenControls::box_clicked(const ScreenItem& item, bool checked) {
    if (setting_up) return;
    for (const BoundControl& c : controls_) {
        if (c.item.kind != kItemCheck || c.item.field != item.field) continue;
        const QSignalBlocker linked(c.widget);
        static_cast<QCheckBox*>(c.widget)->setChecked(checked);
    }
    store_choice(item, checked ? "Yes" : "No");
}

// The text is trimmed and its double quotes become apostrophes, in the field and in what is
// stored; line breaks are stored as typed (the next copy of the screens writes them "/n/").
void ScreenControls::notes_left(QPlainTextEdit* notes, const ScreenItem& item) {
    if (setting_up) return;
    std::string text = rt::Trim(from_q(notes->toPlainText()));
    CleanQuotes(text);
    if (to_q(text) != notes->toPlainText()) {
        const QSignalBlocker quiet(notes);
        notes->setPlainText(to_q(text));
    }
    store_choice(item, text);
}

// Text typed and not yet stored is taken; a box that still shows its field as it was put
// there holds nothing new unless the field is to be checked again.
void ScreenControls::commit_field(rt::Integer field, bool check_again) {
    for (const BoundControl& c : controls_) {
        if (c.item.field != field || !text_box(c)) continue;
        auto* edit = static_cast<QLineEdit*>(c.widget);
        if (check_again || edit->isModified()) field_left(edit, c.item, false);
        return;
    }
}

void ScreenControls::show_label(rt::Integer slot, const std::string& text) const {
    g_aryLabelTexts(slot) = text;
    SizeDynamicLabels(slot);
}

// An age or a date of birth becomes the age; the person's stored date of birth follows.
void ScreenControls::age_left(QLineEdit* edit, const ScreenItem& item, std::string& text) {
    rt::Integer age = 0;
    ValidateAgeOrBirthDate(text, age, UsesAgeNearest(), false);
    edit->setText(to_q(std::to_string(age)));
    const rt::Integer field = item.field;
    if (field == cf::IssueAge && g_strCompanyID == "BELTRANO") show_in_fields(481, std::to_string(age));
    if (field != cf::IssueAge && field != cf::SecondAge) return;
    const rt::Integer birth = birth_date_field(field == cf::SecondAge);
    if (birth == 0) return;
    g_aryData(birth) = birth_date_after_entry(text, age, g_aryData(field), g_aryData(birth));
    RefreshFieldControls(birth);
    if (g_aryData(birth).empty() || g_aryData(birth).size() > 5)
        show_label(field == cf::IssueAge ? 1 : 7, g_aryData(birth));
}

// A first payment date that is no date becomes the base date plus one premium period.
void ScreenControls::first_payment_left(QLineEdit* edit, const ScreenItem& item) {
    const std::string date = date_text(from_q(edit->text()));
    if (!date.empty()) {
        edit->setText(to_q(date));
        return;
    }
    const rt::Integer base = item.field - 1;
    // fault: a base date that is no date has no month to add to (the sum fails on it), so it
    // is taken as empty and becomes today.
    if (date_text(g_aryData(base)).empty()) {
        g_aryData(base) = today_text();
        show_in_fields(base, g_aryData(base));
    }
    const std::string next = add_months(g_aryData(base), mode_months(g_aryData(cf::AnnuityMode)));
    edit->setText(to_q(next));
    plat::MsgBox("'1st Payment Date' must be entered in a valid date format.\r"
                 "'1st Payment Date' has been set to " + next);
}

void ScreenControls::carrier_field_left(QLineEdit* edit, const ScreenItem& item) {
    const std::string text = from_q(edit->text());
    if (item.field == 357 && g_strCompanyID == "OSPERDAN") edit->setText(to_q(rt::CStr(rt::Val(text))));
    if (item.field == 364 && g_strCompanyID == "BRENNICK") {
        const std::string date = date_text(text);
        edit->setText(to_q(date.empty() ? today_text() : date));
    }
}

// QXT keeps its two insureds' ages in fields 51 and 129 each as the other's copy, and the
// mean of its five ratings (398 to 402) in field 892.
void ScreenControls::sub_screen_field_left(const ScreenItem& item, const std::string& shown) {
    if (g_strCompanyID != "QXT") return;
    const rt::Integer field = item.field;
    if (field == kSpouseAgeField || field == kQxtSecondAgeField) {
        const rt::Integer other = field == kSpouseAgeField ? kQxtSecondAgeField : kSpouseAgeField;
        g_aryData(other) = rt::CStr(rt::Long(rt::CLng(rt::Val(shown))));
        show_in_fields(other, g_aryData(other));
    }
    if (field < kQxtFirstRating || field > kQxtFirstRating + 4) return;
    g_aryData(field) = CleanNumericText(shown);
    double sum = 0;
    for (rt::Integer f = kQxtFirstRating; f <= kQxtFirstRating + 4; ++f) sum += NumericValueOfControl(g_aryData(f));
    g_aryData(kQxtRatingMean) = rt::CStr(sum / 5);
    show_in_fields(kQxtRatingMean, g_aryData(kQxtRatingMean));
}

namespace {

// Payments a year of a premium mode, by its first letter (and the sixth of the semi modes).
double mode_factor(const std::string& mode) {
    const std::string m = rt::UCase(mode);
    switch (m.empty() ? ' ' : m[0]) {
        case 'M': return 12;
        case 'Q': return 4;
        case 'S': return rt::Mid(m, 6, 1) == "A" ? 2 : rt::Mid(m, 6, 1) == "M" ? 24 : 1;
        case 'T': return 13;
        case 'B': return 26;
        case 'W': return 52;
        default: return 1;
    }
}

std::string premium_text(double premium) { return engine::FormatByCompany(premium, "$###,##0.00"); }

}  // namespace

// GALVERN's premium follows the mode: the modal premium becomes the yearly one and then the
// new mode's share of it.
void ScreenControls::convert_premium_mode(const std::string& new_mode) {
    const double premium = NumericValueOfControl(g_aryData(kPremiumField));
    g_aryData(kPremiumField) = premium_text(premium * mode_factor(g_aryData(kModeField)));
    g_aryData(kModeField) = new_mode;
    g_aryData(kPremiumField) = premium_text(NumericValueOfControl(g_aryData(kPremiumField)) / mode_factor(new_mode));
    show_in_fields(kPremiumField, g_aryData(kPremiumField));
}

void ScreenControls::field_left(QLineEdit* edit, const ScreenItem& item, bool report) {
    if (setting_up) return;
    const std::string premium = g_aryData(cf::AnnualPremium), pay_to = g_aryData(cf::PayPremiumsTo),
                      age = g_aryData(cf::IssueAge), face = g_aryData(cf::FaceAmount);
    std::string text = StoredFieldText(from_q(edit->text()));
    edit->setText(to_q(text));
    if (g_strCompanyID == "BELTRANO" && (item.field == 2 || item.field == 462)) {
        ages_at_as_of_date(item.field, text, birth_date_field(true));
        show_label(8, g_aryData(cf::InsuredAgeShown));
        show_label(9, g_aryData(cf::SecondAgeShown));
    }
    if (g_strCompanyID == "BELTRANO" && sub_screen && item.field == cf::SecondAge) {
        g_aryData(cf::SecondAgeShown) = second_age_at_as_of_date(text);
        show_label(9, g_aryData(cf::SecondAgeShown));
    }
    if (checks_age(item.field)) age_left(edit, item, text);
    if (is_first_payment_date(item.field)) first_payment_left(edit, item);
    carrier_field_left(edit, item);
    if (sub_screen) sub_screen_field_left(item, from_q(edit->text()));
    std::string value = rt::Trim(from_q(edit->text()));
    if (item.kind == kItemAmount) {
        EvaluateAndFormatField(edit, item);
        value = CleanNumericText(from_q(edit->text()));
    }
    g_aryData(item.field) = value;
    show_in_fields(item.field, value);
    // fault: the engines illustrate the yearly schedules (the premium schedule of a
    // "Specified" premium, the face schedule of a face by year): a premium, pay-to, age or
    // face left that a level schedule did not follow would be illustrated as the one before,
    // with nothing said. A schedule level at the value before follows it; one set year by
    // year stays.
    if (item.field == cf::IssueAge || item.field == cf::AnnualPremium || item.field == cf::PayPremiumsTo)
        follow_level_premium_schedule(premium, pay_to, age);
    if (item.field == cf::FaceAmount) follow_face_schedule(face);
    // A sub-screen's age field keeps the entry as typed (a birth date or an age) while its box
    // shows the age, which is the issue age now; OK stores what the boxes show.
    if (sub_screen && checks_age(item.field)) {
        g_intIssueAge = static_cast<rt::Integer>(rt::Val(value));
        g_aryData(item.field) = text;
    }
    if (report) changed(item);
}

// Every text field bound to `field` shows the stored value, amounts in their format.
void ScreenControls::show_in_fields(rt::Integer field, const std::string& text) const {
    for (const BoundControl& c : controls_) {
        if (c.item.field != field || !text_box(c)) continue;
        auto* edit = static_cast<QLineEdit*>(c.widget);
        edit->setText(to_q(text));
        if (c.item.kind == kItemAmount && !text.empty()) FormatFieldValue(edit, c.item.format);
    }
}

}  // namespace desk
