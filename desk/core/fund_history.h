#pragma once
// The unit-value history of the fund rate set-up (".hst"): a header with the fund slots and
// a record per month-end, stored as the fund forms hold it and written beside it as XML.
#include <array>
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace desk {

inline constexpr int kHistorySlots = 201;  // fund slots 0 to 200

struct FundHistoryHeader {
    std::string Lead;      // 6 bytes, as the premium allocation header leads
    std::string Bytes18;   // 18 bytes of the fund forms
    rt::Long MonthCount = 0;
    rt::Integer SlotCount = 0;
    std::string Text1;
    std::string Bytes4;    // 4 bytes
    std::string Fixed10;
    std::array<std::string, 3> Texts;
    std::string Fixed120;
    std::array<rt::Integer, kHistorySlots> FundNumbers{};  // 0: an empty slot
    std::array<double, kHistorySlots> FirstDates{};
};

struct FundMonthEnd {
    double Date = 0;
    std::array<std::string, 11> Texts;
    std::array<double, kHistorySlots> UnitValues{};
};

extern FundHistoryHeader g_udtFundHistoryHeader;
extern std::vector<FundMonthEnd> g_aryFundHistory;  // month-ends 0 to MonthCount - 1

// A fund name as the XML holds it: letters, digits, "." and "," as they are, every other
// character as its character reference ("A & B" -> "A&#32;&#38;&#32;B").
std::string history_xml_name(const std::string& name);

// Rewrites the ".hst" file from memory, reads it back, and writes the same history as XML
// beside it (every ".hst" of the path replaced by ".xml"); funds come from the fund table.
void WriteFundHistoryXml(const std::string& path);

void reset_fund_history();

}  // namespace desk
