#include "desk/screens/screen_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <algorithm>

#include <QEvent>

#include "desk/core/age_date_amount_entry.h"
#include "desk/core/agent_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/field_lists.h"
#include "desk/core/startup_files.h"
#include "desk/screens/form_utilities.h"
#include "desk/screens/screen_set.h"
#include "desk/support/product_lists.h"
#include "desk/support/utility_routines.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace desk {

namespace {

using plat::qt::from_q;
using plat::qt::to_q;

// The control array of a kind: text and amount fields are both text boxes.
int control_array(rt::Integer kind) {
    switch (kind) {
        case kItemText:
        case kItemAmount: return 0;
        case kItemList: return 1;
        case kItemCheck: return 2;
        case kItemNotes: return 3;
        default: return 4;
    }
}
constexpr const char* kArrayNames[] = {"Fld", "List1", "CheckBx", "MultFld", "Label"};

std::vector<std::string> plan_products() {
    std::string plan = g_aryData(7);
    const rt::Integer p = PlanIndex(plan);
    std::vector<std::string> out;
    if (p >= 0 && p < static_cast<rt::Integer>(g_aryPlans.size()))
        for (const ProductEntry& e : g_aryPlans[p].Products) out.push_back(e.Name);
    return out;
}

bool same_text(const std::string& a, const std::string& b) { return rt::UCase(rt::Trim(a)) == rt::UCase(rt::Trim(b)); }

}  // namespace

std::vector<std::string> screen_choices(rt::Integer field) {
    std::vector<std::string> out;
    switch (field) {
        case 5: FillStateList(out); return out;
        case 7:
            for (const PlanRecord& p : g_aryPlans) out.push_back(p.Name);
            return out;
        case 8: return plan_products();
        case 65: {
            int selected = -1;
            FillAgentList(out, selected);
            return out;
        }
        default: return field_choices(field);
    }
}

void ScreenControls::forget(QWidget* container) {
    std::erase_if(controls_, [container](const BoundControl& c) { return c.widget->parentWidget() == container; });
}

void ScreenControls::restart_numbering() {
    std::fill(std::begin(kind_counts_), std::end(kind_counts_), 0);
    built_screens_.clear();
}

void ScreenControls::BuildScreen(QWidget* container, rt::Integer number) {
    forget(container);
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
    const ScreenDefinition* screen = find_screen(number);
    if (!screen) return;
    const bool was = setting_up;
    setting_up = true;
    for (const ScreenItem& item : screen->items) {
        const int index = kind_counts_[control_array(item.kind)]++;
        QWidget* widget = build_item(container, item, index);
        widget->setGeometry(item.left, item.top, item.width, item.height);
        widget->show();
        if (item.kind == kItemLabel && item.field == 0) continue;
        controls_.push_back({item, widget, number});
        if (bound(controls_.back())) show_field(controls_.back());
    }
    built_screens_.push_back(number);
    setting_up = was;
}

QWidget* ScreenControls::build_item(QWidget* container, const ScreenItem& item, int index) {
    QWidget* widget = nullptr;
    switch (item.kind) {
        case kItemText:
        case kItemAmount: {
            auto* edit = new QLineEdit(container);
            QObject::connect(edit, &QLineEdit::textEdited, [this, item] { changed(item); });
            QObject::connect(edit, &QLineEdit::editingFinished, [this, edit, item] { field_left(edit, item); });
            edit->installEventFilter(&select_on_focus_);
            widget = edit;
            break;
        }
        case kItemList: {
            auto* list = new QComboBox(container);
            for (const std::string& choice : screen_choices(item.field)) list->addItem(to_q(choice));
            QObject::connect(list, &QComboBox::activated, [this, list, item] { list_chosen(list, item); });
            widget = list;
            break;
        }
        case kItemCheck: {
            auto* box = new QCheckBox(to_q(item.caption), container);
            QObject::connect(box, &QCheckBox::clicked, [this, item](bool checked) { box_clicked(item, checked); });
            widget = box;
            break;
        }
        case kItemNotes: {
            auto* notes = new QPlainTextEdit(container);
            QObject::connect(notes, &QPlainTextEdit::textChanged, [this, item] { changed(item); });
            notes->installEventFilter(&notes_left_);
            widget = notes;
            break;
        }
        default:
            widget = new QLabel(to_q(item.caption), container);
            break;
    }
    widget->setObjectName(QString("%1(%2)").arg(kArrayNames[control_array(item.kind)]).arg(index));
    return widget;
}

