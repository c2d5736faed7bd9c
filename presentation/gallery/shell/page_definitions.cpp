/*
 * Loads one frame at a time from its file into shared arrays, fits its items to the screen or
 * printed page, and numbers the pages of a run. LoadFrame picks the file, has the record checked
 * and stored, and then scales the item positions in place, so scaling must happen exactly once per
 * load. Items lie grouped by kind, and the drawing position of each is valid only after scaling.
 * NumberPages needs the page list, RunMode and Printing to be set beforehand. A damaged file ends
 * the program with a message that names it.
 */
#include "presentation/gallery/shell/page_definitions.h"

#include <cmath>

#include "platform/message_box.h"
#include "presentation/components/read/frames_file.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/shell/binary_fields.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/chart_pages.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/printing.h"
#include "presentation/gallery/shell/program_end.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace gallery {

Integer FrameLayout = 1;
Integer ColorEffect = 0;
Long BackColor1 = 0, BackColor2 = 0;
Integer KindCount = 0;
// Both arrays are indexed by kind from 1. KindStart needs one element more than there are kinds,
// because the element after the last kind closes its range; with at most 11 kinds that is index
// 12.
rt::Array<Integer> KindItemCount(0, 12);
rt::Array<Integer> KindStart(0, 12);
// Parallel arrays: index i, counted from 0, is the same item in all of them.
rt::Array<Integer> FrameX1(0, 1100), FrameY1(0, 1100), FrameX2(0, 1100), FrameY2(0, 1100), FrameFill(0, 1100),
    FrameCL(0, 1100), FrameSpcl(0, 1100), FrameSTY(0, 1100), FrameSIZ(0, 1100), FrameFld1(0, 1100),
    FrameFld2(0, 1100);
// Texts are counted from 1 in item order: the nth text belongs to the nth item of kind 8. VarText
// does the same for kind 7.
rt::Array<std::string> ItemText(0, kTextItemLimit);
rt::Array<std::string> VarText(0, kVariableItemLimit);
Integer LibraryMode = 0;
Integer ShowPageNumber = 1;
Integer ShowBorder = 1;
Integer PageFontStyle = 0;
// Indexed by position in the page list. Several positions can share one page number.
rt::Array<Integer> PageNumber(0, kPositionLimit);
rt::Array<Integer> PageLayout(0, kPositionLimit);
Integer LastPageNumber = 0;

