#pragma once
// Moves clients between a source, chosen in the upper half, and a destination, chosen in
// the lower half. Client folders on both sides are copied here; the client routines work
// on the folder last listed while the window is open, and closing puts the user's client
// folder back.
#include "desk/dialogs/client_dialog.h"

#include <vector>

class QRadioButton;

namespace desk {

class ImportExportWarnForm;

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
    QRadioButton* chkSource(int index) const { return source_kinds_[index]; }
    QRadioButton* chkDestination(int index) const { return destination_kinds_[index]; }
    ImportExportWarnForm* warning() const { return warn_; }

    // A folder typed or chosen for a side: shown, made the current client folder, listed.
    void Dir_Change(int side, const std::string& folder);
    void All_Click();
    void SwapDir_Click();
    // OK: the selected source clients copied into the destination folder.
    void Save_Click();
    void reject() override;

protected:
    rt::Long help_topic() const override { return 31; }
    // The help pages are the company's, whose folder the window has set aside.
    void open_help() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* kind_row(int side);
    QWidget* folder_frame(int side);
    void browse(int side);
    void LoadDirectoryClients(int side);
    std::vector<std::string> taken_names() const;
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
    QRadioButton* source_kinds_[3] = {};
    QRadioButton* destination_kinds_[4] = {};
    ImportExportWarnForm* warn_ = nullptr;
};

}  // namespace desk
