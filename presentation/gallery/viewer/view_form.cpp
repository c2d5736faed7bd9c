/*
 * Runs the page viewer's window: it lays out toolbar, scroll bars and page picture, turns user
 * input into viewer commands, and gives the page display plain functions to drive it. Clicks and
 * keys mostly end in Button_Click or HandleViewerKey, which change shared state such as
 * CurrentPage, ZoomMode or ToolbarStyle and then have the page shown or drawn again. Drawing goes
 * into the picture that ShowBox points to, and a repaint merely copies that image to the screen.
 * One form exists at a time behind g_viewer; ViewWindow builds it on first use, while
 * unload_viewer clears the pointer and leaves the deletion for later.
 */
#include "presentation/gallery/viewer/view_form.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "presentation/gallery/drawing/border_stamps.h"
#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/graph/graph_state.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/data_folders.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/page_definitions.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/start_up.h"
#include "presentation/gallery/viewer/caller_link.h"
#include "presentation/gallery/viewer/dialog_forms.h"
#include "presentation/gallery/viewer/page_display.h"
#include "presentation/gallery/viewer/qt_text.h"
#include "presentation/gallery/viewer/windows.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace gallery {
namespace {

// Null until ViewWindow first builds the form, and again after unload_viewer. The constructor
// fills it in itself, so code that must not create a window tests this pointer instead of calling
// ViewWindow.
ViewForm* g_viewer = nullptr;

// The toolbar with its dark grey line along the bottom.
class ToolbarArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QColor(128, 128, 128));
        // Drawn inside the widget's last row: a line at height() would fall just outside and be
        // clipped away.
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
};

// The page picture: shows what the page display drew, takes the pencil and the double click.
class PageArea : public QWidget {
public:
    // With mouse tracking on, moves arrive also while no button is held, so DrawWithPencil gets
    // button 0 for them.
    explicit PageArea(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

protected:
    void paintEvent(QPaintEvent*) override {
        // The form has no picture until the first apply_layout_of, and a paint can come before
        // that.
        if (!g_viewer || !g_viewer->picture()) return;
        QPainter p(this);
        p.drawImage(0, 0, g_viewer->picture()->image());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // The buttons held, one bit each (1 left, 2 right, 4 middle): the pencil draws with the left alone.
        const Qt::MouseButtons held = e->buttons();
        // Held buttons add up: left and right together give 3, so that is not the same value as
        // the left alone.
        const Integer button = static_cast<Integer>((held & Qt::LeftButton ? 1 : 0) | (held & Qt::RightButton ? 2 : 0) |
                                                    (held & Qt::MiddleButton ? 4 : 0));
        guarded([&] { DrawWithPencil(button, e->position().x(), e->position().y()); });
        update();
    }
    // 115 is the code key_code gives F4, so a double click opens the view options just as that key
    // does, and does nothing while CurrentPage is -1.
    void mouseDoubleClickEvent(QMouseEvent*) override { guarded([] { HandleViewerKey(115); }); }
};

// The pictures of the small buttons, drawn as their meaning.
QIcon button_picture(int code) {
    // Indexed by the command numbers of Button_Click, as kToolTips is; a new command needs its
    // entry at the same place in both tables.
    static const char* const kGlyphs[13] = {"X", "Print", "|<", "<", ">", ">|", "100", "Page", "Width", "Go", "Pref",
                                            "?", "Edit"};
    QPixmap pixmap(30, 30);
    pixmap.fill(QColor(192, 192, 192));
    QPainter p(&pixmap);
    QFont font = p.font();
    // The longer words get 9 pixels to fit the 30-pixel picture; the arrows, "X" and "100" (codes
    // 0 and 2 to 6) get 13.
    font.setPixelSize(code == 1 || code >= 7 ? 9 : 13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0, 0, 128));
    p.drawText(pixmap.rect(), Qt::AlignCenter, kGlyphs[code]);
    return QIcon(pixmap);
}

const char* const kToolTips[13] = {"Exit",
                                   "Print",
                                   "First screen",
                                   "Prior screen",
                                   "Next screen",
                                   "Last screen",
                                   "Sets the zoom to 100%",
                                   "Size the current page to the window",
                                   "Size the width of the page to the window",
                                   "Goto",
                                   "Prefs",
                                   "Help",
                                   "Revise"};
