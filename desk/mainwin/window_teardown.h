#pragma once
// Taking a window down reaches none of its controls' handlers once its destruction began.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace desk {

// Takes the focus out of `window` with no focus event reaching any control or any watcher of
// one. A window destroyed with a field focused is hidden by Qt's own destructor, after the
// parts of the window that handle a field being left (its screens, its tabs) are gone; the
// leaving would be handled by freed objects. Called first in the window's destructor.
inline void drop_focus_unannounced(QWidget& window) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != &window && !window.isAncestorOf(focus))) return;
    struct Unannounced : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            const QEvent::Type type = event->type();
            return type == QEvent::FocusIn || type == QEvent::FocusOut || type == QEvent::FocusAboutToChange;
        }
    } unannounced;
    qApp->installEventFilter(&unannounced);
    focus->clearFocus();
    qApp->removeEventFilter(&unannounced);
}

}  // namespace desk
