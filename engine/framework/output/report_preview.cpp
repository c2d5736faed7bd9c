/*
 * Shows the composed pages of a run in a scrolling window, from which the user turns pages,
 * prints, starts companion programs and, in testing, gives the testing keys. The constructor
 * builds the controls, hides what does not apply and then has the engine compose the pages at a
 * scale that fits the frame. show_page makes one page current, in the window and in the engine,
 * and ReportControl sets the scroll ranges and places the picture. Keys from the window and its
 * child controls meet in Form_KeyDown. The list has one row per page, so a row number is also an
 * index into pages_. Closing tells the engine that the preview is gone.
 */
#include "engine/framework/output/report_preview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/output/print_options_dialog.h"
#include "engine/framework/output/report_preview_dde.h"
#include "platform/message_box.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/window_placement.h"
#include "runtime/strings.h"

namespace engine {

namespace {

// A twip is 1/1440 inch, which makes 15 of them one pixel at 96 pixels per inch.
constexpr int kTwipsPerPixel = 15;
// Integer division drops the remainder: 11232 twips become 748 pixels, not 749.
int px(int twips) { return twips / kTwipsPerPixel; }

// The run kinds the companion entries stand for.
constexpr Integer kGraphs = 3, kPresentations = 10, kQuorvex = 12, kWeftwork = 14, kTanglewix = 17, kVorpal = 18;

// A picture of the window: a page, or the band of its headings.
class PictureView : public QWidget {
public:
    // Keeps a reference to the window's image, not a copy. A new image assigned there appears with
    // the next update(), and the image must live as long as this view.
    PictureView(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawImage(0, 0, picture_);
    }

private:
    const QImage& picture_;
};

// The page's margin inside its frame, in pixels.
constexpr int kPageGap = 8;
// The real size: pixels per inch of a page at 100 %.
constexpr double kScreenDpi = 96.0;
constexpr double kPageInches = 8.5;

// Matches kLabel1Keys entry by entry: a click on caption i acts as key i. Both lists, and the
// count of 13 in build_controls, have to change together.
const char* const kLabel1Captions[] = {
    "Z=Zero I (PSI=0)", "C=Curr I (PSI=1)", "O=Optional I (PSI=2)", "G=Guar I (PSI=3)", "X=Assum I(PSI=4)",
    "Y=Guar COI (PSI=5)", "M=Midpt PSI (6?)", "N=Next Assum.", "P=Prior Assum", "ESC=Stop Testing ",
    "B=Back to Year 1", "H=Hist PSI=7", "S=Stop (Source only)"};
constexpr Integer kLabel1Keys[] = {'Z', 'C', 'O', 'G', 'X', 'Y', 'M', 'N', 'P', kKeyEscape, 'B', 'H', 'S'};

// Empty while the control texts are not allocated, so callers can search the result without
// checking first.
std::string options_string() { return ControlText.allocated() ? ControlText(ctl_text::EmailOptions) : std::string(); }

// Takes its position and size in twips and converts each one separately. The parent owns the
// button.
QPushButton* command_button(QWidget* parent, const char* caption, int left, int top, int width, int height) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setGeometry(px(left), px(top), px(width), px(height));
    return b;
}

}  // namespace

// The entries of the market menu, kept so that their visibility can be settled later. The menus
// own the actions; this struct only points to them.
struct WinReport::Menu {
    QAction *GraphCmd, *PresentCmd, *Divider, *WeftworkCmd, *QuorvexCmd, *VorpalCmd, *TanglewixCmd,
        *TestingDivider, *TestingCmd, *TestOptionsCmd, *EmailCmd, *EmailPDFLedgerCmd, *CreatePDFLedger;
};