// Indexed by the large button's own number, not by the command number; Button2_Click translates
// between the two.
const char* const kLargeCaptions[6] = {"Close", "Print", "Prior", "Next", "Prefs", "Revise"};

// Two-digit codes of a list ",00,01,...".
std::vector<int> codes(const std::string& list) {
    // Each code takes three characters, comma included, and Mid counts from 1. For ",00,02" (size
    // 6), i = 0 reads two characters at position 2 and i = 1 two at position 5, giving 0 and 2; i
    // = 2 fails the test, as 8 is not below 7. An empty list gives no codes.
    std::vector<int> out;
    for (std::size_t i = 0; 3 * i + 2 < list.size() + 1; ++i)
        out.push_back(static_cast<int>(rt::Val(rt::Mid(list, rt::Long(3 * i + 2), 2))));
    return out;
}

bool busy_shown = false;

}  // namespace

ViewForm::ViewForm() {
    setWindowTitle("View");
    // Closing must not delete the form, since g_viewer and ShowBox would be left pointing into it;
    // unload_viewer clears both before it has the form deleted.
    setAttribute(Qt::WA_DeleteOnClose, false);
    toolbar_ = new ToolbarArea(this);
    for (int i = 0; i < 14; ++i) {
        small_[std::size_t(i)] = new QToolButton(toolbar_);
        small_[std::size_t(i)]->setObjectName(QString("Button%1").arg(i));
        small_[std::size_t(i)]->hide();
        // The filter lets the form take viewer keys before a focused button can act on them.
        small_[std::size_t(i)]->installEventFilter(this);
        QObject::connect(small_[std::size_t(i)], &QToolButton::clicked, [this, i] { guarded([&] { Button_Click(i); }); });
    }
    for (int i = 0; i < 6; ++i) {
        large_[std::size_t(i)] = new QPushButton(kLargeCaptions[i], toolbar_);
        large_[std::size_t(i)]->setObjectName(QString("Button2_%1").arg(i));
        large_[std::size_t(i)]->hide();
        large_[std::size_t(i)]->installEventFilter(this);
        QObject::connect(large_[std::size_t(i)], &QPushButton::clicked, [this, i] { guarded([&] { Button2_Click(i); }); });
    }
    box_ = new QWidget(this);
    box_->setObjectName("BoundingBox");
    // The page is a child of the box, so whatever part of it reaches past the box is clipped.
    // Scrolling only moves the page inside the box.
    page_ = new PageArea(box_);
    page_->setObjectName("ShowBox");
    hscroll_ = new QScrollBar(Qt::Horizontal, this);
    vscroll_ = new QScrollBar(Qt::Vertical, this);
    hscroll_->hide();
    vscroll_->hide();
    // The page moves against the bar: at value 120 its left edge stands at -120, and the picture
    // column 120 is the first one seen. Each bar keeps the other direction's offset.
    QObject::connect(hscroll_, &QScrollBar::valueChanged, [this](int v) { page_->move(-v, page_->y()); });
    QObject::connect(vscroll_, &QScrollBar::valueChanged, [this](int v) { page_->move(page_->x(), -v); });
    timer_ = new QTimer(this);
    // One timeout gives one page down, the same as the Page Down key; the next slide needs the
    // timer armed again through Slides.arm.
    timer_->setSingleShot(true);
    QObject::connect(timer_, &QTimer::timeout, [] { guarded([] { HandleViewerKey(34); }); });
    menu_ = new QMenu("&DataWindow", this);
    for (int i = 0; i < 6; ++i) {
        items_[std::size_t(i)] = menu_->addAction(QString());
        items_[std::size_t(i)]->setVisible(false);
        QObject::connect(items_[std::size_t(i)], &QAction::triggered, [i] {
            guarded([i] {
                Integer item = static_cast<Integer>(i);
                ReviseDataItem(item);
            });
        });
    }
    // Set before Form_Load, which processes events: a handler that calls ViewWindow during that
    // time finds this form instead of building a second one.
    g_viewer = this;
    Slides.arm = [this](int ms) { timer_->start(ms); };
    Slides.disarm = [this] { timer_->stop(); };
    ShowDataWindowItems = [this](Integer count) { show_data_items(count); };
    // The preferences take the state and place of the viewer loaded when they are written,
    // shown or not.
    StoreViewerPlace = [] {
        // Looks at g_viewer rather than at a captured form, so the hook may outlast the window:
        // with no viewer loaded it leaves the stored place as it was.
        if (g_viewer) g_viewer->store_state_and_place();
    };
    Form_Load();
}

