#include "desk/core/ledger_pages.h"

#include "runtime/text_lines.h"

namespace desk {

namespace {

std::string without_form_feeds(std::string_view line) {
    std::string out(line);
    for (char& c : out)
        if (c == kFormFeed) c = ' ';
    return out;
}

// Nothing but breaks and blanks from `pos` on: no further page.
bool only_breaks_from(std::string_view text, std::size_t pos) {
    return text.find_first_not_of("\f\r\n ", pos) == std::string_view::npos;
}

void end_page(LedgerPage& page, std::string_view text, std::size_t next) {
    page.last = only_breaks_from(text, next);
    page.next = page.last ? text.size() : next;
}

}  // namespace

LedgerPage read_ledger_page(std::string_view text, std::size_t start) {
    LedgerPage page;
    page.next = text.size();
    for (std::size_t pos = start; pos < text.size();) {
        const rt::TextLine line = rt::line_at(text, pos);
        const std::size_t feed = line.text.find(kFormFeed);
        if (feed == 0 && !page.lines.empty()) {
            end_page(page, text, pos);
            return page;
        }
        page.lines.push_back(without_form_feeds(line.text));
        pos = line.next;
        if (feed != std::string_view::npos && feed > 0) {
            page.feed_in_last_line = true;
            end_page(page, text, pos);
            return page;
        }
    }
    return page;
}

std::vector<LedgerPage> ledger_pages(std::string_view text) {
    std::vector<LedgerPage> pages{read_ledger_page(text, 0)};
    while (!pages.back().last) pages.push_back(read_ledger_page(text, pages.back().next));
    return pages;
}

}  // namespace desk
