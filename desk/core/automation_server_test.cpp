/*
 * Tests the automation server both directly, by passing encoded lines to answer, and over a real
 * Unix socket. The server handles its socket in Qt events on the test's thread, so a blocking
 * caller has to run in a second thread while the test keeps the events going. Each test has its
 * own server, whose object numbers start at 1, and the requests rely on that number. The fixture
 * also calls reset_cls_alma before and after each test.
 */
#include "desk/core/automation_server.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <thread>

#include "desk/core/automation/automation_client.h"
#include "desk/core/cls_alma.h"
#include "platform/qt/link_test_folder.h"

namespace desk {
namespace {

using automation::decode_message;
using automation::encode_message;
using rt::Variant;

// The test program's one application, whichever test makes it first.
void core_app() {
    // QCoreApplication keeps references to argc and argv, so both must live as long as the
    // application does.
    static int argc = 1;
    static char name[] = "automation_server_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// The status and the values of an answer line.
std::vector<Variant> values_of(const std::string& line) {
    // A line that cannot be decoded is recorded as a failure and gives an empty list, which
    // error_number then reports as 0.
    std::optional<std::vector<Variant>> v = decode_message(line);
    EXPECT_TRUE(v) << line;
    return v.value_or(std::vector<Variant>{});
}

// Zero means the line was no error answer of four values, so an unexpected success shows up as 0
// against the expected number.
rt::Long error_number(const std::string& line) {
    const std::vector<Variant> v = values_of(line);
    if (v.size() != 4 || v[0].text() != "error") return 0;
    return static_cast<rt::Long>(v[1].number());
}

// A caller on the raw socket, in a thread of its own, while the test runs the server's events.
class RawCaller {
public:
    explicit RawCaller(const std::string& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // copy writes no terminator; stopping one byte short leaves the last zero of the cleared
        // address in place.
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        // The kernel queues the connection at the listening socket, so this succeeds before the
        // server has handled any event.
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawCaller() { hang_up(); }
    bool connected() const { return connected_; }

    // Sends the bytes and waits for one answer line, running the server meanwhile; "" when
    // the server hung up instead.
    std::string ask(const std::string& bytes) {
        std::string answer;
        std::atomic<bool> done{false};
        // The thread alone writes the answer until join, and the loop below looks only at the
        // atomic flag; the captured locals outlive the thread because join comes before the
        // return.
        std::thread t([&] {
            // A long line can fill the socket's buffer and block until the server reads, so
            // writing belongs in the thread too. An incomplete write leaves the answer empty.
            if (::write(fd_, bytes.data(), bytes.size()) == ssize_t(bytes.size())) {
                // Reading single bytes stops exactly at the newline and takes nothing from a later
                // answer.
                char c = 0;
                while (::read(fd_, &c, 1) == 1 && c != '\n') answer += c;
            }
            done = true;
        });
        while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        t.join();
        return answer;
    }
    void hang_up() {
        if (fd_ >= 0) ::close(fd_);
        // Marks the socket as closed, so the destructor does not close the same number again after
        // an explicit hang_up.
        fd_ = -1;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

class AutomationServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        core_app();
        reset_cls_alma();
        register_alma_class();
        // Counting in place of the hook lets a test see that a call got through to the class
        // without a window.
        g_almaHooks.hide_window = [this] { ++hidden; };
    }
    void TearDown() override { reset_cls_alma(); }

    // Runs the request at once on the test's thread; no socket is involved.
    std::string create(const std::string& class_id) {
        return server.answer(encode_message({Variant("create"), Variant(class_id)}));
    }

    // Only the first-caller test makes this one listen; the others use answer alone or a server of
    // their own.
    AutomationServer server;
    int hidden = 0;
};

TEST_F(AutomationServerTest, OnlyTheProgramsPublicClassesAreCreated) {
    EXPECT_EQ(error_number(create("KestBMSIniFile.clsFind")), 429);
    EXPECT_EQ(error_number(create("Kest.Central.Logger")), 429);
    // public_class compares in upper case, so this spelling passes. The number is 1 because the
    // two refused requests used none: next_id_ advances only once an object has been made.
    const std::vector<Variant> made = values_of(create("velorusav3730c.alma"));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].text(), "ok");
    EXPECT_EQ(made[1].number(), 1);
}

TEST_F(AutomationServerTest, CallsRunByNameAndErrorsComeBackAsErrors) {
    create(automation::kAlmaClass);
    // Puts the member name and its arguments behind the verb, object 1 and the kind.
    const auto call = [&](std::vector<Variant> tail) {
        std::vector<Variant> m{Variant("call"), Variant(rt::Long{1}), Variant("method")};
        m.insert(m.end(), tail.begin(), tail.end());
        return server.answer(encode_message(m));
    };
    EXPECT_EQ(values_of(call({Variant("hideclient"), Variant(rt::Integer{0})}))[0].text(), "ok");
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(error_number(call({Variant("HideClient")})), automation::kArgumentNotOptional);
    EXPECT_EQ(error_number(call({Variant("Vanish")})), 438);
    // Object 2 was never made; an unknown number gets the same error as an unreadable request.
    EXPECT_EQ(error_number(server.answer(encode_message({Variant("call"), Variant(rt::Long{2}), Variant("method"),
                                                         Variant("HideClient"), Variant(rt::Integer{0})}))),
              rt::err::invalid_call);
    // "E" does decode, to a single Empty value, and fails only when its verb is looked at; a token
    // opening with a lower-case c is already refused by decode_message.
    for (const std::string garbled : {"", "E", "Screate", "call 1 method", "Srelease L1", "create Sxyz="})
        EXPECT_EQ(error_number(server.answer(garbled)), rt::err::invalid_call) << garbled;
    // answer only moves the object to released_. As end_released is not called here,
    // Class_Terminate does not run, yet the number is gone at once, as the next call shows.
    EXPECT_EQ(values_of(server.answer(encode_message({Variant("release"), Variant(rt::Long{1})})))[0].text(), "ok");
    EXPECT_EQ(error_number(call({Variant("HideClient"), Variant(rt::Integer{0})})), rt::err::invalid_call);
}

// A public class whose member answers with more text than one line of the link carries, as
// a section read from a large file would.
class Talkative : public automation::AutomationObject {
public:
    rt::Variant Invoke(std::string_view member, automation::CallKind, std::vector<Variant>&) override {
        return member == "Much" ? std::string(automation::kMessageLimit, 'x') : std::string("little");
    }
};

TEST_F(AutomationServerTest, AnAnswerTooLongForTheLinkIsAnError) {
    // The server creates objects under its two public identifiers only, so the test class has to
    // register under one of them.
    plat::RegisterClassOf<Talkative>(automation::kInternetClass);
    ASSERT_EQ(values_of(create(automation::kInternetClass))[0].text(), "ok");
    const auto call = [&](const char* member) {
        return server.answer(
            encode_message({Variant("call"), Variant(rt::Long{1}), Variant("method"), Variant(member)}));
    };
    const std::string much = call("Much");
    // The text alone has 4194304 characters, the whole limit, and Base64 adds a third. What comes
    // back must be the short error that replaces it.
    EXPECT_LT(much.size() + 1, automation::kMessageLimit);
    EXPECT_EQ(error_number(much), rt::err::out_of_memory);
    EXPECT_EQ(values_of(call("Little"))[1].text(), "little") << "the caller may go on";
    plat::UnregisterClass(automation::kInternetClass);
}

TEST_F(AutomationServerTest, TheSocketServesItsFirstCallerAloneAndNoticesItsEnd) {
    plat::qt::ScratchRuntimeFolder folder;
    const std::string path = automation_socket_path("Automation-test-1");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(automation_socket_path("../elsewhere").empty());
    ASSERT_TRUE(server.listen(path));
    bool gone = false;
    server.caller_gone = [&] { gone = true; };

    RawCaller caller(path);
    ASSERT_TRUE(caller.connected());
    EXPECT_EQ(values_of(caller.ask(encode_message({Variant("create"), Variant(automation::kAlmaClass)}) + "\n"))[1]
                  .number(),
              1);
    // A garbled line is answered, and the caller may go on.
    EXPECT_EQ(error_number(caller.ask("nonsense\n")), rt::err::invalid_call);

    // Connecting succeeds, but while ask runs the events the server finds peer_ already set and
    // aborts the newcomer, whose read then ends without an answer.
    RawCaller second(path);
    EXPECT_EQ(second.ask(encode_message({Variant("create"), Variant(automation::kAlmaClass)}) + "\n"), "");

    // A line past the limit ends the connection instead of filling the memory.
    EXPECT_EQ(caller.ask(std::string(automation::kMessageLimit + 10, 'x')), "");
    // The disconnection may be handled only after ask has returned, so further rounds of events
    // give peer_left the chance to run.
    for (int i = 0; i < 50 && !gone; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(gone);
}

// The program may end with its caller still connected: the caller's socket goes with the
// server, and its end reaches none of what the server held.
TEST_F(AutomationServerTest, EndingWithTheCallerConnectedLeavesItsObjectsAlone) {
    plat::qt::ScratchRuntimeFolder folder;
    const std::string path = automation_socket_path("Automation-test-2");
    // Held by pointer so that the test can destroy the server while the caller's socket is still
    // open.
    auto ending = std::make_unique<AutomationServer>();
    ASSERT_TRUE(ending->listen(path));
    bool gone = false;
    ending->caller_gone = [&] { gone = true; };
    RawCaller caller(path);
    ASSERT_TRUE(caller.connected());
    EXPECT_EQ(values_of(caller.ask(encode_message({Variant("create"), Variant(automation::kAlmaClass)}) + "\n"))[1]
                  .number(),
              1);
    // The destructor cuts the socket's signals to the server before closing it, so peer_left, and
    // with it caller_gone, does not run.
    ending.reset();
    EXPECT_FALSE(gone) << "the program's own end is not the caller's going";
}

}  // namespace
}  // namespace desk
