// AlmaDesk: the workbench. Without a desktop it starts, sets up the company and runs the
// interchange batch an outside program left, or hands over to a running copy, or reports that
// it is ready and quits through the ordinary quit sequence; it links no Qt, so a batch loads
// only what it uses. A start with a desktop, and a start for an outside caller's automation,
// goes to AlmaDeskWindows, the workbench with its windows, on the same command line.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "desk/core/automation/automation_client.h"
#include "desk/core/batch_run.h"
#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/expired_rate_products.h"
#include "desk/core/field_lists.h"
#include "desk/core/program_end.h"
#include "desk/core/program_startup.h"
#include "desk/core/single_instance_link.h"
#include "desk/core/startup_files.h"
#include "desk/support/portfolio_file.h"
#include "desk/support/product_lists.h"
#include "platform/class_factory.h"
#include "platform/message_box.h"
#include "runtime/paths.h"

namespace {

bool automation_start(int argc, char** argv) {
    return argc >= 3 && std::string(argv[1]) == desk::automation::kAutomationSwitch;
}

void report_ready() {
    std::vector<std::string> states;
    desk::FillStateList(states);
    std::cout << desk::g_strProductTitle << " " << desk::g_strVersion << " ready: company "
              << desk::g_intCompanyNumber << " " << desk::g_strCompanyName << ", user folder "
              << desk::shown_path(desk::UserDir) << ", " << desk::g_intPlanCount << " plans, "
              << desk::g_intListCount << " choice lists, " << desk::g_intFieldCount
              << " default fields, " << states.size() << " states" << std::endl;
    desk::SaveStateOnQuit();
}

std::string joined_arguments(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    if (desk::display_present() || automation_start(argc, argv)) {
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
    desk::g_startupHooks.load_client_index = desk::LoadClientIndex;
    desk::g_startupHooks.load_client = [](rt::Integer number) {
        desk::g_intCurrentClient = number;
        rt::Integer mode = 0;
        desk::LoadClientFile(mode);
    };
    desk::install_batch_hooks();
    desk::register_expired_rate_classes();
    desk::register_ini_library();
    plat::RegisterClasses();  // the libraries log their errors through the central logger

    desk::StartupOptions options;
    options.program_folder = rt::app_path();
    options.command_line = joined_arguments(argc, argv);
    try {
        if (desk::RunStartup(options) != desk::StartupOutcome::ready) return 0;
        report_ready();
    } catch (const desk::ProgramEnd& end) {
        return end.exit_code;
    } catch (const rt::Error& e) {
        // A failure nobody handled ends the program with its run-time message, never a crash.
        plat::MsgBox("Run-time error '" + std::to_string(e.number) + "':" + desk::g_strLineBreak + e.description,
                     plat::vbCritical);
        return 1;
    }
    return 0;
}
