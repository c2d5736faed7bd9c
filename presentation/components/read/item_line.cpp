/*
 * Splits a line into a table of items counted from 1; a failure goes through one error object
 * shared by the module.
 */
#include "presentation/components/read/item_line.h"

#include "libs/util/error/cls_error.h"
#include "runtime/text_lines.h"

namespace KestBSKRead {
namespace {

KestError::clsError& module_error() {
    static KestError::clsError error;
    return error;
}

}  // namespace

bool ParseTextLine(const std::string& line, rt::Array<std::string>& fields, Integer start) {
    try {
        fields.redim(0, kItemLimit);
        const std::vector<std::string> items = rt::split_items(line, start);
        // Entry 0 stays empty. Items stored before an index past the bound raises an error stay in
        // the table.
        for (std::size_t k = 0; k < items.size(); ++k) fields(static_cast<Long>(k + 1)) = items[k];
        return true;
    } catch (...) {
        KestError::log_and_raise_current(module_error(), "KestBSKRead.GenericModule.ParseTextLine()");
    }
}

}  // namespace KestBSKRead
