#pragma once
// The print dialog (printer, range, copies, border) and the print status window with its
// Cancel button.
#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gallery {

class PrintOptionsForm : public QDialog {
public:
    PrintOptionsForm();
    void PrintCmd_Click();
    void CancelCmd_Click();
    void SetupCmd_Click();
    void ShowPrinterName();

    QLabel* PrinterName;
    std::array<QLabel*, 7> PrintLabel{};
    QRadioButton *PrintAll, *PrintCurrentPage, *PrintRange;
    std::array<QLineEdit*, 2> UserPages{};
    QLineEdit* UserCopies;
    QComboBox* BorderCmd;
    QPushButton *PrintCmd, *CancelCmd, *SetupCmd, *HelpCmd;

protected:
    void showEvent(QShowEvent* event) override;
};

class DisplayWindow : public QDialog {
public:
    DisplayWindow();

    QLabel *ShowPageCmd, *CopiesLabel, *ShowCopiesCmd;
    QPushButton* CancelCmd;
};

// The print status window of the run, while it is loaded.
DisplayWindow* print_status();

}  // namespace gallery
