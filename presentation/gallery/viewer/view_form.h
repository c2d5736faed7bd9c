#pragma once
// The viewer window: a toolbar of large captioned or small picture buttons (or none), the
// page picture in a frame that scrolls a page larger than the window, the DataWindow menu
// of the calling program's data items, the keys, the pencil and the slide-show timer.
#include <QWidget>
#include <array>
#include <memory>

#include "presentation/gallery/drawing/surface.h"
#include "platform/output/picture_device.h"
#include "runtime/basic_types.h"

class QAbstractButton;
class QMenu;
class QAction;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;

namespace gallery {

using rt::Integer;

using PagePicture = SurfaceOf<plat::PictureDevice>;

class ViewForm : public QWidget {
public:
    ViewForm();
    ~ViewForm() override;
    // For the preferences: the window's state into ViewWindowState and its place and size,
    // in whatever state, into ViewLeft to ViewHeight (twips, each to the nearest 16-bit
    // integer; a place past them raises the overflow).
    void store_state_and_place();
    // On a resize: the state, and in normal state the place and size.
    void store_resized_place();

    void BuildToolbar(Integer style);
    void Button_Click(int index);
    void Button2_Click(int index);
    void apply_layout_of(int picture_width, int picture_height);

    QWidget* toolbar() const { return toolbar_; }
    QWidget* bounding_box() const { return box_; }
    QWidget* show_box() const { return page_; }
    QScrollBar* hscroll() const { return hscroll_; }
    QScrollBar* vscroll() const { return vscroll_; }
    QTimer* slide_timer() const { return timer_; }
    QMenu* data_window_menu() const { return menu_; }
    // The small buttons 0..13 and the large ones 0..5.
    QToolButton* button(int i) const { return small_[std::size_t(i)]; }
    QPushButton* button2(int i) const { return large_[std::size_t(i)]; }
    PagePicture* picture() const { return picture_.get(); }
    void show_data_items(Integer count);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    void Form_KeyDown(Integer code);
    void place_small_buttons();
    void place_large_buttons();

    QWidget* toolbar_ = nullptr;
    QWidget* box_ = nullptr;
    QWidget* page_ = nullptr;
    QScrollBar* hscroll_ = nullptr;
    QScrollBar* vscroll_ = nullptr;
    QTimer* timer_ = nullptr;
    QMenu* menu_ = nullptr;
    std::array<QAction*, 6> items_{};
    std::array<QToolButton*, 14> small_{};
    std::array<QPushButton*, 6> large_{};
    std::unique_ptr<PagePicture> picture_;
    bool resizing_ = false;
};

// The viewer, made (and loaded) when first needed; null while unloaded.
ViewForm& ViewWindow();
ViewForm* loaded_viewer();

// The keys of the viewer, as key codes (33 Page Up, 34 Page Down, 27 Esc, 112.. F1..).
void HandleViewerKey(Integer key);
// A Qt key as the key code the handler takes; 0 for keys it has none for.
Integer key_code(int qt_key);
void pop_up_data_window_menu();

}  // namespace gallery
