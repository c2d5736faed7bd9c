/*
 * Draws a report on the preview picture, the printer or a PDF, using one set of drawing methods
 * for all three. ShowFixedReport creates the window and calls Form_Load, which fills the objective
 * list and runs DrawReport; choose_device then points m_objDevice at the target that
 * g_blnToPrinter and g_blnToPdf select. A document is ended and reported by finish_document, while
 * a preview stays open to scroll, redraw or print. The switches must be set before loading, and
 * g_blnToPrinter must go off after a print because the next draw reads it again.
 */
#include "desk/reports/fixed_report.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <optional>

#include "desk/core/desk_globals.h"
#include "desk/reports/report_state.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/language_text.h"
#include "engine/framework/output/cls_pdf_file.h"
#include "platform/message_box.h"
#include "platform/output/printer_device.h"
#include "platform/output/printer_list.h"
#include "platform/qt/busy_cursor.h"
#include "platform/qt/form_font.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/paths.h"

namespace desk {

// While these are empty, make_printer and make_pdf build the real devices. A device is made for
// each draw, so a replacement must be in place before DrawReport runs.
std::function<std::unique_ptr<plat::OutputDevice>()> g_makeReportPrinter;
std::function<std::unique_ptr<engine::clsPdfFile>()> g_makeReportPdf;

namespace {

// Layout numbers are in twips, widget geometry in pixels. The division drops any remainder: the
// form's 8670 by 6375 twips become 578 by 425 pixels.
constexpr int kTwipsPerPixel = 15;
int px(int twips) { return twips / kTwipsPerPixel; }

// The window as designed: the picture's frame below the buttons, the scroll bar at its right.
constexpr int kFormWidth = 8670, kFormHeight = 6375;
constexpr int kBoxLeft = 120, kBoxTop = 480, kBoxWidth = 8175, kBoxHeight = 5775;
constexpr int kScrollBarLeft = 8280, kScrollBarWidth = 255;

constexpr int vbKeyReturn = 13, vbKeyEscape = 27, vbKeyUp = 38, vbKeyDown = 40;
constexpr rt::Integer kObjectives = 6;
// The order is fixed: g_intObjective counts from 1, so the text at index 2 belongs to objective 3.
const char* const kObjectiveTexts[kObjectives] = {"Lowest initial premium", "Lowest total premium",
                                                  "Highest cash value",     "Highest death benefit",
                                                  "Highest rate of return", "Highest net gain"};

// A QPointer turns null by itself when the window is destroyed, so closing the window needs no
// clean-up here.
QPointer<FixedReport> g_window;

// The printer list's default: the PDF printer asks for its file when the report is drawn on
// it, and prints nothing when the user cancels that.
std::unique_ptr<plat::OutputDevice> default_printer() {
    if (plat::printer_names().empty()) return nullptr;
    return std::make_unique<plat::PrinterDevice>();
}

std::unique_ptr<plat::OutputDevice> make_printer() {
    return g_makeReportPrinter ? g_makeReportPrinter() : default_printer();
}

std::unique_ptr<engine::clsPdfFile> make_pdf() {
    return g_makeReportPdf ? g_makeReportPdf() : std::make_unique<engine::clsPdfFile>();
}

// here: a Linux installation's program folder is not its users' to write: the default
// document lies in the user's folder, which is the program folder itself for a single user.
std::string pdf_path() { return g_strPdfFileName.empty() ? work_pdf_path() : g_strPdfFileName; }

void no_printer_message() {
    plat::MsgBox("No printer selected!\rThis option is not available without a default printer selected.",
                 plat::vbCritical, "Message");
}

// The picture the window shows: what the reports drew on the preview device.
class PictureView : public QWidget {
public:
    // Keeps a reference and reads the image afresh on each paint, so after a redraw an update() is
    // enough to show the new drawing.
    PictureView(plat::PictureDevice& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, picture_.image());
    }

private:
    plat::PictureDevice& picture_;
};

// Windows key codes of the keys the window reacts to.
int vb_key(int qt_key) {
    // Any other key becomes 0, which matches none of the codes Form_KeyDown tests.
    switch (qt_key) {
        case Qt::Key_Up: return vbKeyUp;
        case Qt::Key_Down: return vbKeyDown;
        case Qt::Key_Return:
        case Qt::Key_Enter: return vbKeyReturn;
        case Qt::Key_Escape: return vbKeyEscape;
        default: return 0;
    }
}

}  // namespace

