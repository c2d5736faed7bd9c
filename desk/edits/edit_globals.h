#pragma once
// What the product edits keep for the whole program: the client's state record, the generic
// product name and the caption of the error box. The face limits and the product number
// they hand back live with the run driver (run_preparation.h).
#include <string>
#include <vector>

#include "desk/core/desk_globals.h"
#include "runtime/basic_types.h"

namespace desk {

// One record of State.NAM as the edits read it: the code and the approval character of
// each product number 1 to 150.
struct EditStateRecord {
    std::string StateCode;
    std::string ProductApproval;  // 150 characters, product n at position n
};

inline constexpr rt::Long kStateRecordLength = 203;
inline constexpr rt::Long kStateApprovalOffset = 53;
inline constexpr rt::Integer kApprovalProducts = 150;

// The records of ProgDir\State.NAM: the file's length over the record length, to the
// nearest whole number, so a last record more than half there is read, padded with zeros.
std::vector<EditStateRecord> read_state_file();

extern rt::Integer g_intStateIndex;            // record number of the client's state, 0 none
extern EditStateRecord g_udtCurrentState;
extern std::string g_strGenericProductName;    // upper case, right-trimmed
extern std::string g_strErrorBoxCaption;       // not reset between runs

void reset_edit_globals();

}  // namespace desk
