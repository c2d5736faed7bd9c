/*
 * Shows a picture or a drawing surface in a framed box and passes Qt's paint, resize, mouse and
 * key events on to the ViewerEvents callbacks, skipping those not set. Mouse positions are
 * converted from pixels to the surface's scale, so the surface is refitted whenever the frame or
 * the size changes. The pointer setters store their value and let apply_cursor choose the cursor.
 * Two free functions draw a stand-alone picture and a magnifier cursor.
 */
#include "presentation/components/viewer/control/show_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <array>

#include "platform/qt/key_codes.h"
#include "runtime/cp1252.h"

namespace skyloom {
namespace {

// An inch has 1440 twips, and 1440 / 96 = 15.
constexpr double kTwipsPerPixel = 15;  // the surface is a 96 dpi picture
constexpr Integer kCustomPointer = 99;

// The Windows pointer shapes a picture box takes, by pointer number.
Qt::CursorShape standard_cursor(Integer pointer) {
    static constexpr std::array<Qt::CursorShape, 16> shapes{
        Qt::ArrowCursor, Qt::ArrowCursor, Qt::CrossCursor, Qt::IBeamCursor, Qt::ArrowCursor,
        Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::SizeHorCursor,
        Qt::UpArrowCursor, Qt::WaitCursor, Qt::ForbiddenCursor, Qt::BusyCursor, Qt::WhatsThisCursor,
        Qt::SizeAllCursor};
    // The index is not checked here. SetMousePointer lets in only 0 to 15 and 99, and apply_cursor
    // deals with 0 and 99 itself, so 1 to 15 arrive.
    return shapes[static_cast<std::size_t>(pointer)];
}

[[noreturn]] void invalid_property_value() { rt::raise(380, "", "Invalid property value"); }

// Shift is 1, Ctrl 2 and Alt 4, added together: Ctrl with Alt gives 6.
Integer shift_state(Qt::KeyboardModifiers m) {
    return static_cast<Integer>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                                (m & Qt::AltModifier ? 4 : 0));
}

// The right button is 2 and the middle one 4, so left and right held together give 3.
Integer button_state(Qt::MouseButtons b) {
    return static_cast<Integer>((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
                                (b & Qt::MiddleButton ? 4 : 0));
}

}  // namespace

ShowBox::ShowBox(ViewerEvents& events, QWidget* parent)
    : QFrame(parent), events_(events), surface_(1, 1) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    SetBorderStyle(0);
}

void ShowBox::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void ShowBox::SetBorderStyle(Integer style) {
    // Refused before anything is stored, so a bad value leaves the old border in place.
    if (style != 0 && style != 1) invalid_property_value();
    border_style_ = style;
    setFrameStyle(style == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setLineWidth(1);
    // The frame takes room from the contents, so the surface is fitted only after the style and
    // line width are set.
    fit_surface();
}

void ShowBox::SetMousePointer(Integer pointer) {
    if (pointer < 0 || (pointer > 15 && pointer != kCustomPointer)) invalid_property_value();
    mouse_pointer_ = pointer;
    apply_cursor();
}

void ShowBox::SetMouseIcon(const QPixmap& icon) {
    mouse_icon_ = icon;
    apply_cursor();
}

void ShowBox::apply_cursor() {
    // The hot spot lies a third of the way into the icon: a 32-pixel icon gives (10, 10), close to
    // the lens centre of ZoomCursorPicture.
    if (mouse_pointer_ == kCustomPointer) {
        // A custom pointer without an icon shows the plain arrow.
        if (mouse_icon_.isNull()) setCursor(Qt::ArrowCursor);
        else setCursor(QCursor(mouse_icon_, mouse_icon_.width() / 3, mouse_icon_.height() / 3));
        return;
    }
    // Pointer 0 removes the box's own cursor, so the parent's shows, whereas 1 forces the arrow.
    if (mouse_pointer_ == 0) unsetCursor();
    else setCursor(standard_cursor(mouse_pointer_));
}

void ShowBox::fit_surface() {
    // At least one pixel each way, so a collapsed box still has a surface with a size.
    const QSize inside = contentsRect().size().expandedTo(QSize(1, 1));
    surface_.Move(0, 0, inside.width() * kTwipsPerPixel, inside.height() * kTwipsPerPixel);
}

void ShowBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    {
        // The inner block ends this painter before the Paint callback runs, as Qt allows one
        // active painter on a widget at a time. A picture is stretched to the contents and takes
        // the place of the surface.
        QPainter p(this);
        const QRect inside = contentsRect();
        if (HasPicture()) p.drawPixmap(inside, picture_);
        else p.drawImage(inside.topLeft(), surface_.image());
    }
    if (events_.Paint) events_.Paint();
}

void ShowBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Fitted before the callback, so a Resize handler finds the new size.
    fit_surface();
    if (events_.Resize) events_.Resize();
}

// A move reports the buttons held, a press or release only the one that changed. Positions count
// from inside the frame: with a scale width of 3000 over 200 pixels, pixel 10 becomes 150. The
// floor of 1 avoids dividing by zero.
ShowBox::MouseArgs ShowBox::mouse_args(const QMouseEvent& event, bool held) const {
    const QPointF at = event.position() - QPointF(contentsRect().topLeft());
    const double per_x = surface_.ScaleWidth() / std::max(1, contentsRect().width());
    const double per_y = surface_.ScaleHeight() / std::max(1, contentsRect().height());
    const Qt::MouseButtons buttons = held ? event.buttons() : Qt::MouseButtons(event.button());
    return {button_state(buttons), shift_state(event.modifiers()), static_cast<Single>(at.x() * per_x),
            static_cast<Single>(at.y() * per_y)};
}

void ShowBox::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    MouseArgs a = mouse_args(*event, false);
    if (events_.MouseDown) events_.MouseDown(a.button, a.shift, a.x, a.y);
}

void ShowBox::mouseReleaseEvent(QMouseEvent* event) {
    MouseArgs a = mouse_args(*event, false);
    if (events_.MouseUp) events_.MouseUp(a.button, a.shift, a.x, a.y);
    // A click needs a press that began here and a release inside the contents. MouseUp comes
    // first, and pressed_ is cleared before Click runs.
    const bool click = pressed_ && contentsRect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && events_.Click) events_.Click();
}

void ShowBox::mouseDoubleClickEvent(QMouseEvent*) {
    // The second press of a double click raises DblClick in place of MouseDown and Click.
    pressed_ = false;
    if (events_.DblClick) events_.DblClick();
}

void ShowBox::mouseMoveEvent(QMouseEvent* event) {
    const MouseArgs a = mouse_args(*event, true);
    if (events_.MouseMove) events_.MouseMove(a.button, a.shift, a.x, a.y);
}

void ShowBox::keyPressEvent(QKeyEvent* event) {
    Integer code = plat::qt::windows_key_code(event->key()), shift = shift_state(event->modifiers());
    if (events_.KeyDown) events_.KeyDown(code, shift);
    const std::string typed = rt::utf8_to_cp1252(event->text().toStdString());
    // KeyPress needs exactly one cp1252 character, so an arrow key, which has no text, raises
    // KeyDown only.
    if (code == 0 || typed.size() != 1) return;
    Integer ascii = static_cast<unsigned char>(typed[0]);
    if (events_.KeyPress) events_.KeyPress(ascii);
}

QPixmap BuiltInPicture(QSize size) {
    QPixmap picture(size.expandedTo(QSize(1, 1)));
    picture.fill(QColor(236, 240, 248));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 70, 140), 2));
    p.drawRect(picture.rect().adjusted(4, 4, -5, -5));
    QFont font("Liberation Sans");
    // A twelfth of the height but at least 10 pixels: 240 gives 20, and 60 gives 10.
    font.setPixelSize(std::max(10, picture.height() / 12));
    p.setFont(font);
    p.drawText(picture.rect(), Qt::AlignCenter, "Skyloom");
    return picture;
}

// The lens is centred on (11, 11) with a plus inside, and the thicker handle runs to the lower
// right. The rest stays transparent.
QPixmap ZoomCursorPicture() {
    QPixmap cursor(32, 32);
    cursor.fill(Qt::transparent);
    QPainter p(&cursor);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QRectF(2, 2, 18, 18));
    p.drawLine(QPointF(7, 11), QPointF(15, 11));
    p.drawLine(QPointF(11, 7), QPointF(11, 15));
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 18), QPointF(29, 29));
    return cursor;
}

}  // namespace skyloom
