/*
 * Builds a value table from name and value pairs, numbering the keys from 1 in the order given and
 * sorting a separate list of their positions.
 */
#include "render/frames/value_table.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "presentation/components/read/bridge_file.h"
#include "runtime/strings.h"

namespace KestBSKObject2 {

BridgeValueTable keyed_value_table(const std::vector<std::pair<std::string, std::string>>& keys, rt::Long columns,
                                   rt::Long years) {
    BridgeValueTable t;
    const rt::Long n = static_cast<rt::Long>(keys.size());
    t.ColValue.redim(0, columns, 0, years);
    t.KeyValue.redim(0, n);
    t.KeyID.redim(0, n);
    t.KeyOrder.redim(0, n);
    for (rt::Long i = 1; i <= n; ++i) {
        t.KeyID(i) = rt::LCase(keys[i - 1].first);
        t.KeyValue(i) = keys[i - 1].second;
    }
    // Positions are sorted, not the keys, so key numbers stay as given: names b, a yield the order
    // 2, 1 after the count 2. Identifiers must be lower-cased before this.
    std::vector<rt::Long> order(n);
    std::iota(order.begin(), order.end(), 1);
    std::sort(order.begin(), order.end(), [&](rt::Long a, rt::Long b) { return KestBSKRead::CompareKeyNames(t.KeyID(a), t.KeyID(b)) < 0; });
    for (rt::Long i = 1; i <= n; ++i) t.KeyOrder(i) = static_cast<rt::Integer>(order[i - 1]);
    t.KeyOrder(0) = static_cast<rt::Integer>(n);
    return t;
}

}  // namespace KestBSKObject2
