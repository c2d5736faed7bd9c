#pragma once
// For the cross-program tests: the stand-in engine under the names of the calculation and
// print engines in an installation's program folder, and the workbench set up to run the
// demo product's plan with them (a lined control file of engine kind WIN3).
#include <filesystem>

#include "desk/core/desk_globals.h"
#include "desk/core/desk_test_fixture.h"
#include "desk/support/product_lists.h"

namespace desk::testing {

inline void use_stub_engines(const Installation& inst) {
    namespace fs = std::filesystem;
    for (const char* program : {"FolioOne", "FolioFive"}) {
        fs::copy_file(STUB_ENGINE, inst.prog + "/" + program, fs::copy_options::overwrite_existing);
        fs::permissions(inst.prog + "/" + program, fs::perms::owner_all);
    }
    g_intControlFormat = 1;
    g_aryControlText.redim(1, 25);
    g_aryControlText(14) = "WIN3";
    g_aryControlValues.redim(1, 19);
    g_aryPlans = {PlanRecord{"UL", 1, {ProductEntry{"Larkspur Flex UL", "VESTARO SERIES I"}}, "FolioOne"}};
    g_intPlanCount = 1;
    g_blnPlanFile = true;
}

}  // namespace desk::testing
