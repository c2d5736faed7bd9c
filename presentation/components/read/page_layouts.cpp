#include "presentation/components/read/page_layouts.h"

#include "presentation/components/read/frames_file.h"
#include "presentation/components/read/track_file.h"

namespace KestBSKRead {

std::vector<Integer> FrameLayoutCodes(const std::string& frames_bytes, const std::vector<Integer>& frames) {
    std::vector<Integer> codes;
    codes.reserve(frames.size());
    for (const Integer frame : frames) {
        const Long position = FrameIndexEntry(frames_bytes, frame);
        if (position < 1) rt::raise(rt::err::bad_record_number);
        codes.push_back(IntegerAt(frames_bytes, position));
    }
    return codes;
}

Integer CountPrintedSheets(const std::vector<Integer>& layout_codes) {
    Long sheets = 0;
    bool half_sheet_open = false;
    for (const Integer code : layout_codes) {
        if (code == kSharedSheetLayout && half_sheet_open) {
            half_sheet_open = false;
            continue;
        }
        ++sheets;
        half_sheet_open = code == kSharedSheetLayout;
    }
    return rt::to_integer(sheets);
}

Integer AppendLayoutsAndCountSheets(const std::string& frames_bytes, const std::vector<Integer>& view_pages,
                                    std::vector<Integer>& page_sizes) {
    const std::vector<Integer> codes = FrameLayoutCodes(frames_bytes, view_pages);
    page_sizes.insert(page_sizes.end(), codes.begin(), codes.end());
    return CountPrintedSheets(codes);
}

}  // namespace KestBSKRead
