#include "engine/framework/reports/footnote_printer.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/disk_output.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/drawing_primitives.h"
#include "engine/framework/reports/footnote_file.h"
#include "engine/framework/reports/footnote_items.h"
#include "engine/framework/reports/page_services.h"
#include "engine/framework/reports/pagination.h"
#include "platform/output/output_device.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {

FootnoteBlockState FootnoteBlock;

namespace {

constexpr Integer kSectionsFootnote = 499;
constexpr std::size_t kSectionTexts = 500;

Long page_y(Long y, Long band_top, Long block_top) { return y - block_top + band_top; }

bool disk_only() { return disk_output_on() && g_intOutputKind == -1; }

Long paragraph_line_height() {
    plat::OutputDevice& d = *OutputDevice;
    const double size = d.FontSize();
    d.SetFontSize(12);
    const Long h = rt::CLng(d.TextHeight("H"));
    d.SetFontSize(size);
    return h;
}

// Which lines of the block print, and the printable lines of each row: worked out once a
// block, as every line's room is measured with the lines beside it.
struct BlockLines {
    std::vector<bool> printable;                      // by line, from 1
    std::map<Long, std::vector<Integer>> row_lines;  // a row's top, its printable lines

    BlockLines() : printable(std::size_t(FootnoteBlock.LineCount) + 1, false) {
        for (Integer j = 1; j <= FootnoteBlock.LineCount; ++j) {
            printable[std::size_t(j)] = IsPrintableLine(j);
            if (printable[std::size_t(j)]) row_lines[FootnoteItems(j).Y1].push_back(j);
        }
    }
};

// The lowest page y that line i needs: with the printable lines beside it, or for a group
// mark the whole group, a line more for each paragraph line in it.
Long needed_bottom(Integer i, Long band_top, Long block_top, const BlockLines& lines) {
    const FootnoteItem& first = FootnoteItems(i);
    Long bottom = page_y(first.Y1, band_top, block_top);
    if (first.Kind == kGroupItem) {
        Integer paragraphs = 0;
        for (Integer j = i + 1; j <= FootnoteBlock.LineCount && FootnoteItems(j).Kind != kGroupItem; ++j) {
            if (lines.printable[std::size_t(j)]) bottom = std::max(bottom, page_y(FootnoteItems(j).Y2, band_top, block_top));
            if (FootnoteItems(j).Kind == kParagraphItem && !FootnoteItems(j).Text.empty()) ++paragraphs;
        }
        return bottom + (paragraphs > 0 ? paragraphs * paragraph_line_height() : 0);
    }
    const auto row = lines.row_lines.find(first.Y1);
    if (row != lines.row_lines.end())
        for (Integer j : row->second) bottom = std::max(bottom, page_y(FootnoteItems(j).Y2, band_top, block_top));
    return bottom;
}

// Ends the page under a block that does not fit; false when the run must stop.
bool break_block_page(Integer mode, Integer slot, Integer number, Integer line, Long& band_top, Long& block_top) {
    CurrentPrintY = 0;
    if (!disk_only()) OutputDevice->SetCurrentY(0);
    if (ComposeMode == kComposePreview) {
        g_intEngineError = kErrTooManyPrintLines;
        keep_report_text(rpt::MessageDetail, "Too many print lines!!");
        return false;
    }
    if (mode == kMeasureOnly)
        CaseValues(cv::PageCount) += 1;
    else
        EndPage();
    block_top = FootnoteItems(line).Y1;
    StartPage();
    if (g_intEngineError > 0) return false;
    ReadFootnote(slot, number);  // the page start may have printed footnotes of its own
    band_top = CurrentPrintY;
    return true;
}

// The words of a paragraph in lines no wider than the paragraph's box, in the current font;
// a word wider than the box stands alone on its line.
std::vector<std::string> paragraph_lines(const std::string& text, Long width) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : rt::Split(rt::Trim(text), " ")) {
        if (word.empty()) continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && printed_width(longer, 0, 0) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A paragraph (kind 10): its lines that fit are printed one line height apart at its left
// edge, the rest go on at the top of the next page. False when the run must stop.
bool print_paragraph(Integer mode, Integer slot, Integer number, Integer i, Long& band_top, Long& block_top,
                     Long& bottom) {
    const FootnoteItem item = FootnoteItems(i);  // a page break reads the block again
    SetPrintFont(item.Attr(4), item.Attr(5));
    const std::vector<std::string> lines = paragraph_lines(item.Text, item.X2 - item.X1);
    const Long height = FootnoteBlock.LineHeight;
    Long y = page_y(item.Y1, band_top, block_top);
    bool just_broken = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (!just_broken && y + height > bottom) {
            if (!break_block_page(mode, slot, number, i, band_top, block_top)) return false;
            SetPrintFont(item.Attr(4), item.Attr(5));
            block_top = item.Y1 + Long(k) * height;
            bottom = PageBottom;
            y = band_top;
            just_broken = true;
        } else {
            just_broken = false;
        }
        if (mode != kMeasureOnly) {
            OutputDevice->SetForeColor(ColorTable(item.Attr(2)));
            PrintText(lines[k], item.X1, y, kAlignLeft, 0, 0);
            OutputDevice->SetForeColor(0);
        }
        y += height;
    }
    if (y > CurrentPrintY) CurrentPrintY = y;
    return true;
}

