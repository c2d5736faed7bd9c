#pragma once
// Rider indexes: the product's rider slots numbered into the rider index block (the record
// RiderType, 213 entries whose fields name the rider kinds) and RiderOrder, with
// RiderRecords and RiderRateMatrix sized to fit.
#include "runtime/bounded_array.h"

namespace engine {

using rt::Integer;

// Entry numbers of the rider index block. Five-entry fields hold one index per slot of a
// five-slot rider; the rest hold one.
namespace rider {
inline constexpr Integer Misc = 0, BasePol = 5, OthPrem = 10, Juv = 15, SmkExtra = 20, Wp = 25, DIS = 30,
                         ADB = 35, FIR = 40, CIR = 45, PIR = 50, GIR = 55, Cov = 60, SmkExtraCIR = 65,
                         OIR = 70, Ext1 = 75, Ext2 = 80, Ext3 = 85, Ext4 = 90, SIR = 95, LTC = 100,
                         Annuity = 105, EBR = 110, GDB = 115, Fill1 = 120;
inline constexpr Integer Divider = 135, GuarPerI = 136, GuarPerCOI = 137, GuarPerPrm = 138, AdmChg = 139,
                         GAdmChg = 140, AdmExp = 141, GAdmExp = 142, IncChg = 143, GIncChg = 144, Fee = 145,
                         GFee = 146, Loading = 147, GLoading = 148, CoiSmkX = 149, DBF = 150,
                         SurrRates = 151, SurrPct = 152, AI = 153, CE = 154, AgeDiff = 155,
                         TableExtra = 156, TableExtraCom = 157, NSP = 158, MinVanish = 159,
                         SPIATable = 160, OirDB = 161, SubCIR = 162, Sur = 163, SubCOI = 164,
                         Interest = 165, SubTot = 166, Flat = 167, FlatT = 168, Margin = 169,
                         DivTerm1 = 170, DivTerm2 = 171, Abr = 172, LPUA = 173, SPUA = 174, FPUA = 175,
                         AvCharge = 176, MandE = 180, SPIALoading = 184, SPIAFee = 185, Fill2 = 186;
inline constexpr Integer kLastEntry = 212;
}  // namespace rider

// The rider index block, entries 0 to 212; saved in the bridge file.
extern rt::Array<Integer> RiderType;
// The rate table number of each slot, copied from the product's rider slot list.
extern rt::Array<Integer> RiderSlotTable;
// The last RiderRateMatrix row and the upper bound of RiderRecords.
extern Integer g_intRiderRateRows;
extern Integer g_intRiderRecordBound;

// Numbers the slots of `product_slots` (213 rate table numbers, 0 = not offered), gives the
// core's fixed kinds their indexes, and re-creates RiderRateMatrix (ages 0 to last_age) and
// RiderRecords. Reads g_strProductCode.
void SetRiderOrder(Integer last_age, const rt::Array<Integer>& product_slots);
// The same with the rider slot list of the case's ProductRecord.
void SetRiderOrder(Integer last_age);

void reset_rider_order();

}  // namespace engine
