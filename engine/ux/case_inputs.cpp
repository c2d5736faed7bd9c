/*
 * Guards access to the case's shared arrays and maps named product fields onto fixed offsets of
 * one record. Client and schedule accessors use the same bounds test for reading and writing, so a
 * slot that reads as empty or 0 also drops a write silently. Rider amounts and charges go through
 * one lookup from kind to record. Setters change the shared arrays or ProductRecord in place, so
 * the next read sees the new value.
 */
#include "engine/ux/case_inputs.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rider_order.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

bool holds_field(Long field) {
    return ClientData.allocated() && field >= ClientData.lbound() && field <= ClientData.ubound();
}

bool holds_schedule(Long column, Long year) {
    return ClientSchedules.allocated() && column >= ClientSchedules.lbound(1) && column <= ClientSchedules.ubound(1) &&
           year >= ClientSchedules.lbound(2) && year <= ClientSchedules.ubound(2);
}

}  // namespace

std::string client_text(Long field) { return holds_field(field) ? ClientData(field) : std::string(); }
bool client_yes(Long field) { return rt::UCase(client_text(field)) == "YES"; }
double client_number(Long field) { return rt::Val(client_text(field)); }

void set_client_text(Long field, const std::string& text) {
    if (holds_field(field)) ClientData(field) = text;
}

Single schedule_value(Long column, Long year) { return holds_schedule(column, year) ? ClientSchedules(column, year) : 0; }

void set_schedule_value(Long column, Long year, Single value) {
    if (holds_schedule(column, year)) ClientSchedules(column, year) = value;
}

// Looks up in two steps: RiderType turns the kind into a 1-based index, and RiderRecords holds the
// rider there. Kind 0 is valid, but index 0 means no rider. The pointer leads into the shared
// array, so writing through it changes the case.
RiderRecord* rider_at(Integer entry) {
    if (entry < 0 || entry > rider::kLastEntry || !RiderRecords.allocated()) return nullptr;
    const Integer index = RiderType(entry);
    if (index < 1 || index > RiderRecords.ubound()) return nullptr;
    return &RiderRecords(index);
}

Single rider_units(Integer entry) {
    const RiderRecord* r = rider_at(entry);
    return r ? r->Amount : 0;
}

Single rider_charge(Integer entry) {
    const RiderRecord* r = rider_at(entry);
    return r ? r->Field3 : 0;
}

void set_rider_charge(Integer entry, double charge) {
    if (RiderRecord* r = rider_at(entry)) r->Field3 = static_cast<Single>(charge);
}

// The code is sought inside the literal, not the reverse, so M or T alone would match too.
bool state_within_mt() { return rt::InStr("MT", g_strStateCode) > 0; }

namespace product {

namespace {
const ProductFileRecord& r() { return ProductRecord; }
}  // namespace

std::string Group() { return r().text_at(86, 3); }
std::string RateFileName() { return r().text_at(251, 12); }
std::string RateName() { return r().text_at(263, 30); }
Integer LastIncreaseAge() { return r().integer_at(337); }
// Elements count from 1, so i = 3 reads offset 370. The six rates fill 362 to 385 and the years
// follow at 386, so an index of 7 would land in the years.
Single SpreadRates(int i) { return r().single_at(362 + 4 * (i - 1)); }
Integer SpreadYears(int i) { return r().integer_at(386 + 2 * (i - 1)); }
void set_SpreadYears(int i, Integer years) { ProductRecord.set_integer(386 + 2 * (i - 1), years); }
Single BonusRate() { return r().single_at(398); }
Single GuaranteedRates(int i) { return r().single_at(612 + 4 * (i - 1)); }
Integer GuaranteedYears(int i) { return r().integer_at(636 + 2 * (i - 1)); }
Single SecondRunRate() { return r().single_at(652); }
Integer BandCount() { return r().integer_at(656); }
Single BandFactor(int i) { return r().single_at(678 + 4 * (i - 1)); }
Integer BandCodes(int i) { return r().integer_at(698 + 2 * (i - 1)); }
Integer BandSegmentCodes(int i) { return r().integer_at(708 + 2 * (i - 1)); }
Integer BandRiderCodes(int i) { return r().integer_at(720 + 2 * (i - 1)); }

// Overwrites band i with the codes and factor of band from, but takes the minimum from the caller.
// With i = 2 and from = 4, the minimum goes to 662 and the band code is copied from 704 to 700.
// BandCount stays as it was.
void collapse_band(int i, Long minimum, int from) {
    ProductRecord.set_long(658 + 4 * (i - 1), minimum);
    ProductRecord.set_integer(698 + 2 * (i - 1), BandCodes(from));
    ProductRecord.set_integer(708 + 2 * (i - 1), BandSegmentCodes(from));
    ProductRecord.set_integer(720 + 2 * (i - 1), BandRiderCodes(from));
    ProductRecord.set_single(678 + 4 * (i - 1), BandFactor(from));
}

Single GuidelineRateOverride() { return r().single_at(784); }
void set_GuidelineRateOverride(Single rate) { ProductRecord.set_single(784, rate); }
Integer RateShiftYears() { return r().integer_at(788); }
Integer RateSourceCode() { return r().integer_at(730); }
Integer CoverageAgeLimit() { return r().integer_at(736); }
Integer MinModalPremiumYears() { return r().MinModalPremiumYears(); }
Long MinModalPremium(Integer mode_index, bool late) {
    if (mode_index < 1 || mode_index > 8) return 0;
    return late ? r().MinModalPremiumLate(mode_index) : r().MinModalPremiumEarly(mode_index);
}
Single TableRatingStep() { return r().TableStep(); }
bool Joint() { return r().PlanKind() == "J"; }

// Zeroes the mode's entry in two adjoining tables of eight longs: mode 3 clears 1141 and 1173. The
// range test keeps the writes inside them.
void clear_mode_amounts(Integer mode_index) {
    if (mode_index < 1 || mode_index > 8) return;
    ProductRecord.set_long(1133 + 4 * (mode_index - 1), 0);
    ProductRecord.set_long(1165 + 4 * (mode_index - 1), 0);
}

Integer TaxTestCode() { return r().integer_at(1201); }
Integer RiderBlock(int entry) { return r().RiderSlot(entry); }
void set_RiderBlock(int entry, Integer record) { ProductRecord.set_RiderSlot(entry, record); }

}  // namespace product

}  // namespace engine::ux
