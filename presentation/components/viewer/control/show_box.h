#pragma once
// ShowBox: the viewer's picture box. It fills the control, shows its built-in picture
// until a frame is drawn on its surface, carries the mouse pointer the control sets, and
// passes its mouse and key events on to the control's host.
#include <QFrame>
#include <QPixmap>
#include <functional>

#include "platform/output/picture_device.h"
#include "runtime/basic_types.h"

namespace skyloom {

using rt::Integer;
using rt::Single;

// The events a host receives from the control, raised from the picture box's own events.
// Arguments by reference are the picture box's: a host that clears a key swallows it.
struct ViewerEvents {
    std::function<void()> Click, DblClick, Paint, Resize;
    std::function<void(Integer& KeyCode, Integer& Shift)> KeyDown;
    std::function<void(Integer& KeyAscii)> KeyPress;
    std::function<void(Integer& Button, Integer& Shift, Single& X, Single& Y)> MouseDown, MouseUp;
    std::function<void(Integer Button, Integer Shift, Single X, Single Y)> MouseMove;
};

class ShowBox : public QFrame {
public:
    ShowBox(ViewerEvents& events, QWidget* parent);

    // The drawing surface, as large as the box's inside.
    plat::PictureDevice& surface() { return surface_; }
    // The picture shown in place of the surface; a null pixmap shows the surface.
    void SetPicture(const QPixmap& picture);
    bool HasPicture() const { return !picture_.isNull(); }

    // 0 none, 1 fixed single; anything else is an invalid property value (380).
    void SetBorderStyle(Integer style);
    Integer BorderStyle() const { return border_style_; }
    // The standard pointers 0 to 15, and 99 for the mouse icon; others raise 380.
    void SetMousePointer(Integer pointer);
    Integer MousePointer() const { return mouse_pointer_; }
    void SetMouseIcon(const QPixmap& icon);
    const QPixmap& MouseIcon() const { return mouse_icon_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fit_surface();
    void apply_cursor();
    // A mouse event's buttons, shift state and position in the surface's scale units.
    struct MouseArgs {
        Integer button, shift;
        Single x, y;
    };
    MouseArgs mouse_args(const QMouseEvent& event, bool held) const;

    ViewerEvents& events_;
    plat::PictureDevice surface_;
    QPixmap picture_;
    QPixmap mouse_icon_;
    Integer border_style_ = 0;
    Integer mouse_pointer_ = 0;
    bool pressed_ = false;
};

// The built-in picture the box shows until the first frame, and the zoom cursor.
QPixmap BuiltInPicture(QSize size);
QPixmap ZoomCursorPicture();

}  // namespace skyloom
