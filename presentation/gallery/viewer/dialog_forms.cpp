/*
 * Builds the viewer's small windows in code and carries the user's choices from their controls
 * into the global settings that the rest of the viewer reads. Each constructor sets English texts
 * first and replaces them from the language texts when these are on; the show functions then
 * create a new form and pass it to ShowFormCentered. Forms own their child widgets and delete
 * themselves on closing, so nobody keeps a pointer to them. Handlers that change a setting finish
 * by redrawing the page or its items, and most button handlers run inside guarded.
 */
#include "presentation/gallery/viewer/dialog_forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/message_box.h"
#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/graph/graph_state.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/page_definitions.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"
#include "presentation/gallery/viewer/page_display.h"
#include "presentation/gallery/viewer/qt_text.h"
#include "presentation/gallery/viewer/view_form.h"
#include "presentation/gallery/viewer/windows.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace gallery {
namespace {

// Gives the index at which a named block of language texts starts; callers add a fixed offset for
// the text they want. The 0 returned with language texts off is never used as an index, because
// the helpers that take it check the same flag.
Integer block(const char* name) { return LanguageTextsOn ? FindLanguageText(name) : Integer(0); }

void caption_from(QWidget* w, Integer b, Integer offset) {
    if (LanguageTextsOn) w->setWindowTitle(q(language_text(b + offset)));
}

void text_from(QLabel* l, Integer b, Integer offset) {
    if (LanguageTextsOn) l->setText(q(language_text(b + offset)));
}

QPushButton* button(const char* text, QWidget* parent, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

// WA_DeleteOnClose means a form must be created with new and not be touched once its close has
// been processed. The flags are set here, before the first show, because setWindowFlags hides a
// window that is already visible.
void fixed(QDialog& d, const char* name, Qt::WindowFlags flags) {
    d.setObjectName(name);
    d.setAttribute(Qt::WA_DeleteOnClose);
    d.setWindowFlags(flags);
}

void ShowFormCentered(QDialog& form, int modal) {
    // here: a form built in code has no size of its own until it is laid out, so one whose
    // caller gave it no size takes its layout's size first; a form given a size keeps it.
    if (!form.testAttribute(Qt::WA_Resized)) form.adjustSize();
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QSize screen = s->size();
        form.move(nearest(screen.width() / 2.0 - form.width() / 2.0), nearest(screen.height() / 2.0 - form.height() / 2.0));
    }
    // The modal branch returns only after the window is closed, and exec has then deleted a form
    // marked WA_DeleteOnClose, so form must not be used after it. The other branch returns at once
    // with the window still open.
    if (modal)
        form.exec();
    else
        form.show();
}

// Draws rings just outside the control's rectangle, since the control paints over anything inside
// it. Its position is used as it stands, so the control must be a direct child of the widget being
// painted and needs free space around it as wide as the number of rings.
void DrawSunkenFrame(QPainter& form, const QWidget& control, Integer depth) {
    // Depth 0 gives one ring and depth 1 gives two, of which the inner one is black and light
    // grey; from 2 on the depth is the number of rings.
    const int rings = depth == 0 ? 1 : depth == 1 ? 2 : depth;
    const int w = control.width(), h = control.height(), x0 = control.x(), yb = control.y() + h - 1;
    auto colour = [](Integer qb) {
        const Long c = QBColor(qb);
        // QBColor packs red in the lowest byte, then green, then blue, so the parts are taken out
        // in that order.
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    };
    for (int i = 1; i <= rings; ++i) {
        const bool inner = i == 1 && depth == 1;
        const QColor dark = inner ? QColor(0, 0, 0) : colour(8), light = inner ? colour(7) : colour(15);
        // For a control at (10, 20), 100 wide and 30 high, yb is 49 and ring 1 runs from (9, 50)
        // up to (9, 19), right to (110, 19) and down to (110, 50).
        const QPoint start(x0 - i, yb + i), top_left(x0 - i, yb + i - (h + 2 * i - 1));
        const QPoint top_right(top_left.x() + w + 2 * i - 1, top_left.y()), bottom_right(top_right.x(), yb + i);
        form.setPen(dark);
        form.drawLine(start, top_left);
        form.drawLine(top_left, top_right);
        form.setPen(light);
        form.drawLine(top_right, bottom_right);
        // The bottom line runs one pixel past the starting corner, to x 8 in the same example, so
        // the light colour covers the corner the dark line began in.
        form.drawLine(bottom_right, QPoint(bottom_right.x() - (w + 2 * i), bottom_right.y()));
    }
}

void SetLanguageCaption(QAbstractButton* control, Integer b, Integer offset) {
    if (LanguageTextsOn) control->setText(q(language_text(b + offset)));
}

// Go To

JumpForm::JumpForm() {
    fixed(*this, "JumpForm");
    setWindowTitle("Go To...");
    set_busy(true);
    HelpLabel = new QLabel(this);
    ConceptList = new QListWidget(this);
    SaveCmd = button("OK", this, "SaveCmd");
    CancelCmd = button("Cancel", this, "CancelCmd");
    HelpCmd = button("Help", this, "HelpCmd");
    const Integer c = block("Command Button");
    SetLanguageCaption(SaveCmd, c, 26);
    SetLanguageCaption(CancelCmd, c, 1);
    SetLanguageCaption(HelpCmd, c, 2);
    const bool concepts = RunMode == 2;
    // In mode 2 the list offers the concepts, otherwise the pages; ConceptList_Click relies on row
    // r standing for entry r + 1 of the jump tables, so the rows must keep this order.
    const Integer n = concepts ? ConceptCount : PageCount;
    HelpLabel->setText(q("Select a " + std::string(concepts ? "concept" : "frame") + " to go to..."));
    // The cap keeps the index within the jump tables when a job has more entries than they hold.
    for (Integer i = 1; i <= std::min<Integer>(n, kPositionLimit); ++i) ConceptList->addItem(q(JumpNames(i)));
    const Integer g = block("Goto Window");
    caption_from(this, g, 0);
    text_from(HelpLabel, g, 1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(HelpLabel, 0, 0, 1, 3);
    grid->addWidget(ConceptList, 1, 0, 1, 3);
    grid->addWidget(SaveCmd, 2, 0);
    grid->addWidget(CancelCmd, 2, 1);
    grid->addWidget(HelpCmd, 2, 2);
    connect(ConceptList, &QListWidget::currentRowChanged, [this] { guarded([this] { ConceptList_Click(); }); });
    connect(SaveCmd, &QPushButton::clicked, [this] { guarded([this] { SaveCmd_Click(); }); });
    connect(CancelCmd, &QPushButton::clicked, this, &QDialog::close);
    connect(HelpCmd, &QPushButton::clicked, [] { guarded([] { ShowHelp(1); }); });
    set_busy(false);
}

// Keeps the choice as a page number; SaveCmd_Click turns it back into a position only when OK is
// pressed. With no current row the target is -1.
void JumpForm::ConceptList_Click() {
    target = -1;
    const int row = ConceptList->currentRow();
    if (row >= 0) target = PageNumber(JumpPositions(static_cast<Integer>(row + 1)));
}

void JumpForm::SaveCmd_Click() {
    if (ConceptList->currentRow() < 0) {
        // The message exists in English only, so with language texts on OK without a choice just
        // leaves the window open.
        if (!LanguageTextsOn) plat::MsgBox("Must select at least one item.", plat::vbInformation);
        return;
    }
    // Hidden first so that the window is not in the way while the page is drawn; the close
    // afterwards is what deletes it.
    hide();
    GoToPage(position_of_page(target));
    close();
}

void show_go_to() { ShowFormCentered(*new JumpForm, 0); }

// Preferences

PreferencesForm::PreferencesForm() {
    fixed(*this, "PreferencesForm");
    setWindowTitle("Preferences");
    set_busy(true);
    const char* const labels[7] = {"Viewing/Printing Options", "Toolbar Style:", "Network printing:", "Use pencil:",
                                   "Graph Options", "B/W Patterns:", "Default scaling:"};
    for (int i = 0; i < 7; ++i) PrefsLabel[std::size_t(i)] = new QLabel(labels[i], this);
    ToolBarList = new QComboBox(this);
    ToolBarList->addItems({"Large buttons", "Small buttons", "None"});
    PrintAllCmd = new QCheckBox("Print pages as one job", this);
    UsePencilCmd = new QCheckBox("Yes", this);
    TradeshowCmd = new QCheckBox("Loop present", this);
    // The box is hidden but still filled from TradeshowMode and read back on OK, so saving the
    // preferences keeps that mode as it was. Without an explicit hide a child would appear
    // together with its window.
    TradeshowCmd->hide();
    PrefsLabel[5]->hide();
    // Designed but never shown: the navigation label of the loop box and the patterns list.
    (new QLabel("Navigation:", this))->hide();
    auto* patterns = new QComboBox(this);
    patterns->setObjectName("PatternList");
    patterns->hide();
    GraphUnits[0] = new QRadioButton("Policy Year", this);
    GraphUnits[1] = new QRadioButton("Age", this);
    SaveCmd = button("OK", this, "SaveCmd");
    CancelCmd = button("Cancel", this, "CancelCmd");
    AboutCmd = button("About", this, "AboutCmd");
    HelpCmd = button("Help", this, "HelpCmd");
    const Integer c = block("Command Button");
    SetLanguageCaption(SaveCmd, c, 0);
    SetLanguageCaption(CancelCmd, c, 1);
    SetLanguageCaption(AboutCmd, c, 27);
    SetLanguageCaption(HelpCmd, c, 2);
    if (LanguageTextsOn) {
        const Integer p = FindLanguageText("Prefs Window");
        caption_from(this, p, 0);
        SetLanguageCaption(PrintAllCmd, p, 8);
        SetLanguageCaption(UsePencilCmd, p, 9);
        // The seven labels take the texts at offsets 1 to 7 of the block, the two check boxes 8
        // and 9, the toolbar styles 10 to 12 and the graph units 16 and 17; adding a label would
        // shift into the check boxes' texts.
        for (Integer i = 0; i < 7; ++i) text_from(PrefsLabel[std::size_t(i)], p, static_cast<Integer>(1 + i));
        for (int i = 0; i < 3; ++i) ToolBarList->setItemText(i, q(language_text(p + 10 + i)));
        SetLanguageCaption(GraphUnits[0], p, 16);
        SetLanguageCaption(GraphUnits[1], p, 17);
    }
    UsePencilCmd->setChecked(UsePencil != 0);
    // Settings are forced into range in the globals themselves, so a wrong value stays corrected
    // even if the user then cancels. Here anything but -1 counts as off.
    if (PrintAsOneJob != -1) PrintAsOneJob = 0;
    PrintAllCmd->setChecked(PrintAsOneJob != 0);
    TradeshowCmd->setChecked(TradeshowMode != 0);
    // AgeAxis indexes the two radio buttons on the next line, so a value such as 2 must be turned
    // into 0 first. The buttons share a parent, and Qt therefore lets only one of them be checked.
    if (AgeAxis < 0 || AgeAxis > 1) AgeAxis = 0;
    GraphUnits[std::size_t(AgeAxis)]->setChecked(true);
    if (ToolbarStyle < 0 || ToolbarStyle > 2) ToolbarStyle = 0;
    ToolBarList->setCurrentIndex(ToolbarStyle);
    auto* grid = new QGridLayout(this);
    grid->addWidget(PrefsLabel[0], 0, 0, 1, 2);
    grid->addWidget(PrefsLabel[1], 1, 0);
    grid->addWidget(ToolBarList, 1, 1);
    grid->addWidget(PrefsLabel[2], 2, 0);
    grid->addWidget(PrintAllCmd, 2, 1);
    grid->addWidget(PrefsLabel[3], 3, 0);
    grid->addWidget(UsePencilCmd, 3, 1);
    grid->addWidget(PrefsLabel[4], 4, 0, 1, 2);
    grid->addWidget(PrefsLabel[6], 5, 0);
    grid->addWidget(GraphUnits[0], 5, 1);
    grid->addWidget(GraphUnits[1], 6, 1);
    grid->addWidget(SaveCmd, 7, 0);
    grid->addWidget(CancelCmd, 7, 1);
    grid->addWidget(AboutCmd, 8, 0);
    grid->addWidget(HelpCmd, 8, 1);
    connect(SaveCmd, &QPushButton::clicked, [this] { guarded([this] { SaveCmd_Click(); }); });
    connect(CancelCmd, &QPushButton::clicked, this, &QDialog::close);
    connect(AboutCmd, &QPushButton::clicked, [] { guarded([] { show_about(true); }); });
    connect(HelpCmd, &QPushButton::clicked, [] { guarded([] { ShowHelp(1); }); });
    set_busy(false);
}

void PreferencesForm::showEvent(QShowEvent* event) {
    // Stops the slide timer as the window appears; event does the same each time the window is
    // activated again, because this one is not modal and the user can go back to the viewer in
    // between.
    StopSlideTimer();
    QDialog::showEvent(event);
}

bool PreferencesForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) StopSlideTimer();
    return QDialog::event(event);
}