ViewForm::~ViewForm() {
    // After unload_viewer the pointer is already null, or may belong to a newer form built before
    // the deferred deletion ran, so only the form's own entry is cleared.
    if (g_viewer == this) g_viewer = nullptr;
    if (ShowBox == picture_.get()) ShowBox = nullptr;
    Slides = SlideTimer{};
    ShowDataWindowItems = nullptr;
}

void ViewForm::Form_Load() {
    // Only normal (0) and maximised (2) are taken as a start. A viewer stored as minimised (1)
    // therefore opens maximised, as does one without a usable size.
    if (ViewWindowState != 0 && ViewWindowState != 2) ViewWindowState = 2;
    if (ViewWidth <= 0 || ViewHeight <= 0) ViewWindowState = 2;
    if (ViewLeft < 0) ViewLeft = 0;
    if (ViewTop < 0) ViewTop = 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    if (ViewWindowState == 0) {
        // The place as it was saved, as the preferences take it back (the window's own place,
        // the size of its inside).
        const double tx = screen_twips_per_pixel_x(), ty = screen_twips_per_pixel_y();
        // The stored place is in twips: at 96 dots per inch a pixel is 15 twips, so a ViewLeft of
        // 1500 puts the window at pixel 100.
        move(int(std::lround(ViewLeft / tx)), int(std::lround(ViewTop / ty)));
        resize(int(std::lround(ViewWidth / tx)), int(std::lround(ViewHeight / ty)));
    }
    // Maximised, the window takes the screen also where no window manager does it for it.
    if (ViewWindowState == 2) setGeometry(area);
    setWindowState(ViewWindowState == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
    QCoreApplication::processEvents();
    BuildToolbar(ToolbarStyle);
}

void ViewForm::show_data_items(Integer count) {
    // The menu has six fixed entries, so a count above 6 shows six and a count of 0 hides them
    // all. Entries count from 0 but captions and flags from 1: entry 0 shows caption 1.
    for (Integer i = 0; i < 6; ++i) {
        QAction* item = items_[std::size_t(i)];
        item->setVisible(i < count);
        if (i >= count) continue;
        item->setText(q(rt::RTrim(DataWinItemCaption(static_cast<Integer>(i + 1)))));
        item->setEnabled(DataWinItemFlag(static_cast<Integer>(i + 1)) != 0);
    }
}

// Style 0 gives the large buttons, 2 no toolbar, and any other value the small ones. All buttons
// are hidden first, because the set to show depends on the style and on settings that may have
// changed since the last call.
void ViewForm::BuildToolbar(Integer style) {
    for (QToolButton* b : small_) b->hide();
    for (QPushButton* b : large_) b->hide();
    if (style == 2) {
        toolbar_->hide();
        return;
    }
    TwipsPerPixelX = static_cast<rt::Single>(screen_twips_per_pixel_x());
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Wider than the screen and starting one pixel outside the window, the bar need not follow the
    // window's width when that changes.
    toolbar_->setGeometry(-1, -1, (screen ? screen->size().width() : 1024) + 25, 43);
    if (style == 0)
        place_large_buttons();
    else
        place_small_buttons();
    toolbar_->show();
    toolbar_->update();
}

void ViewForm::place_large_buttons() {
    // The two lists run in parallel: the button at place k takes the language text at place k,
    // counted from the start of the "Command Button" texts. Without printing, k = 2 is button 3
    // with text 23, set at x = 20 + 94 * 2 = 208. Adding a button means adding to both lists at
    // the same place.
    std::string buttons = ShowPrintDialog ? ",00,01,02,03,04" : ",00,02,03,04";
    std::string texts = ShowPrintDialog ? ",03,13,22,23,28" : ",03,22,23,28";
    if (DataWindowPresent) buttons += ",05", texts += ",29";
    const std::vector<int> b = codes(buttons), t = codes(texts);
    const Integer c = LanguageTextsOn ? FindLanguageText("Command Button") : Integer(0);
    for (std::size_t k = 0; k < b.size(); ++k) {
        QPushButton* button = large_[std::size_t(b[k])];
        if (LanguageTextsOn) button->setText(q(language_text(c + t[k])));
        button->setGeometry(20 + 94 * int(k), 4, 90, 30);
        button->show();
    }
}

void ViewForm::place_small_buttons() {
    // The order of the list is the order on screen, so Help (11) comes last, after Revise (12).
    // Places are counted over the shown buttons and leave no gaps: with none of the optional
    // buttons, Help is the ninth, at x = 8 + 38 * 8 = 312.
    std::string list = ",00";
    if (ShowPrintDialog) list += ",01";
    list += ",02,03,04,05,06";
    if (ReadFramesHeader(ConceptDir) == 1 || FrameLayout == 1) list += ",07,08";
    list += ",09,10";
    if (DataWindowPresent) list += ",12";
    list += ",11";
    const Integer t = LanguageTextsOn ? FindLanguageText("Tool Help") : Integer(0);
    const std::vector<int> b = codes(list);
    for (std::size_t k = 0; k < b.size(); ++k) {
        QToolButton* button = small_[std::size_t(b[k])];
        button->setIcon(button_picture(b[k]));
        button->setIconSize(QSize(30, 30));
        button->setGeometry(8 + 38 * int(k), 3, 34, 34);
        button->setToolTip(LanguageTextsOn ? q(language_text(t + b[k])) : QString(kToolTips[b[k]]));
        button->show();
    }
}

void ViewForm::apply_layout_of(int picture_width, int picture_height) {
    // A picture of the same size is kept with what is drawn on it; a new size starts a fresh
    // picture, and the page must then be drawn again.
    if (!picture_ || picture_->image().width() != picture_width || picture_->image().height() != picture_height) {
        // Twips per pixel turned back into dots per inch: 1440 / 15 = 96.
        const double dpi = 1440.0 / screen_twips_per_pixel_x();
        picture_ = std::make_unique<PagePicture>(picture_width, picture_height, dpi);
    }
    // ShowBox is a bare pointer that does not own the picture. Replacing picture_ destroys the old
    // one, so the pointer has to be set again here.
    ShowBox = picture_.get();
    page_->setGeometry(0, 0, picture_width, picture_height);
}

void ViewForm::Button2_Click(int index) {
    // The command behind each large button: button 2 (Prior) becomes command 3, which acts as Page
    // Up.
    static const int kCommands[6] = {0, 1, 3, 4, 10, 12};
    if (index >= 0 && index < 6) Button_Click(kCommands[index]);
}

void ViewForm::Button_Click(int index) {
    // A negative CurrentPage stands for no numbered page, so paging, zoom, printing and revising
    // are refused; closing, preferences and help remain.
    if (CurrentPage < 0 && index != 0 && index != 10 && index != 11) {
        plat::MsgBox("This feature is unavailable when viewing the current frame.", plat::vbInformation);
        return;
    }
    // The mode has to be set and the output device set up before the page is shown, or the page
    // would be drawn for the former zoom.
    auto zoom = [](Integer mode) {
        ZoomMode = mode;
        SetupOutputDevice();
        ShowCurrentPage();
    };
    switch (index) {
        case 0: ExitViewer(0); break;
        case 1: show_print_dialog(); break;
        case 2:
            CurrentPage = 1;
            ShowCurrentPage();
            break;
        case 3: HandleViewerKey(33); break;
        case 4: HandleViewerKey(34); break;
        case 5:
            CurrentPage = PageCount;
            ShowCurrentPage();
            break;
        case 6: zoom(0); break;
        case 7: zoom(1); break;
        case 8: zoom(2); break;
        case 9: show_go_to(); break;
        case 10: show_preferences(); break;
        case 11: ShowHelp(1); break;
        case 12: ReviseButton(); break;
        default: break;
    }
}

void ViewForm::Form_KeyDown(Integer code) {
    // F1 (112) stops the running slides. HandleViewerKey itself has no action for that code.
    if (code == 112) StopSlideTimer();
    guarded([code] { HandleViewerKey(code); });
}

void ViewForm::keyPressEvent(QKeyEvent* event) {
    const Integer code = key_code(event->key());
    if (code != 0) Form_KeyDown(code);
}

// The form sees the keys before its buttons do: a key the viewer has a code for goes to the
// viewer's keys (Space on a focused button pages down, as anywhere in the viewer) and no
// further; others (Tab) move between the buttons.
bool ViewForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const Integer code = key_code(static_cast<QKeyEvent*>(event)->key());
        if (code != 0) {
            Form_KeyDown(code);
            return true;
        }
    }
    // The release is held back as well, so a button does not get the second half of a key stroke
    // whose press went to the viewer.
    if (event->type() == QEvent::KeyRelease && key_code(static_cast<QKeyEvent*>(event)->key()) != 0) return true;
    return QWidget::eventFilter(watched, event);
}