void PrintTextBlock(Integer mode, Integer slot, Integer number, Long bottom) {
    Long band_top = CurrentPrintY, block_top = 0, anchor = -1;
    Integer print_flag = 1;
    bool may_break = true;
    // A page break reads the block again: the same lines.
    const BlockLines lines;
    for (Integer i = 1; i <= FootnoteBlock.LineCount; ++i) {
        const bool paragraph = FootnoteItems(i).Kind == kParagraphItem;
        // fault: a block that starts the page's body would gain nothing from a new page: the
        // page left behind would carry its notes and no body at all.
        const bool at_body_top = page_y(FootnoteItems(i).Y1, band_top, block_top) <= PageBodyTop;
        if (!paragraph && may_break && !at_body_top && needed_bottom(i, band_top, block_top, lines) > bottom) {
            if (!break_block_page(mode, slot, number, i, band_top, block_top)) return;
            bottom = PageBottom;  // the new page's own bottom
            may_break = false;
        } else {
            may_break = true;
        }
        if (paragraph && print_flag != 0 && !rt::Trim(FootnoteItems(i).Text).empty()) {
            LoadColorTable(ColorTable);
            if (g_intEngineError > 0) return;
            if (!print_paragraph(mode, slot, number, i, band_top, block_top, bottom)) return;
        }
        const FootnoteItem& item = FootnoteItems(i);
        std::string text = item.Text;
        DrawFootnoteItem(text, i, mode, print_flag, band_top, block_top, anchor, item.Kind, slot, 0);
        if (g_intEngineError > 0) return;
    }
    if (OutputDevice->CurrentY() < CurrentPrintY) OutputDevice->SetCurrentY(CurrentPrintY);
}

bool is_condition_line(const FootnoteItem& item, Integer* condition) {
    if ((item.Attr(6) & 1) == 0) return false;
    const std::string t = rt::Trim(item.Text);
    if (t.empty() || t[0] != '@' || t.size() <= 3) return false;
    const std::string head = rt::UCase(t.substr(0, 3));
    const char* codes[] = {"@FI", "@AN", "@EL", "@EN"};
    for (Integer c = 0; c < 4; ++c) {
        if (head != codes[c]) continue;
        if (condition != nullptr) *condition = Integer(c + 1);
        return true;
    }
    return false;
}

}  // namespace

void ReadFootnote(Integer slot, Integer number) {
    FootnoteBlock.LineCount = 0;
    FootnoteBlock.VerticalScale = 1;
    const FootnoteEntry* entry = find_footnote(slot, number);
    if (entry != nullptr && !entry->Items.empty()) {
        FootnoteBlock.LineCount = Integer(entry->Items.size());
        FootnoteBlock.VerticalScale = entry->HeightPages >= 1 && entry->HeightPages <= 4 ? entry->HeightPages : 1;
        FootnoteItems.redim(1, FootnoteBlock.LineCount);
        for (Integer i = 1; i <= FootnoteBlock.LineCount; ++i) FootnoteItems(i) = entry->Items[std::size_t(i - 1)];
    } else {
        FootnoteItems.redim(1, 1);
    }
    ScaleTextBlock();
}

