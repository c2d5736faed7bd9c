// FolioOne: the UX calculation engine. One case per run: FolioOne SESSIONID=<name>.
#include "engine/framework/core/engine_startup.h"
#include "engine/framework/core/trace_program.h"
#include "engine/ux/trace_program.h"
#include "engine/ux/ux_module.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    plat::end_with_starter();
    engine::start_trace_program_when_asked(argc, argv, engine::ux::kTraceProgram);
    engine::UXCmpw module;
    return engine::RunEngine(argc, argv, module);
}
