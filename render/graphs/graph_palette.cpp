// Graph palette, element colours and text widths.
#include "platform/class_factory.h"
#include "platform/output/output_device.h"
#include "platform/output/pdf_document.h"
#include "presentation/components/read/graph_definition.h"
#include "render/frames/cls_pdf_info.h"
#include "render/graphs/cls_graph.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace KestBSKObject2 {
namespace {

// Chooses the fill colours of a graph's elements and measures its texts. ShadeSides finds an
// element's colour number from the graph's fields or from its place, keeps it in
// m_intFillColorIndex and has GetSkyloomColor look it up, while the older builds do all of this in
// older_shade. Colours are packed with red in the lowest byte. Widths come from measure_text,
// whose unit depends on where the output goes.
constexpr Long rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr Long grey(int g) { return rgb(g, g, g); }

// Five tables of fifteen colours: saturated, printing shades, screen shades, a
// fourth set, and grey levels for monochrome devices.
constexpr Long kPalette[5][15] = {
    {rgb(0, 0, 255), rgb(255, 0, 0), rgb(255, 255, 0), rgb(0, 255, 0), rgb(255, 128, 0), rgb(255, 0, 255),
     rgb(0, 255, 255), rgb(160, 0, 210), rgb(0, 255, 128), rgb(0, 128, 255), rgb(255, 0, 128), rgb(192, 192, 192),
     rgb(100, 160, 0), rgb(128, 64, 32), rgb(92, 0, 255)},
    {rgb(153, 153, 255), rgb(255, 160, 160), rgb(255, 255, 192), rgb(160, 255, 160), rgb(255, 191, 128),
     rgb(255, 160, 255), rgb(160, 255, 255), rgb(208, 91, 255), rgb(128, 255, 191), rgb(96, 191, 255),
     rgb(255, 128, 191), rgb(240, 240, 240), rgb(150, 255, 0), rgb(224, 160, 91), rgb(191, 160, 255)},
    {rgb(0, 0, 160), rgb(160, 0, 0), rgb(160, 160, 0), rgb(0, 160, 0), rgb(192, 64, 0), rgb(160, 0, 160),
     rgb(0, 160, 160), rgb(100, 0, 150), rgb(0, 160, 80), rgb(0, 80, 160), rgb(160, 0, 80), rgb(127, 127, 127),
     rgb(32, 128, 0), rgb(64, 32, 16), rgb(52, 0, 160)},
    {rgb(191, 191, 255), rgb(255, 96, 96), rgb(255, 255, 127), rgb(191, 255, 191), rgb(128, 32, 0), rgb(128, 0, 128),
     rgb(191, 255, 255), rgb(224, 160, 255), rgb(0, 128, 64), rgb(64, 160, 255), rgb(255, 191, 224), rgb(0, 0, 0),
     rgb(191, 255, 128), rgb(192, 128, 64), rgb(172, 128, 255)},
    {grey(215), grey(128), grey(248), grey(194), grey(235), grey(77), grey(164), grey(255), grey(48), grey(224),
     grey(94), grey(180), grey(32), grey(148), grey(0)},
};

}  // namespace

Integer rounded_number(const std::string& text) { return rt::CInt(rt::Val(text)); }

// Numbers start at 1 and step through the four colour tables in blocks of fifteen: for a front
// (side 2) in colour, 17 gives n = 2 in table 1, and 61 is back in table 0. Zero and negative
// numbers end at the fifteenth colour of the first table.
Long clsGraph::GetSkyloomColor(Integer index, Integer side, bool printing, bool color, Integer items) {
    return guarded("GetSkyloomColor", [&] {
        if (!build_->newer) plat::raise_not_supported("clsGraph");  // the older builds have their own table
        int n = index % 15;
        if (n <= 0) n = 15;
        int table = ((index - 1) / 15) % 4;
        if (table < 1) table = 0;
        // Monochrome overrides the block. In colour, a side other than 2 takes a pale or dark
        // shade instead, but with more than fifteen items the block is needed to tell elements
        // apart, so the side then keeps its front's colour.
        if (!color) table = 4;
        else if (side != 2 && items <= 15) table = printing ? 1 : 2;
        if (table == 4 && side == 1) return rgb(255, 255, 255);
        return kPalette[table][n - 1];
    });
}

