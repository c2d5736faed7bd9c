#pragma once
// For the window tests: the test program's one widget application, key presses, pictures of
// windows kept as build artefacts, and a modal window answered once a call has shown it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

namespace plat::qt {

// Never destroyed: the platform's devices must not be torn down among the static objects.
inline QApplication& qt_app() {
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return *running;
    static int argc = 1;
    static char name[] = "kest_widget_tests";
    static char* argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}

// A key pressed while `widget` has the focus.
inline void press(QWidget& widget, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Keeps a picture of the widget as `folder`/`name`.png, for a person to look at.
inline bool keep_screenshot(QWidget* widget, const std::string& folder, const std::string& name) {
    QApplication::processEvents();
    std::filesystem::create_directories(folder);
    const QImage image = widget->grab().toImage();
    return !image.isNull() && image.save(QString::fromStdString(folder + "/" + name + ".png"), "PNG");
}

// Runs `answer` on the next visible modal window of class T.
template <class T>
void when_shown(std::function<void(T*)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* form = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (!form || !form->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        answer(form);
    });
    timer->start();
}

}  // namespace plat::qt
