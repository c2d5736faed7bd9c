#pragma once
// The program that joins PDF documents, in the program folder beside the print engine and the
// workbench, so that only the runs that join documents load the PDF library:
//   FolioFiveMerge <input.pdf>... <output.pdf>   the inputs' pages in order, at least two inputs
//   FolioFiveMerge --check <file.pdf>             whether the file reads as a PDF document
// Exit status 0 when done (or the file reads), 1 with the reason on the error stream as
// "FolioFiveMerge: <reason>", 2 for a wrong command line, 3 (kDiskFullExit) with the reason
// when the disk had no room for the output.

namespace KestBMSMergePDF {

inline constexpr const char* kMergeProgram = "FolioFiveMerge";
inline constexpr const char* kCheckSwitch = "--check";
inline constexpr const char* kReasonPrefix = "FolioFiveMerge: ";
inline constexpr int kDiskFullExit = 3;

}  // namespace KestBMSMergePDF
