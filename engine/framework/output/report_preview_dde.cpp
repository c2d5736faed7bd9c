#include "engine/framework/output/report_preview_dde.h"

#include <QApplication>
#include <QDir>
#include <QLocalSocket>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/framework/output/report_preview.h"
#include "platform/message_box.h"
#include "runtime/paths.h"

namespace engine {

namespace {

// The workbench handles a command before it answers; a revise dialog may stay open long.
constexpr int kCommandWaitMs = 10 * 60 * 1000;

// A socket of another user (or in a folder others may write) is never spoken to.
bool owned_by_user(const std::string& path) {
    struct stat st {};
    const std::string folder = path.substr(0, path.rfind('/'));
    struct stat folder_st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_uid == ::getuid() && ::stat(folder.c_str(), &folder_st) == 0 &&
           folder_st.st_uid == ::getuid() && (folder_st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void pump() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

double bridge_time(const std::string& bridge_path) {
    return rt::file_exists(bridge_path) ? rt::file_datetime(bridge_path) : 0;
}

}  // namespace

std::string dde_runtime_folder() {
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg != nullptr && *xdg != '\0') return xdg;
    const std::string folder = QDir::tempPath().toStdString() + "/alma-" + std::to_string(static_cast<long>(::getuid()));
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

std::string dde_socket_path(std::string_view application, std::string_view topic) {
    return dde_runtime_folder() + "/" + std::string(application) + "|" + std::string(topic);
}

rt::Long dde_execute(const std::string& socket_path, const std::string& command, int timeout_ms) {
    if (!owned_by_user(socket_path)) return kDdeNoAnswer;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socket_path));
    if (!socket.waitForConnected(2000)) return kDdeNoAnswer;
    socket.write(QByteArray::fromStdString(command + "\n"));
    socket.waitForBytesWritten(2000);
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(timeout_ms)) return kDdeRefused;
    return socket.readLine().trimmed() == "ok" ? 0 : kDdeRefused;
}

void DataWindowDDELink(rt::Long Act, Integer& ReDisplay, const std::string& bridge_path) {
    HourGlass busy;
    const double before = bridge_time(bridge_path);
    pump();
    if (Act != -1) {
        const rt::Long error = dde_execute(dde_socket_path("Alma", "MainMenuLink"), std::to_string(Act), kCommandWaitMs);
        if (error != 0 && error != kDdeNoAnswer && error != kDdeRefused)
            plat::MsgBox("DDE error number " + std::to_string(error) + " occurred.", plat::vbExclamation);
    }
    ReDisplay = bridge_time(bridge_path) != before ? -1 : 0;
    pump();
}

}  // namespace engine
