#pragma once
// The window the projection's detail trace shows its page in and waits on: the list of the
// engines' test reports with the trace page last, the page picture, the testing keys (B
// restarts, E ends, S and Enter go on, the scenario keys move the testing scenario, Esc ends
// the trace) and closing the window, which ends the wait as Esc does.
#include <memory>
#include <string>
#include <vector>

#include "engine/ux/detail_trace.h"

class QApplication;
class QWidget;

namespace plat {
class PictureDevice;
}

namespace engine::ux {

class TraceWidget;

class DetailTraceWindow : public TracePage {
public:
    DetailTraceWindow();
    ~DetailTraceWindow() override;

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
    void show_report(Integer report);

    // The window while it exists (for its tests), its page picture, the list's entries, and
    // what kept a report from the list (empty when nothing did).
    QWidget* widget() const;
    plat::PictureDevice& picture() { return *picture_; }
    std::vector<std::string> report_titles() const;
    const std::string& list_fault() const { return list_fault_; }

private:
    void list_reports();
    void draw_page(Integer report, std::string fault);

    std::unique_ptr<QApplication> app_;
    std::unique_ptr<TraceWidget> widget_;
    std::unique_ptr<plat::PictureDevice> picture_;
    std::string list_fault_;
    bool listed_ = false;
};

}  // namespace engine::ux