void PreferencesForm::SaveCmd_Click() {
    // Flags are stored as -1 for on and 0 for off, the form the constructor's test of
    // PrintAsOneJob expects.
    UsePencil = UsePencilCmd->isChecked() ? -1 : 0;
    PencilColor = 14;
    TradeshowMode = TradeshowCmd->isChecked() ? -1 : 0;
    PrintAsOneJob = PrintAllCmd->isChecked() ? -1 : 0;
    AgeAxis = GraphUnits[1]->isChecked() ? 1 : 0;
    const Integer style = static_cast<Integer>(ToolBarList->currentIndex());
    // Compared before the global is overwritten; the toolbar and the output device are set up
    // again only when the style really differs.
    const bool changed = style != ToolbarStyle;
    ToolbarStyle = style;
    // All controls have been read by now. The window goes away before the toolbar and the page are
    // redrawn under it.
    close();
    if (changed) {
        build_viewer_toolbar();
        SetupOutputDevice();
    }
    // Needed even when the toolbar is unchanged, since the pencil and graph unit settings only
    // show once the page is drawn again.
    GoToPage(-1);
}

void show_preferences() { ShowFormCentered(*new PreferencesForm, 0); }

// View Options

OptionsForm::OptionsForm() {
    fixed(*this, "OptionsForm");
    setWindowTitle("View Options");
    const char* const captions[4] = {"Print", "Go To", "Preferences", "Redisplay"};
    auto* grid = new QGridLayout(this);
    const Integer v = block("View Options Window");
    caption_from(this, v, 0);
    for (int i = 0; i < 4; ++i) {
        // All four buttons carry the same object name; the index captured by the click handler is
        // what tells them apart, and it matches the cases in OptionCmd_Click.
        OptionCmd[std::size_t(i)] = button(captions[i], this, "OptionCmd");
        SetLanguageCaption(OptionCmd[std::size_t(i)], v, static_cast<Integer>(1 + i));
        OptionCmd[std::size_t(i)]->setMinimumSize(80, 60);
        grid->addWidget(OptionCmd[std::size_t(i)], 0, i);
        connect(OptionCmd[std::size_t(i)], &QPushButton::clicked, [this, i] { guarded([this, i] { OptionCmd_Click(i); }); });
    }
}

