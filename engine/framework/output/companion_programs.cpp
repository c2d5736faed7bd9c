#include "engine/framework/output/companion_programs.h"

#include <cstdlib>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {

namespace {

// Where the installation puts the other firms' programs; the executables and folders
// these programs install under.
constexpr const char* kConceptLibraryProgram = "Weftwork.EXE";
constexpr const char* kQuorvexProgram = "Quorvex.EXE";
constexpr const char* kTanglewixProgram = "Tanglewix.EXE";
constexpr const char* kSablecrestProgram = "Sablecrest.EXE";
constexpr const char* kSablecrestFolder = "Sablecrest";

struct Vorpal {
    Integer run_kind;
    const char* display;
    const char* program;
    const char* folder;
};
constexpr Vorpal kVorpal[] = {
    {19, "Vorpal Business Continuation", "BusCont.EXE", "\\Program Files\\Vorpal\\Business Continuation"},
    {20, "Vorpal Executive Compensation", "Executive Compensation.EXE", "\\Program Files\\Vorpal\\Executive Compensation"},
    {21, "Vorpal Business Valuation", "BusValue.EXE", "\\Program Files\\Vorpal\\Business Continuation\\Business Valuation"},
    {22, "Vorpal Estate Tax Analysis", "EstateTax.EXE", "\\Program Files\\Vorpal\\Estate Tax Analysis"},
    {23, "Vorpal Qualified Plan Distribution Analysis", "QPDA.EXE", "\\Program Files\\Vorpal\\Qualified Plan"},
    {24, "Vorpal Family Limited Partnership", "FLP.EXE", "\\Program Files\\Vorpal\\Family Limited Partnership"},
    {25, "Vorpal Estate Tax Concepts", "Concepts.EXE", "\\Program Files\\Vorpal\\Estate Tax Concepts"},
    {26, "Vorpal Estate Gifting Analysis", "Gifting.EXE", "\\Program Files\\Vorpal\\Estate Gifting"},
    {27, "Vorpal Estate Tax Explorer", "Explorer.EXE", "\\Program Files\\Vorpal\\Estate Tax Explorer"},
};

struct Target {
    std::string& folder;
    std::string& file;
    std::string& library;
    std::string& display;
    std::string& link;
};

std::string plan_name() { return ClientData.allocated() ? ClientData(cf::PlanType) : std::string(); }

// False when the plan class is not served; `annuity` for plan class "A".
bool plan_class_passes(bool& annuity) {
    const std::string plan = plan_name();
    const char letter = plan.empty() ? '\0' : plan[0];
    annuity = letter == 'A';
    if (std::string_view("UWVJSIFA").find(letter) != std::string_view::npos && letter != '\0') return true;
    return letter == 'D' && g_strCompanyID == "KESTWDEV";
}

std::string parent_folder() {
    const std::size_t slash = ProgDir.rfind('\\');
    return slash == std::string::npos ? "..\\" : ProgDir.substr(0, slash + 1);
}

std::string concept_library(bool annuity) {
    if (g_strCompanyID == "GLENVA" && g_intCompanyNumber == 1) return "Library";
    return annuity ? "Annuity" : "Library";
}

// Fills the target from the run kind's row; false when the run kind has none.
bool look_up(Integer run_kind, bool annuity, Target& t) {
    const std::string parent = parent_folder(), user = UserDir + "\\";
    auto set = [&t](const std::string& display, const std::string& file, const std::string& folder) {
        t.display = display;
        t.file = file;
        t.folder = folder;
        t.link = folder;
    };
    switch (run_kind) {
    case 3:
        set("Skyloom", "Skyloom.EXE", parent + "Graph");
        t.link = user + (UserDir == ProgDir ? "..\\Graph" : "..\\Graphs");
        t.library = concept_library(annuity);
        return true;
    case 7: set("Paperlyn", "Paperlyn.EXE", parent + "Paperlyn"); t.link = user + "..\\Paperlyn"; return true;
    case 10:
    case 15:
        set("Pennoric", "Gallery.EXE", parent + "concepts");
        t.link = presentation_data_folder(t.folder);
        t.library = run_kind == 10 ? concept_library(annuity) : rt::Trim(CompanyOptions.PennoricLibrary);
        return true;
    case 12: set("Quorvex", kQuorvexProgram, "\\Quorvex"); return true;
    case 14: set("Weftwork", kConceptLibraryProgram, parent + "weftwork"); t.link = user + "..\\Weftwork"; return true;
    case 17: set("Tanglewix", kTanglewixProgram, parent + "tanglwix"); return true;
    case 28: set("Sablecrest", kSablecrestProgram, parent + kSablecrestFolder); return true;
    case 29: set("Action 29", "", parent + "weftwork"); t.link = user + "..\\Weftwork"; return true;
    case 99:
        set("Action 99", "*.*", ProgDir);
        t.link = UserDir.ends_with("\\") ? UserDir.substr(0, UserDir.size() - 1) : UserDir;
        return true;
    default:
        for (const Vorpal& v : kVorpal)
            if (v.run_kind == run_kind) {
                set(v.display, v.program, v.folder);
                return true;
            }
        return false;
    }
}

bool company_allows_graphs() {
    if (g_strCompanyID == "GALVERN")
        return g_intCompanyNumber == 1 || g_intCompanyNumber == 6 || g_intCompanyNumber == 10 || g_intCompanyNumber == 15;
    if (g_strCompanyID == "VONTRA2") return false;
    return !(g_strCompanyID == "KESTWDEV" && g_intCompanyNumber == 4);
}

}  // namespace

std::string companion_executable(const std::string& path) {
    if (FileFound(path) || rt::UCase(rt::Right(path, 4)) != ".EXE") return path;
    return rt::Left(path, rt::Len(path) - 4);
}

std::string presentation_data_folder(const std::string& program_folder) {
    const char* kest = std::getenv("KEST");
    std::string root = rt::RTrim(kest ? kest : "");
    while (!root.empty() && (root.back() == '\\' || root.back() == '/')) root.pop_back();
    return !root.empty() && DirFound(root) ? root + "\\Concepts" : program_folder;
}

bool GetLinkTarget(std::string& ProgramFolder, std::string& ProgramFile, std::string& LibraryName,
                   std::string& DisplayName, std::string& LinkFolder) {
    ProgramFile.clear();
    const Integer run_kind = g_intRunKind;
    bool annuity = false;
    if (!plan_class_passes(annuity) && run_kind != 99 && run_kind != 15) {
        DisplayName = "Not Available for " + plan_name();
        return false;
    }
    LinkFolder = UserDir + "\\";
    Target t{ProgramFolder, ProgramFile, LibraryName, DisplayName, LinkFolder};
    if (!look_up(run_kind, annuity, t)) {
        DisplayName = "Action Not Coded:  " + rt::Str(static_cast<rt::Long>(run_kind));
        return false;
    }
    const bool found = FileFound(companion_executable(ProgramFolder + "\\" + ProgramFile));
    switch (run_kind) {
    case 3:
    case 10: return company_allows_graphs() && found;
    case 7: return g_strCompanyID == "GLENVA" && found;
    case 99: return true;
    default: return found;
    }
}

}  // namespace engine
