/*
 * Brings the workbench's global state back to a known start before an input is read. The modules
 * keep state in globals that outlive one input, so the resets run first, then messages are
 * switched to the script, then the folder and company globals are filled in over the cleared
 * values. A harness calls fresh_workbench before it asks for a company path, because that path is
 * built from the program folder set here.
 */
#include "fuzz/desk_case.h"

#include "desk/core/agent_database.h"
#include "desk/core/batch_log.h"
#include "desk/core/batch_run.h"
#include "desk/core/client_database.h"
#include "desk/core/company_options.h"
#include "desk/core/company_rules.h"
#include "desk/core/desk_data_files.h"
#include "desk/core/desk_globals.h"
#include "desk/core/engine_runs.h"
#include "desk/core/field_lists.h"
#include "desk/core/interchange_file.h"
#include "desk/core/item_line.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/core/program_startup.h"
#include "desk/core/run_driver.h"
#include "desk/core/run_preparation.h"
#include "desk/core/startup_files.h"
#include "desk/support/language_text.h"
#include "desk/support/product_lists.h"
#include "desk/support/setup_errors.h"
#include "desk/support/utility_routines.h"
#include "platform/message_box.h"
#include "runtime/paths.h"

namespace fuzz {

namespace {
void reset_modules() {
    desk::reset_desk_globals();
    desk::reset_setup_errors();
    desk::reset_field_lists();
    desk::reset_product_lists();
    desk::reset_language_text();
    desk::reset_company_rules();
    desk::reset_startup_files();
    desk::reset_utility_routines();
    desk::reset_company_options();
    desk::reset_program_startup();
    desk::reset_item_line();
    desk::reset_client_database();
    desk::reset_agent_database();
    desk::reset_interchange_file();
    desk::reset_premium_allocation_file();
    desk::reset_desk_data_files();
    desk::reset_batch_log();
    desk::reset_batch_run();
    desk::reset_run_preparation();
    desk::reset_run_driver();
    desk::reset_engine_runs();
}
}  // namespace

void fresh_workbench() {
    reset_modules();
    plat::use_scripted_messages();
    desk::set_work_file_base_names();
    // Emptying base also removes LIFE and the company folder of the previous input; the mkdir_all
    // calls below bring them back.
    fresh_folder("base");
    desk::ProgDir = desk::ExeDir = scratch_path("base/LIFE");
    desk::set_program_folders();
    desk::g_strCompanyDir = "\\Larkspur";
    desk::g_strCompanyFileName = "LARKSPUR";
    desk::g_strCompanyID = "LARKSPUR";
    desk::g_intCompanyNumber = 9;
    rt::mkdir_all(desk::ProgDir + "\\Larkspur");
    rt::mkdir_all(desk::BaseDir + "\\Agent");
}

// Only builds the path; the harness writes the file itself. Larkspur matches g_strCompanyDir
// above.
std::string company_file(const std::string& name) { return desk::ProgDir + "\\Larkspur\\" + name; }

}  // namespace fuzz