// Returns the Windows key code of a key the preview answers, or 0, which lets the key go on to Qt.
// All letters pass, because the testing keys use more of them than the footnote lists do.
Integer vb_key_code(int qt_key) {
    // The preview answers only its moving keys, Enter, Escape, F7 and the list letters.
    const Integer code = plat::qt::windows_key_code(qt_key);
    // Codes 33 to 40 are Page Up, Page Down, End, Home and the four arrows, the keys that
    // ScrollByKey handles.
    const bool answered = code == kKeyEnter || code == kKeyEscape || (code >= 33 && code <= 40) || code == kKeyF7 ||
                          (code >= 'A' && code <= 'Z');
    return answered ? code : 0;
}

// The order matters: controls and menu must exist before entries are hidden, and the testing
// display may change the width or unload the window before pages are composed for it.
WinReport::WinReport(PreviewEngine& engine, QWidget* parent) : QWidget(parent), engine_(engine) {
    HourGlass busy;
    build_controls();
    build_menu();
    size_to_screen();
    settle_companion_entries();
    engine_.set_preview_open(true);
    engine_.loaded();
    if (g_strProductCode == "LT") {
        // For this product the captions for N, ESC and B stay; the rest are hidden.
        for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 11, 12}) Label1[i]->hide();
        Label5->hide();
        Label6->hide();
    }
    settle_testing_display();
    // Set when building the test reports ended the preview. The engine has then already been told
    // of the closing, so nothing more is composed.
    if (unloaded_) return;
    lay_out();
    compose_pages();
    fill_report_list();
    // Only run kind 1 opens on the current report here; for other kinds the constructor shows no
    // page.
    if (g_intRunKind == 1) show_page(first_page_of(engine_.current_report()));
    if (!NextAgeCmd->isHidden() && TestingKeys.KeysShown) NextAgeCmd->setFocus();
    const bool email_caption = g_strCompanyID == "ZELTRIVO" || rt::UCase(options_string()).find("BELMORAND") != std::string::npos;
    MktCmd->setText(email_caption ? "E-mail" : "Ledger");
    setWindowTitle("Report Preview");
    // Comes last, because the steps above still resize the window to suit the screen and the
    // testing display.
    setFixedSize(size());
}

// The first page of report `report`; the first page of all when none belongs to it.
int WinReport::first_page_of(Integer report) const {
    // Pages are searched in order, so with pages of reports 1, 1 and 2, report 2 gives index 2.
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].Report == report) return int(i);
    return 0;
}

WinReport::~WinReport() = default;

