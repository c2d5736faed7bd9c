/*
 * Starts a workbench process, connects to it over a local socket and turns member calls into
 * messages, one line out and one line back. Constructing a RemoteObject builds a ServerLink, which
 * returns only once it is connected, and then asks for an object whose id goes with each later
 * call. The typed methods of Internet and Alma all end in invoke, which sends the arguments and
 * copies back what the member made of them. Calls block and run one at a time on a link. Whether
 * the process was started detached decides how it is waited for and whether the link's destructor
 * ends it.
 */
#include "desk/core/automation/automation_client.h"

#include <QLocalSocket>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/local_link.h"
#include "platform/process.h"

namespace desk::automation {
namespace {

constexpr rt::Long kCannotCreate = 429;
constexpr int kStartSeconds = 60;
// The destructor of a link that is not detached can block the caller for this long.
constexpr int kEndSeconds = 30;

[[noreturn]] void unavailable(const std::string& why) {
    throw rt::Error(kServerUnavailable, "AlmaDesk",
                    "The remote server machine does not exist or is unavailable: " + why);
}

[[noreturn]] void cannot_create(const std::string& why) {
    throw rt::Error(kCannotCreate, "AlmaDesk", "The workbench AlmaDesk could not be started: " + why);
}

// A topic no other caller of this user picks: the caller's process and a count.
std::string fresh_topic() {
    // Atomic, so threads creating objects at the same time get different numbers. In process 4711
    // the first two topics are Automation-4711-1 and Automation-4711-2.
    static std::atomic<int> count{0};
    return "Automation-" + std::to_string(static_cast<long>(::getpid())) + "-" + std::to_string(++count);
}

// Signal 0 delivers nothing and only tests whether the process can be signalled. The check for a
// positive pid matters because kill treats 0 and negative values as process groups.
bool alive(pid_t pid) { return pid > 0 && ::kill(pid, 0) == 0; }

}  // namespace

// The workbench process and the connection to it.
class ServerLink {
public:
    ServerLink(const std::string& program, bool outlives_caller) : detached_(outlives_caller) {
        const plat::LinkFolder folder = plat::link_folder();
        if (!folder.usable()) throw rt::Error(kCannotCreate, "AlmaDesk", folder.problem);
        const std::string topic = fresh_topic();
        // The socket path is built from the same topic that goes onto the command line, which is
        // how both sides arrive at the same socket.
        const std::string path = plat::link_socket_path(folder.path, "Alma", topic);
        const std::string work_dir = std::filesystem::path(program).parent_path().string();
        const std::vector<std::string> args{kAutomationSwitch, topic};
        std::string error;
        // A detached start yields only a pid; child_ stays unstarted, so later waiting has to go
        // by the pid.
        if (detached_) {
            pid_ = plat::start_detached(program, args, work_dir, &error);
        } else if (child_.start(program, args, work_dir)) {
            pid_ = child_.pid();
        } else {
            error = child_.error_message();
        }
        // pid_ is still 0 or less when either kind of start failed, so one check covers both.
        if (pid_ <= 0) cannot_create(error);
        connect(path);
    }

    ~ServerLink() {
        // The connection is dropped before the wait, so the server does not keep an open link to a
        // caller that is waiting for it to end.
        socket_.abort();
        // A server that ends with its caller is waited for, and ended when it does not end.
        if (!detached_ && child_.started() && child_.wait(std::chrono::seconds(kEndSeconds)) ==
                                                   plat::ChildProcess::WaitResult::timed_out)
            child_.terminate();
    }

    // An answer is either "ok" followed by at least one value, or "error" with exactly a number, a
    // source and a description, which is thrown again here as the same rt::Error. Anything else
    // closes the link. The status is taken off before returning, so callers find the result at the
    // front and can rely on there being one.
    std::vector<rt::Variant> request(const std::vector<rt::Variant>& message) {
        if (socket_.state() != QLocalSocket::ConnectedState) unavailable("the connection is closed");
        // The line break marks the end of the message, as it does for the answer.
        socket_.write(QByteArray::fromStdString(encode_message(message) + "\n"));
        // waitForBytesWritten also returns false when nothing is left to write, so only bytes
        // still pending count as a failure.
        if (!socket_.waitForBytesWritten(-1) && socket_.bytesToWrite() > 0) unavailable("the request was not taken");
        // An answer can arrive in pieces, so reading waits for a whole line. There is no time
        // limit, since a call may run a long calculation; the wait ends with an error when the
        // connection breaks.
        while (!socket_.canReadLine()) {
            if (!socket_.waitForReadyRead(-1)) unavailable("the workbench ended");
        }
        const QByteArray line = socket_.readLine(qint64(kMessageLimit));
        std::optional<std::vector<rt::Variant>> answer = decode_message(line.trimmed().toStdString());
        if (!answer || answer->empty()) unreadable();
        // A first value that is not text becomes an empty status, which then falls through to the
        // unreadable case.
        const std::string status = answer->front().is_text() ? answer->front().text() : std::string();
        if (status == "error" && answer->size() == 4)
            throw rt::Error(static_cast<rt::Long>((*answer)[1].number()), (*answer)[2].text(), (*answer)[3].text());
        if (status != "ok" || answer->size() < 2) unreadable();
        answer->erase(answer->begin());
        return std::move(*answer);
    }

