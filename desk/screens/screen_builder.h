#pragma once
// Input screens built into a container from their definitions: each item becomes a
// control bound to its client field, and the controls copy the client data in and out.
// Leaving a text field cleans its text, turns an age or a date of birth into the age,
// evaluates and formats an amount, stores the field and shows it in every control bound
// to it.
#include <functional>
#include <string>
#include <vector>

#include <QObject>

#include "desk/screens/format/screen_file.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QWidget;

namespace desk {

struct BoundControl {
    ScreenItem item;
    QWidget* widget = nullptr;
    rt::Integer screen = 0;
};

// Selects a text or multi-line field's whole text when it takes the focus.
class SelectOnFocus : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Calls `pressed` for every character key pressed in a text field, whether or not the key
// changes its text.
class CharacterKeys : public QObject {
public:
    std::function<void()> pressed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Calls `left` when a multi-line field loses the focus.
class NotesLeaving : public QObject {
public:
    std::function<void(QPlainTextEdit*)> left;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Calls `key_up` with the key code and the shift state when a key is let go in an editable list.
class ListKeyUp : public QObject {
public:
    std::function<void(QComboBox*, int, int)> key_up;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class ScreenControls {
public:
    ScreenControls();
    ScreenControls(const ScreenControls&) = delete;
    ScreenControls& operator=(const ScreenControls&) = delete;

    // Clears `container` and builds screen `number` into it (nothing for a screen without a
    // definition). The controls show the client data at once.
    void BuildScreen(QWidget* container, rt::Integer number);
    // Forgets the controls of `container` (they were deleted with its children).
    void forget(QWidget* container);
    // A new layout: the controls' numbering of each kind starts again.
    void restart_numbering();

    // Runs the rules of every built screen: each shows or hides the items of its field by
    // the value another field has on the screens (or in the client data).
    void RunScreenRules();

    // Copies every shown control into its client field (a double quote becomes an apostrophe).
    void ScreenToFields() const;
    // Stores and checks the text typed into the box of `field` as leaving it does, without
    // telling anyone of a change (the tab being switched does that itself). A box not typed
    // into is left alone, unless `check_again` asks for its field to be checked anew: a box
    // not yet showing the client in memory would otherwise store another client's value.
    void commit_field(rt::Integer field, bool check_again = false);
    // Shows client field `field` in every control bound to it; 0 shows every field.
    void RefreshFieldControls(rt::Integer field) const;

    const std::vector<BoundControl>& controls() const { return controls_; }
    // The first control bound to `field`, or none.
    QWidget* control_of(rt::Integer field) const;
    // The first text box bound to `field` (to any field for 0), or none.
    QLineEdit* text_field(rt::Integer field) const;

    // Shows the text slots in the dynamic labels of `slot` (all of them for 0), sized to fit.
    void SizeDynamicLabels(rt::Integer slot) const;
    // The field of the insured's (or the second insured's) date of birth on the built
    // screens, 0 when they have none.
    rt::Integer birth_date_field(bool spouse) const;

    // Called with a detail button's code when it is clicked.
    std::function<void(rt::Integer)> on_button;
    // Called after the user changed a control (never while the screens are set up).
    std::function<void(const ScreenItem&)> on_change;
    // Called as the user types into a box or the notes, before the box is left.
    std::function<void()> on_typed;
    // The value a list box's field held before the user's choice replaced it.
    const std::string& previous_value() const { return previous_; }
    // While true, control changes are the build's own, not the user's.
    bool setting_up = false;
    // The controls of a sub-screen: two carriers' fields do more there (QXT's ages and its
    // mean, GALVERN's premium by mode).
    bool sub_screen = false;

private:
    QWidget* build_item(QWidget* container, const ScreenItem& item, int index);
    QWidget* build_text(QWidget* container, const ScreenItem& item);
    QWidget* build_list(QWidget* container, const ScreenItem& item, bool editable);
    QWidget* build_list_box(QWidget* container, const ScreenItem& item);
    QWidget* build_options(QWidget* container, const ScreenItem& item);
    QWidget* build_notes(QWidget* container, const ScreenItem& item);
    void show_list(QComboBox* list, const std::string& value) const;
    void show_list_box(QListWidget* list, const std::string& value) const;
    void show_options(QWidget* panel, const std::string& value) const;
    void show_field(const BoundControl& c) const;
    std::string field_text(const BoundControl& c) const;
    void changed(const ScreenItem& item);
    void typed() const;
    void field_left(QLineEdit* edit, const ScreenItem& item, bool report = true);
    void age_left(QLineEdit* edit, const ScreenItem& item, std::string& text);
    void first_payment_left(QLineEdit* edit, const ScreenItem& item);
    void carrier_field_left(QLineEdit* edit, const ScreenItem& item);
    void sub_screen_field_left(const ScreenItem& item, const std::string& shown);
    void convert_premium_mode(const std::string& new_mode);
    void show_label(rt::Integer slot, const std::string& text) const;
    void box_clicked(const ScreenItem& item, bool checked);
    void list_chosen(QComboBox* list, const ScreenItem& item);
    void store_choice(const ScreenItem& item, const std::string& value);
    void combo_key_up(QComboBox* list, const ScreenItem& item, int key_code, int shift);
    void notes_left(QPlainTextEdit* notes, const ScreenItem& item);
    void show_in_fields(rt::Integer field, const std::string& text) const;
    std::string current_value(rt::Integer field) const;
    static bool bound(const BoundControl& c) { return !unbound_kind(c.item.kind); }

    std::vector<BoundControl> controls_;
    std::vector<rt::Integer> built_screens_;
    SelectOnFocus select_on_focus_;
    CharacterKeys character_keys_;
    NotesLeaving notes_leaving_;
    ListKeyUp list_key_up_;
    std::string previous_;
    int kind_counts_[11] = {};  // built controls of each control array
};

// The entries of a list field: its choice list, or the states, plans, the plan's products
// or the agents for the fields whose lists the workbench supplies.
std::vector<std::string> screen_choices(rt::Integer field);

}  // namespace desk
