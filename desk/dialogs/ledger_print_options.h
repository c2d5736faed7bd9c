#pragma once
// "Print": which pages of the ledger text to print, and the printer. The dialog prints
// nothing itself: it leaves the page range, or the cancel mark, in the ledger printing's
// globals for the ledger viewer to act on.
#include <optional>
#include <string>

#include "desk/dialogs/client_dialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace desk {

// The copies box's number, 1 to 100; printing makes one copy.
extern rt::Integer g_intCopies;

// The page range typed for "Pages" (a text with no number reads as 0), or nothing when a
// number is beyond a 16-bit page number.
struct PageRange {
    rt::Integer from = 0, to = 0;
};
std::optional<PageRange> typed_page_range(const std::string& from, const std::string& to);

class PrintOptionsForm : public ClientDialog {
public:
    explicit PrintOptionsForm(QWidget* parent = nullptr);

    void PrintCmd_Click();
    void Cancel_Click();
    void Setup_Click();
    // Escape is Cancel.
    void reject() override { Cancel_Click(); }

    QRadioButton* PrintAll = nullptr;
    QRadioButton* PrintCurrentPage = nullptr;
    QRadioButton* PrintRange = nullptr;
    QLineEdit* UserPages[2] = {nullptr, nullptr};
    QLabel* DeviceHelp = nullptr;

protected:
    rt::Long help_topic() const override { return 0; }
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowPrinterName();
    void show_range_boxes(bool on);
    void language_captions();

    QLabel* labels_[5] = {};
    QLineEdit* UserCopies = nullptr;
};

}  // namespace desk
