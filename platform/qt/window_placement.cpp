#include "platform/qt/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace plat::qt {
namespace {
// Room the desktop's title bar and frame take around a window.
constexpr int kFrameWidth = 16, kFrameHeight = 48;
}  // namespace

void centre_on_screen(QWidget& window) {
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
    window.winId();  // a native window knows its frame, which counts in the size
    const QSize size = window.frameGeometry().size();
    window.move(area.x() + static_cast<int>(std::floor((area.width() - size.width()) / 2.0)),
                area.y() + static_cast<int>(std::floor((area.height() - size.height()) / 2.0)));
}

QSize size_within_screen(const QSize& wanted) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return wanted;
    const QRect room = screen->availableGeometry();
    return wanted.boundedTo(QSize(room.width() - kFrameWidth, room.height() - kFrameHeight));
}

void scroll_by_wheel(const QWheelEvent& event, QScrollBar& down, QScrollBar* across) {
    const QPoint turn = event.angleDelta();
    const bool sideways = across != nullptr && (turn.x() != 0 || (event.modifiers() & Qt::ShiftModifier));
    QScrollBar& bar = sideways ? *across : down;
    const double notches = (sideways && turn.x() != 0 ? turn.x() : turn.y()) / 120.0;
    const int by = static_cast<int>(std::lround(notches * 3 * bar.singleStep()));
    bar.setValue(std::clamp(bar.value() - by, bar.minimum(), bar.maximum()));
}

}  // namespace plat::qt
