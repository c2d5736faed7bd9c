#pragma once
// The UL product's values. Those with a place in the product record are read from it; the
// others come from the carrier's settings file RATES\ULProducts.ini, one section per product
// (its search name) and one [UL ENGINE] section for the carrier. A value the file does not
// hold stops the case: the engine never runs on a value it was not given.
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;
using rt::Single;

inline constexpr const char* kSettingsFile = "ULProducts.ini";
inline constexpr const char* kCarrierSection = "UL ENGINE";
// A setting missing from the file or not a number (its name in ReportText(rpt::MissingFile)).
inline constexpr Integer kErrSettingMissing = 1431;
// A routine the case needs that this engine does not carry (its name in ReportText(rpt::MessageItem)).
inline constexpr Integer kErrNotAvailable = 1430;
// A warning: a solve's values were not written back into the client file.
inline constexpr Integer kWarnClientNotUpdated = 1433;

struct ULProductSettings {
    Integer YearBlockFlag = 0;        // 1: the projection runs in whole blocks of years
    Integer YearBlockLength = 0;
    Integer BandRateTables[5] = {};   // rate table number of face bands 1 to 5
    Integer BandRiderSwitch = 0;      // 1: the band amount counts the coverage rider
    Integer RiderSwitches[5] = {};    // above 0: the riders of entries i and 1 are on
    Integer RiderFlags[2] = {};       // active flags of the riders of entries 155 and 164
    Integer NoLapseFlag = 0;
    Single CoiMultiple = 1;
    Integer ProductSwitch = 0;        // 1: the rate of entry 4 joins the cost of insurance
    Integer UnitChargeMode = 0;
    Single UnitCharge = 0;            // per 1000 a year
    Single EarlyUnitCharge = 0;       // per 1000 a year in the early years
    Integer EarlyChargeYears = 0;
    // Interest bases: annual percent credited on the current basis and guaranteed.
    Single CurrentInterestRate = 0;
    Single GuaranteedInterestRate = 0;
    Single InterestBonus = 0;         // percent a year
    Single BonusThreshold = 0;
    Integer TierThreshold = 0;
    Integer RateShiftYears = 0;
    Integer CorridorAgeShift = 0;
    // Monthly policy fee on the current and the guaranteed basis, and an annual fee.
    Single MonthlyPolicyFee[2] = {};
    Single AnnualPolicyFee = 0;
    Integer DbOptionChangeFlags[2] = {};  // 0: a change to option 1 (2) carries no amount
    Integer SurrenderCharges = 0;         // 0: the product has none
    // Loans and withdrawals.
    Integer WithdrawalFee = 0;
    Single MaxLoanPercent = 0;
    Integer MinimumWithdrawal = 0;
    Integer LoanType = 0;
    Single LoanCreditRate = 0;
    Single RegularLoanRate = 0;
    Single PreferredLoanRate = 0;
    Integer LoanInterestInAdvance = 0;
    Integer GuidelineDigits = 2;          // decimals of the guideline premiums
    Integer RatingMethodFlag = 0;         // 1: ratings from entry 4's rate, face layers last in first out
};

// Carrier-wide product names that some proposal rules compare with client field 8.
struct ULCarrierSettings {
    std::vector<std::string> BandLimit2Products;   // the first only outside company 6
    std::string StateCoverageProduct;              // coverage period set by state
};

extern ULProductSettings ProductSettings;
extern ULCarrierSettings CarrierSettings;

// Reads both sections for the product named `product_name`; 956 (path in ReportText(rpt::MissingFile))
// without the file, kErrSettingMissing naming "section: key" for a value that is missing,
// is no number, or a list with fewer items than the setting has.
void ReadULProductSettings(const std::string& product_name);

// Values of the loaded product record.
Integer product_last_increase_age();
Integer product_rate_source();
Integer product_coi_record(int k);   // Rider.dat record of the current (1) or guaranteed (3) tables
// The smallest premium a year the premium tests leave: the minimum modal premium of the
// mode (the product's first set, in every year) times the premium-limit factor.
double minimum_annual_premium();

void reset_ul_product_settings();

}  // namespace engine::ul
