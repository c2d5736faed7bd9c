#pragma once
// For the desktop libraries' window tests: the one off-screen Qt application, and a modal
// form answered once a call has shown it.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

namespace kest::desktop_testing {

inline QApplication& qt_app() {
    static int argc = 1;
    static char name[] = "desktop_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

// Keeps a picture of the form as a build artefact a person can look at.
inline bool keep_screenshot(QWidget* form, const std::string& name) {
    const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/desktop";
    std::filesystem::create_directories(folder);
    return form->grab().save(QString::fromStdString(folder + "/" + name + ".png"), "PNG");
}

// Runs `answer` on the next visible modal form of class T.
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

}  // namespace kest::desktop_testing