void OptionsForm::showEvent(QShowEvent* event) {
    StopSlideTimer();
    // Decided at each showing and not in the constructor, so the Print button follows the current
    // value of ShowPrintDialog.
    OptionCmd[0]->setVisible(ShowPrintDialog != 0);
    QDialog::showEvent(event);
}

bool OptionsForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) StopSlideTimer();
    return QDialog::event(event);
}

void OptionsForm::OptionCmd_Click(int index) {
    // Closed first so that the chosen window does not open on top of this one. Nothing after this
    // line uses the form's members, only the index passed by value.
    close();
    switch (index) {
        case 0: show_print_dialog(); break;
        case 1: show_go_to(); break;
        case 2: show_preferences(); break;
        case 3: GoToPage(-1); break;
        default: break;
    }
}

void show_view_options() { ShowFormCentered(*new OptionsForm, 0); }

// 3-D Rotate Options

RotateForm::RotateForm() {
    // No control box: OK or Cancel closes it.
    fixed(*this, "RotateForm", kFixedWithoutControlBox);
    setWindowTitle("3-D Rotate Options");
    RotateLabel = new QLabel("Graph Preview", this);
    PreviewArea = new QLabel(this);
    PreviewArea->setFixedSize(200, 160);
    PreviewArea->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    yScroll = new QScrollBar(Qt::Vertical, this);
    yScroll->setRange(0, 5);
    xScroll = new QScrollBar(Qt::Horizontal, this);
    xScroll->setRange(3, 85);
    xScroll->setSingleStep(5);
    xScroll->setPageStep(20);
    SaveCmd = button("OK", this, "SaveCmd");
    CancelCmd = button("Cancel", this, "CancelCmd");
    const Integer c = block("Command Button");
    SetLanguageCaption(SaveCmd, c, 0);
    SetLanguageCaption(CancelCmd, c, 1);
    // An override outside the accepted range, such as one not yet set, falls back to depth 0 and
    // angle 5. The values are set before the signals are connected, so the preview is drawn once,
    // at the end of the constructor, and not for each bar.
    yScroll->setValue(GraphDepthOverride >= 0 && GraphDepthOverride <= 5 ? GraphDepthOverride : 0);
    xScroll->setValue(GraphAngleOverride >= 5 && GraphAngleOverride <= 85 ? GraphAngleOverride : 5);
    const Integer r = block("Rotate Window");
    caption_from(this, r, 0);
    text_from(RotateLabel, r, 1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(RotateLabel, 0, 0, 1, 2);
    grid->addWidget(PreviewArea, 1, 0);
    grid->addWidget(yScroll, 1, 1);
    grid->addWidget(xScroll, 2, 0);
    grid->addWidget(SaveCmd, 3, 0);
    grid->addWidget(CancelCmd, 3, 1);
    connect(yScroll, &QScrollBar::valueChanged, [this] { DrawRotatePreview(); });
    connect(xScroll, &QScrollBar::valueChanged, [this] { DrawRotatePreview(); });
    connect(SaveCmd, &QPushButton::clicked, [this] { guarded([this] { SaveCmd_Click(); }); });
    connect(CancelCmd, &QPushButton::clicked, this, &QDialog::close);
    DrawRotatePreview();
}

// Draws a box seen from a corner, using only the two scroll bars, so nothing global changes until
// OK. The horizontal bar moves the front and back corners in opposite directions, and the vertical
// one sets how far the top and floor are tilted.
void RotateForm::DrawRotatePreview() {
    // Measured in twips inside the sunken border, as the picture was designed; every point is
    // rounded to a whole twip as the picture's integer coordinates were.
    const QSize inner = PreviewArea->contentsRect().size();
    const auto whole = [](double v) { return int(rt::to_integer(v)); };
    // At 15 twips to a pixel, an inner area of 198 by 158 pixels gives W 2970 and H 2370; the
    // centre cx is 1485, and the box reaches from L 200 to R 2770, leaving 200 twips on either
    // side.
    const int W = inner.width() * 15, H = inner.height() * 15;
    const int cx = whole(W / 2.0), D = cx - 200, L = cx - D, R = cx + D;
    // The depth bar's 0 to 5 becomes a tilt of 0.05 to 0.30, never 0, so the top and the floor do
    // not collapse into lines.
    const double d = (yScroll->value() + 1) * 0.05, a = xScroll->value() / 100.0;
    // P1 and P2 mirror each other about the centre. With L 200, R 2770 and the bar at 10 they are
    // 457 and 2513; at 50 both fall on 1485.
    const int P1 = whole(L + a * (R - L)), P2 = whole(L + (1 - a) * (R - L));
    // With H 2370 and d 0.05 the height in use is 2040, so Q1 is 202, Q2 1936 and Q3 2038. Q2 lies
    // as far above Q3 as B, at 2140, lies below it apart from rounding, which makes the floor a
    // parallelogram.
    const int Q1 = whole(100 + d * (H - 330)), Q2 = whole(100 + (1 - 2 * d) * (H - 330)),
              Q3 = whole(100 + (1 - d) * (H - 330));
    const int B = H - 230;
    QPixmap picture(inner);
    picture.fill(Qt::white);
    QPainter p(&picture);
    // Scaling by 1/15 lets all points be given in twips; the pen width of 15 then comes out as one
    // pixel.
    p.scale(1 / 15.0, 1 / 15.0);
    p.setPen(QPen(QColor(0, 0, 128), 15));
    // The outline ends 130 twips below the floor's edge, at Q3 + 130 on the sides and H - 100 in
    // front, which gives the floor its thickness.
    const QPoint solid[] = {{R, Q3 + 130}, {P1, H - 100}, {L, Q3 + 130}, {L, Q1}, {P2, 100}, {R, Q1}, {R, Q3 + 130}};
    p.drawPolyline(solid, 7);
    const QPoint floor[] = {{P2, Q2}, {R, Q3}, {P1, B}, {L, Q3}, {P2, Q2}, {P2, 100}};
    p.drawPolyline(floor, 6);
    p.drawLine(P1, B, P1, H - 100);
    p.setPen(QPen(QColor(0, 0, 128), 15, Qt::DotLine));
    // The top's front corner is at 2 * Q1 - 100, the back corner's 100 mirrored about Q1; with Q1
    // at 202 that is 304. These edges are dotted so that the inside of the box stays readable.
    const QPoint hidden[] = {{L, Q1}, {P1, 2 * Q1 - 100}, {R, Q1}};
    p.drawPolyline(hidden, 3);
    p.drawLine(P1, 2 * Q1 - 100, P1, B);
    PreviewArea->setPixmap(picture);
}

void RotateForm::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The frames belong to the form's own surface, outside the scroll bars, so they have to be
    // drawn again on every paint of the form.
    QPainter form(this);
    DrawSunkenFrame(form, *xScroll, 1);
    DrawSunkenFrame(form, *yScroll, 1);
}

