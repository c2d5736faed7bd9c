#include "desk/core/companion_programs.h"

#include "desk/core/desk_globals.h"
#include "desk/support/utility_routines.h"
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

// Programs are built without the ".EXE" the table names them with.
std::string program_file(const std::string& file) {
    return rt::UCase(rt::Right(file, 4)) == ".EXE" ? rt::Left(file, rt::Len(file) - 4) : file;
}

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
    return FileExistsFso(c.folder + "\\" + program_file(c.file)) ? -1 : 0;
}

bool companion_installed(rt::Integer index) {
    std::string name;
    return CompanionProgramTable(index, name) != 0;
}

void reset_companion_programs() {
    g_companionExecutables = {};
    g_strGenericPlanName.clear();
}

}  // namespace desk
