#pragma once
// A fresh workbench for each input: every module reset, messages answered by a script, and
// one company (Larkspur, number 9) installed in the scratch folder: base folder, program
// folder LIFE, company folder Larkspur.
#include <string>

#include "desk/core/program_end.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

void fresh_workbench();
// A file of the company folder.
std::string company_file(const std::string& name);

// As fuzz::runs; a message that ends the program is the workbench's refusal of a file.
template <class F>
bool desk_runs(F&& f) {
    try {
        return runs(f);
    } catch (const desk::ProgramEnd&) {
        return false;
    }
}

}  // namespace fuzz
