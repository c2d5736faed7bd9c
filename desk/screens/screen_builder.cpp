/*
 * Turns screen definitions into live Qt controls and moves client data between them and g_aryData.
 * BuildScreen makes one widget per item and records the ones that matter later in controls_, the
 * list that the refresh, read-back, rule and label passes all walk. show_field writes a stored
 * value into a widget and field_text turns the widget back into its stored form, so the two must
 * stay each other's counterpart. setting_up is raised during a build so that handlers can tell the
 * build's own changes from the user's. Call restart_numbering before building a new layout, and
 * RunScreenRules after building, because a build leaves each item shown.
 */
#include "desk/screens/screen_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>

#include "desk/core/agent_database.h"
#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/field_lists.h"
#include "desk/core/startup_files.h"
#include "desk/screens/field_edits.h"
#include "desk/screens/form_utilities.h"
#include "desk/screens/screen_set.h"
#include "desk/support/product_lists.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace desk {

namespace {

using plat::qt::from_q;
using plat::qt::to_q;

// The control array of a kind: text and amount fields are both text boxes.
enum ControlArray {
    // The values index both kArrayNames and kind_counts_, which has eleven slots, so a new kind
    // must be added in all three places and at the same position.
    kFld, kList1, kCheckBx, kMultFld, kLabel, kList2, kList3, kRadioPanel, kDynamicLabel, kRadioButton, kButtonCmd
};
constexpr const char* kArrayNames[] = {"Fld",   "List1", "CheckBx",    "MultFld",      "Label",      "List2",
                                       "List3", "RadioPanel", "DynamicLabel", "RadioButton", "ButtonCmd"};

// Text and amount items share one run of numbers: a text item followed by an amount item gives
// Fld(0) and Fld(1). kRadioButton is not returned here because build_options numbers the single
// buttons itself.
ControlArray control_array(rt::Integer kind) {
    switch (kind) {
        case kItemText:
        case kItemAmount: return kFld;
        case kItemList: return kList1;
        case kItemCheck: return kCheckBx;
        case kItemNotes: return kMultFld;
        case kItemCombo: return kList2;
        case kItemListBox: return kList3;
        case kItemOption: return kRadioPanel;
        case kItemDynamic: return kDynamicLabel;
        case kItemButton: return kButtonCmd;
        default: return kLabel;
    }
}

// A plan index outside g_aryPlans gives an empty list, so the product list is then built without
// entries.
std::vector<std::string> plan_products() {
    std::string plan = g_aryData(cf::PlanType);
    const rt::Integer p = PlanIndex(plan);
    std::vector<std::string> out;
    if (p >= 0 && p < static_cast<rt::Integer>(g_aryPlans.size()))
        for (const ProductEntry& e : g_aryPlans[p].Products) out.push_back(e.Name);
    return out;
}

// Case and surrounding spaces do not count, so "male " matches "Male". Two blank texts match as
// well, which lets a rule test for an empty field.
bool same_text(const std::string& a, const std::string& b) { return rt::UCase(rt::Trim(a)) == rt::UCase(rt::Trim(b)); }

std::string radio_caption(const QRadioButton* button) { return rt::Trim(from_q(button->text())); }

}  // namespace

std::vector<std::string> screen_choices(rt::Integer field) {
    std::vector<std::string> out;
    switch (field) {
        case cf::State: FillStateList(out); return out;
        case cf::PlanType:
            for (const PlanRecord& p : g_aryPlans) out.push_back(p.Name);
            return out;
        case cf::ProductName: return plan_products();
        case cf::AgentName: {
            // The index reported here is dropped: show_field picks the entry from the stored value
            // once the list is filled.
            int selected = -1;
            FillAgentList(out, selected);
            return out;
        }
        case cf::ConceptName:
            for (const ConceptRecord& c : g_aryConcepts) out.push_back(c.Name);
            return out;
        default: return field_choices(field);
    }
}

