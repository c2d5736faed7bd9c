#pragma once
// The report preview window: shows the generated reports one at a time on a white page,
// steps through them, prints all of them or the current one, opens the companion programs,
// the testing options and the PDF ledger commands. The window draws nothing itself: the
// engine composes the current report on the window's picture.
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/output/preview_keys.h"
#include "platform/output/picture_device.h"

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

// The column headings of the report shown, as the composer laid them out on the picture.
struct PreviewColumns {
    std::vector<rt::Long> Edge;     // 0 to the column count, in pixels of the picture
    std::vector<rt::Long> Command;  // the workbench command of each column, 0 none (index 0 unused)
    rt::Long HeadingLimit = 0;      // clicks below the headings do nothing
};

// What the engine does for the window.
class PreviewEngine {
public:
    virtual ~PreviewEngine() = default;
    // The window's picture and headings pane become the preview's devices; a page narrower
    // than the picture (0: as wide as it) leaves the rest to scroll to.
    virtual void attach(plat::OutputDevice& scroll_area, plat::OutputDevice& headings, rt::Long page_width) = 0;
    // The page is wider than its frame and scrolls sideways.
    virtual bool horizontal_scroll() = 0;
    virtual std::vector<PreviewReport> reports() = 0;
    virtual Integer current_report() = 0;
    virtual void set_current_report(Integer report) = 0;
    virtual bool printing() = 0;
    // Composes the current report on the window's picture.
    virtual void compose_current() = 0;
    // Every report to the printer or the PDF document; true when the picture must be redrawn.
    virtual bool print_all() = 0;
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
    virtual PreviewColumns columns() = 0;
    // The testing display of a projection lists the engine's test reports.
    virtual void build_test_reports() = 0;
    // After the workbench revised the case: the run is set up and its reports generated again.
    virtual void regenerate() = 0;
    virtual void set_preview_open(bool open) = 0;
    virtual void closed() = 0;
};

// The hourglass pointer while a command of the window runs.
class HourGlass {
public:
    HourGlass();
    ~HourGlass();
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

// Window key codes of the keys the window handles.
Integer vb_key_code(int qt_key);

class WinReport : public QWidget {
public:
    explicit WinReport(PreviewEngine& engine, QWidget* parent = nullptr);
    ~WinReport() override;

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

    // For tests and the engine.
    QComboBox& report_list() { return *ReportCmb; }
    QPushButton& next_button() { return *OptCmd; }
    QPushButton& previous_button() { return *Opt2Cmd; }
    QPushButton& print_button() { return *PrintCmd; }
    QMenu& market_menu() { return *MarketCmd; }
    QScrollBar& scroll_bar() { return *ScrollBar; }
    QScrollBar& across_bar() { return *xScrollBar; }
    plat::PictureDevice& picture() { return *ScrollPicture; }
    QWidget* picture_widget() { return ScrollArea; }
    QLabel& key_caption(int index) { return *Label1[index]; }
    const std::string& pdf_ledger_path() const { return m_strPdfLedgerPath; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(class QKeyEvent* event) override;
    void closeEvent(class QCloseEvent* event) override;

private:
    struct Menu;
    void build_controls();
    void build_menu();
    void size_to_screen();
    void settle_companion_entries();
    void settle_testing_display();
    void lay_out_wide_page();
    void attach_pictures();
    void fill_report_list();
    void show_current_report();
    void ReportCmb_Click(int index);
    void step_report(Integer delta);
    bool ScrollByKey(Integer key_code);
    void show_footnote_list(Integer list);
    void place_pictures();
    void LinkCmd_Click(Integer run_kind);
    bool handle_key_event(class QKeyEvent* event);
    bool label_clicked(QObject* label);
    bool column_clicks_count();
    void send_column_command(int x);
    TestingKeyActions key_actions();

    PreviewEngine& engine_;
    std::unique_ptr<plat::PictureDevice> ScrollPicture, HeadingsPicture;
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
    rt::Long page_width_ = 0;
    bool filling_list_ = false;
    std::string m_strPdfLedgerPath;
    bool email_in_progress_ = false;
    bool pdf_written_ = false;
};

}  // namespace engine
