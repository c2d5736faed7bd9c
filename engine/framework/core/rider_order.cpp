#include "engine/framework/core/rider_order.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_file.h"

namespace engine {

rt::Array<Integer> RiderType(0, rider::kLastEntry);
rt::Array<Integer> RiderSlotTable(0, rider::kLastEntry);
Integer g_intRiderRateRows = 0;
Integer g_intRiderRecordBound = 0;

namespace {

void copy_block(const rt::Array<Integer>& from, rt::Array<Integer>& to) {
    for (Integer k = 0; k <= rider::kLastEntry; ++k) to(k) = from(k);
}

Integer product_slot(const rt::Array<Integer>& slots, Integer k) {
    if (!slots.allocated() || k < slots.lbound() || k > slots.ubound()) return 0;
    return slots(k);
}

// The slots the product offers, numbered in slot order: five-slot groups first (their
// first slot always), the divider, then the offered one-slot riders.
Integer number_slots() {
    Integer n = 0;
    for (Integer i = 0; i < RiderType(rider::Divider); i += 5) {
        RiderOrder(i) = ++n;
        for (Integer j = i + 1; j <= i + 4; ++j)
            if (RiderSlotTable(j) > 0) RiderOrder(j) = ++n;
    }
    RiderOrder(rider::Divider) = ++n;
    for (Integer i = rider::Divider + 1; i <= rider::kLastEntry; ++i) {
        RiderOrder(i) = 0;
        if (RiderSlotTable(i) > 0) RiderOrder(i) = ++n;
    }
    return n;
}

// The kinds every case carries follow the offered riders; only those up to CoiSmkX have
// a rate row.
void number_fixed_kinds(Integer d) {
    RiderType(rider::CoiSmkX) = static_cast<Integer>(d + 1);
    g_intRiderRateRows = static_cast<Integer>(d + 1);
    Integer f = static_cast<Integer>(d + 1);
    if (RiderType(rider::SubCIR) == 0) RiderType(rider::SubCIR) = f = static_cast<Integer>(d + 2);
    RiderType(rider::Sur) = static_cast<Integer>(f + 1);
    Integer h = static_cast<Integer>(f + 1);
    if (RiderType(rider::SubCOI) == 0) RiderType(rider::SubCOI) = h = static_cast<Integer>(f + 2);
    RiderType(rider::SubTot) = static_cast<Integer>(h + 1);
    RiderType(rider::Flat) = static_cast<Integer>(h + 2);
    RiderType(rider::FlatT) = static_cast<Integer>(h + 3);
    g_intRiderRecordBound = static_cast<Integer>(h + 3);
}

void number_if_missing(std::initializer_list<Integer> entries) {
    for (Integer k : entries)
        if (RiderType(k) == 0) RiderType(k) = ++g_intRiderRecordBound;
}

void create_rider_arrays(Integer last_age) {
    RiderRateMatrix.redim(0, g_intRiderRateRows, 0, last_age);
    RiderRecords.redim(0, g_intRiderRecordBound);
    for (auto& r : RiderRecords) {
        r.RiderCode.assign(5, ' ');
        r.Field1.assign(132, ' ');
        r.Field16.assign(49, ' ');
    }
    for (rt::Long i = RiderType(rider::Divider) + 1; i <= g_intRiderRecordBound; ++i) RiderRecords(i).Active = 1;
}

}  // namespace

void SetRiderOrder(Integer last_age, const rt::Array<Integer>& product_slots) {
    for (Integer k = 0; k <= rider::kLastEntry; ++k) RiderSlotTable(k) = k;
    copy_block(RiderSlotTable, RiderType);
    for (Integer k = 0; k <= rider::kLastEntry; ++k) RiderSlotTable(k) = product_slot(product_slots, k);
    const Integer d = number_slots();
    copy_block(RiderOrder, RiderType);
    number_fixed_kinds(d);
    if (g_strProductCode == "LT") number_if_missing({201, 206, 203, 207, 208, 209, 210, 211, 212});
    number_if_missing({rider::TableExtra, rider::TableExtraCom, rider::Abr, rider::LPUA, rider::SPUA, rider::FPUA});
    copy_block(RiderType, RiderOrder);
    create_rider_arrays(last_age);
}

void SetRiderOrder(Integer last_age) {
    rt::Array<Integer> slots(0, rider::kLastEntry);
    for (Integer k = 0; k <= rider::kLastEntry; ++k) slots(k) = ProductRecord.RiderSlot(k);
    SetRiderOrder(last_age, slots);
}

void reset_rider_order() {
    RiderType.clear();
    RiderSlotTable.clear();
    g_intRiderRateRows = 0;
    g_intRiderRecordBound = 0;
}

}  // namespace engine