// The filters are members shared by all the widgets, so a callback gets only the widget and must
// look up its item in controls_. These lambdas hold `this`; in a copied object they would still
// act on the original, which is why copying is deleted.
ScreenControls::ScreenControls() {
    character_keys_.pressed = [this] {
        if (!setting_up) g_blnClientChanged = true;
    };
    notes_leaving_.left = [this](QPlainTextEdit* notes) {
        for (const BoundControl& c : controls_)
            if (c.widget == notes) notes_left(notes, c.item);
    };
    list_key_up_.key_up = [this](QComboBox* list, int key_code, int shift) {
        for (const BoundControl& c : controls_)
            if (c.widget == list) combo_key_up(list, c.item, key_code, shift);
    };
}

// Reads the parent through each stored widget pointer, so it must run while the widgets still
// exist. Matching the direct parent is enough, since a radio panel is bound as a whole and its
// buttons are not in controls_.
void ScreenControls::forget(QWidget* container) {
    std::erase_if(controls_, [container](const BoundControl& c) { return c.widget->parentWidget() == container; });
}

// Without this the names run on: after two check boxes the next layout would start at CheckBx(2).
// The bindings in controls_ stay until their container is forgotten or rebuilt.
void ScreenControls::restart_numbering() {
    std::fill(std::begin(kind_counts_), std::end(kind_counts_), 0);
    built_screens_.clear();
}

void ScreenControls::BuildScreen(QWidget* container, rt::Integer number) {
    forget(container);
    // Only direct children are listed, because deleting one also deletes its own children; a
    // recursive list would still hold pointers to those.
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
    const ScreenDefinition* screen = find_screen(number);
    // An unknown number leaves the container empty, with no count advanced and no screen recorded.
    if (!screen) return;
    // The earlier value is put back at the end rather than false, so a build inside a caller's
    // longer set-up does not end that set-up early.
    const bool was = setting_up;
    setting_up = true;
    for (const ScreenItem& item : screen->items) {
        const int index = kind_counts_[control_array(item.kind)]++;
        QWidget* widget = build_item(container, item, index);
        widget->setGeometry(item.left, item.top, item.width, item.height);
        // Clears the widget's own hidden state even while its page is not on display.
        // ScreenToFields and current_value test isHidden(), so they skip what a rule has hidden
        // but still read a page that is not visible.
        widget->show();
        // Captions and buttons need no binding: their container deletes them.
        if ((item.kind == kItemLabel && item.field == 0) || item.kind == kItemButton) continue;
        // Captions that carry a field are kept too, so that a rule can show or hide them along
        // with that field's control.
        controls_.push_back({item, widget, number});
        if (bound(controls_.back())) show_field(controls_.back());
    }
    built_screens_.push_back(number);
    SizeDynamicLabels(0);
    setting_up = was;
}

// The handlers capture the item by value, so they do not depend on controls_, whose elements move
// when it grows or is erased from.
QWidget* ScreenControls::build_item(QWidget* container, const ScreenItem& item, int index) {
    QWidget* widget = nullptr;
    switch (item.kind) {
        case kItemText:
        case kItemAmount: widget = build_text(container, item); break;
        case kItemList: widget = build_list(container, item, false); break;
        case kItemCombo: widget = build_list(container, item, true); break;
        case kItemListBox: widget = build_list_box(container, item); break;
        case kItemOption: widget = build_options(container, item); break;
        case kItemCheck: {
            auto* box = new QCheckBox(to_q(item.caption), container);
            // clicked is emitted for a user's click but not by setChecked, so show_field can set
            // the box without coming back through box_clicked.
            QObject::connect(box, &QCheckBox::clicked, [this, item](bool checked) { box_clicked(item, checked); });
            widget = box;
            break;
        }
        case kItemNotes: widget = build_notes(container, item); break;
        case kItemButton: {
            auto* button = new QPushButton(to_q(item.caption), container);
            // In a dialog an auto-default button would be pressed by the Enter key while the user
            // is filling in fields.
            button->setAutoDefault(false);
            // on_button is looked up at the click, so it may be assigned after the build, and a
            // click does nothing while it is empty.
            QObject::connect(button, &QPushButton::clicked, [this, code = item.format] {
                if (on_button) on_button(code);
            });
            widget = button;
            break;
        }
        default: widget = new QLabel(to_q(item.caption), container); break;
    }
    widget->setObjectName(QString("%1(%2)").arg(kArrayNames[control_array(item.kind)]).arg(index));
    return widget;
}