void RotateForm::SaveCmd_Click() {
    // All three overrides are set before the redraw, which reads them; Cancel only closes the
    // window and leaves the earlier values in force.
    GraphDimensionOverride = 3;
    GraphAngleOverride = static_cast<Integer>(xScroll->value());
    GraphDepthOverride = static_cast<Integer>(yScroll->value());
    redraw_page_items();
    close();
}

void show_rotate_options() { ShowFormCentered(*new RotateForm, 1); }

// Information

MessageForm::MessageForm() {
    fixed(*this, "MessageForm", kFixedWithoutControlBox);
    setWindowTitle("Information");
    HelpLabel = new QLabel(q("Warning:" + ParagraphBreak +
                             "The TrueType font Arial Narrow has not been found on your computer.  The text size "
                             "and style will not match the original document."),
                           this);
    HelpLabel->setWordWrap(true);
    FontCheck = new QCheckBox("Don't show this window again", this);
    OKCmd = button("OK", this, "OKCmd");
    auto* grid = new QGridLayout(this);
    grid->addWidget(HelpLabel, 0, 0);
    grid->addWidget(FontCheck, 1, 0);
    grid->addWidget(OKCmd, 2, 0);
    connect(OKCmd, &QPushButton::clicked, [this] { OKCmd_Click(); });
}