void ViewForm::resizeEvent(QResizeEvent*) {
    // Resizes that arrive while Form_Resize is still at work are dropped, so the layout cannot
    // start itself again.
    if (!resizing_) guarded([this] { Form_Resize(); });
}

void ViewForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && isMinimized()) PencilX = -1;
    QWidget::changeEvent(event);
}

void ViewForm::closeEvent(QCloseEvent* event) {
    // Qt is told not to close the window; ExitViewer decides what happens, as it does for Escape
    // and the Close button.
    event->ignore();
    guarded([] { ExitViewer(0); });
}

namespace {

// Minimised is tested first because Qt can report a window as both: a maximised window that was
// minimised gives 1, not 2.
Integer window_state(const QWidget& w) { return w.isMinimized() ? 1 : w.isMaximized() ? 2 : 0; }

}  // namespace

// here: the width and height stored are the window's inside, not its outer size with the
// frame. On Linux the window manager puts its frame round a window only once it is shown (and
// none at all where there is no window manager), and a program asks only for the size of the
// inside; an outer size given back as the inside would grow the window by its frame at every
// start. Left and top are the frame's outer corner, as the window is moved.
void ViewForm::store_state_and_place() {
    ViewWindowState = window_state(*this);
    const double tx = screen_twips_per_pixel_x(), ty = screen_twips_per_pixel_y();
    ViewLeft = rt::to_integer(x() * tx);
    ViewTop = rt::to_integer(y() * ty);
    ViewWidth = rt::to_integer(width() * tx);
    ViewHeight = rt::to_integer(height() * ty);
}