void ScreenControls::changed(const ScreenItem& item) {
    if (setting_up) return;
    if (on_change) on_change(item);
}

std::string ScreenControls::field_text(const BoundControl& c) const {
    switch (c.item.kind) {
        case kItemText: return rt::Trim(from_q(static_cast<QLineEdit*>(c.widget)->text()));
        case kItemAmount: {
            const std::string text = rt::Trim(from_q(static_cast<QLineEdit*>(c.widget)->text()));
            return text.empty() ? text : CleanNumericText(text);
        }
        case kItemList: return rt::Trim(from_q(static_cast<QComboBox*>(c.widget)->currentText()));
        case kItemCheck: return static_cast<QCheckBox*>(c.widget)->isChecked() ? "Yes" : "No";
        default: {
            std::string text = from_q(static_cast<QPlainTextEdit*>(c.widget)->toPlainText());
            ReplaceAllText("\n", "/n/", text);
            return text;
        }
    }
}

namespace {

constexpr rt::Integer kAgeFields[] = {2, 51, 129, 138, 147, 156, 165};

bool is_age_field(rt::Integer field) { return std::find(std::begin(kAgeFields), std::end(kAgeFields), field) != std::end(kAgeFields); }

// An amount typed as a sum or product ("1000*12") is worked out and shown in its format.
void EvaluateAndFormatField(QLineEdit* edit, const ScreenItem& item) {
    std::string text = from_q(edit->text());
    EvaluateAmountExpression(text);
    FormatFieldValue(text, item.format);
    edit->setText(to_q(text));
}

}  // namespace

bool QuotesOnLeaving::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    if (auto* notes = qobject_cast<QPlainTextEdit*>(watched)) {
        std::string text = from_q(notes->toPlainText());
        if (text.find('"') == std::string::npos) return false;
        CleanQuotes(text);
        notes->setPlainText(to_q(text));
    }
    return false;
}

bool SelectOnFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(edit, [edit] { edit->selectAll(); }, Qt::QueuedConnection);
    return false;
}

// A chosen entry is stored at once and chosen in every other list bound to its field.
void ScreenControls::list_chosen(QComboBox* list, const ScreenItem& item) {
    if (setting_up) return;
    const std::string value = rt::Trim(from_q(list->currentText()));
    g_aryData(item.field) = value;
    for (const BoundControl& c : controls_) {
        if (c.item.kind != kItemList || c.item.field != item.field || c.widget == list) continue;
        auto* other = static_cast<QComboBox*>(c.widget);
        const QSignalBlocker linked(other);
        for (int i = 0; i < other->count(); ++i)
            if (same_text(from_q(other->itemText(i)), value)) other->setCurrentIndex(i);
    }
    changed(item);
}

// A box stores "Yes" or "No" and sets every other box bound to its field the same way.
void ScreenControls::box_clicked(const ScreenItem& item, bool checked) {
    if (setting_up) return;
    g_aryData(item.field) = checked ? "Yes" : "No";
    for (const BoundControl& c : controls_) {
        if (c.item.kind != kItemCheck || c.item.field != item.field) continue;
        const QSignalBlocker linked(c.widget);
        static_cast<QCheckBox*>(c.widget)->setChecked(checked);
    }
    changed(item);
}