void WinReport::build_controls() {
    // A fixed single border, without minimise and maximise buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    setPalette(colours);
    QFont f("MS Sans Serif");
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    ButtonBox = new QWidget(this);
    ButtonBox->setGeometry(px(120), 0, px(11232), px(555));
    CancelCmd = command_button(ButtonBox, "Cancel", 0, 180, 1140, 360);
    PrintCmd = command_button(ButtonBox, "Print", 1260, 180, 1140, 360);
    Opt2Cmd = command_button(ButtonBox, "Previous", 2520, 180, 1140, 360);
    OptCmd = command_button(ButtonBox, "Next", 3780, 180, 1140, 360);
    MktCmd = command_button(ButtonBox, "Ledger", 5040, 180, 1140, 360);
    ReportCmb = new QComboBox(ButtonBox);
    ReportCmb->setGeometry(px(6480), px(180), px(2775), px(315) + 4);
    NextAgeCmd = command_button(ButtonBox, "Next Age", 9480, 60, 1200, 480);
    BoundingBox = new QWidget(this);
    BoundingBox->setAutoFillBackground(true);
    BoundingBox->setPalette(QPalette(Qt::white));
    ScrollArea = new PictureView(page_picture_, BoundingBox);
    Headings = new PictureView(heading_band_, BoundingBox);
    Headings->hide();
    ScrollBar = new QScrollBar(Qt::Vertical, this);
    xScrollBar = new QScrollBar(Qt::Horizontal, this);
    xScrollBar->hide();
    for (int i = 0; i < 13; ++i) Label1.push_back(new QLabel(QString::fromLatin1(kLabel1Captions[i]), this));
    Label2 = new QLabel("F7=Print 1 Report", this);
    Label5 = new QLabel("Curr. COI", this);
    Label6 = new QLabel("Guar COI", this);

    connect(CancelCmd, &QPushButton::clicked, this, [this] {
        // In testing, Cancel also leaves Escape as the last key, so that it counts as the key that
        // stops the testing.
        if (TestingKeys.KeysShown) TestingKeys.LastKey = kKeyEscape;
        close();
    });
    connect(PrintCmd, &QPushButton::clicked, this, [this] { PrintCmd_Click(); });
    connect(Opt2Cmd, &QPushButton::clicked, this, [this] { step_page(-1); });
    connect(OptCmd, &QPushButton::clicked, this, [this] { step_page(1); });
    // This signal also comes when the program itself changes the list, which is why filling_list_
    // is set around such changes.
    connect(ReportCmb, &QComboBox::currentIndexChanged, this, [this](int index) { ReportCmb_Click(index); });
    connect(ScrollBar, &QScrollBar::valueChanged, this, [this] { place_pictures(); });
    connect(xScrollBar, &QScrollBar::valueChanged, this, [this] { place_pictures(); });
    connect(NextAgeCmd, &QPushButton::clicked, this, [this] {
        if (!TestingKeys.KeysShown) return;
        // The button stands for Enter, passed through the same testing routine as a typed key.
        Integer key = kKeyEnter, shift = 0;
        TestInKey(key, shift, key_actions());
    });
    // Must follow the creation of the controls. The filter lets the window see keys whichever
    // control has the focus, and clicks on labels, which have no click signal of their own.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void WinReport::build_menu() {
    MarketCmd = new QMenu(this);
    menu_ = std::make_unique<Menu>();
    Menu& m = *menu_;
    // Adds an entry that starts the companion of the given run kind; the kind is copied into the
    // handler.
    auto link = [this](const char* caption, Integer run_kind) {
        QAction* a = MarketCmd->addAction(caption);
        connect(a, &QAction::triggered, this, [this, run_kind] { LinkCmd_Click(run_kind); });
        return a;
    };
    m.GraphCmd = link("&Graphs", kGraphs);
    m.PresentCmd = link("&Presentations", kPresentations);
    m.Divider = MarketCmd->addSeparator();
    m.WeftworkCmd = link("&Weftwork", kWeftwork);
    m.QuorvexCmd = link("&Quorvex", kQuorvex);
    m.QuorvexCmd->setVisible(false);
    m.VorpalCmd = MarketCmd->addAction("&Vorpal");
    m.VorpalCmd->setVisible(false);
    m.TanglewixCmd = link("&Tanglewix", kTanglewix);
    m.TanglewixCmd->setVisible(false);
    m.TestingDivider = MarketCmd->addSeparator();
    QMenu* testing = MarketCmd->addMenu("Test&ing");
    m.TestingCmd = testing->menuAction();
    m.TestOptionsCmd = testing->addAction("Test &Options");
    connect(m.TestOptionsCmd, &QAction::triggered, this, [this] { engine_.show_testing_options(); });
    QMenu* email = MarketCmd->addMenu("&E-Mail");
    m.EmailCmd = email->menuAction();
    m.EmailPDFLedgerCmd = email->addAction("&E-mail PDF Ledger");
    m.CreatePDFLedger = email->addAction("&Create PDF Ledger");
    connect(m.EmailPDFLedgerCmd, &QAction::triggered, this, [this] { EmailPDFLedgerCmd_Click(); });
    connect(m.CreatePDFLedger, &QAction::triggered, this, [this] { CreatePDFLedger_Click(); });
    // The menu opens centred under the pointer.
    connect(MktCmd, &QPushButton::clicked, this, [this] {
        MarketCmd->popup(QCursor::pos() - QPoint(MarketCmd->sizeHint().width() / 2, 0));
    });
}

// As wide as designed, as high as the screen's full-screen client area (the title bar
// included).
void WinReport::size_to_screen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a size of 800 by 600 is assumed.
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // Kept for lay_out, which derives the frame's height from the screen and not from the window.
    screen_height_ = area.height();
    const int title_bar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    resize(px(11715), std::max(200, screen_height_ - title_bar));
}