void MessageForm::OKCmd_Click() {
    // The answer is kept as 11 when the box is ticked and 10 when it is not, so either way the
    // variable shows that the window has been answered.
    FontWarning = FontCheck->isChecked() ? 11 : 10;
    close();
}

void show_font_warning() { ShowFormCentered(*new MessageForm, 1); }

// About

AboutForm::AboutForm() {
    fixed(*this, "AboutForm");
    // Replaces the flags set by fixed with a window without frame or title bar. It has no close
    // button either, so Escape, a mouse click or the loss of activation has to close it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet("background-color: #000080; color: white;");
    auto* grid = new QGridLayout(this);
    auto* logo = new QLabel(this);
    const std::string picture = rt::resolve_path(ProgramDir + "\\Company.bmp");
    if (CheckFileExists(picture)) logo->setPixmap(QPixmap(QString::fromStdString(picture)));
    grid->addWidget(logo, 0, 0, 3, 1);
    grid->addWidget(new QLabel("Skyloom 2000", this), 0, 1);
    grid->addWidget(new QLabel("32 Bit Version", this), 1, 1);
    CompanyLine = new QLabel(q(CompanyName), this);
    grid->addWidget(CompanyLine, 2, 1);
    InfoLine1 = new QLabel(this);
    InfoLine2 = new QLabel(q(rt::LCase(rt::shown_path(ProgramDir))), this);
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // Shows when the running program file was last modified; if the file cannot be found the line
    // stays empty but keeps its place in the grid.
    if (program.exists()) {
        const QDateTime t = program.lastModified();
        const rt::Date when = rt::DateTimeSerial(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                                                 t.time().minute(), t.time().second());
        InfoLine1->setText(q("Modified:  " + rt::FormatDate(when, "mmm d, yyyy") + " at " +
                             rt::FormatDate(when, "h:mm AM/PM")));
    }
    Separator = new QFrame(this);
    Separator->setObjectName("Line1");
    Separator->setFrameShape(QFrame::HLine);
    Separator->setStyleSheet("color: white;");
    grid->addWidget(Separator, 3, 0, 1, 2);
    grid->addWidget(InfoLine1, 4, 0, 1, 2);
    grid->addWidget(InfoLine2, 5, 0, 1, 2);
    grid->addWidget(lower_panel(), 6, 0, 1, 2);
}

