#pragma once
// The UX module's reads of the case's inputs: client fields and yearly schedules by number,
// riders by their kind, and the product record's UX fields by name. A number outside the
// arrays reads as empty or 0, so a short client file or product never reads past an array.
#include <string>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_records.h"
#include "engine/framework/core/rider_order.h"
#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Integer;
using rt::Long;
using rt::Single;

// Client field n as stored; "" outside the client data array.
std::string client_text(Long field);
// Its upper-cased text is "YES".
bool client_yes(Long field);
// Val of the field.
double client_number(Long field);
// Writes the field when the array holds it.
void set_client_text(Long field, const std::string& text);

// Schedule column `column` of policy year `year`; 0 outside the schedules.
Single schedule_value(Long column, Long year);
void set_schedule_value(Long column, Long year, Single value);

// The rider of kind `entry` of the rider index block; nullptr when the case has none.
RiderRecord* rider_at(Integer entry);

// The rider index of kind `entry`; 0 when none.
inline Integer rider_index(Integer entry) {
    return entry >= 0 && entry <= rider::kLastEntry && RiderType.allocated() ? RiderType(entry) : Integer{0};
}
// The cell of RiderRateMatrix at rider index `index` and `age`, nullptr when the index is
// none or either lies outside the matrix.
inline Single* rider_rate_cell(Integer index, Long age) {
    if (index <= 0 || !RiderRateMatrix.allocated() || index < RiderRateMatrix.lbound(1) ||
        index > RiderRateMatrix.ubound(1) || age < RiderRateMatrix.lbound(2) || age > RiderRateMatrix.ubound(2))
        return nullptr;
    return &RiderRateMatrix(index, age);
}
// RiderRateMatrix of the rider of kind `entry` at `age`: 0 when the rider has no rate row
// or the age lies outside it. Inline: the projection and its tax-law premiums read
// thousands of rates a case.
inline Single rider_rate_of_index(Integer index, Long age) {
    const Single* c = rider_rate_cell(index, age);
    return c ? *c : 0;
}
inline Single rider_rate(Integer entry, Long age) { return rider_rate_of_index(rider_index(entry), age); }
inline void set_rider_rate(Integer entry, Long age, Single rate) {
    if (Single* c = rider_rate_cell(rider_index(entry), age)) *c = rate;
}
// The amount in thousands of the rider of kind `entry`, 0 without it.
Single rider_units(Integer entry);

// The rider's yearly charge (its third field) and its copy at issue (its fifth); a kind
// the case has no rider for reads 0 and takes no write.
Single rider_charge(Integer entry);
void set_rider_charge(Integer entry, double charge);

// The state text lies within "MT": the state MT, and a case without a state.
bool state_within_mt();

// The UX fields of the case's ProductRecord (Products.dat offsets), elements from 1.
namespace product {
std::string Group();            // ProductGroup, 3 characters as stored
std::string RateFileName();
std::string RateName();
Integer LastIncreaseAge();
Single SpreadRates(int i);      // 1 to 6
Integer SpreadYears(int i);
void set_SpreadYears(int i, Integer years);
Single BonusRate();
Single GuaranteedRates(int i);  // 1 to 6
Integer GuaranteedYears(int i);
Single SecondRunRate();
Integer BandCount();
Single BandFactor(int i);       // 1 to 5
Integer BandCodes(int i);
Integer BandSegmentCodes(int i);
Integer BandRiderCodes(int i);
void collapse_band(int i, Long minimum, int from);
Single GuidelineRateOverride();
void set_GuidelineRateOverride(Single rate);
Integer RateShiftYears();
Integer RateSourceCode();
Integer CoverageAgeLimit();
Integer MinModalPremiumYears();
Long MinModalPremium(Integer mode_index, bool late);
Single TableRatingStep();
bool Joint();                   // InsuredKind "J"
void clear_mode_amounts(Integer mode_index);
Integer TaxTestCode();
Integer RiderBlock(int entry);  // ProductRiderBlock, 0 to 212
void set_RiderBlock(int entry, Integer record);
}  // namespace product

}  // namespace engine::ux