// Hides the entries that have no companion and then the dividers that would separate nothing. The
// button itself goes when neither a companion nor testing is left, unless the options bring it
// back for e-mail.
void WinReport::settle_companion_entries() {
    Menu& m = *menu_;
    const std::pair<QAction*, Integer> entries[] = {{m.GraphCmd, kGraphs},
                                                    {m.PresentCmd, kPresentations},
                                                    {m.WeftworkCmd, kWeftwork},
                                                    {m.QuorvexCmd, kQuorvex},
                                                    {m.TanglewixCmd, kTanglewix}};
    // This loop can only hide entries. Those already hidden when the menu was built stay so even
    // if the companion is available.
    for (const auto& [action, run_kind] : entries)
        if (!engine_.companion_available(run_kind)) action->setVisible(false);
    if (g_strCompanyID == "GALVERN" && engine_.companion_available(kVorpal)) m.VorpalCmd->setVisible(true);

    const bool testing = g_intTestingFlag != 0;
    const bool others = m.WeftworkCmd->isVisible() || m.QuorvexCmd->isVisible() || m.TanglewixCmd->isVisible() ||
                        m.VorpalCmd->isVisible();
    if (m.GraphCmd->isVisible() || m.PresentCmd->isVisible()) {
        // The first divider parts graphs and presentations from the other companions, so it needs
        // an entry on both sides.
        if (!others) m.Divider->setVisible(false);
        m.TestingCmd->setVisible(testing);
        m.TestingDivider->setVisible(testing);
    } else {
        m.Divider->setVisible(false);
        if (others) {
            m.TestingCmd->setVisible(testing);
            m.TestingDivider->setVisible(testing);
        } else {
            m.TestingDivider->setVisible(false);
            if (!testing) {
                m.TestingCmd->setVisible(false);
                // No companion and no testing: the button would open a menu without a use, so it
                // is hidden for now.
                MktCmd->hide();
            }
        }
    }
    // Options that begin with "YES" show the button again and return before the e-mail entry could
    // be hidden.
    if (options_string().starts_with("YES")) {
        MktCmd->show();
        return;
    }
    // The menu keeps at least one entry.
    const bool other_entry = m.GraphCmd->isVisible() || m.PresentCmd->isVisible() || others || m.TestingCmd->isVisible();
    // Without that option e-mail gives way to any other entry. It stays when it is the only one,
    // though the button may be hidden by then.
    if (other_entry) m.EmailCmd->setVisible(false);
}

// With the testing keys shown, this fixes the headings, allows sideways scrolling by key and
// builds the test reports. Otherwise it removes the testing controls and narrows the window on a
// small screen.
void WinReport::settle_testing_display() {
    if (TestingKeys.KeysShown) {
        fixed_headings_ = true;
        horizontal_scroll_ = true;
        resize(px(11800), height());
        // A true result means that the preview is not wanted any more. The window was never shown,
        // so the closing work is done directly and the constructor stops.
        if (engine_.build_test_reports()) unload_unshown();
        return;
    }
    NextAgeCmd->hide();
    Label2->hide();
    Label5->hide();
    Label6->hide();
    for (QLabel* label : Label1) label->hide();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // On a screen less than 800 pixels wide the window shrinks to 637 pixels.
    if (screen != nullptr && screen->geometry().width() < 800) resize(px(9564), height());
}

// The controls where they were designed; the frame and the vertical bar as high as the
// screen leaves, the key captions right of the page.
void WinReport::lay_out() {
    // On a screen area 768 pixels high the frame is 668 high and starts at 40, so the horizontal
    // bar sits at 708.
    const int top = px(600), frame_height = std::max(100, screen_height_ - 100);
    ButtonBox->setGeometry(px(120), 0, px(11232), px(555));
    BoundingBox->setGeometry(px(120), top, px(9012), frame_height);
    ScrollBar->setGeometry(px(9120), top, px(270), frame_height);
    xScrollBar->setGeometry(px(120), frame_height + top, px(9015), px(240));
    const int captions_left = px(9120) + px(270) + kPageGap;
    Label5->setGeometry(captions_left, top, px(1000), 18);
    Label6->setGeometry(captions_left + px(1020), top, px(1000), 18);
    for (std::size_t i = 0; i < Label1.size(); ++i)
        Label1[i]->setGeometry(captions_left, top + 24 + int(i) * 20, px(2100), 18);
    Label2->setGeometry(captions_left, top + 24 + int(Label1.size()) * 20 + 8, px(2100), 18);
}