void ScaleTextBlock() {
    FootnoteBlockState& b = FootnoteBlock;
    double width = 720, height = 960;
    b.XOffset = 0;
    if (ComposeMode != kComposePreview && OutputDevice != nullptr) {
        const double w = OutputDevice->ScaleWidth(), h = OutputDevice->ScaleHeight();
        b.XOffset = w * 0.35 / 8.5;
        width = w * 7.5 / 8.5;
        height = h * 10 / 11;
    }
    b.XScale = width / 10000;
    b.YScale = b.VerticalScale * height / 10000;
    for (Integer i = 1; i <= b.LineCount; ++i) {
        FootnoteItem& item = FootnoteItems(i);
        item.X1 = rt::CLng(item.X1 * b.XScale + b.XOffset);
        item.X2 = rt::CLng(item.X2 * b.XScale + b.XOffset);
        item.Y1 = rt::CLng(item.Y1 * b.YScale);
        item.Y2 = rt::CLng(item.Y2 * b.YScale);
    }
}

void PrintFootnote(Integer mode, Integer number, Integer slot) {
    ReadFootnote(slot, number);
    if (FootnoteBlock.LineCount == 0) return;
    plat::OutputDevice& d = *OutputDevice;
    d.SetScaleMode(3);
    d.SetFontSize(11);
    FootnoteBlock.LineHeight = rt::CLng(d.TextHeight("H"));
    PrintTextBlock(mode, slot, number, ComposeMode != kComposePreview ? PageBottom : kUnlimitedBottom);
}

bool IsPrintableLine(Integer line, Integer* condition) {
    const FootnoteItem& item = FootnoteItems(line);
    if (item.Kind == kGroupItem) return false;
    if (item.Kind != kTextItem) return true;
    if (is_condition_line(item, condition)) return false;
    return !item.Text.empty();
}

void PrintReportFootnotes() {
    const Integer mode = ComposeMode == kComposeCounting ? kMeasureOnly : 0;
    std::vector<Integer> numbers{FootnoteList.First};
    for (Integer r = 1; r <= std::min<Integer>(FootnoteList.Count, 35); ++r) numbers.push_back(FootnoteList.Rows(r));
    numbers.push_back(FootnoteList.Last);
    for (Integer n : numbers) {
        if (n == 0) continue;
        PrintFootnote(mode, n, kProductFootnotes);
        if (g_intEngineError > 0) return;
    }
}

std::vector<std::string> LoadFootnotes(Integer slot, Integer number) {
    ReadFootnote(slot, number);
    std::vector<std::string> lines;
    Integer print_flag = 1;
    Long block_top = 0, anchor = 0, previous_y = 0;
    for (Integer i = 1; i <= FootnoteBlock.LineCount; ++i) {
        const FootnoteItem& item = FootnoteItems(i);
        std::string text = item.Text;
        DrawFootnoteItem(text, i, 1, print_flag, 0, block_top, anchor, item.Kind, slot, 1);
        // fault: a line its condition switched off keeps its text unexpanded; joined, the text
        // would read both branches of every condition, so it is left out.
        if (print_flag == 0 || text.empty()) continue;
        if (lines.empty() || item.Y1 != previous_y) lines.emplace_back();
        previous_y = item.Y1;
        lines.back() += text + " ";
    }
    return lines;
}

TextSections ReadFootnoteSections() {
    TextSections s;
    s.texts.assign(kSectionTexts + 1, std::string());
    std::size_t n = 0;
    for (const std::string& line : LoadFootnotes(kSystemFootnotes, kSectionsFootnote)) {
        if (!line.empty() && line[0] == '/') {
            s.names.push_back(rt::UCase(rt::Trim(line.substr(1))));
            s.starts.push_back(Integer(n + 1));
        } else if (!line.empty()) {
            if (++n >= s.texts.size()) s.texts.resize(n + 1);
            s.texts[n] = line;
        }
    }
    return s;
}

void reset_footnote_printer() { FootnoteBlock = FootnoteBlockState{}; }

}  // namespace engine