void ScreenControls::commit_field(rt::Integer field) {
    for (const BoundControl& c : controls_) {
        if (c.item.field != field || (c.item.kind != kItemText && c.item.kind != kItemAmount)) continue;
        field_left(static_cast<QLineEdit*>(c.widget), c.item, false);
        return;
    }
}

void ScreenControls::field_left(QLineEdit* edit, const ScreenItem& item, bool report) {
    if (setting_up) return;
    std::string text = from_q(edit->text());
    CleanQuotes(text);
    edit->setText(to_q(text));
    if (is_age_field(item.field)) {
        rt::Integer age = 0;
        ValidateAgeOrBirthDate(text, age, UsesAgeNearest(), false);
        edit->setText(to_q(std::to_string(age)));
    }
    std::string value = rt::Trim(from_q(edit->text()));
    if (item.kind == kItemAmount && !value.empty()) {
        EvaluateAndFormatField(edit, item);
        value = CleanNumericText(from_q(edit->text()));
    }
    g_aryData(item.field) = value;
    show_in_fields(item.field, value);
    if (report) changed(item);
}

// Every text field bound to `field` shows the stored value, amounts in their format.
void ScreenControls::show_in_fields(rt::Integer field, const std::string& text) const {
    for (const BoundControl& c : controls_) {
        if (c.item.field != field || (c.item.kind != kItemText && c.item.kind != kItemAmount)) continue;
        auto* edit = static_cast<QLineEdit*>(c.widget);
        edit->setText(to_q(text));
        if (c.item.kind == kItemAmount && !text.empty()) FormatFieldValue(edit, c.item.format);
    }
}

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
            const bool met = same_text(current_value(rule.test), rule.value) == rule.equal;
            const bool show = rule.action == kRuleShow ? met : !met;
            for (const BoundControl& c : controls_)
                if (c.screen == number && c.item.field == rule.target) c.widget->setVisible(show);
        }
    }
}

void ScreenControls::ScreenToFields() const {
    for (const BoundControl& c : controls_) {
        if (!bound(c) || c.widget->isHidden()) continue;
        std::string text = field_text(c);
        CleanQuotes(text);
        g_aryData(c.item.field) = text;
    }
}

void ScreenControls::show_field(const BoundControl& c) const {
    const std::string& value = g_aryData(c.item.field);
    switch (c.item.kind) {
        case kItemText: static_cast<QLineEdit*>(c.widget)->setText(to_q(value)); break;
        case kItemAmount: {
            auto* edit = static_cast<QLineEdit*>(c.widget);
            edit->setText(to_q(value));
            if (!rt::Trim(value).empty()) FormatFieldValue(edit, c.item.format);
            break;
        }
        case kItemList: {
            auto* list = static_cast<QComboBox*>(c.widget);
            int found = -1;
            for (int i = 0; i < list->count(); ++i)
                if (same_text(from_q(list->itemText(i)), value)) found = i;
            // A stored value the list lacks is kept: it shows as an entry of its own.
            if (found < 0 && !rt::Trim(value).empty()) {
                list->addItem(to_q(value));
                found = list->count() - 1;
            }
            list->setCurrentIndex(found);
            break;
        }
        case kItemCheck: static_cast<QCheckBox*>(c.widget)->setChecked(rt::UCase(rt::Trim(value)) == "YES"); break;
        default: {
            std::string text = value;
            ReplaceAllText("/n/", "\n", text);
            static_cast<QPlainTextEdit*>(c.widget)->setPlainText(to_q(text));
            break;
        }
    }
}

void ScreenControls::RefreshFieldControls(rt::Integer field) const {
    for (const BoundControl& c : controls_)
        if (bound(c) && (field == 0 || c.item.field == field)) show_field(c);
}

QWidget* ScreenControls::control_of(rt::Integer field) const {
    for (const BoundControl& c : controls_)
        if (bound(c) && c.item.field == field) return c.widget;
    return nullptr;
}

}  // namespace desk
