// State.nam as the state approval window reads and rewrites it: a state the file holds has a
// code for every type, and applying one changes that state's approval bytes and nothing else.
#include "desk/core/desk_globals.h"
#include "desk/dialogs/state_approval.h"
#include "fuzz/desk_case.h"
#include "runtime/paths.h"

// Looks up the approval code of the file's first state, applies that code through the same method,
// and compares the file on disk with the input byte by byte. The last argument of ApprovalCode is
// 0 for the lookup and 1 for the applying call. An input shorter than one record ends early,
// having no full record to take a state from.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_workbench();
    fuzz::Input in(data, size);
    // Gives -1 to 151, so a product number below zero is tried too.
    const rt::Integer product = rt::Integer(int(in.byte() % 153) - 1);
    const std::string type(1, char('0' + in.byte() % 10));
    const std::string bytes(in.rest());
    const std::string path = desk::state_approval_path();
    fuzz::put_file(desk::ProgDir + "/State.nam", bytes);
    if (bytes.size() < desk::kStateNamRecord) return 0;
    const std::string state = bytes.substr(6, 2);
    desk::StateApproval approval;
    std::string t = type;
    rt::Long code = 0;
    if (!fuzz::desk_runs([&] { code = approval.ApprovalCode(state, product, 0, t, 0); })) return 0;
    fuzz::require(code != -1 && code != -3, "no code for a state the file holds");
    fuzz::require(code > -1000000 || !approval.duplicates.empty(), "a code outside the code range");
    std::string found;
    if (!fuzz::desk_runs([&] { approval.ApprovalCode(state, product, code, found, 1); })) return 0;
    // Read after both calls, so a change made by the lookup would show here as well.
    const std::string after = rt::read_file(path);
    fuzz::require(after.size() == bytes.size(), "the file changed its length");
    std::size_t first = bytes.size();
    for (std::size_t at = 0; at + desk::kStateNamRecord <= bytes.size(); at += desk::kStateNamRecord)
        if (bytes.compare(at + 6, 2, state) == 0) {
            // The state came from the first record, so the search stops there; later records with
            // the same state must stay unchanged.
            first = at;
            break;
        }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool approval_byte = i >= first + 53 && i < first + desk::kStateNamRecord;
        if (!approval_byte) fuzz::require(after[i] == bytes[i], "a byte outside the state's approvals changed");
    }
    return 0;
}
