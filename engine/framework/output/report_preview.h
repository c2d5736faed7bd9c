#pragma once
// The report preview window: shows the pages of the generated reports one at a time, as the
// PDF of the same reports shows them, steps through them, prints all of them or the
// current report, opens the companion programs, the testing options and the PDF ledger
// commands. The window draws nothing itself: the engine composes the pages.
#include <QImage>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/output/preview_keys.h"
#include "platform/qt/busy_cursor.h"
#include "runtime/basic_types.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;

namespace engine {

// One entry of the report list as the window sees it.
struct PreviewReport {
    std::string Title;
    Integer RepeatCount = 0;
    Integer GroupMark = 0;  // 0: starts a printable report
    Integer LinkFlag = 0;
};

// The column headings drawn on a page, in pixels of its picture: the columns' edges, the
// workbench command of each column, and the band the headings take.
struct PreviewColumns {
    std::vector<rt::Long> Edge;     // 0 to the column count; empty: the page has no headings
    std::vector<rt::Long> Command;  // 0 none (index 0 unused)
    rt::Long HeadingTop = 0;
    rt::Long HeadingLimit = 0;      // clicks below the headings do nothing
};

// One page of the document, as a PDF run of the same reports writes it.
struct PreviewPage {
    QImage Picture;
    std::string Title;   // its entry in the PDF's outline
    Integer Report = 0;  // the report it belongs to
    PreviewColumns Columns;
};

// What the engine does for the window.
class PreviewEngine {
public:
    virtual ~PreviewEngine() = default;
    // The window's load: the engine takes the window's picture as its drawing surface.
    virtual void loaded() {}
    virtual std::vector<PreviewReport> reports() = 0;
    virtual Integer current_report() = 0;
    virtual void set_current_report(Integer report) = 0;
    virtual bool printing() = 0;
    // Every page of the reports, at `dpi` pixels per inch: the pagination, page numbers and
    // page foots of the printed document.
    virtual std::vector<PreviewPage> compose_pages(double dpi) = 0;
    // The ledger's headings stay in view while its rows scroll (the user's preference).
    virtual bool fixed_headings() = 0;
    // Every report to the printer or the PDF document.
    virtual void print_all() = 0;
    // The current report (and the reports it continues from) to the printer.
    virtual void print_current() = 0;
    virtual bool companion_available(Integer run_kind) = 0;
    virtual void start_companion(Integer run_kind) = 0;
    // Texts of a list of the product footnote file.
    virtual std::vector<std::string> footnote_texts(Integer list) = 0;
    virtual void show_testing_options() = 0;
    virtual std::string pdf_file_name() = 0;
    virtual void set_pdf_file_name(const std::string& path) = 0;
    // The reports to the run's PDF file name, outside testing; false when no document was
    // written (a file of that name then keeps what it held).
    virtual bool write_pdf() = 0;
    // The testing display of a projection lists the engine's test reports; true when a print
    // that runs took them instead, so the window unloads without showing.
    virtual bool build_test_reports() = 0;
    // After the workbench revised the case: the run is set up and its reports generated again.
    virtual void regenerate() = 0;
    virtual void set_preview_open(bool open) = 0;
    virtual void closed() = 0;
};

// The hourglass pointer while a command of the window runs.
using HourGlass = plat::qt::BusyCursor;

// Window key codes of the keys the window handles.
Integer vb_key_code(int qt_key);

class WinReport : public QWidget {
public:
    explicit WinReport(PreviewEngine& engine, QWidget* parent = nullptr);
    ~WinReport() override;

    // Composes the pages when the zoom asks for others, and shows the current page.
    void ReportControl();
    void PrintCmd_Click();
    void PrintHomeCmd_Click();
    void CreatePDFLedger_Click();
    void EmailPDFLedgerCmd_Click();
    // The window's key-down (it sees keys first); the key code comes back 0 when consumed.
    void Form_KeyDown(Integer& key_code, Integer& shift);
    // A click on the page: on a column heading of a linked report, the column's command goes
    // to the workbench (the maker's test company only).
    void ScrollArea_MouseDown(int x, int y);
    // The reports were generated again while the window is open.
    void reload();
    // The window printed the test reports as it loaded and unloaded again: never shown.
    bool unloaded() const { return unloaded_; }
    // The pages' scale for a test, in percent of their real size; 0 (the window's own) fits
    // the page's width to the frame.
    void set_zoom(int percent);

    // For tests and the engine.
    QComboBox& report_list() { return *ReportCmb; }
    QPushButton& next_button() { return *OptCmd; }
    QPushButton& previous_button() { return *Opt2Cmd; }
    QPushButton& print_button() { return *PrintCmd; }
    QMenu& market_menu() { return *MarketCmd; }
    QScrollBar& scroll_bar() { return *ScrollBar; }
    QScrollBar& across_bar() { return *xScrollBar; }
    QWidget* picture_widget() { return ScrollArea; }
    QWidget* headings_widget() { return Headings; }
    QWidget* page_frame() { return BoundingBox; }
    QLabel& key_caption(int index) { return *Label1[index]; }
    const std::string& pdf_ledger_path() const { return m_strPdfLedgerPath; }
    const std::vector<PreviewPage>& pages() const { return pages_; }
    int current_page() const { return page_; }
    // The pixels per inch the pages were composed at.
    double page_dpi() const { return dpi_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(class QKeyEvent* event) override;
    void closeEvent(class QCloseEvent* event) override;
    void resizeEvent(class QResizeEvent* event) override;

private:
    struct Menu;
    void build_controls();
    void build_menu();
    void size_to_screen();
    void settle_companion_entries();
    void settle_testing_display();
    void unload_unshown();
    void lay_out();
    double wanted_dpi() const;
    void compose_pages();
    void fill_report_list();
    void show_page(int page);
    void ReportCmb_Click(int index);
    void step_page(int delta);
    int first_page_of(Integer report) const;
    bool ScrollByKey(Integer key_code);
    void show_footnote_list(Integer list);
    void place_pictures();
    void place_headings(int page_left);
    void LinkCmd_Click(Integer run_kind);
    bool handle_key_event(class QKeyEvent* event);
    bool label_clicked(QObject* label);
    bool column_clicks_count();
    TestingKeyActions key_actions();

    PreviewEngine& engine_;
    QWidget *ButtonBox = nullptr, *BoundingBox = nullptr, *ScrollArea = nullptr, *Headings = nullptr;
    QPushButton *CancelCmd = nullptr, *PrintCmd = nullptr, *Opt2Cmd = nullptr, *OptCmd = nullptr,
                *MktCmd = nullptr, *NextAgeCmd = nullptr;
    QComboBox* ReportCmb = nullptr;
    QScrollBar *ScrollBar = nullptr, *xScrollBar = nullptr;
    std::vector<QLabel*> Label1;
    QLabel *Label2 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    QMenu* MarketCmd = nullptr;
    std::unique_ptr<Menu> menu_;
    bool key_busy_ = false;
    bool mouse_busy_ = false;
    bool filling_list_ = false;
    std::vector<PreviewPage> pages_;
    int page_ = 0;
    int zoom_ = 0;
    int screen_height_ = 0;
    // The testing display keeps the headings in view and lets Left and Right scroll across.
    bool fixed_headings_ = false;
    bool horizontal_scroll_ = false;
    double dpi_ = 0;
    QImage page_picture_, heading_band_;
    std::string m_strPdfLedgerPath;
    bool email_in_progress_ = false;
    bool pdf_written_ = false;
    bool unloaded_ = false;
};

}  // namespace engine
