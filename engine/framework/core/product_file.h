#pragma once
// Products.dat: one 1805-byte record per product (and state variant) in the rates folder,
// and the case's product record that FindProduct loads from it for the whole run.
#include <string>

#include "engine/framework/core/record_bytes.h"

namespace engine {

using rt::Integer;

inline constexpr rt::Long kProductRecordSize = 1805;
inline constexpr Integer kProductFileId = 100;
inline constexpr Integer kProductVersionLimit = 50;
inline constexpr rt::Long kRiderSlotListLast = 212;

// The named fields; every other field is read by offset (integer_at, single_at, ...).
class ProductFileRecord : public RecordBytes {
public:
    ProductFileRecord() : RecordBytes(kProductRecordSize) {}

    std::string PlanSeries() const { return text_at(86, 3); }
    std::string ProductCode() const { return text_at(89, 2); }
    std::string ProductName() const { return text_at(196, 30); }
    Integer BandCount() const { return integer_at(656); }
    rt::Long BandLimits(int k) const { return long_at(658 + 4 * (k - 1)); }  // k 1 to 5
    Integer MaturityAge() const { return integer_at(738); }
    rt::Single TableStep() const { return single_at(746); }
    rt::Single ModalFactors(int mode) const { return single_at(750 + 4 * (mode - 1)); }  // 1 to 8
    std::string StateList() const { return text_at(800, 160); }
    std::string PlanKind() const { return text_at(1130, 1); }
    Integer MinModalPremiumYears() const { return integer_at(1131); }
    rt::Long MinModalPremiumEarly(int mode) const { return long_at(1133 + 4 * (mode - 1)); }
    rt::Long MinModalPremiumLate(int mode) const { return long_at(1165 + 4 * (mode - 1)); }
    // Rate table number of rider slot `slot` (0 to 212).
    Integer RiderSlot(int slot) const { return integer_at(1379 + 2 * slot); }

    void set_PlanSeries(const std::string& v) { set_text(86, 3, v); }
    void set_ProductCode(const std::string& v) { set_text(89, 2, v); }
    void set_ProductName(const std::string& v) { set_text(196, 30, v); }
    void set_BandCount(Integer v) { set_integer(656, v); }
    void set_BandLimits(int k, rt::Long v) { set_long(658 + 4 * (k - 1), v); }
    void set_MaturityAge(Integer v) { set_integer(738, v); }
    void set_TableStep(rt::Single v) { set_single(746, v); }
    void set_StateList(const std::string& v) { set_text(800, 160, v); }
    void set_PlanKind(const std::string& v) { set_text(1130, 1, v); }
    void set_RiderSlot(int slot, Integer v) { set_integer(1379 + 2 * slot, v); }
};

extern ProductFileRecord ProductRecord;   // the case's product, kept for the run
extern Integer g_intProductRecord;        // its record number in Products.dat

// Loads the record of `product_name` from RatesDir & file_name into ProductRecord; the
// record for the case's state (ReportText(rpt::State)) wins over one without a state list, which wins
// over the first of the name. `record_number` gets the number of the record loaded.
// Header errors 955 to 958; 99 when no record has the name.
void FindProduct(const std::string& file_name, const std::string& product_name, Integer& record_number);

// The record FindProduct would load for a case in `state` from the product file at `path`,
// into `record`; its number, 0 when no record has the name.
rt::Long find_product_record(const std::string& path, const std::string& product_name, const std::string& state,
                             ProductFileRecord& record);

void reset_product_file();

}  // namespace engine
