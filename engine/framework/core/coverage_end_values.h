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

// The schedule's changes that the summary names beside the amounts at issue, from the ledger:
// up to three changes of the face amount (column 1Y), each a policy year and the face from
// it; the years the premium outlay (column 4P, the lump sum at issue left out of year 1) is
// paid and the ledger's age at their end; up to two changes of the yearly premium outlay
// within them, each a year and the amount from it. 0 where there is none.
inline constexpr rt::Long kFaceChangeFirst = 534;  // 534 and 535, 536 and 537, 538 and 539
inline constexpr int kFaceChanges = 3;
inline constexpr rt::Long kPremiumYears = 540;
inline constexpr rt::Long kPremiumEndAge = 541;
inline constexpr rt::Long kPremiumChangeFirst = 542;  // 542 and 543, 544 and 545
inline constexpr int kPremiumChanges = 2;
// 1 when the client's yearly schedule holds loans or withdrawals that the case does not take
// (its loans and withdrawals field is not "Yes"), so none of them is illustrated.
inline constexpr rt::Long kScheduleNotIllustrated = 546;
// The warning that says so among the engine's messages.
inline constexpr Integer kWarnScheduleNotIllustrated = 104;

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

// The schedule's changes above, read from the ledger's ages issue age to maturity age.
void set_schedule_change_values(Integer issue_age, Integer maturity_age, double lump_sum_at_issue);

// Called where the case reads its loans and withdrawals: `dropped` is true when the schedule
// holds an amount the case does not take. Sets the case value above and logs the warning: a
// batch says so beside "ledger printed".
void report_schedule_not_illustrated(bool dropped);

}  // namespace engine
