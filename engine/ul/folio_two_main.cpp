// FolioTwo: the UL calculation engine. One case per run: FolioTwo SESSIONID=<name>.
#include "engine/framework/core/engine_startup.h"
#include "engine/framework/core/trace_program.h"
#include "engine/ul/trace_program.h"
#include "engine/ul/ul_module.h"

int main(int argc, char** argv) {
    engine::start_trace_program_when_asked(argc, argv, engine::ul::kTraceProgram);
    engine::ULCmpw module;
    return engine::RunEngine(argc, argv, module);
}