FixedReport::FixedReport(QWidget* parent) : QDialog(parent) {
    setObjectName("FixedReport");
    setWindowTitle("Report Preview");
    setSizeGripEnabled(false);
    QFont f = plat::qt::form_font(true);
    setFont(f);
    CancelCmd = new QPushButton("Close", this);
    CancelCmd->setObjectName("CancelCmd");
    CancelCmd->setGeometry(px(120), px(60), px(1140), px(360));
    PrintCmd = new QPushButton("Print", this);
    PrintCmd->setObjectName("PrintCmd");
    PrintCmd->setGeometry(px(1410), px(60), px(1140), px(360));
    Insured = new QComboBox(this);
    Insured->setObjectName("Insured");
    Insured->setGeometry(px(5220), px(60), px(3015), px(315) + 4);
    QFont list_font = plat::qt::form_font(false);
    Insured->setFont(list_font);
    Insured->hide();
    ScrollBar = new QScrollBar(Qt::Vertical, this);
    ScrollBar->setObjectName("ScrollBar");
    BoundingBox = new QWidget(this);
    BoundingBox->setObjectName("BoundingBox");
    setFixedSize(px(kFormWidth), px(kFormHeight));
    BoundingBox->setGeometry(px(kBoxLeft), px(kBoxTop), px(kBoxWidth), px(kBoxHeight));
    ScrollBar->setGeometry(px(kScrollBarLeft), px(kBoxTop), px(kScrollBarWidth), px(kBoxHeight));
    // The frame needs its final geometry by now, because the picture takes its pixel size from it.
    ScrollPicture = std::make_unique<plat::PictureDevice>(BoundingBox->width(), BoundingBox->height());
    ScrollPicture->SetScaleMode(1);  // a picture box measures in twips
    ScrollArea = new PictureView(*ScrollPicture, BoundingBox);
    ScrollArea->setObjectName("ScrollArea");
    m_objDevice = ScrollPicture.get();
    connect(CancelCmd, &QPushButton::clicked, this, [this] { CancelCmd_Click(); });
    connect(PrintCmd, &QPushButton::clicked, this, [this] { PrintCmd_Click(); });
    connect(Insured, &QComboBox::currentIndexChanged, this, [this](int index) { Insured_Click(index); });
    connect(ScrollBar, &QScrollBar::valueChanged, this, [this] { place_picture(); });
    installEventFilter(this);
    // findChildren returns only widgets that already exist, so this must follow the creation of
    // all controls; one added later would handle its own keys.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// Defined here because the header only forward-declares clsPdfFile, and destroying pdf_ needs the
// complete type.
FixedReport::~FixedReport() = default;

// The null test matters: without a printer both pointers are null and would compare equal.
bool FixedReport::on_printer() const { return m_objDevice && m_objDevice == printer_.get(); }
bool FixedReport::on_pdf() const { return m_objDevice && m_objDevice == pdf_.get(); }

void FixedReport::fill_objectives() {
    // Clearing, filling and selecting would each emit an index change; blocking the signals keeps
    // Insured_Click out of it.
    const QSignalBlocker quiet(Insured);
    Insured->clear();
    for (const char* text : kObjectiveTexts) Insured->addItem(text);
    rt::Integer start = 0;
    if (g_Language && FindTextSection("Compare", start) && start > 0) {
        Insured->clear();
        for (rt::Integer i = 1; i <= kObjectives && start + i <= g_aryLanguageLines.ubound(); ++i)
            Insured->addItem(plat::qt::to_q(g_aryLanguageLines(start + i)));
    }
    // Objective 3 selects index 2; objective 0 gives -1, which leaves the list without a
    // selection.
    Insured->setCurrentIndex(g_intObjective - 1);
}

void FixedReport::Form_Load() {
    if (g_intObjective > kObjectives) g_intObjective = 1;
    fill_objectives();
    m_intRow = 0;
    const bool to_document = g_blnToPrinter || g_blnToPdf;
    // A document's error is kept until the inner block has ended, so the busy cursor is gone
    // before finish_document shows a message. A preview's error goes on to the caller.
    std::optional<rt::Error> failure;
    {
        const plat::qt::BusyCursor busy;
        try {
            DrawReport();
        } catch (const rt::Error& e) {
            if (!to_document) throw;
            failure = e;
        }
    }
    if (to_document) finish_document(failure ? &*failure : nullptr);
}

// fault: the PDF writer puts the document in its file when it is ended: told before, a new
// file would not be there to announce, and an older one of its name would be announced in
// its place. The document is ended first; a drawing that failed leaves no half document.
void FixedReport::finish_document(const rt::Error* failure) {
    // Reached when no document device was set. With no printer found, choose_device has already
    // told the user; if making the device threw, m_objDevice still has its earlier value and only
    // the error text can be shown.
    if (!on_printer() && !on_pdf()) {
        if (!failure) return;
        plat::MsgBox(failure->description, plat::vbCritical);
        return;
    }
    const bool pdf = on_pdf();
    if (failure && pdf) pdf_->Abandon();
    std::optional<rt::Error> ending;
    if (!failure) {
        try {
            m_objDevice->EndDoc();
        } catch (const rt::Error& e) {
            ending = e;
        }
    }
    const rt::Error* problem = failure ? failure : ending ? &*ending : nullptr;
    if (problem) {
        const std::string what = pdf ? "The file " + shown_path(pdf_path()) + " has not been created." : "The report has not been printed.";
        plat::MsgBox(what + "\r" + problem->description, plat::vbCritical);
        return;
    }
    // Only a name chosen through g_strPdfFileName is announced; a document at the default path is
    // finished silently.
    if (pdf && !g_strPdfFileName.empty() && rt::file_exists(g_strPdfFileName))
        plat::MsgBox("The file " + shown_path(g_strPdfFileName) + " has been created.", plat::vbOKOnly);
}

void FixedReport::choose_device() {
    // The printer switch is tested first and wins when both are on, which lets PrintCmd_Click
    // print whatever the PDF switch says.
    if (g_blnToPrinter) {
        printer_ = make_printer();
        m_objDevice = printer_.get();
        if (!printer_) no_printer_message();
    } else if (g_blnToPdf) {
        pdf_ = make_pdf();
        m_objDevice = pdf_.get();
    } else {
        m_objDevice = ScrollPicture.get();
    }
}

void FixedReport::DrawReport() {
    choose_device();
    if (!m_objDevice) return;
    switch (g_intReportKind) {
        case kReportComposite: DrawCompositeLedger(); break;
        case kReportComparison: DrawProductComparison(); break;
        case kReportSummary: SummaryLedger(); break;
        default: break;
    }
    if (!g_blnToPrinter) fit_scroll_range();
}

void FixedReport::fit_scroll_range() {
    // CurrentY is where the drawing ended, in twips, and the frame is 385 * 15 = 5775 twips high.
    // An end at 9000 with a step of 225 gives 9000 - 5775 + 225 = 3450, so the last position
    // leaves one step of space below the text.
    const double overflow = ScrollPicture->CurrentY() - BoundingBox->height() * kTwipsPerPixel + ScrollBar->singleStep();
    const rt::Integer maximum = rt::to_integer(overflow);
    // here: the desktop's scroll bar cannot end its range below its start without moving the
    // start, so a maximum below 0 is held at the minimum; the bar is off then in any case.
    ScrollBar->setMaximum(std::max<int>(maximum, ScrollBar->minimum()));
    // This method only turns the bar off, so a short report drawn first leaves it off for a longer
    // one in the same window.
    if (maximum <= 0) ScrollBar->setEnabled(false);
}

void FixedReport::place_picture() {
    // The bar counts twips: a value of 275 moves the picture up 18 pixels inside the frame. The
    // update is needed as well, since a redraw can change the image without moving it.
    ScrollArea->move(0, -ScrollBar->value() / kTwipsPerPixel);
    ScrollArea->update();
}

void FixedReport::PrintCmd_Click() {
    const plat::qt::BusyCursor busy;
    g_blnToPrinter = true;
    // The report is drawn a second time, on the printer, so the preview's device is remembered and
    // put back below, whether or not the printing succeeded.
    plat::OutputDevice* shown = m_objDevice;
    try {
        DrawReport();
        // printer_ is null when none was found; DrawReport has then shown the message and drawn
        // nothing.
        if (printer_) printer_->EndDoc();
    } catch (const rt::Error& e) {
        plat::MsgBox("The report has not been printed.\r" + e.description, plat::vbCritical);
    }
    printer_.reset();
    m_objDevice = shown;
    g_blnToPrinter = false;
}

// For a window opened by ShowFixedReport, closing also deletes it. Qt defers that to the event
// loop, so a key or click handler that got here can still return through the object.
void FixedReport::CancelCmd_Click() { close(); }

void FixedReport::Insured_Click(int index) {
    // Index changes made before the window is shown must not start a draw; Form_Load does the
    // first one.
    if (!isVisible()) return;
    g_intObjective = rt::Integer(index + 1);
    DrawReport();
    place_picture();
}

void FixedReport::Form_KeyDown(int key_code) {
    if (key_code == vbKeyReturn || key_code == vbKeyEscape) {
        CancelCmd_Click();
        return;
    }
    // Tested after the closing keys, so Enter and Escape work even when the report is too short to
    // scroll.
    if (!ScrollBar->isEnabled()) return;
    const int small = ScrollBar->singleStep();
    // Both arrows stop at the ends of the range: from 100 with a step of 225, Up goes to 0, not
    // -125. setValue emits valueChanged, which moves the picture.
    if (key_code == vbKeyUp)
        ScrollBar->setValue(ScrollBar->minimum() >= ScrollBar->value() - small ? ScrollBar->minimum()
                                                                               : ScrollBar->value() - small);
    if (key_code == vbKeyDown)
        ScrollBar->setValue(ScrollBar->value() + small >= ScrollBar->maximum() ? ScrollBar->maximum()
                                                                               : ScrollBar->value() + small);
}

bool FixedReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        Form_KeyDown(vb_key(static_cast<QKeyEvent*>(event)->key()));
        // Reporting the event as handled keeps it from the controls and from QDialog's own key
        // handling, so Enter closes the window even while the Print button has the focus.
        return true;
    }
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride) return true;
    return QDialog::eventFilter(watched, event);
}

void ShowFixedReport() {
    if (g_window) delete g_window.data();
    auto* form = new FixedReport();
    form->setAttribute(Qt::WA_DeleteOnClose);
    g_window = form;
    // Read before loading, so the choice between deleting and showing the form rests on the
    // switches the caller set.
    const bool to_document = g_blnToPrinter || g_blnToPdf;
    try {
        form->Form_Load();
    } catch (...) {
        // The form has not been shown yet, so no close will delete it; it is deleted here and the
        // printer switch cleared before the error goes on.
        delete form;
        g_blnToPrinter = false;
        throw;
    }
    if (to_document) delete form;
    else CenterAndShowForm(form, 0);
    g_blnToPrinter = false;
}

FixedReport* fixed_report_window() { return g_window.data(); }

void reset_fixed_report() {
    if (g_window) delete g_window.data();
    // Emptying the makers brings back the default printer and PDF for the next report.
    g_makeReportPrinter = nullptr;
    g_makeReportPdf = nullptr;
}

}  // namespace desk