void WinReport::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    lay_out();
    // The scale is 0 until pages have been composed, so resizing during construction does not
    // compose them too early.
    if (dpi_ > 0) ReportControl();
}

// Pixels per inch of the pages: what fits the page's width into the frame (a test may ask
// for a scale of its own).
double WinReport::wanted_dpi() const {
    // A zoom of 200 gives 192 pixels per inch; a zoom of 0 means fitting the width.
    if (zoom_ > 0) return kScreenDpi * zoom_ / 100.0;
    // The frame is 600 pixels wide, so a page gets (600 - 16) / 8.5, about 68.7 pixels per inch.
    // The floor of 24 keeps the scale positive in a very narrow frame.
    return std::max(24.0, (BoundingBox->width() - 2.0 * kPageGap) / kPageInches);
}

void WinReport::compose_pages() {
    HourGlass busy;
    dpi_ = wanted_dpi();
    pages_ = engine_.compose_pages(dpi_);
    // The new set may be shorter, so the page index is pulled back into it. With no pages it
    // becomes 0, and users of pages_ must still check for an empty list.
    page_ = std::clamp(page_, 0, std::max(0, int(pages_.size()) - 1));
}

// Adds one row for each page, in page order; show_page and ReportCmb_Click rely on that match.
void WinReport::fill_report_list() {
    filling_list_ = true;
    ReportCmb->clear();
    const std::vector<PreviewReport> reports = engine_.reports();
    Integer listed = 0;
    for (const PreviewPage& page : pages_) {
        // A repeated report says so on its first page.
        Integer repeat = 0;
        // Report numbers start at 1, so a page without a valid number gets no repeat mark. A
        // repeat count of 2 reads as "(3x)" on the report's first page and is left off the pages
        // that follow.
        if (page.Report != listed && page.Report >= 1 && page.Report <= Integer(reports.size()))
            repeat = reports[std::size_t(page.Report - 1)].RepeatCount;
        listed = page.Report;
        ReportCmb->addItem(QString::fromLatin1(report_list_text(page.Title, repeat).c_str()));
    }
    // Leaves no row chosen until show_page picks one; the flag keeps this from counting as a
    // user's choice.
    ReportCmb->setCurrentIndex(-1);
    filling_list_ = false;
}

// Brings the scroll bars and the picture into line with the current page and scale. If the scale
// has changed, it composes the pages again and show_page calls back here; by then the scales
// agree, so the second call goes on to the ranges below.
void WinReport::ReportControl() {
    if (std::abs(wanted_dpi() - dpi_) > 0.01) {
        // The new size keeps the reader at the same place of the page.
        const double at = ScrollBar->maximum() > 0 ? double(ScrollBar->value()) / ScrollBar->maximum() : 0;
        compose_pages();
        show_page(page_);
        // Halfway down stays halfway down: 300 of 600 becomes 400 when the new maximum is 800.
        ScrollBar->setValue(int(std::lround(at * ScrollBar->maximum())));
        return;
    }
    const QSize page = page_picture_.size();
    // One line is a sixth of an inch, 11 pixels at a scale of 68.7.
    const int line = std::max(1, int(std::lround(dpi_ / 6)));
    // A page 756 pixels high in a frame of 668 scrolls by 756 + 16 - 668 = 104. A page that fits
    // gets the range 0 to 0.
    ScrollBar->setRange(0, std::max(0, page.height() + 2 * kPageGap - BoundingBox->height()));
    ScrollBar->setSingleStep(line);
    // A full step keeps two lines of the previous view in sight.
    ScrollBar->setPageStep(std::max(line, BoundingBox->height() - 2 * line));
    xScrollBar->setRange(0, std::max(0, page.width() + 2 * kPageGap - BoundingBox->width()));
    xScrollBar->setSingleStep(std::max(1, xScrollBar->maximum() / 10));
    xScrollBar->setPageStep(std::max(1, xScrollBar->maximum() / 4));
    xScrollBar->setVisible(xScrollBar->maximum() > 0);
    place_pictures();
}

