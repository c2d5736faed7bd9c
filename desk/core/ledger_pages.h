#pragma once
// The pages of a ledger text file (Disk.Asc): text lines ended by CR LF, pages separated by
// form feeds. A form feed at the start of a line begins a new page with that line; one later
// in a line ends the page after it. The same rule pages the file for printing and for the
// viewer, so a page looks the same in both.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace desk {

inline constexpr char kFormFeed = '\f';
inline constexpr char kStyleEscape = '\x1b';
// A style code: the escape character and four more.
inline constexpr std::size_t kStyleCodeLength = 5;

struct LedgerPage {
    // The page's lines, each form feed replaced by a blank; style codes are left in.
    std::vector<std::string> lines;
    // Byte offset (from 0) of the next page's first line; `last` when no page follows.
    std::size_t next = 0;
    bool last = true;
    // The page ended at a form feed later than the start of its last line.
    bool feed_in_last_line = false;
};

// The page whose first line starts at byte `start`. A form feed line that only ends the file
// starts no page of its own, nor does a break met before the page holds a line.
LedgerPage read_ledger_page(std::string_view text, std::size_t start);

// Every page of the text, in order; a text without form feeds is one page.
std::vector<LedgerPage> ledger_pages(std::string_view text);

}  // namespace desk
