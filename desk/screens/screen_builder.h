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
class QLineEdit;
class QWidget;

namespace desk {

struct BoundControl {
    ScreenItem item;
    QWidget* widget = nullptr;
    rt::Integer screen = 0;
};

// Selects a text field's whole text when it takes the focus.
class SelectOnFocus : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Turns the double quotes of a multi-line field into apostrophes when it loses the focus.
class QuotesOnLeaving : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class ScreenControls {
public:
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
    // Stores and checks the text field bound to `field` as leaving it does, without telling
    // anyone of a change (the tab being switched does that itself).
    void commit_field(rt::Integer field);
    // Shows client field `field` in every control bound to it; 0 shows every field.
    void RefreshFieldControls(rt::Integer field) const;

    const std::vector<BoundControl>& controls() const { return controls_; }
    // The first control bound to `field`, or none.
    QWidget* control_of(rt::Integer field) const;

    // Called after the user changed a control (never while the screens are set up).
    std::function<void(const ScreenItem&)> on_change;
    // While true, control changes are the build's own, not the user's.
    bool setting_up = false;

private:
    QWidget* build_item(QWidget* container, const ScreenItem& item, int index);
    void show_field(const BoundControl& c) const;
    std::string field_text(const BoundControl& c) const;
    void changed(const ScreenItem& item);
    void field_left(QLineEdit* edit, const ScreenItem& item, bool report = true);
    void box_clicked(const ScreenItem& item, bool checked);
    void list_chosen(QComboBox* list, const ScreenItem& item);
    void show_in_fields(rt::Integer field, const std::string& text) const;
    std::string current_value(rt::Integer field) const;
    bool bound(const BoundControl& c) const { return c.item.kind != kItemLabel; }

    std::vector<BoundControl> controls_;
    std::vector<rt::Integer> built_screens_;
    SelectOnFocus select_on_focus_;
    QuotesOnLeaving notes_left_;
    int kind_counts_[5] = {};  // built controls of each control array
};

// The entries of a list field: its choice list, or the states, plans, the plan's products
// or the agents for the fields whose lists the workbench supplies.
std::vector<std::string> screen_choices(rt::Integer field);

}  // namespace desk
