#pragma once
// What a graph item of a footnote draws: the value table its series list and the case
// give, and where its graph definition lies.
#include <string>

#include "engine/framework/reports/report_state.h"
#include "render/frames/value_table.h"

namespace engine {

// The graph's value table: the series of the item's list ("YR0,C01,3290,...") with their
// labels, and the key values the graph definitions read of the case (the company name in
// 1, issue age in 5, the case values of 11 to 14 and 32, the ledger's Z15 in 30, and the
// slots of the carriers that define more).
KestBSKObject2::BridgeValueTable footnote_graph_table(const std::string& series_list);

// "<folder above the program folder><graph folder of the footnote file>\Report<n>.gra".
std::string footnote_graph_path(Integer footnote_file, Integer graph_number);

}  // namespace engine