void ViewForm::store_resized_place() {
    ViewWindowState = window_state(*this);
    // Only the normal window's place is kept. Storing a maximised one here would overwrite the
    // size the user gave the window.
    if (ViewWindowState != 0) return;
    // fault: a place past what a 16-bit word holds (a window on a second screen far to the
    // right) would overflow the conversion, a run-time error that ends the program at a mere
    // move of its window; the place is taken as far as a word goes. (The preferences, written
    // at the end, take the place as it is: one past a word ends their write.)
    const auto twips = [](double v) { return rt::to_integer(std::clamp(v, -32768.0, 32767.0)); };
    // At 15 twips per pixel a word reaches to pixel 2184; a window at pixel 2500 would need 37500
    // and is stored as 32767.
    const double tx = screen_twips_per_pixel_x(), ty = screen_twips_per_pixel_y();
    ViewLeft = twips(x() * tx);
    ViewTop = twips(y() * ty);
    // The inside's size, as the preferences store it (see store_state_and_place).
    ViewWidth = twips(width() * tx);
    ViewHeight = twips(height() * ty);
}

void ViewForm::Form_Resize() {
    if (isMinimized()) return;
    // here: Qt hands a window that is not shown its size only as it shows it, from inside the
    // show; the run that shows the viewer lays it out and shows its page itself right after.
    if (!isVisible()) return;
    resizing_ = true;
    try {
        store_resized_place();
        SetupOutputDevice();
        if (!Printing) GoToPage(-1);
    } catch (...) {
        // The flag must be cleared before the error goes on, or resizeEvent would ignore every
        // later resize. ViewerShown is left unchanged in that case.
        resizing_ = false;
        throw;
    }
    ViewerShown = -1;
    resizing_ = false;
}

