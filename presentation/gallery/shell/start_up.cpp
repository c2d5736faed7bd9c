/*
 * Brings the program from its own folder to the concept choice, a print run or the viewer. Main
 * works out the folders and fonts, then StartPresentation clears the last run, finds the data
 * folder, reads the job and the settings, and either offers the choice or calls RunJob. The job
 * travels in globals: SplitLine leaves its fields in BridgeValue, and ReadJob must copy them out
 * before another line is split. RunJob then builds the page list and hands over to the callbacks
 * in Dispatch, or ends the run where one is not installed.
 */
#include "presentation/gallery/shell/start_up.h"

#include <algorithm>
#include <unistd.h>

#include "platform/message_box.h"
#include "presentation/gallery/drawing/fonts.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/data_folders.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/page_definitions.h"
#include "presentation/gallery/shell/printing.h"
#include "presentation/gallery/shell/program_end.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"
#include "runtime/text_lines.h"

namespace gallery {

std::string ProgramDir;
std::string ProgramDrive;
std::string ParentDir;
std::string HelpFile;
std::string LineBreak = "\r\n";
std::string ParagraphBreak = "\r\n\r\n";
// The extensions are dotted and in lower case, the form FileExtension returns.
std::string ArtworkExtensions = ".img.art.wmf.bmp.pcx.jpg.tif.tga.dxf.png.wpg.dcx.pcd.rle.dib";
rt::Array<Integer> FontsInstalled(0, 3);
rt::Array<Integer> WarningShown(0, 5);
Integer RunMode = 0;
Integer JobAction = 0;
Integer ConceptCount = 0;
rt::Array<Integer> JobEntries(0, kJobEntryLimit);
rt::Array<Integer> JobBridgeNumbers(0, kJobEntryLimit);
Integer ChooseConcepts = 0;
std::string ConceptDir;
std::string BridgeFile;
std::string BridgeDir;
rt::Array<std::string> BridgeValue(0, kFieldLimit);
// Limits field() to the last line split: BridgeValue is not cleared between lines, so texts of a
// longer earlier line may still stand behind this count.
Integer SplitCount = 0;
JobDispatch Dispatch;

namespace {

// A field of the last split line; past the fields the line has, an empty one.
std::string field(Integer i) { return i >= 1 && i <= SplitCount ? BridgeValue(i) : std::string(); }

std::string job_path() { return DataDir + "\\Chprint.txt"; }

// An empty or absent field counts as 0. A number that does not fit 16 bits, such as 70000, raises
// rt::Error and ends the program with the job file's name.
Integer number_field(Integer i) {
    try {
        return rt::to_integer(rt::Val(field(i)));
    } catch (const rt::Error&) {
        AbortDamagedFile(job_path(), "Field " + rt::CStr(rt::Long{i}) + " is not a number of the job.");
    }
}

std::string read_job_line() {
    const std::string path = job_path();
    if (!CheckFileExists(path)) AbortProgram("Cannot find " + rt::shown_path(path) + LineBreak + "Program aborted.");
    rt::SeqInput in(path);
    // An empty file gives an empty line, so it ends with the same message as a blank one and not
    // with a read past the end.
    const std::string line = in.eof() ? std::string() : in.line_input();
    if (rt::Trim(line).empty()) AbortDamagedFile(path, "The job line is empty.");
    return line;
}

void read_job_entries() {
    BridgeFile = field(5);
    ConceptDir = ResolvePath(field(6));
    // The count comes from the file, so it is cut to the arrays' size before the loop: 600 becomes
    // 500.
    ConceptCount = std::min<Integer>(number_field(7), kJobEntryLimit);
    Integer i = 8;
    for (Integer j = 1; j <= ConceptCount; ++j) {
        JobEntries(j) = number_field(i++);
        // For action -10 the entries come in pairs: after a count of 2, the fields 4,2,6,3 mean
        // concept 4 with bridge file 2 and concept 6 with bridge file 3.
        if (JobAction == -10) JobBridgeNumbers(j) = number_field(i++);
    }
    if (JobAction == -10) {
        // For this action field 5 names a folder, not a file. If it cannot be entered, BridgeDir
        // stays the data folder ReadJob has set.
        if (CheckDirExists(field(5))) BridgeDir = field(5);
        BridgeFile = BridgeDir + "\\Bridge." + rt::CStr(rt::Long{JobBridgeNumbers(1)});
    } else if (!has_separator(BridgeFile)) {
        BridgeFile = DataDir + "\\Bridge.";
    }
}

void reset_run_state() {
    reset_printing_state();
    reset_settings_state();
    ConceptCount = 0;
}

void end_of_run() {
    if (Dispatch.exit_viewer)
        Dispatch.exit_viewer(0);
    else
        EndProgram(0);
}

}  // namespace

void Main(const std::string& program_dir) {
    ProgramDir = program_dir;
    HelpFile = ProgramDir + "\\Pennoricagt.hlp";
    // "c:\kest\concepts" gives "c:". Without a colon the drive is empty, and ResolvePath then
    // leaves a rooted name as it is.
    const rt::Long colon = rt::InStr(ProgramDir, ":");
    ProgramDrive = colon > 0 ? rt::Left(ProgramDir, colon) : std::string();
    // The program's folder becomes the current one, so relative names of a job (a bridge file
    // in a subfolder of it) are found from there whatever folder started the program. The
    // program's own folder always exists; a folder that cannot be entered leaves the current one.
    if (!ProgramDir.empty()) (void)::chdir(rt::resolve_path(ProgramDir).c_str());
    // The folder is expected without a separator at its end; with one, ParentDir would be the
    // program's folder itself.
    const std::size_t last = ProgramDir.find_last_of("\\/");
    ParentDir = last == std::string::npos ? std::string() : ProgramDir.substr(0, last);
    LineBreak = "\r\n";
    ParagraphBreak = LineBreak + LineBreak;
    const auto installed = Dispatch.font_installed ? Dispatch.font_installed : FontInstalled;
    FontsInstalled(1) = installed("Arial") ? -1 : 0;
    FontsInstalled(2) = installed("Times New Roman") ? -1 : 0;
    FontsInstalled(3) = installed("Arial Narrow") ? -1 : 0;
    WarningShown(1) = 0;
    StartPresentation();
}

void StartPresentation() {
    reset_run_state();
    SetupDataPath(3);
    // Needs the data folder, so it follows SetupDataPath. It is the name that stays when the job's
    // action has no entries to read.
    BridgeFile = DataDir + "\\Bridge.";
    ReadDataWin();
    ReadJob();
    ReadColstatSettings();
    ChooseConcepts = JobAction == -30 ? -1 : 0;
    if (ChooseConcepts) {
        if (Dispatch.show_concept_choice)
            Dispatch.show_concept_choice();
        else
            end_of_run();
        // The choice window is modeless and its callback returns while it is still open, so the
        // job must not be run from here.
        return;
    }
    RunJob();
}

void ReadJob() {
    ConceptCount = 0;
    Integer count = 0;
    SplitLine(read_job_line(), count);
    RunMode = number_field(1);
    CurrentPage = number_field(2);
    JobAction = number_field(4);
    // Set before the entries are read, because they replace it only when the job names a folder
    // that can be entered.
    BridgeDir = DataDir;
    // With any other action only fields 1, 2 and 4 are used and ConceptCount stays 0.
    if (JobAction == -30 || JobAction == -10 || JobAction == -5) read_job_entries();
}

void SplitLine(const std::string& text, Integer& count) {
    // Items past the array's room are dropped: a line holds at most 1000.
    const std::vector<std::string> items = rt::split_items(text);
    const std::size_t kept = std::min<std::size_t>(items.size(), kFieldLimit);
    for (std::size_t i = 0; i < kept; ++i) BridgeValue(static_cast<rt::Long>(i + 1)) = items[i];
    count = static_cast<Integer>(kept);
    SplitCount = count;
}

void RunJob() {
    BuildPageList();
    Printing = RunMode > 3 ? -1 : 0;
    if (PageCount < 1) {
        if (!LanguageTextsOn) plat::MsgBox("Must select at least one concept.", plat::vbInformation);
        end_of_run();
        return;
    }
    LibraryMode = ReadFramesHeader(ConceptDir);
    if (Printing) {
        // The dialog needs the company's setting, ShowPrintDialog and an installed window
        // together; if one is lacking, printing starts at once with NumberOfCopies.
        if (UsePrintDialog && ShowPrintDialog && Dispatch.show_print_dialog) {
            Dispatch.show_print_dialog();
            return;
        }
        PrintFromPage = 0;
        PrintToPage = 0;
        PrintCopies = NumberOfCopies;
        if (Dispatch.begin_printing) Dispatch.begin_printing();
        else end_of_run();
        return;
    }
    if (Dispatch.start_viewing)
        Dispatch.start_viewing();
    else
        end_of_run();
}

void reset_start_up_state() {
    ProgramDir.clear();
    ProgramDrive.clear();
    ParentDir.clear();
    HelpFile.clear();
    FontsInstalled.clear();
    WarningShown.clear();
    RunMode = 0;
    JobAction = 0;
    ConceptCount = 0;
    JobEntries.clear();
    JobBridgeNumbers.clear();
    ChooseConcepts = 0;
    ConceptDir.clear();
    BridgeFile.clear();
    BridgeDir.clear();
    BridgeValue.clear();
    SplitCount = 0;
}

}  // namespace gallery
