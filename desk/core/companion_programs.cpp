#include "desk/core/companion_programs.h"

#include "desk/core/agent_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/engine_runs.h"
#include "desk/core/interchange/link_file.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/case_arrays.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "runtime/path_text.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

CompanionExecutables g_companionExecutables;
std::string g_strGenericPlanName;

namespace {

struct Companion {
    std::string name;
    std::string folder;
    std::string file;
};

Companion companion(rt::Integer index) {
    const CompanionExecutables& exe = g_companionExecutables;
    switch (index) {
        case 1: return {"Skyloom", GraphSysDir, "Skyloom.EXE"};
        case 2: return {"Pennoric", ConcSysDir, "Gallery.EXE"};
        case 3: return {"Weftwork", WefSysDir, exe.weftwork};
        case -3: return {"Weftwork", WefSysDir, "Weftwork.EXE"};
        case 4: return {"Application", AppsDir, exe.application};
        case 5: return {"Tanglewix", TanglewixDir, exe.tanglewix};
        case 6: return {"Quorvex", QuorvexDir, exe.quorvex};
        case 7: return {"iQuire", PaperlynDir, "Paperlyn.EXE"};
        case 8: return {"Training", "", exe.training};
        case 9: return {"eLearning", BaseDir, exe.elearning};
        case 10: return {"Overview", WefSysDir + "\\overview", "salestrk.cnt"};
        case 11: return {"Marketing", WefSysDir + "\\market", "salestrk.cnt"};
        case 12: return {"Reports", WefSysDir + "\\reports", "repnames.txt"};
        case 13: return {"Presentations1", WefSysDir + "\\visuals", "salestrk.cnt"};
        case 14: return {"Presentations2", BaseDir + "\\concepts\\library", "salestrk.cnt"};
        default: return {};
    }
}

}  // namespace

rt::Integer CompanionProgramTable(rt::Integer index, std::string& name) {
    const Companion c = companion(index);
    name = c.name;
    if (c.file.empty()) return 0;
    return FileExistsFso(c.folder + "\\" + built_program_name(c.file)) ? -1 : 0;
}

bool companion_installed(rt::Integer index) {
    std::string name;
    return CompanionProgramTable(index, name) != 0;
}

void WriteLinkFileAndRun(const std::string& creator, rt::Integer& failed) {
    if (!link_client_named(g_aryData)) {
        if (g_strCompanyID == "GALVERN") {
            plat::MsgBox("Unable to link to other system if Client Name is empty", plat::vbExclamation);
            failed = -1;
        }
        return;
    }
    LinkFileCase c;
    c.Data = &g_aryData;
    c.CreatedBy = creator;
    c.SourceProgram = source_program_name(kDeskProgramName, g_intCompanyNumber);
    c.CompanyCode = g_strCompanyID;
    c.Agent = &g_aryAgentData;
    c.ReportText = &engine::ReportText;
    c.Schedule = [](rt::Integer column, rt::Integer year) {
        const bool held = g_aryValues.allocated() && column >= g_aryValues.lbound(1) &&
                          column <= g_aryValues.ubound(1) && year <= g_aryValues.ubound(2);
        return held ? g_aryValues(column, year) : rt::Single(0);
    };
    // A link file that cannot be written refuses the link; the caller decides what to say.
    try {
        OpenAgentRecord();
        if (!g_strAgentFile.empty()) ReadAgentFile();
        WriteLinkFile(c, link_file_path(ProgDir, UserDir, "Kestapps"));
    } catch (const rt::Error&) {
        failed = -1;
    }
}

bool RunCompanionProgram(rt::Integer index, const rt::Array2<std::string>& table, bool no_link_file, bool no_start) {
    const std::string folder = table(3, index), program = table(4, index);
    if (!no_link_file) {
        rt::Integer failed = 0;
        WriteLinkFileAndRun(g_strCompanyID, failed);
    }
    if (no_start) return true;
    const std::string where = rt::drive_of(ProgDir) + folder;
    g_lngLastProcessId = plat::start_detached(rt::resolve_path(where + "\\" + program), {}, rt::resolve_path(where));
    return g_lngLastProcessId != 0;
}

void WriteDriveGra() {
    const std::string folder =
        GraphSysDir + (rt::UCase(g_strGenericPlanName) == "ANNUITY" ? "\\Annuity" : "\\Library");
    rt::replace_file(GraphUserDir + "\\Drive.gra", folder + "\r\n");
}

void reset_companion_programs() {
    g_companionExecutables = {};
    g_strGenericPlanName.clear();
}

}  // namespace desk