// Without specified colours the numbering runs backwards: of three elements, k = 3 gets colour 1
// and k = 1 gets colour 3. With them, k picks the field directly, not through m_aintElementOrder.
Integer clsGraph::SetColorIndex(Integer k) {
    return guarded("SetColorIndex", [&] {
        if (field(8) == "SPECIFIED") return rounded_number(field(33 + k));
        return static_cast<Integer>(m_intNumElements - k + 1);
    });
}

// The older builds' own colours: bright fronts, dark sides, greys without colour.
Long clsGraph::older_shade(Integer p, Integer side) {
    static constexpr Long bright[] = {rgb(0, 0, 255),   rgb(255, 0, 0),   rgb(255, 255, 0), rgb(0, 255, 0),
                                      rgb(255, 128, 0), rgb(255, 0, 255), rgb(0, 255, 255), rgb(160, 0, 210),
                                      rgb(0, 255, 128), rgb(0, 128, 255), rgb(255, 0, 128), rgb(192, 192, 192)};
    static constexpr Long dark[] = {rgb(0, 0, 160),   rgb(160, 0, 0),  rgb(160, 160, 0), rgb(0, 160, 0),
                                    rgb(192, 64, 0),  rgb(160, 0, 160), rgb(0, 160, 160), rgb(100, 0, 150),
                                    rgb(0, 160, 80),  rgb(0, 80, 160), rgb(160, 0, 80),  rgb(127, 127, 127)};
    static constexpr int greys[] = {215, 128, 248, 194, 235, 77, 164};
    const Integer x = rt::InStr(field(8), "SPEC") > 0 ? rounded_number(field(33 + m_aintElementOrder(p)))
                                                      : static_cast<Integer>(m_intNumElements - p + 1);
    // Stored before the range checks, so it may hold a number for which black is returned.
    m_intFillColorIndex = x;
    if (!m_blnDeviceIsColor) {
        if (side == 1) return rgb(255, 255, 255);
        return x >= 1 && x <= 7 ? grey(greys[x - 1]) : 0;
    }
    // Keeps the index inside the two arrays of twelve.
    if (x < 1 || x > 12) return 0;
    return side == 2 ? bright[x - 1] : dark[x - 1];
}

Long clsGraph::ShadeSides(Integer p, Integer side) {
    return guarded("ShadeSides", [&] {
        if (!build_->newer) return older_shade(p, side);
        Integer x;
        if (rt::InStr(field(8), "SPEC") > 0) {
            const std::string item = KestBSKRead::list_item(field(103), m_aintElementOrder(p));
            // Colour 1 stands in only when the place lies past the end of the list. A list of two
            // items that ends with a separator splits into three pieces, so place 2 is still
            // inside it (3 > 2) and place 3 is not.
            x = item.empty() && rt::Split(field(103), KestBSKRead::kListSeparator).size() <= static_cast<std::size_t>(m_aintElementOrder(p))
                    ? Integer{1}
                    : rounded_number(item);
        } else {
            x = static_cast<Integer>(m_intNumElements - p + 1);
        }
        m_intFillColorIndex = x;
        // The element count goes along because GetSkyloomColor drops the separate side shades
        // above fifteen.
        return GetSkyloomColor(x, side, build_->newer && DeviceState().Printing(), m_blnDeviceIsColor, m_intNumElements);
    });
}

Long clsGraph::GetTextWidth(DeviceRef device, const std::string& text) {
    return guarded("GetTextWidth", [&] {
        if (build_->stateless) plat::raise_not_supported("clsGraph");  // not a member of the oldest build
        return measure_text(device, text);
    });
}

// Measures as GetTextWidth does, but without its check for the stateless build, so that the class
// can size texts in every build.
Long clsGraph::text_width(DeviceRef device, const std::string& text) {
    return guarded("GetTextWidth", [&] { return measure_text(device, text); });
}

Long clsGraph::measure_text(DeviceRef device, const std::string& text) {
    if (text.empty()) return Long{0};
    // PDF output is measured with the font handle and height held in the device state, not with
    // the canvas font.
    if (build_->newer && DeviceState().PDFOutput()) {
        const clsDevice& state = DeviceState();
        return rt::CLng(device.document().stringwidth(text, state.FontHandle(), state.FontHeight()));
    }
    const double width = device.canvas().TextWidth(text);
    // The older interface build measures the texts of its PDF text list in points.
    if (g_objPDFInfo) return collected_points(device, width);
    return rt::CLng(width);
}

}  // namespace KestBSKObject2