// The fixed texts under the information lines, on a sunken panel of their own.
QFrame* AboutForm::lower_panel() {
    LowerPanel = new QFrame(this);
    LowerPanel->setObjectName("Panel3D1");
    LowerPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The dialog's own style sheet is inherited by its children, so the panel and its labels are
    // named here to get grey and black in place of the blue and white.
    LowerPanel->setStyleSheet("QFrame#Panel3D1, QFrame#Panel3D1 QLabel { background-color: #c0c0c0; color: black; }");
    auto* texts = new QVBoxLayout(LowerPanel);
    for (const char* text :
         {"Warning: This computer program is protected by copyright law and international treaties.",
          "Unauthorized reproduction or distribution of this program, or any portion of it, may result in "
          "severe civil and criminal penalties, and will be prosecuted to the maximum extent possible under the law."}) {
        auto* line = new QLabel(text, LowerPanel);
        line->setWordWrap(true);
        texts->addWidget(line);
    }
    LowerPanel->setMinimumWidth(520);
    return LowerPanel;
}

void AboutForm::keyPressEvent(QKeyEvent* event) {
    // Other keys are dropped because the base handler is not called; Escape is therefore handled
    // here.
    if (event->key() == Qt::Key_Escape) close();
}

void AboutForm::mousePressEvent(QMouseEvent*) { close(); }

void AboutForm::changeEvent(QEvent* event) {
    // Closes when another window of this program becomes active. When the user switches to a
    // different program there is no active window here, activeWindow returns null, and the box
    // stays open.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() && QApplication::activeWindow())
        close();
    QDialog::changeEvent(event);
}

void show_about(bool modal) { ShowFormCentered(*new AboutForm, modal ? 1 : 0); }

}  // namespace gallery
