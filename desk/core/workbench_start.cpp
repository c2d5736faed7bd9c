#include "desk/core/workbench_start.h"

#include <iostream>
#include <vector>

#include "desk/core/batch_run.h"
#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/expired_rate_products.h"
#include "desk/core/field_lists.h"
#include "desk/core/program_end.h"
#include "desk/core/program_startup.h"
#include "desk/core/startup_files.h"
#include "desk/support/portfolio_file.h"
#include "desk/support/product_lists.h"
#include "platform/class_factory.h"
#include "platform/message_box.h"

namespace desk {

void install_workbench_start() {
    g_startupHooks.load_client_index = LoadClientIndex;
    g_startupHooks.load_client = [](rt::Integer number) {
        g_intCurrentClient = number;
        rt::Integer mode = 0;
        LoadClientFile(mode);
    };
    install_batch_hooks();
    register_expired_rate_classes();
    register_ini_library();
    plat::RegisterClasses();  // the libraries log their errors through the central logger
}

std::string joined_arguments(int argc, char** argv, int first) {
    std::string line;
    for (int i = first; i < argc; ++i) line += (i > first ? " " : "") + std::string(argv[i]);
    return line;
}

void report_ready() {
    std::vector<std::string> states;
    FillStateList(states);
    std::cout << g_strProductTitle << " " << g_strVersion << " ready: company " << g_intCompanyNumber << " "
              << g_strCompanyName << ", user folder " << shown_path(UserDir) << ", " << g_intPlanCount << " plans, "
              << g_intListCount << " choice lists, " << g_intFieldCount << " default fields, " << states.size()
              << " states" << std::endl;
    SaveStateOnQuit();
}

int guarded_start(const std::function<int()>& start) {
    try {
        return start();
    } catch (const ProgramEnd& end) {
        return end.exit_code;
    } catch (const rt::Error& e) {
        plat::MsgBox("Run-time error '" + std::to_string(e.number) + "':" + g_strLineBreak + e.description,
                     plat::vbCritical);
        return 1;
    }
}

}  // namespace desk
