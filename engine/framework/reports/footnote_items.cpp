/*
 * Takes a footnote item from its field codes to its place on the page and on to the drawing of its
 * kind. DrawFootnoteItem settles suppression and shifts first, then turns footnote y into page y,
 * and the handler of the kind draws and moves CurrentPrintY down. block_top and anchor_y carry a
 * shift from one call to the next, so the items of a footnote must be passed in order. Drawing
 * classes that cannot be created and graph errors the library returns end in g_intEngineError;
 * other runtime errors reach the caller as exceptions.
 */
#include "engine/framework/reports/footnote_items.h"

#include <functional>
#include <memory>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/drawing_primitives.h"
#include "engine/framework/reports/field_code_lines.h"
#include "engine/framework/reports/footnote_file.h"
#include "engine/framework/reports/footnote_graphs.h"
#include "engine/framework/reports/page_services.h"
#include "platform/class_factory.h"
#include "platform/output/output_device.h"
#include "render/frames/cls_control.h"
#include "render/frames/cls_line.h"
#include "render/frames/cls_shape.h"
#include "render/frames/report_items.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {
namespace {

// The item's own code for text set against its right edge; text_item translates it before
// printing.
constexpr Integer kAlignItemRight = 2;
constexpr Long kGraphFailureTexts = 450;

// The item's top and bottom in page coordinates. The x values need no such shift and are taken
// from the item.
struct Placement {
    Long y1 = 0, y2 = 0;
};

// Moves the position down and not up, so an item that ends higher than an earlier one leaves it
// unchanged.
void extend_to(Long y1, Long height) {
    if (y1 + height > CurrentPrintY) CurrentPrintY = y1 + height;
}

plat::Color item_colour(Integer index) { return ColorTable(index); }

// The item's rectangle on the page.
struct Rect {
    Long x1, y1, x2, y2;
};

Rect page_rect(const FootnoteItem& item, const Placement& at) { return {item.X1, at.y1, item.X2, at.y2}; }

// An item from 120 to 140 sets ItemHeight to 20 and, placed at 120, brings CurrentPrintY to at
// least 140. Call it after the drawing has succeeded, so that a failed item takes no room.
void apply_extent(const FootnoteItem& item, const Placement& at) {
    ItemHeight = item.Y2 - item.Y1;
    extend_to(at.y1, ItemHeight);
}

// Runs the creation of the item's drawing classes under the kind's error trap: a failure
// ends the item with the kind's error and message.
bool trapped(Integer error, const char* message, const std::function<void()>& create) {
    // The trap covers the creation alone. Drawing runs after it, so an error raised there is not
    // turned into the kind's message.
    try {
        create();
        return true;
    } catch (const rt::Error& e) {
        keep_report_text(rpt::MessageDetail, message + std::to_string(e.number) + ": " + e.description);
        g_intEngineError = error;
        return false;
    }
}

template <class T>
std::unique_ptr<T> create(const char* cls) {
    // The class is found by its registered name at run time; an unregistered one raises the error
    // that the trap reports.
    return plat::CreateObjectAs<T>(std::string("KestBSKObject2.") + cls);
}

void line_item(const FootnoteItem& item, Integer item_index, const Placement& at) {
    std::unique_ptr<KestBSKObject2::clsLine> line;
    std::unique_ptr<KestBSKObject2::clsControl> control;
    if (!trapped(kErrFootnoteLines, "The following error occurred in the processing of lines: ", [&] {
            line = create<KestBSKObject2::clsLine>("clsLine");
            control = create<KestBSKObject2::clsControl>("clsControl");
            hand_over_device(*control);
        }))
        return;
    if (PdfOutput == -1) hand_over_pdf(*control);
    const Rect r = page_rect(item, at);
    DrawFootnoteLine(report_device(),
                     {r.x1, r.y1, r.x2, r.y2, item_colour(item.Attr(2)), item.Attr(3), item.Attr(4), item.Attr(5)},
                     *line);
    // A line that is the footnote's last item also moves the device down one text line; earlier
    // lines leave the device's position alone.
    if (item_index == FootnoteItems.ubound()) NextLine();
    apply_extent(item, at);
}

std::vector<Long> colour_list() {
    std::vector<Long> colours;
    // The list starts at 0 whatever the table's lower bound, so that a colour index is also its
    // position in the list. A table from 1 to 3 gives four entries, the first of them 0.
    if (ColorTable.allocated())
        for (Long i = 0; i <= ColorTable.ubound(); ++i) colours.push_back(i < ColorTable.lbound() ? 0 : ColorTable(i));
    return colours;
}

void shape_item(const FootnoteItem& item, const Placement& at) {
    // This object is created before the trap, so its failure goes to the caller as an error and
    // not as the shape error number.
    const auto control = create<KestBSKObject2::clsControl>("clsControl");
    hand_over_device(*control);
    std::unique_ptr<KestBSKObject2::clsShape> shape;
    if (!trapped(kErrFootnoteShapes, "The following error occurred in the processing of shapes: ",
                 [&] { shape = create<KestBSKObject2::clsShape>("clsShape"); }))
        return;
    if (PdfOutput == -1) hand_over_pdf(*control);
    // Seven places for six attributes: place 0 stays 0 so that the positions match the attribute
    // numbers.
    std::array<Integer, 7> attr{};
    for (Integer k = 1; k <= 6; ++k) attr[std::size_t(k)] = item.Attr(k);
    const Rect r = page_rect(item, at);
    DrawFootnoteShape(report_device(), r.x1, r.y1, r.x2, r.y2, attr, colour_list(), ProgDir, DeviceScaleWidth, *shape);
    apply_extent(item, at);
}

void graph_item(const FootnoteItem& item, Integer item_index, Integer footnote_file, const Placement& at) {
    std::unique_ptr<KestBSKObject2::GraphDrawer> graph;
    if (!trapped(kErrFootnoteGraphs, "The following error occurred in the processing of graphs: ",
                 [&] { graph = create<KestBSKObject2::GraphDrawer>("clsGraph"); }))
        return;
    const KestBSKObject2::BridgeValueTable table = footnote_graph_table(item.Text);
    const Rect r = page_rect(item, at);
    const std::string file = footnote_graph_path(footnote_file, item.Attr(3));
    const KestBSKObject2::ReportItemResult result = DrawFootnoteGraph(
        report_device(), {r.x1, r.y1, r.x2, r.y2, file, item.Text, item_index}, table, *graph);
    // A missing definition is reported as a file error with its path, other errors with the
    // library's own number and text. Both return before the extent is applied.
    if (result.error == KestBSKObject2::kGraphFileMissing) {
        // A ReportText too short for the path is made anew, its texts lost, before the store.
        if (!ReportText.allocated() || ReportText.ubound() < rpt::MissingFile) ReportText.redim(0, kGraphFailureTexts);
        report_file_error(result.error, result.detail);
        return;
    }
    if (result.error != 0) {
        keep_report_text(rpt::MessageDetail, result.detail);
        g_intEngineError = result.error;
        return;
    }
    apply_extent(item, at);
}

// Lines, shapes and graphs, drawn by the rendering library; measuring only reserves their
// room.
void library_item(const FootnoteItem& item, Integer kind, Integer item_index, Integer footnote_file,
                  Integer draw_mode, const Placement& at) {
    // Returning here means that measuring creates no drawing object, opens no graph file and does
    // not move the device's line.
    if (draw_mode == kMeasureOnly) {
        apply_extent(item, at);
        return;
    }
    if (kind == kLineItem) line_item(item, item_index, at);
    if (kind == kShapeItem) shape_item(item, at);
    if (kind == kGraphItem) graph_item(item, item_index, footnote_file, at);
}

// The screen preview shows footnote text a size smaller.
Integer preview_size(Integer size) {
    // Both 10 and 11 become 9, so they look alike on the preview; sizes not listed, such as 14,
    // stay as they are.
    if (ComposeMode != kComposePreview) return size;
    switch (size) {
        case 10:
        case 11: return 9;
        case 12: return 10;
        case 16: return 14;
        default: return size;
    }
}


void text_item(const FootnoteItem& item, const std::string& text, Integer styles, Integer draw_mode,
               const Placement& at) {
    // Text that is blank after its field codes are applied takes no room: CurrentPrintY stays
    // where it was.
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
        // The colour goes back to 0 so that what is printed next does not inherit this item's
        // colour.
        OutputDevice->SetForeColor(0);
    }
    // Text moves CurrentPrintY but leaves ItemHeight alone, unlike the other kinds, which go
    // through apply_extent.
    extend_to(at.y1, item.Y2 - item.Y1);
}

