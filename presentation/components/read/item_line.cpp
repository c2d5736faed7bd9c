#include "presentation/components/read/item_line.h"

#include <algorithm>

#include "libs/util/error/cls_error.h"

namespace KestBSKRead {
namespace {

KestError::clsError& module_error() {
    static KestError::clsError error;
    return error;
}

}  // namespace

std::vector<std::string> SplitItems(std::string_view line, Long start) {
    std::vector<std::string> items;
    bool in_quotes = false, new_item = true;
    for (std::size_t i = static_cast<std::size_t>(std::max<Long>(start, 1)) - 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            in_quotes = !in_quotes;
            if (in_quotes) {
                items.emplace_back();
                new_item = false;
            }
        } else if (!in_quotes && (c == ',' || c == ' ')) {
            new_item = true;
        } else {
            if (new_item) items.emplace_back();
            new_item = false;
            items.back().push_back(c);
        }
    }
    return items;
}

bool ParseTextLine(const std::string& line, rt::Array<std::string>& fields, Integer start) {
    try {
        fields.redim(0, kItemLimit);
        const std::vector<std::string> items = SplitItems(line, start);
        for (std::size_t k = 0; k < items.size(); ++k) fields(static_cast<Long>(k + 1)) = items[k];
        return true;
    } catch (...) {
        KestError::log_and_raise_current(module_error(), "KestBSKRead.GenericModule.ParseTextLine()");
    }
}

}  // namespace KestBSKRead
