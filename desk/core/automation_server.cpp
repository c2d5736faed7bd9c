#include "desk/core/automation_server.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>

#include "desk/core/automation/automation_client.h"
#include "platform/class_factory.h"
#include "platform/local_link.h"
#include "platform/qt/link_lines.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {
namespace {

using automation::CallKind;
using rt::Variant;

// Only the program's own public classes may be created by its caller: the other classes of
// the process are not the caller's to make.
bool public_class(const std::string& class_id) {
    const std::string id = rt::UCase(class_id);
    return id == rt::UCase(automation::kInternetClass) || id == rt::UCase(automation::kAlmaClass);
}

std::string error_answer(const rt::Error& e) {
    return automation::encode_message({Variant("error"), Variant(e.number), Variant(e.source), Variant(e.description)});
}

std::string ok_answer(std::vector<Variant> values) {
    values.insert(values.begin(), Variant("ok"));
    return automation::encode_message(values);
}

[[noreturn]] void bad_request() { rt::raise(rt::err::invalid_call, "AlmaDesk", "The request could not be read."); }

rt::Long object_id(const Variant& v) {
    if (v.type() != rt::VarType::Long) bad_request();
    return static_cast<rt::Long>(v.number());
}

std::string text_of(const Variant& v) {
    if (!v.is_text()) bad_request();
    return v.text();
}

}  // namespace

std::string automation_socket_path(const std::string& topic) {
    if (!rt::is_safe_name(topic)) return {};
    const plat::LinkFolder folder = plat::link_folder();
    return folder.usable() ? plat::link_socket_path(folder.path, "Alma", topic) : std::string();
}

std::optional<int> g_automationEndCode;

void EndAutomationServer(int code) {
    g_automationEndCode = code;
    if (QCoreApplication::instance()) QCoreApplication::exit(code);
}

int RunAutomationLoop(QCoreApplication& app) {
    if (g_automationEndCode) return *g_automationEndCode;
    return app.exec();
}

void reset_automation_end() { g_automationEndCode.reset(); }

AutomationServer::AutomationServer() = default;

AutomationServer::~AutomationServer() {
    if (!server_) return;
    // The caller's socket goes with the server and signals its end on the way: that must not
    // reach the objects, which go before the server does.
    for (QLocalSocket* socket : server_->findChildren<QLocalSocket*>()) socket->disconnect(this);
    server_->close();
    server_.reset();
}

bool AutomationServer::listen(const std::string& path) {
    if (path.empty()) return false;
    server_ = std::make_unique<QLocalServer>();
    if (!plat::qt::listen_on_link(*server_, path)) return false;
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            // The program serves the caller that started it, and nobody after it.
            if (peer_ || left_) {
                peer->abort();
                peer->deleteLater();
                continue;
            }
            peer_ = peer;
            plat::qt::limit_link_reads(*peer, automation::kMessageLimit);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] { serve(peer); });
            connect(peer, &QLocalSocket::disconnected, this, [this] { peer_left(); });
            if (peer->bytesAvailable() > 0) serve(peer);
        }
    });
    return true;
}

void AutomationServer::serve(QLocalSocket* peer) {
    // A call that waits for an engine keeps the events going; the next request waits for it.
    if (busy_ > 0) return;
    std::string line;
    plat::qt::LinkRead read;
    while (peer == peer_ && (read = plat::qt::next_link_line(*peer, line, automation::kMessageLimit)) ==
                                plat::qt::LinkRead::line) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        ++busy_;
        const std::string reply = answer(line);
        --busy_;
        if (left_) break;
        peer->write(QByteArray::fromStdString(reply + "\n"));
        peer->flush();
        end_released();
    }
    if (left_) {
        peer_left();
        return;
    }
    if (peer == peer_ && read == plat::qt::LinkRead::too_long) peer->abort();
}

std::string AutomationServer::answer(const std::string& line) {
    std::string reply = answer_of(line);
    // The caller reads one line of at most the link's limit: a longer answer would be cut,
    // and what was cut off taken for the answer to its next call.
    if (reply.size() + 1 >= automation::kMessageLimit)
        reply = error_answer(rt::Error(rt::err::out_of_memory, "AlmaDesk",
                                       "The answer is longer than the automation link carries."));
    return reply;
}

std::string AutomationServer::answer_of(const std::string& line) {
    try {
        std::optional<std::vector<Variant>> request = automation::decode_message(line);
        if (!request || request->empty()) bad_request();
        std::vector<Variant>& r = *request;
        const std::string verb = text_of(r[0]);
        if (verb == "create" && r.size() == 2) {
            const std::string class_id = text_of(r[1]);
            if (!public_class(class_id)) plat::raise_not_installed(class_id);
            auto object = plat::CreateObjectAs<automation::AutomationObject>(class_id);
            const rt::Long id = next_id_++;
            objects_[id] = std::move(object);
            if (created) created(class_id);
            return ok_answer({Variant(id)});
        }
        if (verb == "release" && r.size() == 2) {
            auto found = objects_.find(object_id(r[1]));
            if (found == objects_.end()) bad_request();
            // The object's end may end the program: it waits until the answer is out.
            released_.push_back(std::move(found->second));
            objects_.erase(found);
            return ok_answer({Variant()});
        }
        if (verb == "call" && r.size() >= 4) {
            auto found = objects_.find(object_id(r[1]));
            const std::optional<CallKind> kind = automation::call_kind(text_of(r[2]));
            if (found == objects_.end() || !kind) bad_request();
            const std::string member = text_of(r[3]);
            std::vector<Variant> args(std::make_move_iterator(r.begin() + 4), std::make_move_iterator(r.end()));
            Variant result = found->second->Invoke(member, *kind, args);
            args.insert(args.begin(), std::move(result));
            return ok_answer(std::move(args));
        }
        bad_request();
    } catch (const rt::Error& e) {
        return error_answer(e);
    }
}

void AutomationServer::end_released() {
    std::vector<std::unique_ptr<automation::AutomationObject>> ending;
    ending.swap(released_);
    for (auto& object : ending) object->Class_Terminate();
}

void AutomationServer::release_all() {
    std::map<rt::Long, std::unique_ptr<automation::AutomationObject>> held;
    held.swap(objects_);
    end_released();
    for (auto& [id, object] : held) object->Class_Terminate();
}

void AutomationServer::peer_left() {
    left_ = true;
    // The call under way still uses its object: the end waits for it.
    if (busy_ > 0) return;
    if (peer_) {
        peer_->deleteLater();
        peer_ = nullptr;
    }
    release_all();
    if (caller_gone) caller_gone();
}

}  // namespace desk
