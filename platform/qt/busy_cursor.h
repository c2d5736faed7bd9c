#pragma once
// The hourglass while a piece of work lasts, when there is a screen to show it on: without a
// widget application (a batch, a test of the work alone) nothing is shown.
#include <QApplication>

namespace plat::qt {

class BusyCursor {
public:
    BusyCursor() : shown_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        if (shown_) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor() {
        if (shown_) QApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool shown_;
};

}  // namespace plat::qt
