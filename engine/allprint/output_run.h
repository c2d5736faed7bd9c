#pragma once
// The whole report set of a case printed in one go: to the printer, to a PDF document
// (merged after the pages of an earlier part when appending) or to the disk file.
#include "libs/pdf/merge/merge_program.h"

namespace engine {

// The program of the program folder that joins an appended run's pages to the earlier
// document: FolioFiveMerge <earlier> <new pages> <output>.
using KestBMSMergePDF::kMergeProgram;

// Result in g_intEngineError: 1417 when the PDF cannot be created or an appended PDF cannot
// be merged. A call while a run is under way returns at once.
void RunOutput();

}  // namespace engine
