#pragma once
// "Save PDF Ledger As": proposes a file name, lets the user type or browse for one, and
// insists on an existing folder and a PDF file name. The accepted path comes back in
// m_strPath, which stays empty when the user cancels.
#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace engine {

// Checks the name in `text`: its folder must exist and its extension be empty (".pdf" is
// appended) or PDF in any case. Shows the message and gives false otherwise.
bool ValidatePdfPath(std::string& text);

class PDFLedgerSaveAs : public QDialog {
public:
    explicit PDFLedgerSaveAs(QWidget* parent = nullptr);

    std::string m_strPath;

    QLineEdit& file_name() { return *txtFilename; }
    void cmdOK_Click();
    void cmdBrowsePath_Click();

private:
    QLineEdit* txtFilename = nullptr;
    QPushButton *cmdBrowsePath = nullptr, *cmdOK = nullptr, *cmdCancel = nullptr;
};

}  // namespace engine
