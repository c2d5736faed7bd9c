#pragma once
// For the cross-program tests of the workbench's own ledgers: the real run driver and
// product edits, the stand-in engines under the names of the calculation and print engines,
// the demo product's default client, and what the stand-ins noted of their runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "desk/core/interchange_test_fixture.h"
#include "desk/edits/edit_test_fixture.h"
#include "desk/reports/fixed_report.h"
#include "desk/reports/report_state.h"
#include "desk/screens/qt_test_app.h"
#include "runtime/strings.h"
#include "tests/stub_engines.h"

namespace desk::testing {

class StubEngineLedgerTest : public InterchangeTestBase {
protected:
    void SetUp() override {
        qt_app();
        InterchangeTestBase::SetUp();
        reset_report_state();
        reset_fixed_report();
        g_features.internal_edit = true;
        inst.write(inst.prog + "/State.Nam", state_record("OH"));
        use_stub_engines(inst);
        for (const auto& [field, value] : std::map<int, std::string>{
                 {2, "45"}, {3, "Female"}, {4, "Non-Tobacco"}, {5, "OH"}, {6, "250000"}, {7, "UL"},
                 {8, "Larkspur Flex UL"}})
            g_aryDefaultData(field) = value;
    }
    void TearDown() override {
        for (const char* v : {"STUB_FOLIOONE_MODE", "STUB_FOLIOFIVE_MODE"}) ::unsetenv(v);
        reset_fixed_report();
        reset_report_state();
        InterchangeTestBase::TearDown();
    }

    // Clients Client1 .. Client<n> saved in the client folder, the workbench as it runs.
    void clients(int n) {
        read_batch_file("Action=NONE\r\n", n);
        g_intInterchangeAction = 0;
        LoadClientIndex();
        g_intCurrentClient = 0;
    }
    // The lines the print engine's stand-in noted in FolioFive.<name>.
    std::vector<std::string> noted(const std::string& name) const {
        const std::string path = inst.prog + "/FolioFive." + name;
        std::vector<std::string> lines = rt::Split(rt::file_exists(path) ? rt::read_file(path) : "", "\n");
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& s : messages->shown()) out.push_back(s.prompt);
        return out;
    }
};

}  // namespace desk::testing
