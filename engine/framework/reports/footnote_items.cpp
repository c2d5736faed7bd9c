#include "engine/framework/reports/footnote_items.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/reports/drawing_primitives.h"
#include "engine/framework/reports/field_code_lines.h"
#include "engine/framework/reports/footnote_file.h"
#include "engine/framework/reports/page_services.h"
#include "platform/class_factory.h"
#include "platform/output/output_device.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {
namespace {

constexpr Integer kAlignItemRight = 2;

struct Placement {
    Long y1 = 0, y2 = 0;
};

bool is_text_kind(Integer kind) { return kind == kTextItem || kind == kParagraphItem; }

void extend_to(Long y1, Long height) {
    if (y1 + height > CurrentPrintY) CurrentPrintY = y1 + height;
}

// Lines, shapes and graphs are drawn by the rendering library, created for each item.
struct LibraryKind {
    Integer number;
    const char* message;
    const char* classes[2];
};

const LibraryKind* library_kind(Integer kind) {
    static const LibraryKind kinds[] = {
        {kErrFootnoteShapes, "The following error occurred in the processing of shapes: ",
         {"KestBSKObject2.clsShape", "KestBSKObject2.clsControl"}},
        {kErrFootnoteLines, "The following error occurred in the processing of lines: ",
         {"KestBSKObject2.clsLine", "KestBSKObject2.clsControl"}},
        {kErrFootnoteGraphs, "The following error occurred in the processing of graphs: ",
         {"KestBSKObject2.clsGraph", "KestBSKObject2.clsControl"}},
    };
    switch (kind) {
        case kShapeItem: return &kinds[0];
        case kLineItem: return &kinds[1];
        case kGraphItem: return &kinds[2];
        default: return nullptr;
    }
}

// The library objects of the item; a failure ends the item with the kind's error.
bool create_library_objects(const LibraryKind& k) {
    try {
        for (const char* name : k.classes) plat::CreateObject(name);
        return true;
    } catch (const rt::Error& e) {
        keep_report_text(232, k.message + std::to_string(e.number) + ": " + e.description);
        g_intEngineError = k.number;
        return false;
    }
}

void library_item(const FootnoteItem& item, const LibraryKind& k, Integer draw_mode, const Placement& at) {
    if (draw_mode != kMeasureOnly && !create_library_objects(k)) return;
    ItemHeight = item.Y2 - item.Y1;
    extend_to(at.y1, ItemHeight);
}

// The screen preview shows footnote text a size smaller.
Integer preview_size(Integer size) {
    if (ComposeMode != kComposePreview) return size;
    switch (size) {
        case 10:
        case 11: return 9;
        case 12: return 10;
        case 16: return 14;
        default: return size;
    }
}

plat::Color item_colour(Integer index) {
    return ColorTable.allocated() && index >= ColorTable.lbound() && index <= ColorTable.ubound() ? ColorTable(index)
                                                                                                 : 0;
}

void text_item(const FootnoteItem& item, const std::string& text, Integer styles, Integer draw_mode,
               const Placement& at) {
    if (rt::Trim(text).empty()) return;
    const Integer size = preview_size(item.Attr(5));
    SetPrintFont(item.Attr(4), size);
    Integer alignment = item.Attr(3);
    Long x = item.X1;
    if (alignment == kAlignItemRight) {
        alignment = 6;
        x = item.X2;
    }
    if (draw_mode != kMeasureOnly) {
        OutputDevice->SetForeColor(item_colour(item.Attr(2)));
        PrintText(text, x, at.y1, alignment, 0, 0, styles, std::nullopt, size);
        OutputDevice->SetForeColor(0);
    }
    extend_to(at.y1, item.Y2 - item.Y1);
}

bool fits_integer(Long v) { return v >= -32768 && v <= 32767; }

void artwork_item(const FootnoteItem& item, const std::string& text, Integer draw_mode, const Placement& at) {
    if (draw_mode != kMeasureOnly) {
        const std::string path = ProgDir + "\\" + text;
        if (!FileFound(path)) return;
        if (fits_integer(item.X1) && fits_integer(at.y1) && fits_integer(item.X2) && fits_integer(at.y2))
            DrawArtwork(path, Integer(item.X1), Integer(at.y1), Integer(item.X2), Integer(at.y2));
    }
    ItemHeight = item.Y2 - item.Y1;
    extend_to(at.y1, ItemHeight);
}

}  // namespace

void DrawFootnoteItem(std::string& text, Integer item_index, Integer draw_mode, Integer& print_flag, Long band_top,
                      Long& block_top, Long& anchor_y, Integer kind, Integer /*footnote_file*/, Integer expand_only) {
    if (kind == kGroupItem) return;
    const FootnoteItem& item = FootnoteItems(item_index);
    Integer styles = item.Attr(6);
    Integer take_anchor = 0, shift_block = 0;
    if (is_text_kind(kind))
        ApplyFieldCodes(text, print_flag, take_anchor, shift_block, styles, item_index, band_top, block_top);
    if (anchor_y == -1 && take_anchor != 0) anchor_y = item.Y1;
    if (shift_block != 0) {
        block_top += item.Y2 - anchor_y;
        anchor_y = -1;
    }
    if (print_flag == 0 || expand_only != 0) return;
    const Placement at{item.Y1 - block_top + band_top, item.Y2 - block_top + band_top};
    if (!is_text_kind(kind) && disk_output_on()) return;
    LoadColorTable(ColorTable);
    if (g_intEngineError > 0) return;
    if (is_text_kind(kind)) {
        text_item(item, text, styles, draw_mode, at);
    } else if (kind == kArtworkItem) {
        artwork_item(item, text, draw_mode, at);
    } else if (const LibraryKind* k = library_kind(kind)) {
        library_item(item, *k, draw_mode, at);
    }
}

}  // namespace engine
