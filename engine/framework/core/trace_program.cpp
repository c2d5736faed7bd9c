/*
 * Replaces the running process with a sibling program when the control file asks for run kind -11,
 * and otherwise returns at once.
 */
#include "engine/framework/core/trace_program.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_folders.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/engine_startup.h"
#include "runtime/paths.h"

namespace engine {

namespace {

inline constexpr Integer kActuaryKeysRun = -11;

bool actuary_keys_asked(int argc, char** argv) {
    const std::optional<ControlFileData> control = requested_control(argc, argv);
    return control && control->run_kind == kActuaryKeysRun;
}

}  // namespace

void start_trace_program_when_asked(int argc, char** argv, const char* program_name) {
    if (!actuary_keys_asked(argc, argv)) return;
    std::error_code error;
    // The link names the running binary itself, so the folder is right whatever the working
    // directory or argv[0] says.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return;
    const std::string program = (self.parent_path() / program_name).string();
    ::execv(program.c_str(), argv);
    // A successful execv does not return, so this message is reached only when it failed.
    std::fprintf(stderr, "%s could not start: the trace shows no page.\n", program.c_str());
}

}  // namespace engine
