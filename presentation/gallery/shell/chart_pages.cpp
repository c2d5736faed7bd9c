/*
 * Loads one page of an older CHARTS.PIK into the frame tables and converts its codes to current
 * ones. LoadChartPage finds the page through the file's index, reads its header and item counts,
 * then reads and converts the items kind by kind in place. One read position moves through all
 * these steps, so the order of the reads is the layout of the file. The starts of the kinds must
 * be recorded before their items are converted, and scaling comes last. Values that do not fit the
 * tables end the program with a message naming the file.
 */
#include "presentation/gallery/shell/chart_pages.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/drawing/text_fields.h"
#include "presentation/gallery/shell/binary_fields.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/page_definitions.h"
#include "presentation/gallery/shell/program_end.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace gallery {
namespace {

using rt::Integer;
using rt::Long;


// A read position over the file's bytes. Whoever reads a word or a text through it must also move
// it on, since the following item starts right where the last one ended.
struct ChartFile {
    std::string path;
    BinaryFields f;
    Long at = 0;  // next 1-based position
    Integer next() {
        const Integer v = f.integer_at(at);
        skip(2);
        return v;
    }
    // A position the file gives can lie at the largest Long; every read past the file is past it.
    void skip(Long n) { at = at <= std::numeric_limits<Long>::max() - n ? at + n : std::numeric_limits<Long>::max(); }
};

// The 256 is a flag added to an item's fill word to have it printed black. Colour code 8 gets it
// on screen too; other codes get it only while printing on a device without colour.
Integer print_black(Integer code) { return code == 8 || (Printing && !ColorDevice) ? 256 : 0; }

// fault: the colour codes run from 0 to 150; one outside them would be looked up past the
// colour map's ends, a read that fails the run. The file is named as damaged instead.
Integer colour_of_code(Integer code, const std::string& path) {
    if (code < 0 || code > 150) AbortDamagedFile(path, "An item's colour code lies outside 0 to 150.");
    return ColorCodeMap(code);
}

// An item is nine words, 18 bytes, in exactly this order. The two extra fields are not in the file
// and are cleared so that nothing stays from the page loaded before.
void read_chart_item(ChartFile& c, Integer n) {
    for (auto* field : {&FrameX1, &FrameY1, &FrameX2, &FrameY2, &FrameFill, &FrameCL, &FrameSpcl, &FrameSTY, &FrameSIZ})
        (*field)(n) = c.next();
    FrameFld1(n) = FrameFld2(n) = 0;
}

// Expects the raw words of item n in the tables and replaces them. Kinds without a case, such as 3
// and 4, keep their words as read. text_rank runs on over the page's texts and picks their places
// in ItemText.
void convert_item(ChartFile& c, Integer kind, Integer n, Integer& text_rank) {
    // Kept aside because FrameCL is overwritten with the mapped colour while the tests on 8 and 9
    // still need the old code.
    const Integer code = FrameCL(n);
    switch (kind) {
        case 1:
            FrameCL(n) = colour_of_code(code, c.path);
            FrameSpcl(n) = FrameCL(n);
            FrameFld1(n) = 1;
            break;
        case 2:
            FrameCL(n) = colour_of_code(code, c.path);
            // Lines do not use print_black: codes 8 and 9 both print black, and the printer makes
            // no difference.
            FrameFill(n) = code == 8 || code == 9 ? 256 : 0;
            FrameSpcl(n) = static_cast<Integer>(FrameSpcl(n) - 1);
            break;
        case 5: FrameFill(n) = FrameSTY(n) = FrameSIZ(n) = 0; break;
        case 6: FrameCL(n) = colour_of_code(code == 8 ? 9 : code, c.path); break;
        case 7: ConvertOldVariableItem(n); break;
        case 8: {
            // A text item is followed by its length and then its bytes. The position must pass all
            // of them, or the next item's words would be read out of the text.
            const Integer length = c.next();
            if (length < 0) AbortDamagedFile(c.path, "A text has a negative length.");
            std::string text = c.f.text_at(c.at, length);
            c.skip(length);
            // Done before the conversion, which counts the lines to work out how far the text
            // moves.
            ReplaceAll("/n/", LineBreak, text);
            ++text_rank;
            if (text_rank > kTextItemLimit) AbortDamagedFile(c.path, "A page has more than 600 text items.");
            ConvertOldTextItem(n, text, text_rank);
            break;
        }
        default: break;
    }
}

}  // namespace

