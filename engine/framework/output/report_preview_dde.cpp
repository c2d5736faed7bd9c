#include "engine/framework/output/report_preview_dde.h"

#include <QApplication>
#include <QLocalSocket>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/framework/output/report_preview.h"
#include "platform/message_box.h"
#include "platform/qt/link_lines.h"
#include "runtime/paths.h"

namespace engine {

namespace {

// The workbench handles a command before it answers; a revise dialog may stay open long.
constexpr int kCommandWaitMs = 10 * 60 * 1000;

// A socket of another user (or in a folder others may enter) is never spoken to.
bool owned_by_user(const std::string& path) {
    struct stat st {};
    return plat::link_folder_problem(path.substr(0, path.rfind('/'))).empty() && ::lstat(path.c_str(), &st) == 0 &&
           S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}

// The workbench's one-line answer; a longer one counts as a refusal.
bool answered_ok(QLocalSocket& socket, int timeout_ms) {
    plat::qt::limit_link_reads(socket);
    std::string line;
    plat::qt::LinkRead read;
    while ((read = plat::qt::next_link_line(socket, line)) == plat::qt::LinkRead::waiting)
        if (!socket.waitForReadyRead(timeout_ms)) return false;
    return read == plat::qt::LinkRead::line && QByteArray::fromStdString(line).trimmed() == "ok";
}

void pump() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

double bridge_time(const std::string& bridge_path) {
    return rt::file_exists(bridge_path) ? rt::file_datetime(bridge_path) : 0;
}

}  // namespace

rt::Long dde_execute(const std::string& socket_path, const std::string& command, int timeout_ms) {
    if (!owned_by_user(socket_path)) return kDdeNoAnswer;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socket_path));
    if (!socket.waitForConnected(2000)) return kDdeNoAnswer;
    socket.write(QByteArray::fromStdString(command + "\n"));
    socket.waitForBytesWritten(2000);
    return answered_ok(socket, timeout_ms) ? 0 : kDdeRefused;
}

void DataWindowDDELink(rt::Long Act, Integer& ReDisplay, const std::string& bridge_path) {
    HourGlass busy;
    const double before = bridge_time(bridge_path);
    pump();
    if (Act != -1) {
        const rt::Long error = dde_execute(plat::revise_link_path(), std::to_string(Act), kCommandWaitMs);
        if (error != 0 && error != kDdeNoAnswer && error != kDdeRefused)
            plat::MsgBox("DDE error number " + std::to_string(error) + " occurred.", plat::vbExclamation);
    }
    ReDisplay = bridge_time(bridge_path) != before ? -1 : 0;
    pump();
}

}  // namespace engine
