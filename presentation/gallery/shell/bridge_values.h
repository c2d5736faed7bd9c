#pragma once
// The client's values of a presentation: the presentation bridge file's named values
// (keyword form) or one line of values (comma form), and its table of yearly values.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace gallery {

using rt::Integer;

extern Integer KeywordCount;
extern rt::Array<std::string> KeywordName;  // 0..1000, lower case
extern rt::Array<Integer> KeywordOrder;     // 0..1000: entry numbers in ascending name order
extern Integer BridgeValueCount;            // comma form: the fields; 0 for the keyword form
extern Integer BridgeColumnCount;           // at most 45
extern Integer BridgeRowCount;              // at most 120, then at most 120 - InsuredAge
extern rt::Array2<rt::Single> ValueTable;   // (0..45, 0..120): column, row
extern rt::Array<Integer> BridgeAge;        // 0..2
extern Integer InsuredAge;
extern Integer ShowPrintDialog;
extern Integer NumberOfCopies;

inline constexpr Integer kBridgeColumns = 45;
inline constexpr Integer kBridgeRows = 120;
inline constexpr Integer kBridgeEntries = 1000;

void ReadBridgeData();
// Makes the bridge file of the current position's concept the read one (job action -10).
void SelectPageBridge(Integer keep);
// The entry whose name is `name` (trimmed, lower-cased): found by halving the sorted
// names; 0 when there is none.
Integer find_keyword(const std::string& name);

void reset_bridge_values_state();

}  // namespace gallery