// Each range of codes is numbered from its own start: 280 gives V1, 202 gives Calc1, 340 gives
// C26. Codes outside the ranges become "Keyword".
std::string old_variable_field(Integer v, Integer /*row*/) {
    if (v >= 1 && v <= 30) return "V" + rt::CStr(Long{v});
    if (v >= 280 && v <= 291) return "V" + rt::CStr(Long{v - 279});
    if (v == 50) return "B";
    if (v >= 202 && v <= 225) return "Calc" + rt::CStr(Long{v - 201});
    if (v >= 292 && v <= 304) return "C" + rt::CStr(Long{v - 291});
    // This range overlaps the one before by one name: 304 and 320 both give C13, and 332 gives
    // C25.
    if (v >= 320 && v <= 332) return "C" + rt::CStr(Long{v - 307});
    if (v >= 340 && v <= 344) return "C" + rt::CStr(Long{v - 314});
    return "Keyword";
}

void LoadChartPage() {
    const std::string path = ConceptDir + "\\CHARTS.PIK";
    if (!CheckFileExists(path)) AbortMissingFile(path);
    ChartFile c{path, BinaryFields::of_file(path)};
    KindStart.clear();
    // Index entries lie 6 bytes apart from position 11, so frame 1 is looked up at 11 and frame 2
    // at 17. An entry below 1 means the frame has no data and gives an empty page.
    const Long position = c.f.long_at(11 + 6 * (Long{FrameNumber} - 1));
    if (position < 1) {
        clear_loaded_frame(1);
        return;
    }
    c.at = position;
    const Integer word = c.next();
    KindCount = c.next();
    Integer background = c.next();
    if (KindCount > kKindLimit) AbortDamagedFile(path, "A chart page has more than 11 kinds of items.");
    // fault: a kind count below -1 puts the count of items at a kind before the first, past
    // the start of the kinds' table: that write fails the run.
    if (KindCount < -1) AbortDamagedFile(path, "A chart page has a kind count below -1.");
    // Background codes 0 to 15 become colour codes 135 to 150, the last sixteen of the map. Any
    // other value counts as 15, so the lookup stays inside it.
    if (background < 0 || background > 15) background = 15;
    BackColor1 = BackColor2 = ColorTable(ColorCodeMap(static_cast<Integer>(background + 135)));
    ColorEffect = 0;
    // The layout is the high byte: 512 / 256 = 2. A result outside 1 to 5 becomes layout 3.
    FrameLayout = static_cast<Integer>(word / 256);
    if (FrameLayout < 1 || FrameLayout > 5) FrameLayout = 3;
    // The counts of all kinds stand together before the first item, so they need a loop of their
    // own.
    for (Integer k = 1; k <= KindCount; ++k) KindItemCount(k) = c.next();
    Integer n = 1, text_rank = 0;
    for (Integer k = 1; k <= KindCount; ++k) {
        // Must be set before the kind's items are converted, as ConvertOldVariableItem counts its
        // rank from KindStart(7). A kind with a count of 0 or less starts where the next one does.
        KindStart(k) = n;
        for (Integer j = 1; j <= KindItemCount(k); ++j) {
            // Checked before the item is read, since reading writes straight into the frame tables
            // at n.
            if (n > 1100) AbortDamagedFile(path, "A chart page holds more items than a page can.");
            read_chart_item(c, n);
            convert_item(c, k, n, text_rank);
            ++n;
        }
    }
    // One start past the last kind closes the list, so a kind's items run from its own start to
    // just before the next.
    KindStart(KindCount + 1) = n;
    ScaleFrameItems(true);
}

