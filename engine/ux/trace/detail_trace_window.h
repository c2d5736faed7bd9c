#pragma once
// The window the projection's detail trace shows its page in and waits on: the page
// picture, the testing keys (B restarts, E ends, S and Enter go on, the scenario keys move
// the testing scenario, Esc ends the trace) and closing the window, which ends the wait as
// Esc does.
#include <memory>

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
    // made current and composed on it; a page that cannot be composed says why.
    void compose() override;
    // One turn of the message loop, waiting for the next event.
    void process_events() override;
    // Closed; a later show opens it again.
    void unload() override;

    // The window while it exists (for its tests), and its page picture.
    QWidget* widget() const;
    plat::PictureDevice& picture() { return *picture_; }

private:
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<TraceWidget> widget_;
    std::unique_ptr<plat::PictureDevice> picture_;
};

}  // namespace engine::ux
