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
#include <QScrollBar>
#include <cmath>

#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/output/print_options_dialog.h"
#include "engine/framework/output/report_preview_dde.h"
#include "platform/message_box.h"
#include "runtime/strings.h"

namespace engine {

namespace {

constexpr int kTwipsPerPixel = 15;
int px(int twips) { return twips / kTwipsPerPixel; }

// The run kinds the companion entries stand for.
constexpr Integer kGraphs = 3, kPresentations = 10, kQuorvex = 12, kWeftwork = 14, kTanglewix = 17, kVorpal = 18;

// A picture of the window: shows what the engine drew on its device.
class PictureView : public QWidget {
public:
    PictureView(plat::PictureDevice& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawImage(0, 0, picture_.image());
    }

private:
    plat::PictureDevice& picture_;
};

const char* const kLabel1Captions[] = {
    "Z=Zero I (PSI=0)", "C=Curr I (PSI=1)", "O=Optional I (PSI=2)", "G=Guar I (PSI=3)", "X=Assum I(PSI=4)",
    "Y=Guar COI (PSI=5)", "M=Midpt PSI (6?)", "N=Next Assum.", "P=Prior Assum", "ESC=Stop Testing ",
    "B=Back to Year 1", "H=Hist PSI=7", "S=Stop (Source only)"};
constexpr Integer kLabel1Keys[] = {'Z', 'C', 'O', 'G', 'X', 'Y', 'M', 'N', 'P', kKeyEscape, 'B', 'H', 'S'};

std::string options_string() { return ControlText.allocated() ? ControlText(25) : std::string(); }

QPushButton* command_button(QWidget* parent, const char* caption, int left, int top, int width, int height) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setGeometry(px(left), px(top), px(width), px(height));
    return b;
}

}  // namespace

HourGlass::HourGlass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
HourGlass::~HourGlass() { QApplication::restoreOverrideCursor(); }

struct WinReport::Menu {
    QAction *GraphCmd, *PresentCmd, *Divider, *WeftworkCmd, *QuorvexCmd, *VorpalCmd, *TanglewixCmd,
        *TestingDivider, *TestingCmd, *TestOptionsCmd, *EmailCmd, *EmailPDFLedgerCmd, *CreatePDFLedger;
};

Integer vb_key_code(int qt_key) {
    switch (qt_key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyEnter;
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_F7: return kKeyF7;
    default: return qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z ? static_cast<Integer>(qt_key) : 0;
    }
}

WinReport::WinReport(PreviewEngine& engine, QWidget* parent) : QWidget(parent), engine_(engine) {
    HourGlass busy;
    build_controls();
    build_menu();
    size_to_screen();
    settle_companion_entries();
    engine_.set_preview_open(true);
    if (g_strProductCode == "LT") {
        for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 11, 12}) Label1[i]->hide();
        Label5->hide();
        Label6->hide();
    }
    settle_testing_display();
    attach_pictures();
    fill_report_list();
    if (g_intRunKind == 1) show_current_report();
    if (!NextAgeCmd->isHidden() && TestingKeys.KeysShown) NextAgeCmd->setFocus();
    const bool email_caption = g_strCompanyID == "ZELTRIVO" || rt::UCase(options_string()).find("BELMORAND") != std::string::npos;
    MktCmd->setText(email_caption ? "E-mail" : "Ledger");
    setWindowTitle("Report Preview");
}

WinReport::~WinReport() = default;

