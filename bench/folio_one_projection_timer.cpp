// FolioOne's run with the time its scenario projections take, written to standard error at
// the end ("projections <count> <milliseconds>"): what the projections add to a whole run,
// measured in a fresh process as FolioOne runs them.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/framework/core/engine_startup.h"
#include "engine/ux/ux_module.h"

namespace {

class TimedModule : public engine::UXCmpw {
public:
    void ProjectScenario() override {
        const auto start = std::chrono::steady_clock::now();
        UXCmpw::ProjectScenario();
        const auto d = std::chrono::steady_clock::now() - start;
        spent += d;
        if (std::getenv("TIMER_EACH")) std::fprintf(stderr, "  %.3f\n", std::chrono::duration<double, std::milli>(d).count());
        ++count;
    }
    std::chrono::steady_clock::duration spent{};
    int count = 0;
};

}  // namespace

int main(int argc, char** argv) {
    TimedModule module;
    const int rc = engine::RunEngine(argc, argv, module);
    std::fprintf(stderr, "projections %d %.6f\n", module.count,
                 std::chrono::duration<double, std::milli>(module.spent).count());
    return rc;
}