QWidget* ScreenControls::build_text(QWidget* container, const ScreenItem& item) {
    auto* edit = new QLineEdit(container);
    // Any key pressed marks the client changed; the key itself goes into the box as typed.
    edit->installEventFilter(&character_keys_);
    // fault: text changed without a key (pasted or cut with the mouse) would leave the client
    // unmarked, and closing would not ask to save it: a change of the text marks it too.
    QObject::connect(edit, &QLineEdit::textEdited, [this] { typed(); });
    // editingFinished also comes when Enter is pressed, so field_left can run while the box still
    // has the focus.
    QObject::connect(edit, &QLineEdit::editingFinished, [this, edit, item] { field_left(edit, item); });
    edit->installEventFilter(&select_on_focus_);
    return edit;
}

// A drop-down list, or an editable one whose entries are sorted and completed as typed.
QWidget* ScreenControls::build_list(QWidget* container, const ScreenItem& item, bool editable) {
    auto* list = new QComboBox(container);
    std::vector<std::string> entries = screen_choices(item.field);
    if (editable) {
        std::sort(entries.begin(), entries.end());
        // Must come before the next three calls: a combo box has no line edit, and takes no
        // completer, until it is editable. NoInsert keeps typed text from becoming an entry, and
        // key releases go to combo_key_up in place of Qt's own completer.
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setCompleter(nullptr);
        list->lineEdit()->installEventFilter(&list_key_up_);
    }
    for (const std::string& choice : entries) list->addItem(to_q(choice));
    if (editable)
        QObject::connect(list, &QComboBox::activated, [this, list, item] {
            store_choice(item, rt::Trim(from_q(list->currentText())));
        });
    else
        QObject::connect(list, &QComboBox::activated, [this, list, item] { list_chosen(list, item); });
    return list;
}

QWidget* ScreenControls::build_list_box(QWidget* container, const ScreenItem& item) {
    auto* list = new QListWidget(container);
    for (const std::string& choice : screen_choices(item.field)) list->addItem(to_q(choice));
    QObject::connect(list, &QListWidget::currentRowChanged, [this, list, item](int row) {
        // currentRowChanged also fires for changes made by code, and with row -1 when the choice
        // is cleared, where there is no item to read.
        if (row < 0 || setting_up) return;
        // Has to be saved before store_choice replaces the field's value.
        previous_ = g_aryData(item.field);
        store_choice(item, rt::Trim(from_q(list->item(row)->text())));
    });
    return list;
}

// One option button per entry of the field's list, stacked in a panel.
QWidget* ScreenControls::build_options(QWidget* container, const ScreenItem& item) {
    // Radio buttons exclude each other among siblings, so a panel per field keeps one field's
    // choice from clearing another's.
    auto* panel = new QWidget(container);
    int top = 0;
    for (const std::string& choice : screen_choices(item.field)) {
        auto* button = new QRadioButton(to_q(choice), panel);
        button->setObjectName(QString("RadioButton(%1)").arg(kind_counts_[kRadioButton]++));
        // Entries sit at 0, 20, 40 and so on. The panel itself gets the item's height, so three
        // entries need a height of 60 or the last ones are cut off.
        button->setGeometry(0, top, item.width, 20);
        top += 20;
        QObject::connect(button, &QRadioButton::clicked, [this, button, item] { store_choice(item, radio_caption(button)); });
    }
    return panel;
}

QWidget* ScreenControls::build_notes(QWidget* container, const ScreenItem&) {
    auto* notes = new QPlainTextEdit(container);
    // textChanged fires for setPlainText as well, which is why show_field blocks the signals of
    // the notes while filling them.
    QObject::connect(notes, &QPlainTextEdit::textChanged, [this] { typed(); });
    notes->installEventFilter(&notes_leaving_);
    notes->installEventFilter(&select_on_focus_);
    return notes;
}

