#pragma once
// The presentation program's start: its folders, the job line of Chprint.txt and the
// dispatch of the job to the concept choice, the print run or the viewer.
#include <functional>
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace gallery {

using rt::Integer;

extern std::string ProgramDir;
extern std::string ProgramDrive;
extern std::string ParentDir;
extern std::string HelpFile;
extern std::string LineBreak;
extern std::string ParagraphBreak;
extern std::string ArtworkExtensions;
extern rt::Array<Integer> FontsInstalled;  // 1 Arial, 2 Times New Roman, 3 Arial Narrow
extern rt::Array<Integer> WarningShown;    // 1..5

extern Integer RunMode;
extern Integer JobAction;
extern Integer ConceptCount;
extern rt::Array<Integer> JobEntries;        // 0..500
extern rt::Array<Integer> JobBridgeNumbers;  // 0..500
extern Integer ChooseConcepts;
extern std::string ConceptDir;
extern std::string BridgeFile;
extern std::string BridgeDir;
extern rt::Array<std::string> BridgeValue;  // 0..1000: the last split line, later the bridge values
extern Integer SplitCount;

inline constexpr Integer kJobEntryLimit = 500;
inline constexpr Integer kFieldLimit = 1000;

// What the windows and the print run do once the job is read; each window installs its
// part. A part that is not installed ends the run as the viewer's end would.
struct JobDispatch {
    std::function<void()> show_concept_choice;  // the Show Concept window, modeless
    std::function<void()> show_print_dialog;    // the print dialog, modeless
    std::function<void()> begin_printing;
    std::function<void()> start_viewing;  // the run's set-up and the viewer's toolbar
    std::function<void(Integer)> exit_viewer;
    // Whether a face name is installed on the screen; all three are, unless a test says not.
    std::function<bool(const std::string&)> font_installed;
};
extern JobDispatch Dispatch;

// The program's entry: `program_dir` is the folder of the executable.
void Main(const std::string& program_dir);
void StartPresentation();
// Reads Chprint.txt of the data folder and fills the job globals from its first line.
void ReadJob();
// Fields of the text into BridgeValue(1..count): commas and blanks separate outside quotes,
// quotes are never part of a field, a pair of quotes is one empty field.
void SplitLine(const std::string& text, Integer& count);
void RunJob();

// Every global of the start-up back to its value before Main.
void reset_start_up_state();

}  // namespace gallery