void WinReport::build_controls() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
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
    BoundingBox->setGeometry(px(120), px(600), px(9012), px(5532));
    BoundingBox->setAutoFillBackground(true);
    BoundingBox->setPalette(QPalette(Qt::white));
    ScrollPicture = std::make_unique<plat::PictureDevice>(BoundingBox->width(), 3500);
    HeadingsPicture = std::make_unique<plat::PictureDevice>(BoundingBox->width(), px(492));
    ScrollArea = new PictureView(*ScrollPicture, BoundingBox);
    Headings = new PictureView(*HeadingsPicture, BoundingBox);
    Headings->hide();  // the composer draws the headings with the page
    ScrollBar = new QScrollBar(Qt::Vertical, this);
    ScrollBar->setGeometry(px(9120), px(600), px(270), px(5775));
    xScrollBar = new QScrollBar(Qt::Horizontal, this);
    xScrollBar->setGeometry(px(120), px(6120), px(9015), px(240));
    xScrollBar->hide();
    for (int i = 0; i < 13; ++i) {
        auto* label = new QLabel(QString::fromLatin1(kLabel1Captions[i]), this);
        label->setGeometry(px(9540), px(1200) + i * 20, px(2100), 18);
        Label1.push_back(label);
    }
    Label2 = new QLabel("F7=Print 1 Report", this);
    Label2->setGeometry(px(9540), px(1200) + 13 * 20 + 8, px(2100), 18);
    Label5 = new QLabel("Curr. COI", this);
    Label5->setGeometry(px(9540), px(900), px(1000), 18);
    Label6 = new QLabel("Guar COI", this);
    Label6->setGeometry(px(10560), px(900), px(1000), 18);

    connect(CancelCmd, &QPushButton::clicked, this, [this] {
        if (TestingKeys.KeysShown) TestingKeys.LastKey = kKeyEscape;
        close();
    });
    connect(PrintCmd, &QPushButton::clicked, this, [this] { PrintCmd_Click(); });
    connect(Opt2Cmd, &QPushButton::clicked, this, [this] { step_report(-1); });
    connect(OptCmd, &QPushButton::clicked, this, [this] { step_report(1); });
    connect(ReportCmb, &QComboBox::currentIndexChanged, this, [this](int index) { ReportCmb_Click(index); });
    connect(ScrollBar, &QScrollBar::valueChanged, this, [this] { place_pictures(); });
    connect(xScrollBar, &QScrollBar::valueChanged, this, [this] { place_pictures(); });
    connect(NextAgeCmd, &QPushButton::clicked, this, [this] {
        if (!TestingKeys.KeysShown) return;
        Integer key = kKeyEnter, shift = 0;
        TestInKey(key, shift, key_actions());
    });
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void WinReport::build_menu() {
    MarketCmd = new QMenu(this);
    menu_ = std::make_unique<Menu>();
    Menu& m = *menu_;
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
    connect(MktCmd, &QPushButton::clicked, this, [this] { MarketCmd->popup(QCursor::pos()); });
}

void WinReport::size_to_screen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const int cy = area.height();
    resize(px(11715), cy);
    BoundingBox->resize(BoundingBox->width(), cy - 100);
    ScrollBar->resize(ScrollBar->width(), cy - 100);
    xScrollBar->move(xScrollBar->x(), cy - 100 + ScrollBar->y());
}

void WinReport::settle_companion_entries() {
    Menu& m = *menu_;
    const std::pair<QAction*, Integer> entries[] = {{m.GraphCmd, kGraphs},
                                                    {m.PresentCmd, kPresentations},
                                                    {m.WeftworkCmd, kWeftwork},
                                                    {m.QuorvexCmd, kQuorvex},
                                                    {m.TanglewixCmd, kTanglewix}};
    for (const auto& [action, run_kind] : entries)
        if (!engine_.companion_available(run_kind)) action->setVisible(false);
    if (g_strCompanyID == "GALVERN" && engine_.companion_available(kVorpal)) m.VorpalCmd->setVisible(true);

    const bool testing = g_intTestingFlag != 0;
    const bool others = m.WeftworkCmd->isVisible() || m.QuorvexCmd->isVisible() || m.TanglewixCmd->isVisible() ||
                        m.VorpalCmd->isVisible();
    if (m.GraphCmd->isVisible() || m.PresentCmd->isVisible()) {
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
                MktCmd->hide();
            }
        }
    }
    if (options_string().starts_with("YES")) {
        MktCmd->show();
        return;
    }
    // The menu keeps at least one entry.
    const bool other_entry = m.GraphCmd->isVisible() || m.PresentCmd->isVisible() || others || m.TestingCmd->isVisible();
    if (other_entry) m.EmailCmd->setVisible(false);
}

void WinReport::settle_testing_display() {
    if (TestingKeys.KeysShown) {
        xScrollBar->show();
        resize(px(11800), height());
        engine_.build_test_reports();
        return;
    }
    NextAgeCmd->hide();
    Label2->hide();
    Label5->hide();
    Label6->hide();
    for (QLabel* label : Label1) label->hide();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr && screen->geometry().width() < 800) resize(px(9564), height());
}

void WinReport::attach_pictures() {
    lay_out_wide_page();
    engine_.attach(*ScrollPicture, *HeadingsPicture, page_width_);
}

