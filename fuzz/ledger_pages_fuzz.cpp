// The ledger text file's pages (Disk.Asc): the whole walk and the page-by-page reads the
// viewer makes from each recorded start agree, every page ends where the next begins, no
// form feed is left in a line, and a start anywhere in the file reads without harm.
#include <cstdlib>

#include "desk/core/ledger_pages.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::size_t anywhere = static_cast<std::uint16_t>(input.integer());
    const std::string_view text = input.rest();
    const std::vector<desk::LedgerPage> pages = desk::ledger_pages(text);
    std::size_t start = 0;
    for (const desk::LedgerPage& page : pages) {
        const desk::LedgerPage read = desk::read_ledger_page(text, start);
        if (read.lines != page.lines || read.last != page.last || read.next != page.next) std::abort();
        for (const std::string& line : page.lines)
            if (line.find(desk::kFormFeed) != std::string::npos) std::abort();
        if (!page.last && page.next <= start) std::abort();  // every page moves on
        start = page.next;
    }
    if (!pages.back().last || pages.back().next != text.size()) std::abort();
    desk::read_ledger_page(text, anywhere);
    return 0;
}
