#pragma once
// The monthly fund histories (".hst"): payout factors (PremPF1.hst at 3.5% AIR, PremPF2.hst at
// 5.0%, kept as a pair) and the unit values of a product's funds. A header with the fund
// slots, then one record per month-end, oldest first. Reserved fields and texts are carried
// through exactly as read. A unit-value file is written with an XML copy beside it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/basic_types.h"

namespace desk {

inline constexpr int kHistorySlots = 201;  // fund slots 0 to 200
inline constexpr std::size_t kHistoryHeaderBytes = 2182;  // with every text empty
inline constexpr std::size_t kHistoryRecordBytes = 1638;

struct FundHistoryHeader {
    std::string FileHeader;  // 6 bytes: id, version and length, kept as read
    std::string Reserved8;
    double LatestMonthEnd = 0;  // set to the new month's date whenever a month is appended
    rt::Integer Reserved22 = 0;
    rt::Long RecordCount = 0;
    rt::Integer SlotCount = 0;  // slots 1 to this number are searched for a fund
    std::string Text1;
    std::string Reserved4;
    std::string Fixed10;
    std::array<std::string, 3> Texts;
    std::string Fixed120;
    std::array<rt::Integer, kHistorySlots> FundNumbers{};  // 0: a free slot
    std::array<double, kHistorySlots> StartDates{};        // last day of the fund's first month
};

struct FundMonthEnd {
    double Date = 0;
    std::array<std::string, 11> Texts;
    std::array<double, kHistorySlots> Values{};  // payout factor or unit value; 0: none
};

struct FundHistory {
    FundHistoryHeader Header;
    std::vector<FundMonthEnd> Records;  // 0 to RecordCount - 1
};

// History 1: the unit-value file or PremPF1.hst; history 2: PremPF2.hst.
extern FundHistory g_History1, g_History2;
// The unit-value file loaded last; empty for the payout-factor pair.
extern std::string g_strHistoryFile;

// The bytes of a history and a history from bytes. A record count the bytes cannot hold, or
// a text that runs past the end, raises 62 before anything is kept.
std::string fund_history_bytes(const FundHistory& history);
FundHistory parse_fund_history(std::string_view bytes);
// Reads the file once a write of its folder's histories that a kill interrupted is finished.
FundHistory read_fund_history(const std::string& path);
// Replaces the file whole, in one step.
void write_fund_history(const std::string& path, const FundHistory& history);

// <ProgDir><company folder>\PremPF1.hst (which 1) or PremPF2.hst (which 2).
std::string payout_history_path(int which);
// <ProgDir><company folder>\<name>: a product's unit-value file.
std::string unit_value_history_path(const std::string& name);
// Writes history 1 and 2 to PremPF1.hst and PremPF2.hst, both or neither.
void WritePayoutHistories();
// The list that commits a write of two histories of the folder (the payout pair, or a
// unit-value file and its XML copy): FundHistory.pending beside them.
std::string fund_history_journal(const std::string& path);

// The first record of the month and year of `date`; -1 when there is none.
int HistoryRecordOfMonth(const FundHistory& history, double date);
// Appends a record (zero date, zero values, empty texts) to history 1 and 2; both headers'
// latest month-end becomes `date`.
void AppendHistoryMonth(double date);
// The slot 1 to the slot count whose fund is `fund`; 0 when there is none.
int HistorySlotOf(const FundHistory& history, rt::Long fund);

// The XML copy beside a history: every ".hst" of the file name, in any case, becomes ".xml";
// a name without one gets ".xml" added.
std::string fund_history_xml_path(const std::string& path);

// Rewrites the ".hst" file from history 1 and, with it in one step, the same history as XML
// beside it; funds come from the fund table, their names in Windows-1252 as character
// references.
void WriteFundHistoryXml(const std::string& path);

void reset_fund_history();

}  // namespace desk