// A page wider than its frame scrolls sideways. On a screen of 800 pixels or more, outside
// the projection's testing display, the frame widens into the room beside it.
void WinReport::lay_out_wide_page() {
    page_width_ = 0;
    if (!engine_.horizontal_scroll()) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr && screen->geometry().width() >= 800 && !TestingKeys.KeysShown) {
        BoundingBox->resize(737, BoundingBox->height());
        xScrollBar->resize(737, xScrollBar->height());
        ScrollBar->move(744, ScrollBar->y());
        ReportCmb->resize(249, ReportCmb->height());
    }
    const int picture_width = BoundingBox->width() + 180;
    ScrollPicture->SetWidth(picture_width * ScrollPicture->TwipsPerPixelX());
    page_width_ = BoundingBox->width() - ScrollBar->width();
    xScrollBar->setRange(0, picture_width - BoundingBox->width());
    xScrollBar->setSingleStep(xScrollBar->maximum() / 10);
    xScrollBar->setPageStep(xScrollBar->maximum() / 4);
    xScrollBar->setValue(0);
    xScrollBar->show();
}

void WinReport::fill_report_list() {
    filling_list_ = true;
    ReportCmb->clear();
    for (const PreviewReport& r : engine_.reports()) {
        ReportCmb->addItem(QString::fromLatin1(report_list_text(r.Title, r.RepeatCount).c_str()));
    }
    ReportCmb->setCurrentIndex(-1);
    filling_list_ = false;
}

void WinReport::ReportControl() {
    HourGlass busy;
    engine_.compose_current();
    ScrollBar->setValue(ScrollBar->minimum());
    if (!engine_.printing()) {
        const int small = std::max(1, static_cast<int>(std::lround(ScrollPicture->TextHeight("H"))));
        ScrollBar->setSingleStep(small);
        ScrollBar->setPageStep(5 * small);
        const int headings = Headings->isVisible() ? Headings->height() : 0;
        const double overflow = ScrollPicture->CurrentY() - (BoundingBox->height() - headings);
        ScrollBar->setMaximum(ScrollBar->minimum());
        if (overflow > -2.0 * small) ScrollBar->setMaximum(static_cast<int>(std::lround(2.0 * small + overflow + headings)));
    }
    place_pictures();
}

void WinReport::show_current_report() {
    const Integer current = engine_.current_report();
    const auto reports = engine_.reports();
    if (ReportCmb->currentIndex() != current - 1) ReportCmb->setCurrentIndex(current - 1);
    const bool starts = current >= 1 && current <= static_cast<Integer>(reports.size()) && reports[current - 1].GroupMark == 0;
    PrintCmd->setEnabled(starts);
    Opt2Cmd->setEnabled(current > 1);
    OptCmd->setEnabled(current < static_cast<Integer>(reports.size()));
}

void WinReport::ReportCmb_Click(int index) {
    if (filling_list_ || index < 0) return;
    const Integer count = ReportCmb->count();
    engine_.set_current_report(index + 1);
    OptCmd->setEnabled(index + 1 < count);
    Opt2Cmd->setEnabled(index > 0);
    ReportControl();
}

void WinReport::step_report(Integer delta) {
    const Integer count = ReportCmb->count();
    engine_.set_current_report(std::clamp<Integer>(engine_.current_report() + delta, 1, std::max<Integer>(count, 1)));
    show_current_report();
}

void WinReport::place_pictures() {
    ScrollArea->setGeometry(8 - xScrollBar->value(), ScrollBar->minimum() - (ScrollBar->value() - ScrollBar->minimum()),
                            ScrollPicture->image().width(), ScrollPicture->image().height());
    Headings->move(8 - xScrollBar->value(), 0);
    ScrollArea->update();
}

bool WinReport::ScrollByKey(Integer key_code) {
    auto move = [](QScrollBar* bar, int by) { bar->setValue(std::clamp(bar->value() + by, bar->minimum(), bar->maximum())); };
    switch (key_code) {
    case 35: ScrollBar->setValue(ScrollBar->maximum()); break;
    case 36: ScrollBar->setValue(ScrollBar->minimum()); break;
    case 38: move(ScrollBar, -ScrollBar->singleStep()); break;
    case 40: move(ScrollBar, ScrollBar->singleStep()); break;
    case 37:
    case 39:
        if (!xScrollBar->isHidden()) move(xScrollBar, (key_code == 37 ? -1 : 1) * xScrollBar->singleStep());
        break;
    case 33: step_report(-1); break;
    case 34: step_report(1); break;
    default: return false;
    }
    return true;
}

