#include "desk/core/presentation_bridge.h"

#include <algorithm>

#include "desk/core/desk_globals.h"
#include "desk/core/item_line.h"
#include "runtime/convert.h"
#include "runtime/seq_file.h"

namespace desk {

namespace {

double item(rt::Integer count, rt::Integer n) { return n <= count ? rt::Val(g_aryLineItems(n)) : 0; }

}  // namespace

double PresentationBridge::value(rt::Long year, rt::Long position) const {
    if (year < 1 || year > years || position < 1 || position > columns) return 0;
    const std::size_t at = std::size_t(year - 1) * std::size_t(columns) + std::size_t(position - 1);
    return at < values.size() ? values[at] : 0;
}

std::string presentation_bridge_path() { return UserDir + "\\" + g_strBridgePrefix; }

PresentationBridge ReadPresentationBridge(const std::string& path, rt::Integer most_years) {
    rt::SeqInput in(path);
    PresentationBridge b;
    rt::Integer count = 0;
    SplitCsvLine(in.eof() ? std::string() : in.line_input(), count);
    b.columns = std::max<rt::Integer>(rt::to_integer(item(count, 2)), 0);
    b.years = std::clamp<rt::Integer>(rt::to_integer(item(count, 3)), 0, most_years);
    b.issue_age = rt::to_integer(item(count, 5));
    if (count >= 6) b.description = g_aryLineItems(6);
    b.face_amount = rt::to_long(item(count, 10));
    // Only what the file holds is kept, however many values its first line promises.
    const std::size_t wanted = std::size_t(b.years) * std::size_t(b.columns);
    while (b.values.size() < wanted && !in.eof()) b.values.push_back(in.input_number());
    return b;
}

}  // namespace desk