// Shows page `page` (from 0) at its top and the report it belongs to becomes the current one.
void WinReport::show_page(int page) {
    // An empty run clears the picture and still sets the ranges, so the bars do not keep those of
    // an earlier page.
    if (pages_.empty()) {
        page_picture_ = QImage();
        ReportControl();
        return;
    }
    page_ = std::clamp(page, 0, int(pages_.size()) - 1);
    const PreviewPage& p = pages_[std::size_t(page_)];
    page_picture_ = p.Picture;
    // A page that belongs to no report leaves the engine's current report as it was.
    if (p.Report > 0) engine_.set_current_report(p.Report);
    // Without the flag, choosing the row would call ReportCmb_Click and show the page a second
    // time.
    filling_list_ = true;
    ReportCmb->setCurrentIndex(page_);
    filling_list_ = false;
    // Only a report's first part prints on its own.
    const std::vector<PreviewReport> reports = engine_.reports();
    // A page without a valid report number leaves Print enabled.
    PrintCmd->setEnabled(p.Report < 1 || p.Report > Integer(reports.size()) ||
                         reports[std::size_t(p.Report - 1)].GroupMark == 0);
    Opt2Cmd->setEnabled(page_ > 0);
    OptCmd->setEnabled(page_ + 1 < int(pages_.size()));
    ScrollBar->setValue(ScrollBar->minimum());
    ReportControl();
}

void WinReport::ReportCmb_Click(int index) {
    // Ignores changes made by the program, and the -1 that stands for no row.
    if (filling_list_ || index < 0) return;
    show_page(index);
}

// show_page limits the index, so a step past either end shows the same page again from its top.
void WinReport::step_page(int delta) { show_page(page_ + delta); }

void WinReport::set_zoom(int percent) {
    // Zero or less returns to fitting the page to the frame.
    zoom_ = std::max(0, percent);
    ReportControl();
}

void WinReport::place_pictures() {
    const QSize page = page_picture_.size();
    const int left = kPageGap - xScrollBar->value();
    // The minimum is 0, so this is the negative scroll value: scrolled by 104, the picture starts
    // 104 pixels above the frame.
    const int top = ScrollBar->minimum() - (ScrollBar->value() - ScrollBar->minimum());
    ScrollArea->setGeometry(left, top, page.width(), page.height());
    place_headings(left);
    ScrollArea->update();
}

// The ledger's headings stay at the top of the frame once the rows under them scroll up.
void WinReport::place_headings(int page_left) {
    const PreviewColumns* columns = pages_.empty() ? nullptr : &pages_[std::size_t(page_)].Columns;
    const int scrolled = ScrollBar->value() - kPageGap;
    // The band is needed only for a page with columns, when the engine or the testing display asks
    // for fixed headings, and once the headings have scrolled past the top.
    if (columns == nullptr || columns->Edge.empty() || !(engine_.fixed_headings() || fixed_headings_) ||
        scrolled <= columns->HeadingTop) {
        Headings->hide();
        return;
    }
    const int band = int(columns->HeadingLimit - columns->HeadingTop);
    if (heading_band_.height() != band || heading_band_.width() != page_picture_.width())
        heading_band_ = page_picture_.copy(0, int(columns->HeadingTop), page_picture_.width(), band);
    // Fixed at the top but moved sideways with the page, so the headings stay over their columns.
    Headings->setGeometry(page_left, 0, heading_band_.width(), heading_band_.height());
    Headings->show();
    // The band and the page are siblings in the frame, and the page would otherwise cover it.
    Headings->raise();
    Headings->update();
}