namespace {

// The number of bytes before the index of frame entries: entry 1 starts at byte 1000 of a frames
// file and at byte 11 of a charts file.
constexpr Long kFramesIndexOffset = 999, kChartsIndexOffset = 10;
constexpr Integer kPageKindSize = 5000;

Integer layout_in_range(Integer layout) { return layout < 1 || layout > 5 ? 3 : layout; }

void store_item(Integer i, const KestBSKRead::FrameDATA& d) {
    FrameX1(i) = d.X1;
    FrameY1(i) = d.Y1;
    FrameX2(i) = d.X2;
    FrameY2(i) = d.Y2;
    FrameFill(i) = d.Fill;
    FrameCL(i) = d.CL;
    FrameSpcl(i) = d.Spcl;
    FrameSTY(i) = d.STY;
    FrameSIZ(i) = d.SIZ;
    FrameFld1(i) = d.Fld1;
    FrameFld2(i) = d.Fld2;
}

// Must run before store_record, which writes to the kind and text arrays without checking their
// limits itself.
void check_record(const KestBSKRead::FrameRecord& r, const std::string& path) {
    if (r.KindCount > kKindLimit) AbortDamagedFile(path, "A frame has more than 11 kinds of items.");
    Integer texts = 0, variables = 0;
    for (Integer kind : r.ItemKinds) {
        texts += kind == 8;
        variables += kind == 7;
    }
    if (texts > kTextItemLimit || variables > kVariableItemLimit)
        AbortDamagedFile(path, "A frame has more than 600 text or 300 variable items.");
}

// Regroups the items by kind while keeping file order within each kind. With KindCount 8 and items
// of kinds 8, 3, 8, the kind 3 item goes to slot 0 and the others to 1 and 2; KindStart is 0 for
// kinds 1 to 3, 1 for kinds 4 to 8, and 3 at index 9.
void store_record(const KestBSKRead::FrameRecord& r) {
    FrameLayout = layout_in_range(r.Layout);
    KindCount = r.KindCount;
    ColorEffect = r.ColorEffect;
    BackColor1 = r.BackColor1;
    BackColor2 = r.BackColor2;
    KindStart.clear();
    KindItemCount.clear();
    // A negative count in the file is taken as 0.
    for (Integer k = 1; k <= KindCount; ++k) KindItemCount(k) = std::max<Integer>(r.ItemCounts[std::size_t(k - 1)], 0);
    Integer i = 0, texts = 0, variables = 0;
    for (Integer k = 1; k <= KindCount; ++k) {
        KindStart(k) = i;
        for (std::size_t n = 0; n < r.Items.size(); ++n) {
            if (r.ItemKinds[n] != k) continue;
            store_item(i++, r.Items[n]);
            if (k == 8) {
                ItemText(++texts) = r.ItemTexts[n];
                ReplaceAll("/n/", LineBreak, ItemText(texts));
            }
            if (k == 7) VarText(++variables) = r.ItemTexts[n];
        }
    }
    // Closes the last kind, so that KindStart(k) up to but not including KindStart(k + 1) is a
    // valid range for every kind.
    KindStart(KindCount + 1) = i;
}

// Reads the record at `position` of the file; an index entry of 0 or less is a frame
// that does not exist, shown as an empty full page.
void load_record(const std::string& path, const std::string& bytes, Long position) {
    if (position < 1) {
        clear_loaded_frame(1);
        return;
    }
    KestBSKRead::FrameRecord r;
    try {
        KestBSKRead::ReadFrameRecord(bytes, position, r, kFrameItemLimit);
    } catch (const rt::Error&) {
        AbortDamagedFile(path, "A frame holds more items than a page can.");
    }
    check_record(r, path);
    store_record(r);
}

// Deletes the file whenever it is there, but reports it only while the frame being edited is
// loaded. A failed delete does not change the answer.
bool template_pending(const std::string& path) {
    if (!CheckFileExists(path)) return false;
    try {
        rt::kill(path);
    } catch (const rt::Error&) {
    }
    return FrameNumber == -1;
}

// Page measures past 16 bits are an overflow, never wrapped or cut.
Integer checked_nearest(double v) { return rt::to_integer(v); }

// Leaves the paper size less 1440 twips in each direction, counting the strip the printer cannot
// reach as part of that margin. For paper 12240 twips wide with 11520 printable and 10 twips per
// pixel, dW is 720 and mX is 720, so the page is 1080 pixels wide and starts 36 pixels into the
// printable area.
void measure_printed_page() {
    const double dW = Printer.width_twips - Printer.scale_width_twips;
    const double dH = Printer.height_twips - Printer.scale_height_twips;
    const double mX = 1440 - dW, mY = 1440 - dH;
    TwipsPerPixelX = Printer.twips_per_pixel_x;
    TwipsPerPixelY = Printer.twips_per_pixel_y;
    PageSize[0] = checked_nearest((Printer.scale_width_twips - mX) / TwipsPerPixelX);
    PageSize[1] = checked_nearest((Printer.scale_height_twips - mY) / TwipsPerPixelY);
    PageLeft = static_cast<Integer>(checked_nearest(mX / TwipsPerPixelX) / 2);
    PageTop = static_cast<Integer>(checked_nearest(mY / TwipsPerPixelY) / 2);
    PageRight = static_cast<Integer>(PageLeft + PageSize[0]);
    PageBottom = static_cast<Integer>(PageTop + PageSize[1]);
}

// A half-page frame: the page shortened to 65 % and moved down by an inch and a half.
void shorten_to_half_page() {
    // The height comes first and the bottom last, since the bottom is worked out from the new top
    // and height.
    PageSize[1] = checked_nearest(PageSize[1] * 0.65);
    PageTop = static_cast<Integer>(PageTop + checked_nearest(2160 / TwipsPerPixelY));
    PageBottom = static_cast<Integer>(PageTop + PageSize[1]);
}

// The vertical shift of a frame on the printed page.
double frame_shift() {
    // Also shrinks PageSize for half pages, so it must be called before the scale factors are
    // computed. The caller subtracts the result: for a page 1000 high, layout 2 on the second half
    // of the sheet gives -500, which moves the items down by 500.
    if (!Printing) return 0;
    if (FrameLayout == 2) {
        PageSize[1] = checked_nearest(PageSize[1] / 2.0);
        return SheetHalf == 2 ? -PageSize[1] : 0;
    }
    if (FrameLayout == 3) shorten_to_half_page();
    return 0;
}

// Like frame_shift, this changes PageSize for the half-page layouts. For a height of 1000, layout
// 2 halves it to 500 and, on the second half of the sheet, gives 45 - 500 = -455. Layout 5 keeps
// the thirtieth computed first.
double chart_shift() {
    double s = checked_nearest(PageSize[1] / 30.0);
    if (!Printing) return s;
    switch (FrameLayout) {
        case 1:
        case 3:
            s = PageSize[1] / 30;
            // The shift has already been taken from the full height; shortening earlier would make
            // it smaller.
            if (FrameLayout == 3) shorten_to_half_page();
            break;
        case 2:
            PageSize[1] = checked_nearest(PageSize[1] / 2.0);
            s = SheetHalf == 2 ? checked_nearest(PageSize[1] * 0.09 - PageSize[1]) : 0;
            break;
        case 4: s = checked_nearest(PageSize[1] * 0.03); break;
        default: break;
    }
    return s;
}

// The layout word of page entry e; `invalid` set when its frame has no record.
Integer layout_of_entry(Integer e, bool& invalid, bool& anyHalf) {
    // Page kinds from 2 up count as full pages without any look at the frames file.
    if (e / kPageKindSize >= 2) return 1;
    // Entry 5017 is kind 1, frame 17. Index entries are 6 bytes apart, so that frame's entry
    // starts at 1000 + 6 * 16 = 1096 in a frames file and at 107 in a charts file.
    const Integer frame = static_cast<Integer>(e % kPageKindSize);
    const bool charts = rt::LCase(rt::file_name(FramesFile)) == "charts.pik";
    // Any other file name is the start of a name: the frame number and \".pik\" are appended to
    // it, giving one file per frame.
    const bool prefix = !charts && rt::LCase(rt::file_name(FramesFile)) != "frames.pik";
    const std::string path = prefix ? FramesFile + rt::CStr(Long{frame}) + ".pik" : FramesFile;
    // Frame 0 and the frames below it read their entry before the index, in the header.
    const Long entry = (charts ? kChartsIndexOffset : kFramesIndexOffset) + 1 + 6 * (Long{frame} - 1);
    // fault: an entry before the file's start cannot be read (the read fails the run); such a
    // frame is invalid, as one without a record is.
    if (entry < 1 || !CheckFileExists(path)) {
        invalid = true;
        return 1;
    }
    const BinaryFields f = BinaryFields::of_file(path);
    const Long position = f.long_at(entry);
    if (position <= 0) {
        invalid = true;
        return 1;
    }
    Integer layout = f.integer_at(position);
    // In a charts file the layout is in the upper byte of the word: 512 gives 2.
    if (charts) layout = static_cast<Integer>(layout / 256);
    if (layout < 1 || layout > 3) layout = 3;
    // Only ever set here, so the caller must clear it before the first entry.
    if (layout == 2) anyHalf = true;
    return layout;
}

}  // namespace

