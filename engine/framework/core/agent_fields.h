#pragma once
// The fields of the agent field array by name: the workbench's g_aryAgentData and the
// engines' AgentData hold the agent file's fields at these numbers, the interchange file's
// agent keys too.
#include "runtime/basic_types.h"

namespace af {

using rt::Long;

inline constexpr Long Name = 1;                // the agent's name; client field 65
inline constexpr Long Title = 2;               // title(s)
inline constexpr Long BusinessName = 3;
inline constexpr Long AddressLine1 = 4;
inline constexpr Long AddressLine2 = 5;
inline constexpr Long WorkPhone = 6;
inline constexpr Long WorkFax = 7;
inline constexpr Long SecondPhone = 8;
inline constexpr Long SecondFax = 9;
inline constexpr Long QualificationFirst = 10; // fields 10 to 21: qualifications, a line each
inline constexpr Long QualificationLast = 21;
inline constexpr Long PictureFile = 22;
inline constexpr Long WebLogon = 23;           // the agent's logon to the web service
inline constexpr Long AgentNumber = 28;        // agent or representative number
inline constexpr Long BrokerDealer = 35;       // RSM, broker or dealer; a variable product needs one
inline constexpr Long FileFields = 35;         // fields an agent file holds
inline constexpr Long LastField = 50;          // the array's last field

}  // namespace af
