/*
 * Shows the ledger page by page and prints it, both through PrintAsciiLedger, with g_blnToPrinter
 * telling the two uses apart. Each display goes through the same steps: ResetScrollArea makes the
 * picture roomy, draw fills it, and FitScrollArea trims it and sets the bars. The picture label
 * lies inside a smaller frame and is moved by the scroll bars. Font size, page count and print
 * range are globals shared with the printing routine, so the constructor and PrintCmd_Click set
 * them before calling it.
 */
#include "desk/dialogs/ledger_viewer.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "desk/core/client_database.h"
#include "desk/core/ledger_text_printing.h"
#include "desk/core/run_preparation.h"
#include "desk/dialogs/client_dialog.h"
#include "desk/dialogs/ledger_print_options.h"
#include "desk/screens/form_utilities.h"
#include "platform/message_box.h"
#include "platform/output/picture_device.h"
#include "platform/qt/form_font.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"

namespace desk {

bool g_blnLedgerViewerOpen = false;
std::string g_strDialogTitle;
bool g_blnNoPrintDialog = false;
std::function<void()> g_endPresentationLink;

namespace {

constexpr double kTwipsPerPixel = 15;
// The page's width in characters; the font is fixed-pitch, so the width of one "H" is enough to
// work out the picture's width.
constexpr int kPageColumns = 84;
// The form as designed: the page's box below the buttons, its scroll bars at its right and
// below it.
constexpr double kFormWidth = 9375, kFormHeight = 6480;

int px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

QRect twips_rect(double left, double top, double width, double height) {
    // Each value is rounded by itself: 300, 720, 8535, 5355 becomes 20, 48, 569, 357.
    return {px(left), px(top), px(width), px(height)};
}

// Nearest whole number, a half to the even neighbour.
int whole(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

LedgerViewer::LedgerViewer(QWidget* parent) : QDialog(parent) {
    setObjectName("Ledger");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont bold = plat::qt::form_font(true, 9.75);
    setFont(bold);
    const auto command = [this](const char* name, const char* caption, double left, void (LedgerViewer::*handler)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Push buttons in a QDialog are auto-default; this stops Enter from pressing one.
        b->setAutoDefault(false);
        b->setGeometry(twips_rect(left, 180, 1140, 360));
        // An error thrown by a handler must not travel through Qt's event loop, so each click runs
        // guarded.
        connect(b, &QPushButton::clicked, this, [this, handler] { run_guarded([&] { (this->*handler)(); }); });
        return b;
    };
    DoneCmd = command("DoneCmd", "Exit", 300, &LedgerViewer::DoneCmd_Click);
    PrintCmd = command("PrintCmd", "Print", 1560, &LedgerViewer::PrintCmd_Click);
    ZoomCmd = command("ZoomCmd", "Zoom", 2820, &LedgerViewer::ZoomCmd_Click);
    PgUpCmd = command("PgUpCmd", "Prior Page", 4080, &LedgerViewer::PgUpCmd_Click);
    PgDnCmd = command("PgDnCmd", "Next Page", 5340, &LedgerViewer::PgDnCmd_Click);
    PageNum = new QLabel(this);
    PageNum->setObjectName("PageNum");
    PageNum->setGeometry(twips_rect(8280, 240, 1095, 255));
    BoundingBox = new QFrame(this);
    BoundingBox->setObjectName("BoundingBox");
    BoundingBox->setFrameShape(QFrame::Box);
    // A child of the frame, so whatever lies outside the frame is clipped; scrolling is just
    // moving this label.
    ScrollArea = new QLabel(BoundingBox);
    ScrollArea->setObjectName("ScrollArea");
    ScrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollArea->setFocusPolicy(Qt::StrongFocus);
    yScrollBar = new QScrollBar(Qt::Vertical, this);
    yScrollBar->setObjectName("yScrollBar");
    xScrollBar = new QScrollBar(Qt::Horizontal, this);
    xScrollBar->setObjectName("xScrollBar");
    BoundingBox->setGeometry(twips_rect(300, 720, 8535, 5355));
    yScrollBar->setGeometry(twips_rect(8880, 720, 225, 5355));
    xScrollBar->setGeometry(twips_rect(300, 6120, 8805, 240));
    // A bar value of 40 puts the label at -40; the other coordinate is kept, so the two bars work
    // independently.
    connect(xScrollBar, &QScrollBar::valueChanged, this, [this](int v) { ScrollArea->move(-v, ScrollArea->y()); });
    connect(yScrollBar, &QScrollBar::valueChanged, this, [this](int v) { ScrollArea->move(ScrollArea->x(), -v); });
    // A focused button would otherwise use the arrow keys to move the focus; the filter sees them
    // first and scrolls.
    for (QWidget* w : std::initializer_list<QWidget*>{ScrollArea, PrintCmd, ZoomCmd, PgUpCmd, PgDnCmd})
        w->installEventFilter(this);
    // The size is a placeholder; ResetScrollArea sets a real one before each draw.
    area_ = std::make_unique<plat::PictureDevice>(1, 1);
    setFixedSize(px(kFormWidth), px(kFormHeight));

    // These globals outlast a viewer, so each new one goes back to the smallest size and forgets
    // the page starts of the previous file.
    g_varLedgerFontSize = 8.25;
    g_aryLedgerPageStarts.clear();
    m_intPage = 1;
    // PgDnCmd_Click uses the count as its upper limit, so it starts high enough not to hold the
    // viewer on page 1.
    g_intLedgerPageCount = 99;
    g_blnLedgerViewerOpen = true;
    setWindowTitle(plat::qt::to_q("View Ledger (" + g_strDialogTitle + ")"));
    // Guarded, so a missing ledger file gives a message and the viewer is still constructed.
    run_guarded([this] { ShowPage(); });
}

LedgerViewer::~LedgerViewer() {
    g_blnLedgerViewerOpen = false;
    // The global points into this viewer's picture. It is cleared only if it is still ours, as
    // another viewer may have put its own there.
    if (g_ledgerViewArea == area_.get()) g_ledgerViewArea = nullptr;
}

const QImage& LedgerViewer::page_picture() const { return area_->image(); }

void LedgerViewer::draw(rt::Integer& page) {
    // Target and flag are set before each call, since a print in between may have changed the
    // flag.
    g_ledgerViewArea = area_.get();
    g_blnToPrinter = false;
    PrintAsciiLedger(page);
}

void LedgerViewer::ShowPage() {
    ResetScrollArea();
    draw(m_intPage);
    FitScrollArea();
}

void LedgerViewer::ResetScrollArea() {
    if (!m_blnZooming) ScrollArea->move(0, 0);
    // Twice the frame's width and three times its height, in twips: a frame of 569 by 357 pixels
    // gives a picture of 1138 by 1071 pixels to draw on.
    area_->SetWidth(BoundingBox->width() * 2 * kTwipsPerPixel);
    area_->SetHeight(BoundingBox->height() * 3 * kTwipsPerPixel);
}

void LedgerViewer::FitScrollArea() {
    // CurrentY is where the drawing stopped, in pixels; at least 1 keeps the picture from having
    // no height on an empty page.
    area_->SetHeight(std::max(1.0, area_->CurrentY()) * kTwipsPerPixel);
    area_->SetWidth(kPageColumns * area_->TextWidth("H") * kTwipsPerPixel);
    show_picture();
    // While zooming the bars keep their values; Qt lowers a value itself if the new maximum is
    // smaller.
    if (!m_blnZooming) {
        xScrollBar->setValue(0);
        yScrollBar->setValue(0);
    }
    fit_scroll_ranges();
    // Str puts a blank before a number that is not negative, so the text reads "Page 1".
    PageNum->setText(plat::qt::to_q("Page" + rt::Str(static_cast<double>(m_intPage))));
}

// The bars reach as far as the page is larger than its box.
void LedgerViewer::fit_scroll_ranges() {
    xScrollBar->setMinimum(0);
    yScrollBar->setMinimum(0);
    const int x_max = whole(area_->ScaleWidth() - BoundingBox->width());
    const int y_max = whole(area_->ScaleHeight() - BoundingBox->height());
    // here: the desktop's bar cannot hold a maximum below its minimum: a page smaller than its
    // box has the maximum 0, and cannot be scrolled that way.
    xScrollBar->setMaximum(std::max(0, x_max));
    if (x_max > 0) {
        // here: the designed bar refuses a change of 0, which the desktop's takes as none: at
        // least 1, so that a narrow overhang still scrolls by its arrows.
        xScrollBar->setSingleStep(std::max(1, whole(x_max / 10.0)));
        // An overhang of 131 pixels gives arrow steps of 13 and page steps of 33.
        xScrollBar->setPageStep(std::max(1, whole(x_max / 4.0)));
    }
    yScrollBar->setMaximum(std::max(0, y_max));
    const int line = whole(area_->TextHeight("H"));
    yScrollBar->setSingleStep(std::max(1, line));
    yScrollBar->setPageStep(std::max(1, 5 * line));
}

void LedgerViewer::show_picture() {
    // The pixmap is a copy of the picture, so this has to follow each draw.
    ScrollArea->setPixmap(QPixmap::fromImage(area_->image()));
    ScrollArea->resize(area_->image().size());
}

void LedgerViewer::PgDnCmd_Click() {
    ++m_intPage;
    ResetScrollArea();
    // On page 5 of 5 the number goes to 6 and back to 5, and the last page is drawn again.
    if (g_intLedgerPageCount < m_intPage) m_intPage = g_intLedgerPageCount;
    draw(m_intPage);
    FitScrollArea();
}

void LedgerViewer::PgUpCmd_Click() {
    ResetScrollArea();
    m_intPage = std::max<rt::Integer>(1, m_intPage - 1);
    draw(m_intPage);
    FitScrollArea();
}

void LedgerViewer::ZoomCmd_Click() {
    // Goes 8.25, 9.75, 12 and back to 8.25. Comparing for equality works because 8.25 and 9.75 are
    // exact in binary.
    g_varLedgerFontSize = g_varLedgerFontSize == 8.25 ? 9.75 : g_varLedgerFontSize == 9.75 ? 12 : 8.25;
    m_blnZooming = true;
    ShowPage();
    m_blnZooming = false;
}

void LedgerViewer::PrintCmd_Click() {
    // Set before the dialog opens: its close box leaves this range in place, and so does a print
    // without the dialog.
    g_intPrintToPage = kAllPagesTo;
    g_intPrintFromPage = kAllPagesFrom;
    // fault: a cancel mark left by an earlier print would refuse this one when no dialog is
    // shown to set it again: a print asked for, and nothing printed or said.
    g_blnPrintCancelled = 0;
    if (!g_blnNoPrintDialog) {
        PrintOptionsForm dialog(this);
        CenterAndShowForm(&dialog, 1);
        // Current Page comes back as -1; with page 3 shown the range becomes 3 to 3.
        if (g_intPrintFromPage < 0) g_intPrintFromPage = g_intPrintToPage = m_intPage;
    }
    if (g_blnPrintCancelled != 0) return;
    g_blnToPrinter = true;
    // A local number instead of m_intPage, so printing does not change the page shown.
    rt::Integer page = 99;
    try {
        PrintAsciiLedger(page);
    } catch (...) {
        // Reset on the error path too, then the error goes on to the caller's guard.
        g_blnToPrinter = false;
        throw;
    }
    g_blnToPrinter = false;
}

void LedgerViewer::DoneCmd_Click() {
    g_udtRunRequest.run_in_progress = 0;
    g_intTempClient = 0;
    // Calling an empty std::function throws, hence the test.
    if (g_endPresentationLink) g_endPresentationLink();
    close();
}

void LedgerViewer::ScrollKeys(int key_code) {
    QScrollBar& v = *yScrollBar;
    switch (key_code) {
        case Qt::Key_Up:
            v.setValue(v.minimum() >= v.value() - v.singleStep() ? v.minimum() : v.value() - v.singleStep());
            break;
        case Qt::Key_Down:
            v.setValue(v.value() + v.singleStep() >= v.maximum() ? v.maximum() : v.value() + v.singleStep());
            break;
        case Qt::Key_PageUp:
            // Keys do not come through a button's click, so the guard is needed here as well.
            run_guarded([this] { PgUpCmd_Click(); });
            break;
        case Qt::Key_PageDown:
            run_guarded([this] { PgDnCmd_Click(); });
            break;
        default:
            break;
    }
}

// The viewer has no Cancel button: Esc does not close it.
void LedgerViewer::keyPressEvent(QKeyEvent* event) {
    // QDialog would close itself on Escape.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void LedgerViewer::closeEvent(QCloseEvent* event) {
    // A closed viewer may live on as an object, so the flag cannot wait for the destructor.
    g_blnLedgerViewerOpen = false;
    QDialog::closeEvent(event);
}

bool LedgerViewer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            ScrollKeys(key);
            // Taken here, so the focused widget does not act on the key as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace desk
