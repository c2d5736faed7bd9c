#pragma once
// Case values the illustration's summary prints for every product line beside each engine's
// own: the age at which the policy lapses on the guaranteed, midpoint and current bases
// (the age the ledger shows at the end of the lapse year; 0 while it stays in force) and the
// ledger's last age, to which a policy in force runs.
#include <array>

#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;

inline constexpr rt::Long kCurrentLapseAge = 530;
inline constexpr rt::Long kGuaranteedLapseAge = 531;
inline constexpr rt::Long kMidpointLapseAge = 532;
inline constexpr rt::Long kLedgerEndAge = 533;

// Policy years in which each basis lapsed; 0 in force to the end.
struct BasisLapseYears {
    Integer current = 0, guaranteed = 0, midpoint = 0;
};

void set_coverage_end_values(Integer issue_age, Integer maturity_age, const BasisLapseYears& lapse);

// The policy year in which each scenario 0 to 6 lapsed (0: in force to the end), as the
// print engine reads them: 82, 61, 63 and 83 as they stand for scenarios 0, 2, 4 and 5;
// 60 and 222 (current, 1), 62 and 224 (guaranteed, 3), 58 and 227 (midpoint, 6) with a
// scenario in force giving the years to age 121 (120 at issue age 0); then the ages above.
using ScenarioLapseYears = std::array<Integer, 7>;
void set_lapse_year_values(Integer issue_age, Integer maturity_age, const ScenarioLapseYears& lapse);

}  // namespace engine
