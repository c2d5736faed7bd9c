#pragma once
// For the window tests: the warnings Qt logs while a test runs (a key handler that posts to
// no window logs "QCoreApplication::postEvent: Unexpected null receiver").
#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

namespace engine::testing {

class QtWarnings {
public:
    QtWarnings() {
        seen().clear();
        previous_ = qInstallMessageHandler(&QtWarnings::keep);
    }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    const std::vector<std::string>& messages() const { return seen(); }

private:
    static std::vector<std::string>& seen() {
        static std::vector<std::string> kept;
        return kept;
    }
    // The offscreen platform's notes on what it cannot do are no fault of the window's.
    static void keep(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtDebugMsg || type == QtInfoMsg || text.startsWith("This plugin does not support")) return;
        seen().push_back(text.toStdString());
    }
    ::QtMessageHandler previous_ = nullptr;
};

}  // namespace engine::testing