// The casts rely on build_item having made the matching widget class for each kind. The last case
// takes whatever is left as notes, so callers check bound() first.
std::string ScreenControls::field_text(const BoundControl& c) const {
    switch (c.item.kind) {
        case kItemText: return rt::Trim(from_q(static_cast<QLineEdit*>(c.widget)->text()));
        case kItemAmount: {
            const std::string text = rt::Trim(from_q(static_cast<QLineEdit*>(c.widget)->text()));
            // Takes the display format off again, "250,000" becoming "250000", while a blank box
            // stays blank.
            return text.empty() ? text : CleanNumericText(text);
        }
        case kItemList:
        case kItemCombo: return rt::Trim(from_q(static_cast<QComboBox*>(c.widget)->currentText()));
        case kItemListBox: {
            const QListWidgetItem* chosen = static_cast<QListWidget*>(c.widget)->currentItem();
            // With nothing chosen the stored value is returned, so copying the screen back does
            // not wipe the field. The option panel below does the same.
            return chosen ? rt::Trim(from_q(chosen->text())) : g_aryData(c.item.field);
        }
        case kItemOption:
            for (const QRadioButton* button : c.widget->findChildren<QRadioButton*>())
                if (button->isChecked()) return radio_caption(button);
            return g_aryData(c.item.field);
        case kItemCheck: return static_cast<QCheckBox*>(c.widget)->isChecked() ? "Yes" : "No";
        default: {
            std::string text = from_q(static_cast<QPlainTextEdit*>(c.widget)->toPlainText());
            // Line breaks are stored as the three characters /n/, and show_field turns them back.
            ReplaceAllText("\n", "/n/", text);
            return text;
        }
    }
}

// The first control of the field that is not hidden decides, on whichever screen it was built. A
// field without one falls back to the client data.
std::string ScreenControls::current_value(rt::Integer field) const {
    for (const BoundControl& c : controls_)
        if (bound(c) && c.item.field == field && !c.widget->isHidden()) return field_text(c);
    return g_aryData(field);
}

void ScreenControls::RunScreenRules() {
    for (rt::Integer number : built_screens_) {
        const ScreenDefinition* screen = find_screen(number);
        if (!screen) continue;
        for (const ScreenRule& rule : screen->rules) {
            // A rule with equal false and value "Male" is met by "Female": the texts differ, and
            // false == false.
            const bool met = same_text(current_value(rule.test), rule.value) == rule.equal;
            const bool show = rule.action == kRuleShow ? met : !met;
            // Visibility is set outright, so when several rules aim at one field the last one
            // wins. Hiding a control also changes what later rules read, as current_value then
            // passes over it.
            for (const BoundControl& c : controls_)
                if (c.screen == number && c.item.field == rule.target) c.widget->setVisible(show);
        }
    }
}

// Hidden controls leave their field as it was. When several shown controls share a field, the one
// built last is the value that stays.
void ScreenControls::ScreenToFields() const {
    for (const BoundControl& c : controls_) {
        if (!bound(c) || c.widget->isHidden()) continue;
        g_aryData(c.item.field) = field_text(c);
    }
}

void ScreenControls::show_list(QComboBox* list, const std::string& value) const {
    int found = -1;
    for (int i = 0; i < list->count(); ++i)
        if (same_text(from_q(list->itemText(i)), value)) found = i;
    // A stored value the list lacks is kept: it shows as an entry of its own.
    if (found < 0 && !rt::Trim(value).empty()) {
        if (list->isEditable()) {
            // An editable list shows an unlisted value as typed text, so its sorted entries stay
            // unchanged.
            list->setEditText(to_q(value));
            return;
        }
        list->addItem(to_q(value));
        found = list->count() - 1;
    }
    // Still -1 for a blank value, which clears the choice; otherwise the first entry added to a
    // drop-down list would show as if chosen.
    list->setCurrentIndex(found);
}

void ScreenControls::show_list_box(QListWidget* list, const std::string& value) const {
    // Setting the row would otherwise run the currentRowChanged handler, which overwrites
    // previous_ and stores the value as a user's choice.
    const QSignalBlocker quiet(list);
    int found = -1;
    for (int i = 0; i < list->count(); ++i)
        if (same_text(from_q(list->item(i)->text()), value)) found = i;
    if (found < 0 && !rt::Trim(value).empty()) {
        list->addItem(to_q(value));
        found = list->count() - 1;
    }
    list->setCurrentRow(found);
}