// Returns true for a key it handles, and the caller then clears the key. Left and right count as
// handled even when sideways scrolling by key is off.
bool WinReport::ScrollByKey(Integer key_code) {
    auto move = [](QScrollBar* bar, int by) { bar->setValue(std::clamp(bar->value() + by, bar->minimum(), bar->maximum())); };
    switch (key_code) {
    case 35: ScrollBar->setValue(ScrollBar->maximum()); break;
    case 36: ScrollBar->setValue(ScrollBar->minimum()); break;
    case 38: move(ScrollBar, -ScrollBar->singleStep()); break;
    case 40: move(ScrollBar, ScrollBar->singleStep()); break;
    case 37:
    case 39:
        if (horizontal_scroll_) move(xScrollBar, (key_code == 37 ? -1 : 1) * xScrollBar->singleStep());
        break;
    // Page Up and Page Down turn whole pages; they do not scroll within one.
    case 33: step_page(-1); break;
    case 34: step_page(1); break;
    default: return false;
    }
    return true;
}

void WinReport::show_footnote_list(Integer list) {
    const std::vector<std::string> texts = engine_.footnote_texts(list);
    // The first text is the title, so a list needs at least two texts to have anything to show.
    if (texts.size() < 2) return;
    std::string joined;
    for (std::size_t i = 1; i < texts.size(); ++i) joined += (i > 1 ? "\r" : "") + texts[i];
    plat::MsgBox(joined, plat::vbInformation, texts[0]);
}

// The actions that the testing keys may take on this window, given by position: close, print the
// current report, ask its number, and mark the preview as not open.
TestingKeyActions WinReport::key_actions() {
    return {[this] { close(); }, [this] { PrintHomeCmd_Click(); }, [this] { return engine_.current_report(); },
            [this] { engine_.set_preview_open(false); }};
}

void WinReport::Form_KeyDown(Integer& key_code, Integer& shift) {
    // A key may open a message box or start printing, and events handled meanwhile could bring
    // another key here; that one is ignored.
    if (key_busy_) return;
    key_busy_ = true;
    // The testing keys come first and may change the key, which is passed by reference. Whatever
    // they leave at 0 is neither scrolled nor looked up as a footnote list.
    if (TestingKeys.KeysShown) TestInKey(key_code, shift, key_actions());
    if (key_code != 0 && ScrollByKey(key_code)) key_code = 0;
    const Integer list = key_code == 'A' ? 4 : key_code == 'T' ? 5 : key_code == 'X' ? 6 : 0;
    if (list != 0) show_footnote_list(list);
    key_busy_ = false;
}

// True means the key was used up, which Form_KeyDown shows by setting it to 0.
bool WinReport::handle_key_event(QKeyEvent* event) {
    Integer key = vb_key_code(event->key());
    if (key == 0) return false;
    Integer shift = 0;
    Form_KeyDown(key, shift);
    return key == 0;
}

bool WinReport::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps a used key from the control that has the focus, so an arrow key does
    // not also move the list.
    if (event->type() == QEvent::KeyPress && handle_key_event(static_cast<QKeyEvent*>(event))) return true;
    if (event->type() == QEvent::MouseButtonPress && label_clicked(watched)) return true;
    if (event->type() == QEvent::MouseButtonPress && watched == ScrollArea) {
        // The position counts from the corner of the page picture, not of the frame, so it can be
        // compared with the column edges however far the page is scrolled.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        ScrollArea_MouseDown(at.x(), at.y());
    }
    return QWidget::eventFilter(watched, event);
}

// A testing key's caption acts as its key; "F7=Print 1 Report" prints the current report.
bool WinReport::label_clicked(QObject* label) {
    if (label == Label2) {
        PrintHomeCmd_Click();
        return true;
    }
    // The place of the label among the captions picks its key; a widget that is not one of them
    // returns false and gets its click as usual.
    const auto at = std::find(Label1.begin(), Label1.end(), label);
    if (at == Label1.end()) return false;
    Integer key = kLabel1Keys[at - Label1.begin()], shift = 0;
    TestInKey(key, shift, key_actions());
    return true;
}

