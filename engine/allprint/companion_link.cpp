#include "engine/allprint/companion_link.h"

#include <vector>

#include "desk/core/interchange/link_file.h"
#include "engine/allprint/companion_link_files.h"
#include "engine/allprint/presentation_data.h"
#include "engine/allprint/print_run.h"
#include "engine/allprint/status_file.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/output/companion_programs.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "runtime/convert.h"
#include "runtime/paths.h"

namespace engine {
namespace {

// The companion outlives the print engine: started on its own, from an argument vector.
void start_companion(const std::string& program, const std::vector<std::string>& args, const std::string& folder) {
    plat::start_detached(rt::resolve_path(program), args, rt::resolve_path(folder));
}

void warn(const std::string& text) {
    if (WarningBeep) WarningBeep();
    plat::MsgBox(text, plat::vbExclamation, "Warning!");
}

bool companion_installed(CompanionLink& link) {
    const bool installed = FindCompanionLink && FindCompanionLink(link);
    if (!installed && link.DisplayName.empty()) link.DisplayName = "Action Not Coded:  " + rt::Str(rt::Long(g_intRunKind));
    // The entry is the later messages' argument, whether the companion is there or not.
    set_report_text(rpt::CompanionName, link.DisplayName);
    set_report_text(rpt::CompanionFolder, link.ProgramFolder);
    set_report_text(rpt::CompanionFile, link.ProgramFile);
    if (installed) return true;
    warn(link.ProgramFile.empty()
             ? link.DisplayName
             : link.DisplayName + " system not installed (" + link.ProgramFolder + "\\" + link.ProgramFile + ")!");
    return false;
}

std::string planning_message(const char* analysis) {
    return std::string("The ") + analysis + " link file for " + ReportCase.FirstName +
           " has been created.  Please return to " + analysis + " program to continue.";
}

bool presents(Integer run_kind) { return run_kind == 10 || run_kind == 15; }

// The presentation program works in its data folder (a user's own on a shared installation):
// the job, the bridge and the status file go there, and a new user's folder gets the kit's
// status file first, as the program itself would copy it, so that it is brought up to date.
void prepare_presentation_folder(const CompanionLink& link) {
    rt::mkdir_all(link.LinkFolder);
    const std::string status = link.LinkFolder + "\\Colstat.gra", kit = link.ProgramFolder + "\\Colstat.gra";
    if (!rt::file_exists(status) && rt::file_exists(kit)) rt::file_copy(kit, status);
}

// False when the run kind ends with a message instead of a start.
bool prepare(const CompanionLink& link) {
    switch (g_intRunKind) {
        case 3:
            WriteGraphJobFile(link.LinkFolder);
            WritePresentationData();
            return true;
        case 10:
        case 15: {
            const std::string library = link.ProgramFolder + "\\" + link.LibraryName;
            if (!rt::file_exists(library + "\\Salestrk.cnt")) {
                warn("'" + library + "' presentations not installed!");
                return false;
            }
            prepare_presentation_folder(link);
            WritePresentationJobFile(link.LinkFolder, link.ProgramFolder, link.LibraryName);
            WritePresentationData();
            return true;
        }
        case 17:
            WriteCompanyStatusFile(UserDir + "\\..\\graph");
            WriteCompanyStatusFile(UserDir + "\\..\\concepts");
            WritePresentationData();
            return true;
        case 22:
        case 23:
        case 26: {
            WritePresentationData();
            const char* analysis = g_intRunKind == 22   ? "Estate Tax Analysis"
                                   : g_intRunKind == 23 ? "Qualified Plan Distribution Analysis"
                                                        : "Estate Gifting Analysis";
            plat::MsgBox(planning_message(analysis), plat::vbInformation, "Vorpal link");
            return false;
        }
        case 12:
        case 14:
            WritePresentationData();
            return true;
        case 28:
            WriteInterchangeLinkFile();
            WritePresentationData();
            return true;
        default:
            return true;  // the planning programs start as they are
    }
}

}  // namespace

void WriteInterchangeLinkFile() {
    desk::LinkFileCase c;
    c.CreatedBy = desk::kPrintEngineLinkName;
    c.SourceProgram = desk::source_program_name("FolioFive", g_intCompanyNumber);
    c.CompanyCode = g_strCompanyID;
    c.Data = &ClientData;
    c.Schedule = [](rt::Integer column, rt::Integer year) {
        const bool held = column >= ClientSchedules.lbound(1) && column <= ClientSchedules.ubound(1);
        return held ? ClientSchedules(column, year) : rt::Single(0);
    };
    c.Agent = &AgentData;
    c.ReportText = &ReportText;
    desk::WriteLinkFile(c, desk::link_file_path(ProgDir, UserDir, "Kestapps"));
}

bool hands_to_companion(rt::Integer k) {
    return k == 3 || k == 10 || k == 12 || k == 14 || k == 15 || (k >= 18 && k <= 28) || k == 30;
}

void CreateLinkFile() {
    if (g_intRunKind == 30) {
        plat::MsgBox("Data File created for Vorpal Software in My Documents.");
        return;
    }
    CompanionLink link;
    if (!companion_installed(link)) return;
    if (!prepare(link) || g_intEngineError != 0) return;
    WriteCompanyStatusFile(presents(g_intRunKind) ? link.LinkFolder : link.ProgramFolder);
    std::vector<std::string> args;
    if (g_intRunKind == 28) args.push_back("AlmaDesk");  // the sales program starts the workbench back
    start_companion(companion_executable(link.ProgramFolder + "\\" + link.ProgramFile), args, link.ProgramFolder);
}

}  // namespace engine