// With KindCount at 0, loops over the kinds find nothing to scale. When plain is false,
// ColorEffect keeps its last value.
void clear_loaded_frame(Integer layout, bool plain) {
    BackColor1 = BackColor2 = ColorTable(1);
    if (plain) ColorEffect = 0;
    FrameLayout = layout;
    KindCount = 0;
    KindStart.clear();
    KindItemCount.clear();
}

// A frame number outside 1..FrameCount, other than -1, returns at once and leaves the previously
// loaded frame in place.
void LoadFrame() {
    if (!((FrameNumber >= 1 && FrameNumber <= FrameCount) || FrameNumber == -1)) return;
    if (JobAction == -10) SelectPageBridge(0);
    if (template_pending(ProgramDir + "\\TEMPLATE.PIK"))
        AbortProgram("You may be attempting to use an older version of Skyloom Zedo Rivede.  If this problem "
                     "happens again check the versions of both the Zedo Rivede and Zozoz Edozido you are using.");
    const bool editing = FrameNumber == -1;
    const std::string path = editing ? ProgramDir + "\\Frame.tmp" : ConceptDir + "\\frames.pik";
    // Without a frames.pik the concept folder is taken as a chart library, and LoadChartPage
    // handles the page from here on.
    if (!editing && !CheckFileExists(path)) {
        LoadChartPage();
        return;
    }
    // No frame being edited: an empty half page on the default background, its effect the
    // last frame's.
    if (!CheckFileExists(path)) {
        clear_loaded_frame(3, false);
        return;
    }
    const std::string bytes = rt::read_file(path);
    // Frame.tmp holds a single record that starts at byte 1, so it needs no index lookup.
    load_record(path, bytes, editing ? 1 : KestBSKRead::FrameIndexEntry(bytes, FrameNumber, kFramesIndexOffset));
    ScaleFrameItems(false);
}