// Works on an item still in the file's units, so it has to run before the page is scaled.
void ConvertOldTextItem(Integer& n, std::string& text, Integer& rank) {
    ConvertAtFields(text);
    ItemText(rank) = text;
    FrameSIZ(n) = static_cast<Integer>(FrameSIZ(n) + 1);
    const Integer lines = CountTextLines(text);
    // Moves the text up by 14 % of one line's height. An item 1000 high with two lines moves by
    // 1000 / 2 * 0.14 = 70.
    const Integer d = rt::to_integer((FrameY2(n) - FrameY1(n)) / double(lines) * 0.14);
    FrameY1(n) = static_cast<Integer>(FrameY1(n) - d);
    FrameY2(n) = static_cast<Integer>(FrameY2(n) - d);
    const Integer code = FrameCL(n), s = static_cast<Integer>(-FrameFill(n));
    FrameCL(n) = colour_of_code(code, ConceptDir + "\\CHARTS.PIK");
    // The old fill word holds the spacing as a negative number: -1 gives 8, -2 to -7 give 1 to 6,
    // and other values give 0. It shares the new fill word with the 256 for black.
    const Integer spacing = s == 1 ? 8 : s >= 2 && s <= 7 ? static_cast<Integer>(s - 1) : 0;
    FrameFill(n) = static_cast<Integer>(print_black(code) + spacing);
}

// The old words change places here, so each is read before its field is overwritten: the row
// leaves FrameSTY before the font style moves in from FrameSpcl, which then takes the alignment.
void ConvertOldVariableItem(Integer n) {
    Integer size = FrameSIZ(n);
    // Adds 1 away from zero, so that -10 becomes -11 and is stored as 11, while 0 stays 0.
    size = static_cast<Integer>(size + rt::Sgn(size));
    const Integer v = FrameFill(n), code = static_cast<Integer>(FrameCL(n) & 255);
    Integer a = static_cast<Integer>(FrameCL(n) / 256);
    // The sign of the size carries part of the alignment. With 1 in the high byte and a negative
    // size, a is 1 + 3 = 4, which the table turns into 3.
    if (size < 0) a += 3;
    if (a < 0 || a > 5) a = 0;
    constexpr Integer swapped[] = {1, 0, 2, 4, 3, 5};
    a = swapped[a];
    const Integer row = FrameSTY(n);
    FrameCL(n) = colour_of_code(code, ConceptDir + "\\CHARTS.PIK");
    FrameFill(n) = print_black(code);
    FrameSIZ(n) = static_cast<Integer>(std::abs(size));
    FrameSTY(n) = FrameSpcl(n);
    FrameSpcl(n) = a;
    FrameFld1(n) = FrameFld2(n) = 0;
    std::string name = old_variable_field(v, row);
    if (v == 50)
        name += rt::CStr(Long{row});
    else if (rt::InStr(name, "B") == 0) {
        std::string argument = rt::CStr(Long{row});
        // A row of 0 to 255 stands as it is; -65 becomes A65 and 259 becomes B3.
        if (row < 0) argument = "A" + rt::CStr(Long{-row});
        if (row > 255) argument = "B" + rt::CStr(Long{row - 256});
        name += "," + argument;
    }
    // The rank counts from 1 within kind 7 and is checked before it is used as an index into
    // VarText.
    const Integer rank = static_cast<Integer>(n - KindStart(7) + 1);
    if (rank < 1 || rank > kVariableItemLimit)
        AbortDamagedFile(ConceptDir + "\\CHARTS.PIK", "A chart page has more than 300 variable items.");
    VarText(rank) = "<" + name + ">";
}

}  // namespace gallery
