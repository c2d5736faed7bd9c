#pragma once
// The window a projection's detail trace shows its page in: shown (created when there is
// none), its device cleared and the page composed on it, the message loop turned while the
// trace waits for a testing key, and unloaded. The engine's key handler leaves the key and
// its arrival in the engine's testing state; closing the window while the trace waits ends
// the wait as Esc does.
namespace engine {

class TracePage {
public:
    virtual ~TracePage() = default;
    virtual void show() = 0;
    virtual void compose() = 0;
    virtual void process_events() = 0;
    virtual void unload() = 0;
};

}  // namespace engine
