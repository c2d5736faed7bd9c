#pragma once
// Reading back the control file of the last engine run (UserDir\Control.txt).
#include <string>

#include "runtime/basic_types.h"

namespace desk {

// Control numbers 1, 2, 4, 5 and 6: solved premium, solved face amount and three more.
struct ControlResults {
    double premium = 0;
    double face = 0;
    double value4 = 0;
    double value5 = 0;
    double value6 = 0;
};

// The control file's path: UserDir + "\" + session + ".txt".
std::string control_file_path();

// With `from_memory` -1 only the numbers already read are returned. Otherwise the file is
// read into g_aryControlText/g_aryControlValues (lined form; at least 25 strings and 15
// numbers kept) and the company number and name are taken from its first line.
// A missing or unreadable file raises.
ControlResults LoadControlFile(rt::Integer from_memory = 0);

}  // namespace desk
