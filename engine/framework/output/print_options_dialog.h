#pragma once
// "Print": before a run goes to the printer, the user sees the printer, chooses all
// reports, the current one or a set of them, and the copies, or cancels.
#include <QDialog>
#include <string>
#include <vector>

#include "engine/framework/output/text_sections.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace engine {

// The print run as the dialog reads and writes it.
struct PrintChoice {
    struct Report {
        std::string Title;
        Integer Continuation = 0;
        Integer ExtraPrintings = 0;
    };
    std::vector<Report> Reports;      // reports 1 to n
    std::vector<Integer> Selected;    // index 0 unused; -1 prints the report
    Integer CurrentReport = 1;
    Integer Copies = 1;
    Integer CancelFlag = 0;
    Integer AgentCopy = 0;
    Integer PdfPart = 0;
    Integer OutputKind = 0;           // 0 printer, -1 disk file, -2 disk file and printer
    std::string DiskFile;             // ControlText 6
    const TextSections* Sections = nullptr;
};

// Copies as the dialog shows them: outside 1 to 100 they read as 1.
Integer shown_copies(Integer copies);
// The number at the start of the text, rounded; 0 when there is none.
Integer typed_copies(const std::string& text);
// A report's line in the lists: its title or "Untitled", and " (n+1x)" when it repeats.
std::string report_list_text(const std::string& title, Integer repeat_count);

class PrintOptionsForm : public QDialog {
public:
    PrintOptionsForm(PrintChoice& run, QWidget* parent = nullptr);

    void PrintCmd_Click();
    void Cancel_Click();

    QLineEdit& copies() { return *UserCopies; }
    QRadioButton& all() { return *PrintAll; }
    QRadioButton& current() { return *PrintCurrentPage; }
    QRadioButton& range() { return *PrintRange; }
    QListWidget& reports() { return *SelReportsLst; }

protected:
    void keyPressEvent(class QKeyEvent* event) override;

private:
    void show_printer();
    void set_captions();
    void fill_report_list();
    bool range_choice_disabled() const;
    void apply_orbante_rule();

    PrintChoice& run_;
    std::vector<Integer> row_report_;
    QLabel *Label3 = nullptr, *DeviceHelp = nullptr, *RangeLabel = nullptr, *CopiesLabel = nullptr;
    QLineEdit* UserCopies = nullptr;
    QRadioButton *PrintAll = nullptr, *PrintCurrentPage = nullptr, *PrintRange = nullptr;
    QListWidget* SelReportsLst = nullptr;
    QPushButton *PrintCmd = nullptr, *Cancel = nullptr, *Setup = nullptr;
};

}  // namespace engine
