#pragma once
// The engines' fund table: the carrier's funds from the premium allocation file PremAl.Ali
// with the client's choice of funds and percentages, their coded values resolved to rates.
// The fund field codes read it through the fund field service installed here.
#include <string>

#include "engine/framework/core/premium_allocation_records.h"
#include "runtime/bounded_array.h"

namespace engine {

inline constexpr Integer kErrFundNotOffered = 901;
inline constexpr Long kFundPositionLast = 100;

// 0 to 100 after ReadPremAlloc (element k the fund of the client's position k, 0 a work
// element), or 0 to N after LoadAllFunds (the file's records in order).
extern rt::Array<FundRecord> FundTable;
extern rt::Array<FundIndexRecord> FundIndexRecords;  // 0 to N after LoadAllFunds
extern FundFileHeader FundHeader;                    // the engines' copy of the header
// The highest position ReadPremAlloc filled (0 when none), or N after LoadFundAllocations.
extern Integer g_intLastFundPosition;

// The fund table of the client's chosen funds. Header faults 955 to 958 (nothing read, the
// table as it was), a fund count the file cannot hold 955, a chosen fund missing 901.
void ReadPremAlloc(const std::string& path);
// Header, every fund record and every index record of the file.
void LoadAllFunds(const std::string& path);
// Every fund of the file, resolved, with the client's percentages on the chosen ones.
void LoadFundAllocations(const std::string& path);

// The client's choice at position k (1 to 100): fund number and percentage.
struct FundChoice {
    Long number = 0;
    Single percent = 0;
};
FundChoice client_fund_choice(Long position);

// Makes the fund field codes read FundTable and FundHeader.
void install_fund_field_service();

void reset_premium_allocation();

}  // namespace engine
