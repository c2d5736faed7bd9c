#include "presentation/components/read/page_layouts.h"

#include "presentation/components/read/frames_file.h"
#include "presentation/components/read/track_file.h"

namespace KestBSKRead {

namespace {

Integer layout_code(const std::string& frames_bytes, Integer frame) {
    const Long position = FrameIndexEntry(frames_bytes, frame);
    if (position < 1) rt::raise(rt::err::bad_record_number);
    return IntegerAt(frames_bytes, position);
}

// The sheets counted so far and whether a layout-2 frame waits for its partner.
// fault: a layout-2 frame left without a partner is counted as a sheet of its own, not
// as none: it still prints, and the print lists sized by this count would drop it.
struct SheetCount {
    Long sheets = 0;
    bool half_sheet_open = false;
    void add(Integer code) {
        if (code == kSharedSheetLayout && half_sheet_open) {
            half_sheet_open = false;
            return;
        }
        ++sheets;
        half_sheet_open = code == kSharedSheetLayout;
    }
};

}  // namespace

std::vector<Integer> FrameLayoutCodes(const std::string& frames_bytes, const std::vector<Integer>& frames) {
    std::vector<Integer> codes;
    codes.reserve(frames.size());
    for (const Integer frame : frames) codes.push_back(layout_code(frames_bytes, frame));
    return codes;
}

Integer CountPrintedSheets(const std::vector<Integer>& layout_codes) {
    SheetCount count;
    for (const Integer code : layout_codes) count.add(code);
    return rt::to_integer(count.sheets);
}

void AppendLayoutsAndCountSheets(const std::string& frames_bytes, const std::vector<Integer>& view_pages,
                                 std::vector<Integer>& page_sizes, Integer& sheets) {
    SheetCount count;
    sheets = 0;
    for (const Integer frame : view_pages) {
        const Integer code = layout_code(frames_bytes, frame);
        page_sizes.push_back(code);
        count.add(code);
        sheets = rt::to_integer(count.sheets);
    }
}

}  // namespace KestBSKRead