ViewForm& ViewWindow() {
    if (!g_viewer) {
        // The constructor enters the form in g_viewer, so the local pointer is not needed. The
        // caller is listened for once for each form built.
        auto* form = new ViewForm;
        (void)form;
        listen_for_caller();
    }
    return *g_viewer;
}

ViewForm* loaded_viewer() { return g_viewer; }

// Gives the codes HandleViewerKey works with, or 0 for a key the viewer leaves alone. F1 to F12
// become 112 to 123, so F4 is 112 + 3 = 115. Letters give their capital, with or without Shift.
Integer key_code(int k) {
    switch (k) {
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Space: return 32;
        case Qt::Key_Escape: return 27;
        default: break;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return static_cast<Integer>(112 + (k - Qt::Key_F1));
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<Integer>('A' + (k - Qt::Key_A));
    return 0;
}

void HandleViewerKey(Integer key) {
    // Enter and Space page forward, like Page Down.
    if (key == 13 || key == 32) key = 34;
    // While CurrentPage is -1 the dialogs, redraw and toolbar keys do nothing; paging, Escape and
    // the graph keys still work.
    const bool editing = CurrentPage == -1;
    switch (key) {
        case 33:
            GoToPreviousPage();
            ShowCurrentPage();
            return;
        case 34:
            ++CurrentPage;
            ShowCurrentPage();
            return;
        case 27: ExitViewer(0); return;
        case 115:
            if (!editing) show_view_options();
            return;
        case 117:
            if (!editing && ShowPrintDialog) show_print_dialog();
            return;
        case 119:
            if (!editing) GoToPage(-1);
            return;
        case 121:
            if (!editing) show_about(false);
            return;
        case 123:
            if (editing) return;
            // F12 steps through the styles 0, 1, 2 and back to 0. The toolbar is rebuilt before
            // SetupOutputDevice because viewer_metrics reports its height by the style and by
            // whether it is hidden.
            ToolbarStyle = static_cast<Integer>((ToolbarStyle + 1) % 3);
            ViewWindow().BuildToolbar(ToolbarStyle);
            SetupOutputDevice();
            GoToPage(-1);
            return;
        case 113:
            GraphDimensionOverride = 2;
            redraw_page_items();
            return;
        case 114:
            // The first F3 switches the graphs to 3; pressed again while they are at 3, it opens
            // the rotate options instead. F2 goes back to 2.
            if (GraphDimensionOverride == 3) {
                show_rotate_options();
                return;
            }
            GraphDimensionOverride = 3;
            redraw_page_items();
            return;
        default: break;
    }
    // What is left are the letters that choose a graph type. The range test comes first, so that
    // the cast to char cannot turn a larger code into one of these letters.
    if (key < 0 || key > 255 || std::string("ABHLMOPST").find(char(key)) == std::string::npos) return;
    GraphTypeOverride = std::string(1, char(key));
    redraw_page_items();
}

void pop_up_data_window_menu() { ViewWindow().data_window_menu()->popup(QCursor::pos()); }

// The viewer as the page display drives it.

void set_viewer_caption(const std::string& caption) { ViewWindow().setWindowTitle(q(caption)); }

// Builds the form if there is none, whereas hide_viewer leaves a missing viewer missing.
void show_viewer() {
    ViewForm& v = ViewWindow();
    if (!v.isVisible()) v.show();
}

void hide_viewer() {
    if (g_viewer) g_viewer->hide();
}

void unload_viewer() {
    if (!g_viewer) return;
    ViewForm* v = g_viewer;
    v->hide();
    if (ShowBox == v->picture()) ShowBox = nullptr;
    // Cleared at once, so that loaded_viewer reports no viewer and ViewWindow would build a new
    // one, although the old form still exists for a while.
    g_viewer = nullptr;
    // Deletion waits for the event loop, because a click or key handler of this very form may
    // still be running further up the call stack.
    v->deleteLater();
}

// Qt counts a minimised window as visible, so this can be true together with viewer_minimised.
bool viewer_visible() { return g_viewer && g_viewer->isVisible(); }

bool viewer_minimised() { return g_viewer && g_viewer->isMinimized(); }

ViewerMetrics viewer_metrics() {
    ViewForm& v = ViewWindow();
    ViewerMetrics m;
    m.form_width = v.width();
    m.form_height = v.height();
    // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
    // window is not yet shown, and the first layout would then leave no room for the toolbar.
    m.toolbar_height = ToolbarStyle == 2 || v.toolbar()->isHidden() ? 0 : v.toolbar()->height();
    // The thickness comes from the size hint, as in apply_viewer_layout, so it holds even before
    // the bar has been given its place.
    m.vscroll_width = v.vscroll()->isHidden() ? 0 : v.vscroll()->sizeHint().width();
    m.hscroll_height = v.hscroll()->isHidden() ? 0 : v.hscroll()->sizeHint().height();
    m.twips_x = screen_twips_per_pixel_x();
    m.twips_y = screen_twips_per_pixel_y();
    return m;
}

void apply_viewer_layout(const ViewerLayout& L) {
    ViewForm& v = ViewWindow();
    // The page goes back to the corner first. The bars come after it, since a change of their
    // value moves the page again.
    v.apply_layout_of(L.picture_width, L.picture_height);
    auto place = [](QScrollBar* bar, const ScrollPlace& s, bool horizontal) {
        bar->setVisible(s.visible);
        if (!s.visible) return;
        const int thickness = horizontal ? bar->sizeHint().height() : bar->sizeHint().width();
        if (horizontal)
            bar->setGeometry(s.left, s.top, s.length, thickness);
        else
            bar->setGeometry(s.left, s.top, thickness, s.length);
        // Qt pulls the value into the new range: a bar at 300 given a maximum of 200 goes to 200,
        // and its signal moves the page to -200.
        bar->setRange(0, s.max);
        bar->setSingleStep(s.small_change);
        bar->setPageStep(s.large_change);
    };
    place(v.hscroll(), L.hscroll, true);
    place(v.vscroll(), L.vscroll, false);
    v.bounding_box()->setGeometry(L.box_left, L.box_top, L.box_width, L.box_height);
}

// Gives 0 by 0 until a layout has made the picture. Asking builds the viewer if none is loaded.
void page_picture_size(Integer& width, Integer& height) {
    PagePicture* p = ViewWindow().picture();
    width = p ? static_cast<Integer>(p->image().width()) : Integer(0);
    height = p ? static_cast<Integer>(p->image().height()) : Integer(0);
}

// Draws the items into the picture anew, while refresh_page_picture only has the existing picture
// copied to the screen again.
void redraw_page_items() {
    DrawFrameItems();
    refresh_page_picture();
}

void refresh_page_picture() {
    if (g_viewer) g_viewer->show_box()->update();
}

void scroll_page_home() {
    if (!g_viewer) return;
    // Setting the bar is enough, as its valueChanged signal moves the page along.
    g_viewer->hscroll()->setValue(g_viewer->hscroll()->minimum());
    g_viewer->vscroll()->setValue(g_viewer->vscroll()->minimum());
}

void build_viewer_toolbar() { ViewWindow().BuildToolbar(ToolbarStyle); }

double screen_twips_per_pixel_x() {
    const QScreen* s = QGuiApplication::primaryScreen();
    // An inch is 1440 twips, so 96 dots per inch give 15 and 120 give 12. Without a screen 15 is
    // assumed.
    return s ? 1440.0 / s->logicalDotsPerInchX() : 15.0;
}

double screen_twips_per_pixel_y() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? 1440.0 / s->logicalDotsPerInchY() : 15.0;
}

void set_busy(bool busy) {
    // Qt stacks override cursors, and each one set needs its own restore. Repeated calls with the
    // same value are dropped, so true, true, false brings back the normal cursor. Calls therefore
    // do not nest: the first false ends the busy state.
    if (busy == busy_shown) return;
    busy_shown = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace gallery
