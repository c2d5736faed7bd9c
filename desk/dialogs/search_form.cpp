/*
 * Searches the client files for a field that meets a condition, lists the names found and opens
 * the one chosen. Save_Click turns the three controls into a field number, an upper-case search
 * text and a Relation; find_clients loads one client after another into g_aryData and asks
 * search_matches about the field. OpenCmd_Click then takes the answer from the list. A search uses
 * the shared current client and its data as working space and does not restore them.
 */
#include "desk/dialogs/search_form.h"

#include <QComboBox>
#include <algorithm>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/support/language_text.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr const char* kSection = "Find";
// In the order of the Relation values, since Save_Click casts the position in the list straight to
// a Relation.
const char* const kRelations[] = {"Contains", "Equal to", "Greater than", "Greater than or equal to", "Less than",
                                  "Less than or equal to"};
// The topics in the order of their language texts (14 to 22).
const SearchTopic kTopics[] = {{"Agent Name", 65}, {"Client Name", 1}, {"Client Age", 2},
                               {"Sex", 3},         {"Class", 4},       {"State", 5},
                               {"Plan", 7},        {"Product", 8},     {"Death Benefit", 6}};

QString q(const std::string& text) { return plat::qt::to_q(text); }

}  // namespace

// Contains and equal compare texts; the other four compare the numbers at the start of each text.
// "03/15/1960" counts as 3 there and "ABC" as 0, while equal holds "50" and "050" to be different.
bool search_matches(const std::string& value, const std::string& search, Relation relation) {
    const double left = rt::Val(value);
    const double right = rt::Val(search);
    switch (relation) {
        // An empty search text would be found in anything, so it is given its own meaning: the
        // field is filled.
        case Relation::contains: return search.empty() ? !value.empty() : rt::InStr(value, search) > 0;
        case Relation::equal: return value == search;
        case Relation::greater: return left > right;
        case Relation::greater_or_equal: return left >= right;
        case Relation::less: return left < right;
        case Relation::less_or_equal: return left <= right;
    }
    return false;
}

std::vector<SearchTopic> search_topics() {
    std::vector<SearchTopic> topics;
    for (int i = 0; i < 9; ++i) {
        SearchTopic t = kTopics[i];
        // The text number follows the position in kTopics, so captions are fetched before the
        // order changes.
        t.caption = dialog_text(kSection, 14 + i, t.caption);
        topics.push_back(t);
    }
    // Only one carrier lists its agents first.
    if (g_strCompanyID != "BELTRANO") std::rotate(topics.begin(), topics.begin() + 1, topics.end());
    return topics;
}

std::vector<std::string> find_clients(rt::Long field, const std::string& search, Relation relation) {
    // A field number outside 1 to 500 falls back to the client name.
    if (field < 1 || field > 500) field = 1;
    std::vector<std::string> names;
    for (rt::Integer n = 1; n <= g_intClientCount; ++n) {
        // Set before the load, which takes no client number of its own; after the search it stays
        // at the last client.
        g_intCurrentClient = n;
        if (!rt::file_exists(client_file_path(n))) continue;
        rt::Integer mode = 0;
        try {
            LoadClientFile(mode);
        } catch (const rt::Error&) {
            // fault: the read error of a damaged client file would stop the search with an
            // error no one catches: it takes no part in the search, as a missing one.
            continue;
        }
        // Only the value is made upper case here; the caller must pass the search text in upper
        // case already, or lower-case letters in it find nothing.
        if (search_matches(rt::UCase(g_aryData(field)), search, relation)) names.push_back(g_aryData(cf::ClientName));
    }
    return names;
}

