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

    // Esc and the close box are the Cancel button.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Each activation stops the slide show, as its showing does.
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool closed_by_button_ = false;
};

class DisplayWindow : public QDialog {
public:
    DisplayWindow();

    QLabel *PrinterPicture, *ShowPageCmd, *CopiesLabel, *ShowCopiesCmd;
    QPushButton* CancelCmd;

    // Esc and a close box the desktop may add anyway are the Cancel button.
    void reject() override;
    // Closes the window at the end of the run: no Cancel.
    void unload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool unloading_ = false;
};

// The print status window of the run, while it is loaded.
DisplayWindow* print_status();

}  // namespace gallery
