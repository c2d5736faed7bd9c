#pragma once
// The window a projection's detail trace shows its page in and waits on: the list of the
// engines' test reports with the trace page last, the page picture, the testing keys and
// closing the window. What a key or the closing does to the projection is the engine's: its
// handlers are given to the window.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/core/trace_page.h"
#include "runtime/basic_types.h"

class QApplication;
class QWidget;

namespace plat {
class PictureDevice;
}

namespace engine {

class TraceWidget;

class TraceWindow : public TracePage {
public:
    // Applies a key (its character or key code) while the trace waits; false for a key it
    // does not take, which the window then handles as any other.
    using KeyHandler = std::function<bool(rt::Integer key_code, TracePage& page)>;
    // `program` names the application the window creates when the process has none.
    TraceWindow(KeyHandler on_key, std::function<void()> on_close, std::string program);
    ~TraceWindow() override;

    // Shown, created when there is none (with the application when the process has none).
    void show() override;
    // The page picture becomes the current device, is cleared, and the trace page report is
    // made current and composed on it; a page that cannot be composed says why. The first
    // page lists the case's test reports first.
    void compose() override;
    // One turn of the message loop, waiting for the next event.
    void process_events() override;
    // Closed; a later show opens it again.
    void unload() override;

    // Another report of the list (1 to the report count) composed on the page picture, as a
    // choice in the window's list does.
    void show_report(rt::Integer report);

    // The window while it exists (for its tests), its page picture, the list's entries, and
    // what kept a report from the list (empty when nothing did).
    QWidget* widget() const;
    plat::PictureDevice& picture() { return *picture_; }
    std::vector<std::string> report_titles() const;
    const std::string& list_fault() const { return list_fault_; }

private:
    friend class TraceWidget;
    void list_reports();
    void draw_page(rt::Integer report, std::string fault);

    KeyHandler on_key_;
    std::function<void()> on_close_;
    std::string program_;
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<TraceWidget> widget_;
    std::unique_ptr<plat::PictureDevice> picture_;
    std::string list_fault_;
    bool listed_ = false;
};

}  // namespace engine