void ScreenControls::show_options(QWidget* panel, const std::string& value) const {
    for (QRadioButton* button : panel->findChildren<QRadioButton*>()) {
        // Cleared one by one: an exclusive group cannot be left without a choice otherwise.
        button->setAutoExclusive(false);
        // A value that matches no button leaves them all clear, and field_text then goes on
        // returning the stored value.
        button->setChecked(same_text(radio_caption(button), value));
        button->setAutoExclusive(true);
    }
}

void ScreenControls::show_field(const BoundControl& c) const {
    const std::string& value = g_aryData(c.item.field);
    switch (c.item.kind) {
        case kItemText: static_cast<QLineEdit*>(c.widget)->setText(to_q(value)); break;
        case kItemAmount: {
            auto* edit = static_cast<QLineEdit*>(c.widget);
            edit->setText(to_q(value));
            // A blank amount is left blank and not formatted. With format 0, "250000" shows as
            // "250,000".
            if (!rt::Trim(value).empty()) FormatFieldValue(edit, c.item.format);
            break;
        }
        case kItemList:
        case kItemCombo: show_list(static_cast<QComboBox*>(c.widget), value); break;
        case kItemListBox: show_list_box(static_cast<QListWidget*>(c.widget), value); break;
        case kItemOption: show_options(c.widget, value); break;
        // Only "yes", in any case, ticks the box; a blank or any other value clears it.
        case kItemCheck: static_cast<QCheckBox*>(c.widget)->setChecked(rt::UCase(rt::Trim(value)) == "YES"); break;
        default: {
            std::string text = value;
            ReplaceAllText("/n/", "\n", text);
            const QSignalBlocker quiet(c.widget);
            static_cast<QPlainTextEdit*>(c.widget)->setPlainText(to_q(text));
            break;
        }
    }
}

// Can run outside a build without raising setting_up: filling text boxes, check boxes, drop-down
// lists and radio buttons emits none of the signals connected to them, and list boxes and notes
// are filled with signals blocked.
void ScreenControls::RefreshFieldControls(rt::Integer field) const {
    for (const BoundControl& c : controls_)
        if (bound(c) && (field == 0 || c.item.field == field)) show_field(c);
}

// Unlike current_value this also returns a hidden control. The pointer holds only until its
// container is rebuilt.
QWidget* ScreenControls::control_of(rt::Integer field) const {
    for (const BoundControl& c : controls_)
        if (bound(c) && c.item.field == field) return c.widget;
    return nullptr;
}

QLineEdit* ScreenControls::text_field(rt::Integer field) const {
    for (const BoundControl& c : controls_)
        if ((c.item.kind == kItemText || c.item.kind == kItemAmount) && (field == 0 || c.item.field == field))
            return static_cast<QLineEdit*>(c.widget);
    return nullptr;
}

void ScreenControls::SizeDynamicLabels(rt::Integer slot) const {
    for (const BoundControl& c : controls_) {
        // For a dynamic label the item's format holds its text slot, not a number format.
        if (c.item.kind != kItemDynamic || (slot != 0 && c.item.format != slot)) continue;
        auto* label = static_cast<QLabel*>(c.widget);
        QFont font = label->font();
        font.setBold(!(c.item.flags & kFlagPlain));
        label->setFont(font);
        const QString text = to_q(g_aryLabelTexts(c.item.format));
        label->setText(text);
        // Measured with the font just set, since bold text is wider. The two added spaces leave a
        // margin, and the height stays as defined.
        label->resize(QFontMetrics(font).horizontalAdvance(text + "  "), label->height());
    }
}

rt::Integer ScreenControls::birth_date_field(bool spouse) const {
    const rt::Integer flag = spouse ? kFlagSpouseBirthDate : kFlagBirthDate;
    for (const BoundControl& c : controls_)
        if (c.item.flags & flag) return c.item.field;
    // 0 can stand for none because field 0 is not a client field: BuildScreen treats a caption
    // with it as unbound.
    return 0;
}

}  // namespace desk
