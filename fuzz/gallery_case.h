#pragma once
// What the presentation program's harnesses share: its modules reset and its folders
// fresh for each input, messages answered without a window, and the program's orderly end
// on a missing or damaged file taken as a normal outcome.
#include <string>

#include "fuzz/fuzz_support.h"
#include "presentation/gallery/shell/program_end.h"

namespace fuzz {

// Resets the program; its program folder, data folder and concept folder are one fresh
// folder, whose path it returns.
std::string gallery_case();

// Runs `f`; the runtime's error and the program's end are both how a damaged file ends.
template <class F>
void runs_or_ends(F&& f) {
    try {
        runs(f);
    } catch (const gallery::ProgramEnd&) {
    }
}

}  // namespace fuzz