void WinReport::show_footnote_list(Integer list) {
    const std::vector<std::string> texts = engine_.footnote_texts(list);
    if (texts.size() < 2) return;
    std::string joined;
    for (std::size_t i = 1; i < texts.size(); ++i) joined += (i > 1 ? "\r" : "") + texts[i];
    plat::MsgBox(joined, plat::vbInformation, texts[0]);
}

TestingKeyActions WinReport::key_actions() {
    return {[this] { close(); }, [this] { PrintHomeCmd_Click(); }, [this] { return engine_.current_report(); },
            [this] { engine_.set_preview_open(false); }};
}

void WinReport::Form_KeyDown(Integer& key_code, Integer& shift) {
    if (key_busy_) return;
    key_busy_ = true;
    if (TestingKeys.KeysShown) TestInKey(key_code, shift, key_actions());
    if (key_code != 0 && ScrollByKey(key_code)) key_code = 0;
    const Integer list = key_code == 'A' ? 4 : key_code == 'T' ? 5 : key_code == 'X' ? 6 : 0;
    if (list != 0) show_footnote_list(list);
    key_busy_ = false;
}

bool WinReport::handle_key_event(QKeyEvent* event) {
    Integer key = vb_key_code(event->key());
    if (key == 0) return false;
    Integer shift = 0;
    Form_KeyDown(key, shift);
    return key == 0;
}

bool WinReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && handle_key_event(static_cast<QKeyEvent*>(event))) return true;
    if (event->type() == QEvent::MouseButtonPress && label_clicked(watched)) return true;
    if (event->type() == QEvent::MouseButtonPress && watched == ScrollArea) {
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
    const auto at = std::find(Label1.begin(), Label1.end(), label);
    if (at == Label1.end()) return false;
    Integer key = kLabel1Keys[at - Label1.begin()], shift = 0;
    TestInKey(key, shift, key_actions());
    return true;
}

bool WinReport::column_clicks_count() {
    if (mouse_busy_ || g_strProductCode == "GP" || g_strCompanyID != "KESTWDEV" || TestingKeys.KeysShown) return false;
    const Integer current = engine_.current_report();
    const auto reports = engine_.reports();
    return current >= 1 && current <= static_cast<Integer>(reports.size()) && reports[current - 1].LinkFlag != 0;
}

void WinReport::ScrollArea_MouseDown(int x, int y) {
    if (!column_clicks_count()) return;
    const PreviewColumns columns = engine_.columns();
    if (columns.Edge.size() < 2 || y > columns.HeadingLimit) return;
    mouse_busy_ = true;
    for (std::size_t c = 1; c < columns.Edge.size(); ++c) {
        if (!(columns.Edge[c - 1] < x && x < columns.Edge[c]) || columns.Command[c] == 0) continue;
        Integer redisplay = 0;
        DataWindowDDELink(columns.Command[c], redisplay, ControlText.allocated() ? ControlText(8) : std::string());
        if (redisplay != 0) engine_.regenerate();
        break;
    }
    mouse_busy_ = false;
}

void WinReport::reload() {
    attach_pictures();
    fill_report_list();
    show_current_report();
}

void WinReport::keyPressEvent(QKeyEvent* event) {
    if (!handle_key_event(event)) QWidget::keyPressEvent(event);
}

void WinReport::PrintCmd_Click() {
    if (engine_.print_all() && isVisible()) ReportControl();
}

void WinReport::PrintHomeCmd_Click() {
    if (engine_.printing()) return;
    const auto reports = engine_.reports();
    const Integer current = engine_.current_report();
    if (current < 1 || current > static_cast<Integer>(reports.size()) || reports[current - 1].GroupMark < 0) return;
    engine_.print_current();
    ReportControl();
}

void WinReport::LinkCmd_Click(Integer run_kind) { engine_.start_companion(run_kind); }

void WinReport::closeEvent(QCloseEvent* event) {
    engine_.set_preview_open(false);
    if (TestingKeys.KeysShown) ClosePreviewKeys();
    engine_.closed();
    QWidget::closeEvent(event);
}

}  // namespace engine
