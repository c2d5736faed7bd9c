#pragma once
// "Testing": compares the text ledgers of two installed versions of the workbench over the
// clients of a test-case folder (regression_run.h does the work). While it is open the user
// folder is the test-case folder; every way of closing sets it back.
#include <functional>
#include <string>
#include <vector>

#include "desk/dialogs/client_dialog.h"
#include "desk/dialogs/regression_run.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace desk {

// Starts the compare program on the prior and the current output file without waiting;
// false when it cannot be started.
extern std::function<bool(const std::string& program, const std::vector<std::string>& files)> g_startCompareProgram;

class TestingForm : public ClientDialog {
public:
    explicit TestingForm(QWidget* parent = nullptr);

    void cmdCompare_Click();
    void cmdCancel_Click();
    void cmdSelectAll_Click();
    void cmdUnselectAll_Click();
    void set_cases_path(const std::string& path);

    QLineEdit *txtCasesPathName = nullptr, *txtPriorPathName = nullptr, *txtCurrentOutput = nullptr,
              *txtPriorOutput = nullptr, *txtCompareUtil = nullptr;
    QCheckBox *chkRecreateCur = nullptr, *chkRecreatePrior = nullptr;
    QListWidget* lstTestCases = nullptr;
    QLabel* lblClientsSelectedVal = nullptr;

protected:
    rt::Long help_topic() const override { return 0; }
    void open_help() const override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override { cmdCancel_Click(); }

private:
    void FillTestCaseList();
    void show_selected_count();
    std::vector<TestCase> selected_cases() const;
    bool ValidateCompare();
    void run_version(const std::string& folder, const std::string& output);
    void enable_commands(bool on);
    void browse_folder(QLineEdit* box, const std::string& title);
    void browse_file(QLineEdit* box);

    std::string m_strSavedUserDir, m_strSavedCompanyDir;
    std::vector<QWidget*> commands_;
    bool restored_ = false;
};

}  // namespace desk