// Maps the file's grid, 10000 by 10000 for frames and 640 by 30000 for charts, onto the page. With
// a page 800 wide and PageLeft 20, a frame item at X1 5000 lands at 5000 * 0.08 + 20 = 420. The
// order matters: measuring resets the page, the shift may shrink it, and only then are the factors
// right.
void ScaleFrameItems(bool chart) {
    if (Printing) measure_printed_page();
    const double width = chart ? 640 : 10000, height = chart ? 30000 : 10000;
    const double s = chart ? chart_shift() : frame_shift();
    const double fx = PageSize[0] / width, fy = PageSize[1] / height;
    // fault: an item whose place on the page passes what an Integer holds would overflow, a
    // run-time error that ends the program without a word of why; it ends naming the file
    // that holds the item.
    try {
        for (Integer k = 1; k <= KindCount; ++k)
            for (Integer i = KindStart(k); i < KindStart(k + 1); ++i) {
                FrameX1(i) = checked_nearest(FrameX1(i) * fx + PageLeft);
                FrameX2(i) = checked_nearest(FrameX2(i) * fx + PageLeft);
                FrameY1(i) = checked_nearest(FrameY1(i) * fy - s + PageTop);
                // For items of kind 3 the shift s applies to Y1 only.
                FrameY2(i) = checked_nearest(FrameY2(i) * fy - (k == 3 ? 0 : s) + PageTop);
            }
    } catch (const rt::Error&) {
        const std::string file = chart               ? ConceptDir + "\\CHARTS.PIK"
                                 : FrameNumber == -1 ? ProgramDir + "\\Frame.tmp"
                                                     : ConceptDir + "\\frames.pik";
        AbortDamagedFile(file, "A frame's items lie far outside the page.");
    }
}

// The defaults are set first, so they stand when there is no file. Returns -1 without a file, 1
// when the header's mode word is 1, and 0 for any other value; storing that result is left to the
// caller.
Integer ReadFramesHeader(const std::string& dir) {
    ShowPageNumber = 1;
    ShowBorder = 1;
    PageFontStyle = 0;
    const std::string path = dir + "\\Frames.pik";
    if (!CheckFileExists(path)) return -1;
    const KestBSKRead::FramesHeader h = KestBSKRead::ReadFramesHeaderWords(rt::read_file(path));
    ShowPageNumber = h.ShowPageNumber;
    ShowBorder = h.ShowBorder;
    PageFontStyle = h.PageFontStyle;
    return h.LibraryMode == 1 ? 1 : 0;
}

// Counts in steps of half a sheet when printing. Layouts 2, 2, 1 give the numbers 1, 1, 2. A
// full-page frame that follows a single half also adds only 0.5, so layouts 2, 1, 1 give 1, 1, 2
// as well.
void NumberPages(bool& anyHalf) {
    anyHalf = false;
    bool invalid = false;
    if (RunMode == 2 || RunMode == 5) {
        double n = 1;
        for (Integer p = 1; p <= PageCount; ++p) {
            PageNumber(p) = static_cast<Integer>(std::floor(n));
            PageLayout(p) = layout_of_entry(PageEntry(p), invalid, anyHalf);
            // An overlay does not advance the count, so the next position gets the same page
            // number. Effect 11 is an overlay on screen only; when printing it counts as a page.
            const bool overlay = PageEffect(p) == 12 || (PageEffect(p) == 11 && !Printing);
            if (overlay) continue;
            const bool half = Printing && (n - std::floor(n) == 0.5 || PageLayout(p) == 2);
            n += half ? 0.5 : 1;
        }
        LastPageNumber = PageNumber(PageCount);
    } else {
        for (Integer p = 1; p <= PageCount; ++p) {
            // In the other run modes a position is itself the frame number. Positions stay below
            // 5000, so the page kind comes out as 0.
            PageLayout(p) = layout_of_entry(p, invalid, anyHalf);
            PageNumber(p) = p;
        }
        LastPageNumber = PageCount;
    }
    // Asked once after the whole list, so many invalid frames still bring a single message.
    if (invalid)
        plat::MsgBox("This presentation contains one or more invalid frames.  Check these concepts to ensure all "
                     "frames are valid.",
                     plat::vbInformation);
}

void AbortEmbeddedGraph() {
    AbortProgram("Embedded Skyloom graphs are not supported as separate frames in this version.  Program aborted.");
}

// These values repeat the initial ones at the top of the file; a variable added or changed there
// must be matched here.
void reset_page_definitions_state() {
    FrameLayout = 1;
    ColorEffect = 0;
    BackColor1 = BackColor2 = 0;
    KindCount = 0;
    KindItemCount.clear();
    KindStart.clear();
    for (auto* a : {&FrameX1, &FrameY1, &FrameX2, &FrameY2, &FrameFill, &FrameCL, &FrameSpcl, &FrameSTY, &FrameSIZ,
                    &FrameFld1, &FrameFld2})
        a->clear();
    ItemText.clear();
    VarText.clear();
    LibraryMode = 0;
    ShowPageNumber = 1;
    ShowBorder = 1;
    PageFontStyle = 0;
    PageNumber.clear();
    PageLayout.clear();
    LastPageNumber = 0;
}

}  // namespace gallery
