#pragma once
// Footnote files (SYFOOTW.ITF, <pp>FOOTW.ITF): numbered footnotes, each a list of items
// (text lines, rules, shapes, graphs, pictures) on a grid 10000 units wide. The index maps
// a footnote number to its entry, per slot: 1 the system file, 2 the product file.
#include <string>
#include <vector>

#include "engine/framework/reports/report_state.h"

namespace engine {

inline constexpr Integer kSystemFootnotes = 1;
inline constexpr Integer kProductFootnotes = 2;
inline constexpr Integer kLastFootnoteNumber = 1000;

// Item kinds.
inline constexpr Integer kShapeItem = 1;
inline constexpr Integer kLineItem = 2;
inline constexpr Integer kGroupItem = 3;     // starts a group kept on one page
inline constexpr Integer kGraphItem = 5;
inline constexpr Integer kTextItem = 8;
inline constexpr Integer kArtworkItem = 9;
inline constexpr Integer kParagraphItem = 10;  // a paragraph line that may break across pages

struct FootnoteItem {
    Long X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    Integer Kind = 0;
    rt::Array<Integer> Attr{1, 6};
    std::string Text;
};

struct FootnoteEntry {
    Integer HeightPages = 1;  // as stored
    std::string NoteName;     // a letter and the footnote number: F123
    std::vector<FootnoteItem> Items;
    // An indexed file's entry whose items are read when the footnote is first looked up.
    bool ItemsPending = false;
    std::size_t ItemsAt = 0;  // offset of its first item
    Integer ItemCount = 0;    // as stored
};

struct FootnoteFileData {
    std::string FolderText;
    std::vector<FootnoteEntry> Entries;
    std::string Bytes;  // an indexed file's bytes, for the items read later
};

// The file's bytes; reserved fields are zeros and empty strings.
std::string footnote_file_bytes(const FootnoteFileData& data);
// The file read whole (for the tools). Counts and positions that do not fit the file raise
// FootnoteFileFault with 955 (the file ends early) or 957 (a count or number that cannot be).
struct FootnoteFileFault {
    Integer number;
    std::string detail;
};
FootnoteFileData read_footnote_file(const std::string& bytes);

// The footnote number a note name gives: the value of its characters after the first.
Integer footnote_number_of(const std::string& note_name);

extern rt::Array2<Integer> FootnoteIndex;   // (0 to 1000, 0 to 2): entry of footnote n in slot s
extern rt::Array<std::string> GraphFolder;   // 0 to 2
// The items of the footnote being printed (1 to its item count), in device units.
extern rt::Array<FootnoteItem> FootnoteItems;
// The files as indexed, by slot.
extern rt::Array<std::string> FootnotePath;  // 0 to 3
extern std::vector<FootnoteFileData> FootnoteFiles;

// Indexes a footnote file in a slot from its header and each entry's header. A blank or
// missing path gives 956 (path in ReportText(rpt::MissingFile)); a file shorter than its
// header claims 955, a footnote number outside 0 to 1000 957, with the path. Nothing when
// an error is set.
void OpenFootnoteFile(const std::string& path, Integer slot);

// The entry of footnote `number` in a slot, its items read; nullptr when the slot has none.
// Items that run past the end of the file raise 62 (the run ends on it).
const FootnoteEntry* find_footnote(Integer slot, Integer number);

void reset_footnote_files();

}  // namespace engine
