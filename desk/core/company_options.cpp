#include "desk/core/company_options.h"

#include "desk/core/desk_globals.h"
#include "desk/support/setup_errors.h"

namespace desk {

engine::CompanyOptionsRecord g_udtCompanyOptions;

bool ReadCompanyOptions() {
    g_strRoutineName = "ReadCompanyOptions";
    try {
        g_udtCompanyOptions = engine::read_company_record(ProgDir + "\\CMP.OPT", g_intCompanyNumber);
    } catch (const rt::Error& e) {
        record_setup_error(rt::Error(e.number, "ReadCompanyOptions", e.description));
        return false;
    }
    const engine::CompanyNames names = engine::company_names(g_udtCompanyOptions);
    g_strCompanyDir = names.dir;
    g_strCompanyFileName = names.file_name;
    g_strCompanyID = names.id;
    g_strCompanyName = names.name;
    return true;
}

void reset_company_options() { g_udtCompanyOptions = {}; }

}  // namespace desk
