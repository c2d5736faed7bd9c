#pragma once
// BridgeValueTable: a case's values as the rendering library receives them. Values
// by (column, year); key values with their identifiers (stored lower case) and the
// key positions in ascending order of the identifiers.
#include <string>
#include <utility>
#include <vector>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace KestBSKObject2 {

using rt::Integer;
using rt::Long;
using rt::Single;

struct BridgeValueTable {
    rt::Array2<double> ColValue;
    rt::Array<std::string> KeyValue;
    rt::Array<std::string> KeyID;
    rt::Array<rt::Integer> KeyOrder;
};

// A table keyed by name: identifiers lower-cased, the order sorted, element 0 of
// the order the key count. For callers and tests that build one from pairs.
BridgeValueTable keyed_value_table(const std::vector<std::pair<std::string, std::string>>& keys,
                                   rt::Long columns = 0, rt::Long years = 0);

}  // namespace KestBSKObject2
