// The state records the product edits read of State.NAM.
#include "desk/core/desk_globals.h"
#include "desk/edits/edit_globals.h"
#include "fuzz/desk_case.h"

// Loads the input as State.NAM and checks the number of records read and the size of each one's
// fields.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_workbench();
    fuzz::Input in(data, size);
    const std::string bytes(in.rest());
    fuzz::put_file(desk::ProgDir + "/State.NAM", bytes);
    std::vector<desk::EditStateRecord> states;
    // A failed read leaves the list empty, which passes the next check only for a file of at most
    // half a record.
    fuzz::desk_runs([&] { states = desk::read_state_file(); });
    const double records = static_cast<double>(bytes.size()) / desk::kStateRecordLength;
    // A length of 2.4 records allows only 2; exactly 2.5 allows 2 or 3.
    fuzz::require(states.size() >= records - 0.5 && states.size() <= records + 0.5,
                  "the length over the record length, to the nearest whole number");
    for (const desk::EditStateRecord& s : states)
        fuzz::require(s.StateCode.size() == 2 && s.ProductApproval.size() == desk::kApprovalProducts,
                      "a record's code and approvals");
    return 0;
}