    // Unlike abort, this lets data still waiting to be written go out before the socket closes.
    void close() { socket_.disconnectFromServer(); }
    pid_t pid() const { return pid_; }
    int exit_code() const { return child_.exit_code(); }

    bool wait_for_end(int seconds) {
        if (!detached_) return child_.wait(std::chrono::seconds(seconds)) == plat::ChildProcess::WaitResult::exited;
        // A detached process is not a child that can be waited for, so its pid is polled every 50
        // milliseconds. The process is checked before the clock, so one that has already ended
        // gives true even with 0 seconds.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (alive(pid_)) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

private:
    // After an answer that could not be read the next line need not be the next answer: the
    // link is closed, and every later call says so.
    [[noreturn]] void unreadable() {
        socket_.abort();
        unavailable("the answer could not be read");
    }

    // The workbench opens the socket once its start is done; it may take a while.
    void connect(const std::string& path) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
        for (;;) {
            // The socket may not exist yet, so a refused attempt is normal. Each one gets up to a
            // second, and abort puts the socket back into a state from which it can connect again.
            socket_.connectToServer(QString::fromStdString(path));
            if (socket_.waitForConnected(1000)) return;
            socket_.abort();
            // Checked after each failed attempt, so a workbench that dies early is reported at
            // once instead of after the full minute.
            const bool running = detached_ ? alive(pid_) : child_.running();
            if (!running) cannot_create("the workbench ended at its start");
            // The clock is looked at only between attempts, so giving up can come slightly later
            // than kStartSeconds.
            if (std::chrono::steady_clock::now() > until) {
                // Nobody waits for a detached workbench: it would wait for this caller for good.
                if (detached_) ::kill(pid_, SIGTERM);
                cannot_create("the workbench did not answer");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    bool detached_;
    // Started only when detached_ is false; the exit code comes from here.
    plat::ChildProcess child_;
    pid_t pid_ = 0;
    QLocalSocket socket_;
};

RemoteObject::RemoteObject(const std::string& program, const std::string& class_id, bool outlives_caller)
    : link_(std::make_unique<ServerLink>(program, outlives_caller)) {
    // If creation fails, link_ is already built and is destroyed with the exception, which also
    // waits for a server that is not detached.
    const std::vector<rt::Variant> answer = link_->request({rt::Variant("create"), rt::Variant(class_id)});
    id_ = static_cast<rt::Long>(answer.front().number());
}

RemoteObject::~RemoteObject() {
    try {
        // An exception leaving a destructor would end the calling program, so a failed release is
        // dropped here. The link itself is destroyed after this body, so the object is released
        // before the server is waited for.
        release();
    } catch (const rt::Error&) {
        // A workbench that is gone has nothing left to release.
    }
}

void RemoteObject::release() {
    if (id_ == 0) return;
    const rt::Long id = id_;
    // Cleared before the request, so a release that fails is not sent again by the destructor, and
    // an id of 0 marks the object as released for invoke.
    id_ = 0;
    link_->request({rt::Variant("release"), rt::Variant(id)});
    link_->close();
}

// The message holds "call", the object id, the call kind, the member name and then the arguments.
// The answer holds the result followed by every argument, so a call with three arguments must
// bring back four values.
rt::Variant RemoteObject::invoke(const std::string& member, CallKind kind, std::vector<rt::Variant>& args) {
    if (id_ == 0) unavailable("the object was released");
    std::vector<rt::Variant> message{rt::Variant("call"), rt::Variant(id_), rt::Variant(std::string(call_kind_text(kind))),
                                     rt::Variant(member)};
    message.insert(message.end(), args.begin(), args.end());
    std::vector<rt::Variant> answer = link_->request(message);
    // The count is checked before anything is copied back, so a mismatched answer leaves the
    // caller's arguments unchanged.
    if (answer.size() != args.size() + 1) unavailable("the answer could not be read");
    for (std::size_t i = 0; i < args.size(); ++i) args[i] = std::move(answer[i + 1]);
    return std::move(answer.front());
}

// The arguments are a copy, so changes the member makes to them are lost; a caller that needs them
// uses invoke.
rt::Variant RemoteObject::call(const std::string& member, std::vector<rt::Variant> args) {
    return invoke(member, CallKind::method, args);
}

rt::Variant RemoteObject::get(const std::string& property) {
    std::vector<rt::Variant> none;
    return invoke(property, CallKind::get, none);
}

void RemoteObject::let(const std::string& property, const rt::Variant& value) {
    std::vector<rt::Variant> args{value};
    invoke(property, CallKind::let, args);
}

long RemoteObject::server_pid() const { return static_cast<long>(link_->pid()); }

bool RemoteObject::wait_for_server_end(int seconds) { return link_->wait_for_end(seconds); }

int RemoteObject::server_exit_code() const { return link_->exit_code(); }

// An omitted position still travels as an empty Variant, so the member receives three arguments
// either way.
rt::Long Internet::SetSystemField(const std::string& key, const std::string& value, const rt::Variant& position) {
    return static_cast<rt::Long>(call("SetSystemField", {key, value, position}).number());
}

rt::Long Internet::SetClientField(const std::string& key, const std::string& value, const rt::Variant& position) {
    return static_cast<rt::Long>(call("SetClientField", {key, value, position}).number());
}

rt::Long Internet::SetAgentField(const std::string& key, const std::string& value, const rt::Variant& position) {
    return static_cast<rt::Long>(call("SetAgentField", {key, value, position}).number());
}

rt::Long Internet::SetEditField(const std::string& key) {
    return static_cast<rt::Long>(call("SetEditField", {key}).number());
}

rt::Long Internet::WriteField(const std::string& section, const std::string& key, const std::string& value,
                              const std::string& file) {
    return static_cast<rt::Long>(call("WriteField", {section, key, value, file}).number());
}

rt::Long Internet::WriteSection(const std::string& section, const std::string& entries, const std::string& file) {
    return static_cast<rt::Long>(call("WriteSection", {section, entries, file}).number());
}

std::string Internet::ReadField(const std::string& section, const std::string& key, const std::string& default_value,
                                const std::string& file) {
    return call("ReadField", {section, key, default_value, file}).text();
}

std::string Internet::ReadSection(const std::string& section, const std::string& file) {
    return call("ReadSection", {section, file}).text();
}

void Alma::SendClientData(rt::Array2<std::string>& rows) {
    // Uses invoke instead of call because the rows come back in args[0]. They replace the caller's
    // rows, bounds included.
    std::vector<rt::Variant> args{rows_to_array(rows)};
    invoke("SendClientData", CallKind::method, args);
    array_to_rows(args[0].array(), rows);
}

void Alma::GetClientData(rt::Array2<std::string>& rows) {
    std::vector<rt::Variant> args{rows_to_array(rows)};
    invoke("GetClientData", CallKind::method, args);
    array_to_rows(args[0].array(), rows);
}

void Alma::HideClient(rt::Integer window_type) { call("HideClient", {window_type}); }

void Alma::ShowClient(rt::Integer window_type, rt::Integer x1, rt::Integer y1, rt::Integer x2, rt::Integer y2) {
    call("ShowClient", {window_type, x1, y1, x2, y2});
}

void Alma::EndClient(rt::Integer window_type) { call("EndClient", {window_type}); }

rt::Array2<std::string> key_rows(const std::vector<std::pair<std::string, std::string>>& keys) {
    rt::Array2<std::string> rows(1, static_cast<rt::Long>(keys.size()), 1, 2);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The keys count from 0 and the rows from 1, so keys[0] fills row 1.
        rows(static_cast<rt::Long>(i + 1), 1) = keys[i].first;
        rows(static_cast<rt::Long>(i + 1), 2) = keys[i].second;
    }
    return rows;
}

rt::VarArray rows_to_array(const rt::Array2<std::string>& rows) {
    // Rows without bounds cannot be asked for them, so they travel as a text array without
    // dimensions.
    if (!rows.allocated()) return rt::VarArray(rt::VarType::String);
    // The lower bounds are carried over as well, so an element has the same indexes on both sides.
    rt::VarArray a(rt::VarType::String, {{rows.lbound(1), rows.ubound(1)}, {rows.lbound(2), rows.ubound(2)}});
    for (rt::Long j = rows.lbound(2); j <= rows.ubound(2); ++j)
        for (rt::Long i = rows.lbound(1); i <= rows.ubound(1); ++i) a.set({i, j}, rows(i, j));
    return a;
}

void array_to_rows(const rt::VarArray& array, rt::Array2<std::string>& rows) {
    // Checked before redim, so an array of another shape raises the subscript error and leaves the
    // rows as they were.
    if (array.dimensions() != 2) rt::raise(rt::err::subscript);
    rows.redim(array.lbound(1), array.ubound(1), array.lbound(2), array.ubound(2));
    for (rt::Long j = array.lbound(2); j <= array.ubound(2); ++j)
        for (rt::Long i = array.lbound(1); i <= array.ubound(1); ++i) rows(i, j) = array(i, j).text();
}

}  // namespace desk::automation