SearchForm::SearchForm(QWidget* parent) : ChoosingDialog(parent) {
    setObjectName("SearchForm");
    setWindowTitle(q(dialog_text(kSection, 0, "Find Client")));
    auto* grid = new QGridLayout(this);
    QLabel* heading = label("Label2", dialog_text(kSection, 1, "Enter Condition to Find:"));
    if (g_Language) heading->setStyleSheet("font-weight: normal");
    grid->addWidget(heading, 0, 0, 1, 4);
    topic_ = new QComboBox(this);
    topic_->setObjectName("FindType");
    // Each entry carries its field number, because its position depends on the carrier: the first
    // entry is field 1 for most and field 65 for one.
    for (const SearchTopic& t : search_topics()) topic_->addItem(q(t.caption), QVariant::fromValue(t.field));
    condition_ = new QComboBox(this);
    condition_->setObjectName("Condition");
    for (int i = 0; i < 6; ++i) condition_->addItem(q(dialog_text(kSection, 8 + i, kRelations[i])));
    text_ = new QLineEdit(this);
    text_->setObjectName("SearchText");
    grid->addWidget(label("Label1", dialog_text(kSection, 2, "Topic")), 1, 0);
    grid->addWidget(topic_, 2, 0);
    grid->addWidget(label("Label3", dialog_text(kSection, 3, "Relationship")), 1, 1);
    grid->addWidget(condition_, 2, 1);
    grid->addWidget(label("Label4", dialog_text(kSection, 4, "Search for")), 1, 2, 1, 2);
    grid->addWidget(text_, 2, 2, 1, 2);
    grid->addWidget(label("Label5", dialog_text(kSection, 6, "Clients that match the above condition:")), 3, 0, 1, 4);
    list_ = choice_list([this] { OpenCmd_Click(); });
    list_->setMinimumHeight(180);
    grid->addWidget(list_, 4, 0, 1, 4);
    standard_buttons(grid, 5, "Save", dialog_text(kSection, 5, "Find"), [this] { Save_Click(); });
    open_ = button("OpenCmd", "Open", [this] { OpenCmd_Click(); });
    // Stays disabled until a search has found something.
    open_->setEnabled(false);
    grid->addWidget(open_, 5, 3);
    // The filter sees Enter before these controls and the dialog do, so it can choose between
    // finding and opening.
    for (QWidget* w : {static_cast<QWidget*>(topic_), static_cast<QWidget*>(condition_),
                       static_cast<QWidget*>(text_), static_cast<QWidget*>(list_)})
        w->installEventFilter(this);
    // Enter on a button presses that button.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
    topic_->setFocus();
}

void SearchForm::Save_Click() {
    list_->clear();
    // A choice made among the earlier results must not count for the new ones.
    chosen_ = false;
    // With no entry selected the index is -1, which becomes 0, contains.
    const auto relation = static_cast<Relation>(std::max(0, condition_->currentIndex()));
    const rt::Long field = topic_->currentData().value<rt::Long>();
    // The two spaces put before each name are for display; the opened client's name comes back
    // without them.
    for (const std::string& name : find_clients(field, rt::UCase(plat::qt::from_q(text_->text())), relation))
        list_->addItem(q("  " + name));
    open_->setEnabled(list_->count() > 0);
    g_strClientName.clear();
}

void SearchForm::OpenCmd_Click() {
    answer_from(list_, dialog_text(kSection, 7, "Please select a client first"), true);
}

// Enter finds from the condition's controls and opens from the others; the buttons keep it.
bool SearchForm::eventFilter(QObject* watched, QEvent* event) {
    // Selecting waits until the focus event is over, because a mouse click that brings the focus
    // would otherwise clear the selection as it places the cursor.
    if (watched == text_ && event->type() == QEvent::FocusIn) QTimer::singleShot(0, text_, &QLineEdit::selectAll);
    if (event->type() != QEvent::KeyPress) return ChoosingDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return ChoosingDialog::eventFilter(watched, event);
    if (watched == list_) {
        // Enter on an entry counts as choosing it, so a separate click is not needed before
        // opening.
        if (chosen_item(list_)) chosen_ = true;
        OpenCmd_Click();
    } else {
        Save_Click();
    }
    // The key ends here; passed on, it could press the dialog's default button as well.
    return true;
}

}  // namespace desk
