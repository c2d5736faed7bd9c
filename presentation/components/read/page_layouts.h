#pragma once
// The printed sheets a page list fills: frames of layout code 2 print two to a sheet.
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace KestBSKRead {

using rt::Integer;

inline constexpr Integer kSharedSheetLayout = 2;

// The layout code of each frame (the first Integer of its record in the Frames file's
// bytes). A frame whose index entry holds no position raises 63; a frame number past
// the index's 16-bit reach raises 6.
std::vector<Integer> FrameLayoutCodes(const std::string& frames_bytes, const std::vector<Integer>& frames);

// Every frame of another layout fills a sheet; two consecutive frames of layout 2 share
// one, and a frame of layout 2 left without a partner still fills a sheet of its own.
Integer CountPrintedSheets(const std::vector<Integer>& layout_codes);

// Appends the view pages' layout codes to `page_sizes` one by one and counts into `sheets`
// (0 first) the printed sheets they fill: a failure leaves the codes and the sheets so far.
void AppendLayoutsAndCountSheets(const std::string& frames_bytes, const std::vector<Integer>& view_pages,
                                 std::vector<Integer>& page_sizes, Integer& sheets);

}  // namespace KestBSKRead
