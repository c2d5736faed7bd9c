#pragma once
// The report window: the reports the workbench composes by itself (the composite ledger,
// the summary ledger) drawn with one small vocabulary on any of three devices: the
// window's scrolling picture, the printer or a PDF document.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "platform/output/output_device.h"
#include "platform/output/picture_device.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

class QComboBox;
class QPushButton;
class QScrollBar;
class QWidget;

namespace engine {
class clsPdfFile;
}

namespace desk {

// Alignments of PrintTextAt.
inline constexpr rt::Integer kAlignLeft = 1;
inline constexpr rt::Integer kAlignCentre = 2;
inline constexpr rt::Integer kAlignRight = 3;

// The devices a drawing goes to; tests replace them. A printer maker that finds no printer
// gives none.
extern std::function<std::unique_ptr<plat::OutputDevice>()> g_makeReportPrinter;
extern std::function<std::unique_ptr<engine::clsPdfFile>()> g_makeReportPdf;

class FixedReport : public QDialog {
public:
    explicit FixedReport(QWidget* parent = nullptr);
    ~FixedReport() override;

    // Draws the report of g_intReportKind on the device the output switches choose; a
    // printed or PDF report is finished here and the user told how it went.
    void Form_Load();
    void DrawReport();
    void PrintCmd_Click();
    void CancelCmd_Click();
    void Insured_Click(int index);
    // The window's keys: the arrows scroll, Enter and Escape close; no control sees a key.
    void Form_KeyDown(int key_code);

    // The drawing vocabulary.
    void SetupReportDevice();
    void SetFontSize(rt::Integer size);
    void PrintTextAt(const std::string& text, rt::Integer& x, rt::Integer align);
    void NewLine();
    void DrawLine(rt::Integer x1, rt::Integer x2, rt::Integer thickness, bool advance);
    void PrintReportTitle(const std::string& title, const std::string& subtitle);
    void PrintReportFootnotes(const std::string& kind, const rt::Array<rt::Integer>& columns);

    // The reports.
    void SummaryLedger();
    void DrawCompositeLedger();
    void DrawProductComparison();

    // The device drawn on, and what it is.
    plat::OutputDevice& device() const { return *m_objDevice; }
    bool on_printer() const;
    bool on_pdf() const;
    bool on_preview() const { return m_objDevice == ScrollPicture.get(); }
    rt::Integer page_width() const { return m_intPageWidth; }
    rt::Integer page_height() const { return m_intPageHeight; }
    rt::Integer row_count() const { return m_intRow; }

    // For tests.
    QComboBox& objectives() const { return *Insured; }
    QScrollBar& scroll_bar() const { return *ScrollBar; }
    QPushButton& print_button() const { return *PrintCmd; }
    QPushButton& close_button() const { return *CancelCmd; }
    plat::PictureDevice& picture() const { return *ScrollPicture; }
    QWidget& picture_widget() const { return *ScrollArea; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill_objectives();
    void choose_device();
    void fit_scroll_range();
    void place_picture();
    void finish_document(const rt::Error* failure);
    void set_bold(bool on);
    void print_note(const std::string& note, rt::Integer x);
    // The summary ledger's parts.
    void summary_heading(rt::Integer layout, bool two_lives, rt::Integer issue_age, rt::Long face);
    void summary_table(rt::Integer issue_age, const rt::Array2<double>& values);
    void summary_closing();
    // The comparison's page heading: title, client lines and column headings.
    void comparison_heading(rt::Integer count);

    QPushButton* CancelCmd = nullptr;
    QPushButton* PrintCmd = nullptr;
    QComboBox* Insured = nullptr;
    QScrollBar* ScrollBar = nullptr;
    QWidget* BoundingBox = nullptr;
    QWidget* ScrollArea = nullptr;
    std::unique_ptr<plat::PictureDevice> ScrollPicture;
    std::unique_ptr<plat::OutputDevice> printer_;
    std::unique_ptr<engine::clsPdfFile> pdf_;
    plat::OutputDevice* m_objDevice = nullptr;
    rt::Integer m_intPageWidth = 0;
    rt::Integer m_intPageHeight = 0;
    rt::Integer m_intRow = 0;
};

// Opens the report window as its openers do: a printed or PDF report is drawn while the
// window loads and the window goes at once; otherwise the window stays on the screen,
// centred, for the user to look at and print. The printer switch is off afterwards.
void ShowFixedReport();

// The report window on the screen, or none; there is only ever one.
FixedReport* fixed_report_window();

void reset_fixed_report();

}  // namespace desk