// DrawArtwork takes its coordinates as Integer. A picture with an edge at 40000 is therefore not
// drawn, though its room is still reserved.
bool fits_integer(Long v) { return v >= -32768 && v <= 32767; }

void artwork_item(const FootnoteItem& item, const std::string& text, Integer draw_mode, const Placement& at) {
    if (draw_mode != kMeasureOnly) {
        const std::string path = ProgDir + "\\" + text;
        // A picture whose file is absent takes no room when drawing; measuring looks for no file
        // and reserves the room.
        if (!FileFound(path)) return;
        if (fits_integer(item.X1) && fits_integer(at.y1) && fits_integer(item.X2) && fits_integer(at.y2))
            DrawArtwork(path, Integer(item.X1), Integer(at.y1), Integer(item.X2), Integer(at.y2));
    }
    apply_extent(item, at);
}

}  // namespace

void DrawFootnoteItem(std::string& text, Integer item_index, Integer draw_mode, Integer& print_flag, Long band_top,
                      Long& block_top, Long& anchor_y, Integer kind, Integer footnote_file, Integer expand_only) {
    if (kind == kGroupItem) return;
    const FootnoteItem& item = FootnoteItems(item_index);
    Integer styles = item.Attr(6);
    Integer take_anchor = 0, shift_block = 0;
    if (kind == kTextItem)
        ApplyFieldCodes(text, print_flag, take_anchor, shift_block, styles, item_index, band_top, block_top);
    // Just the first item of a suppressed run sets the anchor; later ones find it taken and leave
    // it.
    if (anchor_y == -1 && take_anchor != 0) anchor_y = item.Y1;
    if (shift_block != 0) {
        // A run that began at 300 and ends with an item whose bottom is 450 raises block_top by
        // 150, so an item at 450 lands at 300 with both tops at 0. The anchor is then cleared for
        // the next run.
        block_top += item.Y2 - anchor_y;
        anchor_y = -1;
    }
    // Comes after the shift, so an item that is not printed can still close up the gap for those
    // below it.
    if (print_flag == 0 || expand_only != 0) return;
    const Placement at{item.Y1 - block_top + band_top, item.Y2 - block_top + band_top};
    // Just text goes on while a disk file is written. The other kinds stop here, before the colour
    // table is loaded.
    if (kind != kTextItem && disk_output_on()) return;
    LoadColorTable(ColorTable);
    // The colour table must be in place before a handler indexes it. An error left by an earlier
    // item ends this one here too.
    if (g_intEngineError > 0) return;
    // A paragraph (kind 10) draws nothing here: the text block prints it line by line.
    if (kind == kTextItem) {
        text_item(item, text, styles, draw_mode, at);
    } else if (kind == kArtworkItem) {
        artwork_item(item, text, draw_mode, at);
    } else if (kind == kLineItem || kind == kShapeItem || kind == kGraphItem) {
        library_item(item, kind, item_index, footnote_file, draw_mode, at);
    }
}

}  // namespace engine
