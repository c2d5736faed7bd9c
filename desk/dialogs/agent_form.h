#pragma once
// The agent's record: titles, business, address, phones, qualifications and the rest of
// the agent field array, saved to the agent file of the agent named in client field 65.
#include "desk/dialogs/client_dialog.h"

class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace desk {

class AgentForm : public ClientDialog {
public:
    explicit AgentForm(QWidget* parent = nullptr);

    QTabWidget* SSTab1() const { return tabs_; }
    QLineEdit* Fld1(int index) const { return general_[index]; }
    QLineEdit* Fld(int index) const { return detail_[index]; }
    QPlainTextEdit* Qualifications() const { return qualifications_; }

    // The boxes back into the agent fields, then the agent file and the agent index.
    void Save_Click();

protected:
    rt::Long help_topic() const override { return 47; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* general_page();
    QWidget* detail_page();
    void place_tab_controls();
    void fill_boxes();
    void take_boxes() const;
    void clean_qualifications();

    QTabWidget* tabs_ = nullptr;
    QLineEdit* general_[7] = {};
    QLineEdit* detail_[5] = {};
    QPlainTextEdit* qualifications_ = nullptr;
    QLabel* general_labels_[7] = {};
    QLabel* detail_labels_[5] = {};
    QLabel* qualifications_label_ = nullptr;
};

}  // namespace desk