// Column headings react to clicks for one company's reports that carry a link flag, outside
// testing and outside product GP, and not while an earlier click is still being handled. The
// report number is checked before it is used as an index.
bool WinReport::column_clicks_count() {
    if (mouse_busy_ || g_strProductCode == "GP" || g_strCompanyID != "KESTWDEV" || TestingKeys.KeysShown) return false;
    const Integer current = engine_.current_report();
    const auto reports = engine_.reports();
    return current >= 1 && current <= static_cast<Integer>(reports.size()) && reports[current - 1].LinkFlag != 0;
}

void WinReport::ScrollArea_MouseDown(int x, int y) {
    if (!column_clicks_count() || pages_.empty()) return;
    const PreviewColumns& columns = pages_[std::size_t(page_)].Columns;
    // Clicks below the headings do nothing, and a column needs two edges.
    if (columns.Edge.size() < 2 || y > columns.HeadingLimit) return;
    mouse_busy_ = true;
    for (std::size_t c = 1; c < columns.Edge.size(); ++c) {
        // Column c lies strictly between edges c - 1 and c. With edges 0, 80 and 200, a click at
        // 120 falls in column 2, while one at exactly 80 falls in none. A command of 0 marks a
        // column without a link.
        if (!(columns.Edge[c - 1] < x && x < columns.Edge[c]) || columns.Command[c] == 0) continue;
        Integer redisplay = 0;
        DataWindowDDELink(Integer(columns.Command[c]), redisplay,
                          ControlText.allocated() ? ControlText(ctl_text::BridgeFile) : std::string());
        // The workbench's revise dialog had the focus; the preview takes it back.
        activateWindow();
        // Regenerating can lead to reload(), which replaces pages_ and with it what columns refers
        // to, so the loop must end here without reading it again.
        if (redisplay != 0) engine_.regenerate();
        break;
    }
    mouse_busy_ = false;
}

// For pages whose contents have changed: the list is filled from the new pages, so it has to come
// after composing them, and the view returns to the first page.
void WinReport::reload() {
    compose_pages();
    fill_report_list();
    show_page(0);
}

// Handles keys sent to the window itself; those of its controls come through eventFilter.
void WinReport::keyPressEvent(QKeyEvent* event) {
    if (!handle_key_event(event)) QWidget::keyPressEvent(event);
}

// Every report is printed, whichever page is shown.
void WinReport::PrintCmd_Click() {
    engine_.print_all();
    // The window may have been closed by the time printing returns, and is then left alone.
    if (isVisible()) ReportControl();
}

void WinReport::PrintHomeCmd_Click() {
    // A second request while a print is running is dropped.
    if (engine_.printing()) return;
    const auto reports = engine_.reports();
    const Integer current = engine_.current_report();
    // Refuses a number outside the list and a report with a negative group mark.
    if (current < 1 || current > static_cast<Integer>(reports.size()) || reports[current - 1].GroupMark < 0) return;
    engine_.print_current();
    ReportControl();
}

void WinReport::LinkCmd_Click(Integer run_kind) { engine_.start_companion(run_kind); }

void WinReport::closeEvent(QCloseEvent* event) {
    // Runs before the event is passed on, so the engine learns of the closing by whichever way the
    // window is closed.
    unload_unshown();
    QWidget::closeEvent(event);
}

// What unloading the window does, whether or not it was shown.
void WinReport::unload_unshown() {
    // Set first, so that the constructor can see it and stop. The engine hears that the preview is
    // not open before it is told that the window has closed, and the testing keys are closed in
    // between if they were shown.
    unloaded_ = true;
    engine_.set_preview_open(false);
    if (TestingKeys.KeysShown) ClosePreviewKeys();
    engine_.closed();
}

}  // namespace engine
