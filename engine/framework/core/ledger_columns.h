#pragma once
// Ledger columns by code: every LedgerMatrix column is reached through a column variable
// named by a number and a group letter (1P, 10Z, 3G). The variables live in ColumnTables,
// in the order the bridge file saves them; a variable holds its column number, or 0 when it
// has none yet. 11Z is the age label column (-1), 12Z the policy year column (-2), 10Z
// flags the years a ledger prints.
#include <string>
#include <string_view>

#include "runtime/bounded_array.h"

namespace engine {

using rt::Integer;
using rt::Long;

inline constexpr Long kColumnTablesLast = 1911;
inline constexpr Integer kLastColumnNumber = 1000;
// A column past the ledger's columns, named through ColumnByCode.
inline constexpr Integer kErrLedgerColumnBound = 1409;

// 1912 integers: g_intUsedColumns, then groups P U G L W X Y C S M D E Q Z N F H R T K.
extern rt::Array<Integer> ColumnTables;
// Extended K columns of the print side's report codes: nK for n above 500 when the switch
// is set.
extern rt::Array<Integer> ExtendedKColumns;
extern bool g_blnExtendedKColumns;

// Element 0 of ColumnTables: distinct column numbers held, as AllocateColumn last counted.
Integer used_columns();

// The variable ng; nullptr when the group is none of the table's or n is outside it.
// K above 500 is not here: see ColumnByCode.
Integer* column_variable(char group, Long n);
// The same for a code text ("10Z"): its leading number and its last character.
Integer* column_variable(std::string_view code);

// Gives the variable the lowest free column 1 to 1000 when it has none (it keeps its value
// when all are taken). Knows nothing of LedgerMatrix: the print side allocates columns for
// a matrix it builds afterwards.
void AllocateColumn(Integer& variable);

// The column of the variable named by the code, allocated on first use; 0 for an unknown
// group. A column past LedgerMatrix's last sets kErrLedgerColumnBound (code in
// ReportText(rpt::MessageItem), column in message value 1) and gives 0, so no write leaves the ledger.
Integer ColumnByCode(std::string_view code);

// For the field codes: the column used and its value at `row`. Group M turns the row from
// an age into a policy year, group V reads the yearly schedule arrays (row n), a digit
// group reads the rider rate of slot n (returns -100 - rider index).
Integer ColumnValueByCode(Integer n, std::string_view group, Integer& row, double& value);

// The standard variables of a case, once the product code is known; grows LedgerMatrix
// when they outnumber its columns.
void AllocateLedgerColumns();

void reset_ledger_columns();

}  // namespace engine
