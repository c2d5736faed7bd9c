#pragma once
// What the engines' trace window tests share: one application, keys posted to the window one
// page at a time, a page picture that keeps the texts printed on it, a count of the dark
// pixels of a picture's band, and an engine's road to its trace program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "data/demo/carrier/carrier_test_fixture.h"
#include "engine/allprint/trace/trace_window.h"
#include "engine/framework/core/control_file.h"
#include "platform/output/picture_device.h"
#include "platform/process.h"
#include "runtime/paths.h"

namespace engine::testing {

// The widget tests share one application for the whole test program.
inline void ensure_application() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "trace";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Answers each page the window shows with the next key, posted to the window once the
// trace waits (`waiting`); the policy year of each page answered (`page_year`) is kept, and
// `on_page` sees each page before its key.
class TraceKeyScript : public QObject {
public:
    TraceKeyScript(TraceWindow& window, std::deque<int> keys, std::function<bool()> waiting,
                   std::function<rt::Integer()> page_year)
        : window_(window), keys_(std::move(keys)), waiting_(std::move(waiting)), page_year_(std::move(page_year)) {
        connect(&timer_, &QTimer::timeout, this, [this] { post_when_waiting(); });
        timer_.start(0);
    }
    std::vector<rt::Integer> answered;
    std::function<void()> on_page;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) pending_ = false;
        return false;
    }

private:
    void post_when_waiting() {
        if (!waiting_() || pending_ || keys_.empty() || !window_.widget()) return;
        window_.widget()->installEventFilter(this);
        if (on_page) on_page();
        answered.push_back(page_year_());
        pending_ = true;
        QCoreApplication::postEvent(window_.widget(), new QKeyEvent(QEvent::KeyPress, keys_.front(), Qt::NoModifier));
        keys_.pop_front();
    }

    TraceWindow& window_;
    std::deque<int> keys_;
    std::function<bool()> waiting_;
    std::function<rt::Integer()> page_year_;
    QTimer timer_;
    bool pending_ = false;
};

// A page picture that keeps the texts printed on it, one a line.
class PageText : public plat::PictureDevice {
public:
    using PictureDevice::PictureDevice;
    void Print(std::string_view text) override {
        texts += std::string(text) + "\n";
        PictureDevice::Print(text);
    }
    std::string texts;
};

// Dark pixels in a band of the picture: text drawn there.
inline int dark_pixels(const QImage& image, int top, int bottom) {
    int n = 0;
    for (int y = top; y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128;
    return n;
}

// Waits (up to half a minute) until the child maps the window library or ends; the name of
// the program it then runs, empty when it shows no window.
inline std::string windowed_program(plat::ChildProcess& child) {
    const std::string proc = "/proc/" + std::to_string(child.pid());
    for (int i = 0; i < 600 && child.running(); ++i) {
        if (rt::read_file(proc + "/maps").find("libQt6Widgets") != std::string::npos)
            return std::filesystem::read_symlink(proc + "/exe").filename().string();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

// An engine and its trace program in a copy of the demo installation, started as the
// workbench starts the engine.
class TraceProgramTest : public demo::testing::InstallationTest {
protected:
    // The engine leaves a run for the actuary keys of `client` (a client of the company folder
    // with the product `product`) to its trace program, which waits on the first page; any
    // other run it calculates itself, and it carries no window library.
    void expect_only_the_actuary_keys_start(const std::string& engine, const std::string& trace,
                                            const std::string& client, const std::string& product) {
        for (const std::string& program : {engine, trace})
            std::filesystem::copy_file(std::filesystem::path(KEST_PROG_DIR) / program,
                                       std::filesystem::path(ProgDir) / program,
                                       std::filesystem::copy_options::overwrite_existing);
        EXPECT_EQ(rt::read_file(prog(engine)).find("libQt6"), std::string::npos);

        write_control(1, client, product);
        EXPECT_EQ(run(prog(engine), {"SESSIONID=Trace1"}), 0);

        write_control(-11, client, product);
        plat::ChildProcess child;
        ASSERT_TRUE(child.start(prog(engine), {"SESSIONID=Trace1"}, ProgDir)) << child.error_message();
        EXPECT_EQ(windowed_program(child), trace);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_TRUE(child.running());  // an ordinary run of the case ends well within this
        child.terminate();
    }

private:
    // The installed control file, for a run of the client.
    void write_control(rt::Integer run_kind, const std::string& client, const std::string& product) {
        ControlFileData d;
        ASSERT_EQ(read_control_data(prog("Control.txt"), d), 0);
        d.run_kind = run_kind;
        d.text(3) = std::string(demo::kCompanyFolder) + "\\" + client;
        d.text(9) = product;
        write_control_data(prog("Trace1.Txt"), d);
    }
};

}  // namespace engine::testing
