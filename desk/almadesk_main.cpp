// AlmaDesk: the workbench. Without a display it starts, sets up the company and runs the
// interchange batch an outside program left, or hands over to a running copy, or reports that
// it is ready and quits through the ordinary quit sequence; it links no Qt, so a batch loads
// only what it uses. A start with a display, and a start for an outside caller's automation,
// goes to AlmaDeskWindows, the workbench with its windows, on the same command line.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "desk/core/automation/automation_client.h"
#include "desk/core/batch_run.h"
#include "desk/core/program_startup.h"
#include "desk/core/single_instance_link.h"
#include "desk/core/workbench_start.h"
#include "platform/message_box.h"
#include "runtime/paths.h"

int main(int argc, char** argv) {
    const bool automation = argc >= 3 && std::string(argv[1]) == desk::automation::kAutomationSwitch;
    if (desk::display_present() || automation) {
        const std::string windows = rt::app_path() + "/AlmaDeskWindows";
        ::execv(windows.c_str(), argv);
        std::fprintf(stderr, "%s could not be started (%s).\n", windows.c_str(), std::strerror(errno));
        return 1;
    }
    const desk::InstanceLink link = desk::instance_link("AlmaDesk", rt::app_path());
    desk::g_startupHooks.activate_running_copy = [&link] {
        // Without a folder of the user's own the program runs, but nothing can reach it.
        if (!link.problem.empty()) plat::MsgBox(link.problem, plat::vbExclamation);
        return desk::activate_copy_at(link.path);
    };
    desk::install_workbench_start();
    desk::StartupOptions options;
    options.program_folder = rt::app_path();
    options.command_line = desk::joined_arguments(argc, argv, 1);
    return desk::guarded_start([&options] {
        switch (desk::RunStartup(options)) {
            case desk::StartupOutcome::batch_done:
                return desk::batch_exit_status();
            case desk::StartupOutcome::second_copy:
                return 0;
            case desk::StartupOutcome::ready:
                break;
        }
        desk::report_ready();
        return 0;
    });
}
