#pragma once
// Keys sent to the grid forms in tests, as the user presses them.
#include <QApplication>
#include <QKeyEvent>

namespace desk::testing {

inline void press(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QApplication::processEvents();
}

}  // namespace desk::testing
