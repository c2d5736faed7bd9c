#pragma once
// The Frames file (Frames.pik) of a presentation concept: the page layouts
// ("frames") with their page items, as the readers of the suite read it.
//
// Layout (little-endian; Integer 16-bit, Long 32-bit; offsets from 0):
//   header, 999 bytes: LibraryMode at 200, ShowPageNumber 214, ShowBorder 216,
//     PageFontStyle 218, the rest unused;
//   frame index from 999: 6 bytes per frame, a Long 1-based record position
//     (below 1: no such frame) and 2 unused bytes;
//   frame record: layout code, kind count K (0 to 15), ColorEffect, BackColor1
//     and BackColor2 (Longs), an unused Integer, K item counts, then the items of
//     kind 1, kind 2, ...: a 22-byte FrameDATA each, followed for kinds 7 and 8 by
//     an Integer length and that many bytes of text ("/n/" a line break in kind 8).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "libs/util/error/cls_error.h"
#include "runtime/basic_types.h"

namespace KestBSKRead {

using rt::Integer;
using rt::Long;

// One item record: eleven Integers.
struct FrameDATA {
    Integer X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Fill = 0, CL = 0, Spcl = 0, STY = 0, SIZ = 0, Fld1 = 0, Fld2 = 0;
};
inline constexpr std::size_t kFrameDataSize = 22;

inline constexpr Long kHeaderSize = 999;
inline constexpr Long kLibraryModeOffset = 200;
inline constexpr Long kShowPageNumberOffset = 214;
inline constexpr Long kShowBorderOffset = 216;
inline constexpr Long kPageFontStyleOffset = 218;
inline constexpr int kKindLimit = 15;

// "shape", "line", "graph", "box", "variable", "text", "artwork", "artwork-old"
// or "unknown" for an item kind.
std::string object_type_name(Integer kind);
// "Two", "Half" or "Full" for a layout code.
std::string frame_layout_name(Integer code);

// One page item; properties are reached by name in any letter case.
class clsPageItem {
public:
    Integer ObjectTypeIndex = 0;
    Integer X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    Integer Fill = 0, Color = 0, Style = 0, Special = 0, Size = 0, Field1 = 0, Field2 = 0;
    std::string ObjectType;
    std::string Text;

    // The numeric property of that name ("SIZE", "x1"); raises 438 for another name.
    Integer& number(std::string_view name);
    // The text property of that name ("ObjectType", "TEXT"); raises 438 for another name.
    std::string& text(std::string_view name);
};

// The keyed frame properties ReadFrame fills. A key is added once; adding it
// again raises 457, reading a missing one raises 5.
class FrameProperties {
public:
    using Value = std::variant<Long, std::string>;
    void Add(std::string_view key, Value value);
    bool contains(std::string_view key) const;
    Long number(std::string_view key) const;
    std::string text(std::string_view key) const;
    const std::vector<std::pair<std::string, Value>>& items() const { return items_; }

private:
    const Value& at(std::string_view key) const;
    std::vector<std::pair<std::string, Value>> items_;
};

// The Frames file's header words.
struct FramesHeader {
    Integer LibraryMode = 0, ShowPageNumber = 0, ShowBorder = 0, PageFontStyle = 0;
};
FramesHeader ReadFramesHeaderWords(const std::string& bytes);

// The 1-based record position of frame n in the index that starts at 0-based offset
// `index_offset` (999 in a Frames file); 0 or less when the frame has no record.
Long FrameIndexEntry(const std::string& bytes, Integer frame, Long index_offset = kHeaderSize);

// One frame record as stored: its header, its item counts by kind and its items in file
// order, each with its kind and, for kinds 7 and 8, its text as stored.
struct FrameRecord {
    Integer Layout = 0, KindCount = 0, ColorEffect = 0;
    Long BackColor1 = 0, BackColor2 = 0;
    std::vector<Integer> ItemCounts;  // kinds 1..KindCount at 0..KindCount-1
    std::vector<FrameDATA> Items;
    std::vector<Integer> ItemKinds;
    std::vector<std::string> ItemTexts;
};
// Reads the record at 1-based `position` into `record`. More than 15 kinds, or more items
// than `item_limit`, raise 9; a negative text length raises 5. What was read before a
// failure stays in `record`.
void ReadFrameRecord(const std::string& bytes, Long position, FrameRecord& record,
                     std::size_t item_limit = SIZE_MAX);

// Reads frame n of a Frames file: its eight properties and its items in file
// order. Raises 50001 (no such file), 50002 (frame number below 1) and 50003 (no
// record for the frame), each with "  Frame file=" and "  Frame number=" behind,
// logged as "KestBSKRead.clsPage.ReadFrame()". Properties and items added before
// a failure stay where they are. The failure is logged through `error`, or through the
// library's own error object when none is given.
bool ReadFrame(const std::string& p_strFileName, Integer p_intFrameNumber, FrameProperties& p_colFrameProperties,
               std::vector<clsPageItem>& p_colFrameObjects, KestError::clsError* error = nullptr);

// The printed page size of frame n in inches: 7.5 by 10, or 7.5 by 5 for a frame
// that is not a full page in a file that is not a library.
bool GetPageSizeInches(const std::string& p_strFileName, Integer p_intFrameNumber, rt::Single& p_sngPageWidth,
                       rt::Single& p_sngPageHeight, KestError::clsError* error = nullptr);

}  // namespace KestBSKRead
