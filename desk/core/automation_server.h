#pragma once
// The workbench started as an automation server (start mode 2): it listens on one topic of
// the user's link folder, readable by the user alone, for the one caller that started it,
// creates the public classes that caller asks for and runs their members by name. Releasing
// an object runs its own end (the web-session class ends the program); when the caller has
// gone, `caller_gone` runs.
#include <QObject>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "desk/core/automation/automation_object.h"

class QCoreApplication;
class QLocalServer;
class QLocalSocket;

namespace desk {

// The topic socket of an automation start; empty when the topic is no plain name or the
// link folder may not be used.
std::string automation_socket_path(const std::string& topic);

// The end an automation server was asked for, kept because Qt forgets an exit asked for
// before its main loop starts; empty while none was.
extern std::optional<int> g_automationEndCode;

// Ends the program's event loop with `code`, as the end of an automation server. An end
// asked for before that loop runs (a call served while the window loads, in a loop of its
// own) is kept, and ends the program's loop as it starts.
void EndAutomationServer(int code = 0);

// The program's event loop; the code of an end asked for already comes back at once.
int RunAutomationLoop(QCoreApplication& app);

// Forgets an end asked for (for tests).
void reset_automation_end();

class AutomationServer : public QObject {
public:
    AutomationServer();
    ~AutomationServer() override;

    // False when the socket cannot be made.
    bool listen(const std::string& path);
    // The answer line (no newline) to one request line; also what the socket answers. An
    // answer too long for the link is the error 7.
    std::string answer(const std::string& line);
    // Ends the objects the last answers released.
    void end_released();
    // Releases every object still held, as when the caller goes.
    void release_all();

    // Runs for each object made, with its class identifier.
    std::function<void(const std::string& class_id)> created;
    std::function<void()> caller_gone;

private:
    void serve(QLocalSocket* peer);
    std::string answer_of(const std::string& line);
    void peer_left();

    std::unique_ptr<QLocalServer> server_;
    QLocalSocket* peer_ = nullptr;
    std::map<rt::Long, std::unique_ptr<automation::AutomationObject>> objects_;
    std::vector<std::unique_ptr<automation::AutomationObject>> released_;
    rt::Long next_id_ = 1;
    int busy_ = 0;
    bool left_ = false;
};

}  // namespace desk
