// The state records the product edits read of State.NAM.
#include "desk/core/desk_globals.h"
#include "desk/edits/edit_globals.h"
#include "fuzz/desk_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_workbench();
    fuzz::Input in(data, size);
    fuzz::put_file(desk::ProgDir + "/State.NAM", in.rest());
    std::vector<desk::EditStateRecord> states;
    fuzz::desk_runs([&] { states = desk::read_state_file(); });
    fuzz::require(states.size() <= size / desk::kStateRecordLength, "whole records only");
    for (const desk::EditStateRecord& s : states)
        fuzz::require(s.StateCode.size() == 2 && s.ProductApproval.size() == desk::kApprovalProducts,
                      "a record's code and approvals");
    return 0;
}
