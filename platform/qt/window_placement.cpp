#include "platform/qt/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace plat::qt {
void centre_on_screen(QWidget& window) {
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
    window.winId();  // a native window knows its frame, which counts in the size
    const QSize size = window.frameGeometry().size();
    window.move(area.x() + static_cast<int>(std::floor((area.width() - size.width()) / 2.0)),
                area.y() + static_cast<int>(std::floor((area.height() - size.height()) / 2.0)));
}

}  // namespace plat::qt
