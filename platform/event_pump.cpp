#include "platform/event_pump.h"

namespace plat {
namespace {

// The calling program's pump: module state of the platform, one per process.
std::function<void()>& installed_pump() {
    static std::function<void()> pump;
    return pump;
}

}  // namespace

void set_event_pump(std::function<void()> pump) { installed_pump() = std::move(pump); }

void DoEvents() {
    if (const auto& pump = installed_pump()) pump();
}

}  // namespace plat
