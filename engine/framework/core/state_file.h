#pragma once
// State.Nam in the program folder: 203-byte records of state code, name and state number.
#include <string>

#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;

inline constexpr rt::Long kStateRecordSize = 203;
inline constexpr Integer kStateFileId = 1000;
inline constexpr Integer kStateVersionLimit = 10;

// The state number of `state_code` (whole code, any case) into `state_number`; header errors
// 955 to 958, 92 with the code in ReportText(rpt::MessageItem) when no record has it.
void FindState(const std::string& state_code, Integer& state_number);

// The name of the state FindState last found, trailing blanks removed; empty when the
// last search found none.
extern std::string g_strStateName;

}  // namespace engine
