#pragma once
// Moves clients between a source, chosen in the upper half, and a destination, chosen in
// the lower half: client folders, the client web service, client XML files and, as a
// destination only, data extract files. Folders on both sides are copied here, every other
// pair through the client exchange. The client routines work on the folder last listed
// while the window is open, and closing puts the user's client folder back.
#include "desk/dialogs/client_dialog.h"

#include <vector>

#include <QListWidgetItem>

#include "desk/exchange/client_documents.h"

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace desk {

class ImportExportWarnForm;
struct ExchangeEnds;

// An entry of the window's client lists, which sort without regard to letter case, as the
// system's sorted list boxes do.
class ClientListItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& other) const override;
};

class ImportForm : public ClientDialog {
public:
    explicit ImportForm(QWidget* parent = nullptr);
    ~ImportForm() override;

    QLineEdit* Dir1() const { return dirs_[0]; }
    QLineEdit* Dir2() const { return dirs_[1]; }
    // The source (0) and destination (1) folders as the user gave them.
    const std::string& folder(int side) const { return folder_paths_[side]; }
    QListWidget* List1() const { return lists_[0]; }
    QListWidget* List2() const { return lists_[1]; }
    QListWidget* lstSourceWebClients() const { return web_lists_[0]; }
    QListWidget* lstDestinationWebClients() const { return web_lists_[1]; }
    QListWidget* lstSourceXMLClients() const { return xml_lists_[0]; }
    QListWidget* lstDestinationXMLClients() const { return xml_lists_[1]; }
    QComboBox* cmbSourceAgent() const { return agents_[0]; }
    QComboBox* cmbDestinationAgent() const { return agents_[1]; }
    QLineEdit* txtSourcePath() const { return paths_[0]; }
    QLineEdit* txtDestinationPath() const { return paths_[1]; }
    QRadioButton* chkSource(int index) const { return source_kinds_[index]; }
    QRadioButton* chkDestination(int index) const { return destination_kinds_[index]; }
    ImportExportWarnForm* warning() const { return warn_; }

    // A folder typed or chosen for a side: shown, made the current client folder, listed.
    void Dir_Change(int side, const std::string& folder);
    void chkSource_Click(int index);
    void chkDestination_Click(int index);
    void cmdXML_Click(int side);
    void All_Click();
    void SwapDir_Click();
    // OK: folders on both sides are copied here; every other pair is exchanged.
    void Save_Click();
    void reject() override;

    // The web or XML list of a side filled again; false when it shows why it is empty.
    bool LoadWebClients(int side);
    bool LoadXMLClients(int side);

protected:
    rt::Long help_topic() const override { return 31; }
    // The help pages are the company's, whose folder the window has set aside.
    void open_help() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* kind_row(int side);
    QWidget* folder_frame(int side);
    QWidget* web_frame(int side);
    QWidget* xml_frame(int side);
    QWidget* destination_agent_row();
    QListWidget* client_list(QWidget* parent, const char* name, int side);
    void show_frame(int side, int kind);
    void browse(int side);
    void LoadDirectoryClients(int side);
    void RefreshAgentList(int side);
    void agent_chosen(int side);
    void show_list(QListWidget* list, const ClientList& clients);
    QListWidget* source_list() const;
    std::vector<std::string> taken_names() const;
    std::vector<std::string> taken_ids() const;
    int chosen(int side) const;
    ExchangeEnds exchange_ends() const;
    void copy_folders();
    void exchange();
    void report_unreadable(const std::vector<std::string>& names) const;
    void restore_user_folder();

    std::string saved_user_dir_;
    std::string saved_company_dir_;
    bool select_all_ = false;
    bool closed_ = false;
    QLineEdit* dirs_[2] = {};
    std::string folder_paths_[2];
    QLabel* folders_[2] = {};
    QListWidget* lists_[2] = {};
    QListWidget* web_lists_[2] = {};
    QListWidget* xml_lists_[2] = {};
    QComboBox* agents_[2] = {};
    QLineEdit* paths_[2] = {};
    QWidget* frames_[2][3] = {};
    QWidget* destination_agent_ = nullptr;
    QRadioButton* source_kinds_[3] = {};
    QRadioButton* destination_kinds_[4] = {};
    ImportExportWarnForm* warn_ = nullptr;
};

}  // namespace desk
