#pragma once
// Finds the clients whose client field meets a condition, and opens one of them.
#include <string>
#include <vector>

#include "desk/dialogs/client_dialog.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace desk {

enum class Relation { contains, equal, greater, greater_or_equal, less, less_or_equal };

// The client's value against the search text, both already upper case.
bool search_matches(const std::string& value, const std::string& search, Relation relation);

// The topics in the carrier's order, and the client field each searches.
struct SearchTopic {
    std::string caption;
    rt::Long field;
};
std::vector<SearchTopic> search_topics();

// The names (field 1) of the clients matching, reading every client file in turn.
std::vector<std::string> find_clients(rt::Long field, const std::string& search, Relation relation);

class SearchForm : public ChoosingDialog {
public:
    explicit SearchForm(QWidget* parent = nullptr);
    QComboBox* FindType() const { return topic_; }
    QComboBox* Condition() const { return condition_; }
    QLineEdit* SearchText() const { return text_; }
    QListWidget* ListBox() const { return list_; }

    void Save_Click();
    void OpenCmd_Click();

protected:
    rt::Long help_topic() const override { return 29; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* topic_ = nullptr;
    QComboBox* condition_ = nullptr;
    QLineEdit* text_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* open_ = nullptr;
};

}  // namespace desk
