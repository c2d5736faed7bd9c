// What a graph shows and how large: the x points and their labels, the text
// size, the widths kept for labels and names, the legend's rectangle and the
// depth of a 3-D graph.
#include "platform/output/output_device.h"
#include "platform/output/pdf_document.h"
#include "presentation/components/read/graph_definition.h"
#include "render/frames/cls_pdf_info.h"
#include "render/frames/generic_module.h"
#include "render/graphs/cls_graph.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace KestBSKObject2 {
namespace {

Integer limited_row(Long v) { return static_cast<Integer>(std::clamp<Long>(v, 0, 120)); }

}  // namespace

// Turns a row back into the number shown, with the base that SetYearsToShow chose. Client age 45
// and base 45 give row 20 the label 20; base 0 gives it 65.
std::string clsGraph::x_label(Integer o) const {
    if (m_strAxisType == "F") return m_astrFileLabel(o);
    return rt::CStr(static_cast<Long>(m_aintPointRow(o) + m_intClientAge - m_intLabelBase));
}

// Reads a row from a letter and a number, in either case: A for an age, B for an entry of
// key_values, Y for a row; other text is read as a plain number. At client age 45 and flag 0, A65
// gives row 20. The result is always held to 0..120, so text that gives a negative row ends up as
// 0.
Integer clsGraph::GetYear(const std::string& text, const rt::Array<std::string>& key_values) {
    return guarded("GetYear", [&] {
        const std::string first = rt::UCase(rt::Left(text, 1));
        const std::string rest = rt::Mid(text, 2);
        Long row;
        if (first == "A") row = rt::CLng(rt::Val(rest) - m_intClientAge + m_intAgeAdvancedFlag);
        else if (first == "B") row = limited_row(rt::CLng(rt::Val(key_values(rt::CLng(rt::Val(rest))))));
        else if (first == "Y") row = rt::CLng(rt::Val(rest));
        else row = rt::CLng(rt::Val(text));
        return limited_row(row);
    });
}

bool clsGraph::SetYearsToShow(const std::string& graph_dir, const rt::Array<std::string>& key_values, Integer rows) {
    return guarded("SetYearsToShow", [&] {
        m_astrGraphFields(64) = "";
        m_astrGraphFields(65) = rt::CStr(Long{m_intClientAge});
        m_astrGraphFields(66) = "";
        m_strAxisType = "Y";
        m_strAxisTitle = "Year";
        if (rt::LTrim(field(75)).empty()) m_astrGraphFields(75) = field(6);
        // Title and type must be settled before the label base is worked out from the type below.
        if (field(75) == "SPECIFIED") {
            m_strAxisTitle = field(85);
            m_strAxisType = rt::Left(field(84), 1);
        }
        // x_label adds the client age and takes off this base. Type Y thus shows the row itself, N
        // counts from field 89 at row 1, and D counts from the last two digits of the current
        // year. Other types show ages.
        if (m_strAxisType == "Y") m_intLabelBase = m_intClientAge;
        else if (m_strAxisType == "N") m_intLabelBase = rt::CInt(m_intClientAge - rt::Val(field(89)) + 1);
        else if (m_strAxisType == "D")
            m_intLabelBase = rt::CInt(m_intClientAge - rt::Val(rt::Right(rt::FormatDate(rt::Now(), "mm/dd/yyyy"), 2)) + 1);
        else m_intLabelBase = m_intAgeAdvancedFlag;
        if (m_strAxisType == "F") KestBSKRead::ReadGraphLabels(graph_dir + "\\" + field(24), m_astrFileLabel);
        Integer first = GetYear(field(31), key_values), last = GetYear(field(32), key_values);
        if (first < 0) first = 0;
        const Integer limit = !build_->newer                        ? 99
                              : rt::InStr(field(99), "120") > 0      ? 119
                              : rt::LCase(field(99)) == "none"       ? 150
                                                                     : 99;
        // An end of 0 or one past the age limit means up to the limit. At age 45 and limit 99 this
        // gives 55, which the loop below skips, so the last row is 54, age 99.
        if (last <= 0 || m_intClientAge + last > limit) last = static_cast<Integer>(limit - m_intClientAge + 1);
        const Integer most = build_->newer ? 150 : 120;
        Integer step = rounded_number(field(33));
        if (step == 0) step = 1;
        if (rows < last) {
            last = rows;
            // When the data ends early the step comes from the number of rows and replaces field
            // 33: 20 rows give 1, 25 give 2, 35 give 3 and 45 give 5.
            step = static_cast<Integer>(1 + (rows > 20) + (rows > 30) + 2 * (rows > 40));
        }
        // With a step of 5, rows 0, 5, 10 become 1, 5, 10. At step 1 the shift would show row 1
        // twice, so row 0 stays.
        const bool moved = first == 0 && step >= 2;
        m_intNumPoints = 0;
        for (Integer b = first; b <= last; b = static_cast<Integer>(b + step)) {
            if (b >= limit - m_intClientAge + 1) continue;
            if (m_intNumPoints == most) break;
            ++m_intNumPoints;
            m_aintPointRow(m_intNumPoints) = moved && m_intNumPoints == 1 ? Integer{1} : b;
        }
        // The drawing code divides by this count and takes the first segment of a row, so it must
        // not be 0.
        if (m_intNumPoints == 0) m_intNumPoints = 1;
        return true;
    });
}

// Settles the font and m_intTextHeight, which the other sizes here are built on, so it must run
// before them. The high byte of face is the family and its lowest bit means bold. A size of 4 or
// less asks for one that suits the width.
bool clsGraph::SetGraphTextSize(DeviceRef device, Long width, Integer face, Integer& size, Single zoom) {
    return guarded("SetGraphTextSize", [&] {
        // The older builds take Arial for the family code 1 alone, zoom a given size on every
        // device and know no PDF fonts.
        const bool newer = build_->newer;
        const bool sans = newer ? face / 256 != 0 : face / 256 == 1, bold = (face & 1) != 0;
        const bool pdf = newer && DeviceState().PDFOutput();
        // Zoom 1 leaves the size as it is; zoom 2 turns 10 into 17, which is cut to 14 below.
        if (size > 4 && (!newer || !DeviceState().Printing())) size = rt::CInt((zoom + 0.35) * size / 1.35);
        if (size <= 4) {
            if (pdf) {
                const clsDevice& state = DeviceState();
                // The page counts as 6500 wide: a graph over the full width gets 14, one over half
                // of it 7.
                size = static_cast<Integer>(rt::CLng(static_cast<double>(width) / state.DeviceWidth() * 6500) / 450);
            } else {
                plat::OutputDevice& d = device.canvas();
                // The canvas is measured in twips and then in pixels to turn width into twips;
                // 5400 twips give size 12. The canvas is left in pixel mode.
                d.SetScaleMode(1);
                const double twips = d.ScaleWidth();
                d.SetScaleMode(3);
                size = static_cast<Integer>(rt::CLng(width / d.ScaleWidth() * twips) / 450);
            }
        }
        // The graph is too narrow for text. A height of 0 tells SetMaxScaleSize to reserve no
        // widths and SetLegendSize to drop the legend.
        if (size <= 4) {
            if (newer) DeviceState().SetFontHeight(0);
            m_intTextHeight = 0;
            size = 0;
            return true;
        }
        if (size > 14) size = 14;
        if (pdf) {
            SetPDFFont(device.document(), size, static_cast<Integer>(face / 256), bold ? 2 : 0, 0);
            m_intTextHeight = DeviceState().FontHeight();
            return true;
        }
        plat::OutputDevice& d = device.canvas();
        SetDeviceFontName(d, sans ? "Arial" : "Times New Roman");
        d.SetFontItalic(false);
        d.SetFontBold(bold);
        d.SetFontUnderline(false);
        d.SetFontSize(size);
        // Measured only after name, weight and size are set, since the height depends on them.
        m_intTextHeight = rt::CInt(d.TextHeight("H"));
        if (g_objPDFInfo) m_intTextHeight = rt::to_integer(collected_points(device, m_intTextHeight));
        return true;
    });
}

// Entry 1 holds the width of the scale numbers, 2 that of a percentage and 3 that of the longest
// element name, which SetLegendSize reads; it must therefore run after this.
bool clsGraph::SetMaxScaleSize(DeviceRef device, Single top, Single bottom) {
    return guarded("SetMaxScaleSize", [&] {
        const Integer decimals = top < 100 && bottom > -100 ? 1 : 0;
        m_aintMaxTextWidth.fill(0);
        if (m_intTextHeight == 0) return true;
        auto width = [&](const std::string& s) { return rt::to_integer(text_width(device, s)); };
        m_aintMaxTextWidth[1] = width(" " + FormatNumber(top, decimals, 0) + " ");
        if (bottom < 0)
            m_aintMaxTextWidth[1] = std::max(m_aintMaxTextWidth[1], width(" " + FormatNumber(bottom, decimals, 0) + " "));
        m_aintMaxTextWidth[2] = width("00%");
        for (Integer i = 1; i <= m_intNumElements; ++i) {
            // The change stays in the stored name, so the legend later draws the same single line
            // that is measured here.
            m_astrElementName(i) = rt::Replace(m_astrElementName(i), "\r\n", " ");
            m_aintMaxTextWidth[3] = std::max(m_aintMaxTextWidth[3], width(m_astrElementName(i)));
        }
        return true;
    });
}

bool clsGraph::SetLegendSize(Long x1, Long y1, Long x2, Long y2, Long& lx1, Long& ly1, Long& lx2, Long& ly2,
                             Integer& columns) {
    return guarded("SetLegendSize", [&] {
        const Long h = m_intTextHeight, w = x2 - x1, e = m_intNumElements;
        // Room for the colour square with its gaps, 1.4 text heights, plus the longest name: 88
        // for a height of 20 and a name of 60.
        Long cw = rt::CLng(h * 0.7 * 2 + m_aintMaxTextWidth[3]);
        columns = 1;
        if (m_intLegendPosition > 2) {
            while (columns < e && e > 1 && cw * (columns + 1) < w) ++columns;
            // Avoids a last row with a single entry: five elements that would fit four columns are
            // set in three, as 3 and 2.
            if (columns + 1 == e && columns > 2) --columns;
        } else if (w < cw) {
            cw = w;
        }
        // The 0.45 makes rounding go up for a part row: 5 / 3 gives 2.12 and so 2 lines, 4 / 3
        // gives 1.78 and also 2, while 5 / 1 stays 5.
        const Long lines = rt::CLng(static_cast<double>(e) / columns + 0.45);
        const Long height = rt::CLng((lines + 0.4) * h);
        const Long total = cw * columns;
        lx1 = x1;
        lx2 = x1 + total;
        ly1 = y1;
        ly2 = y1 + height;
        // Positions above 2 are centred, 4 at the bottom edge; 2 goes to the right edge and 1
        // stays at the left.
        if (m_intLegendPosition > 2) {
            lx1 = x1 + w / 2 - total / 2;
            lx2 = lx1 + total;
        } else if (m_intLegendPosition == 2) {
            lx1 = x2 - total;
            lx2 = x2;
        }
        if (m_intLegendPosition == 4) {
            ly1 = y2 - height;
            ly2 = y2;
        }
        const double ratio = m_intLegendOnlyOption < 1 ? 0.4 : 2;
        // Beside a graph the legend may take up to 0.4 of the height.
        const bool fits = ratio * (y2 - y1) > height;
        if (h == 0 || m_intLegendPosition == 5 || !fits || w < total) {
            // This overwrites the chosen position, so DrawLegend returns at once, and the empty
            // rectangle takes no room.
            m_intLegendPosition = 5;
            lx1 = lx2 = 0;
            ly1 = ly2 = y1;
        }
        return true;
    });
}

// Turns three fields into the corners that Draw3dGraph builds on. A value out of range falls back
// to a default instead of being cut to the nearest limit.
clsGraph::Frame3d clsGraph::Set3dOptions(Long left, Long top, Long right, Long bottom) {
    return guarded("Set3dOptions", [&] {
        const Long h = m_intTextHeight;
        // Field 70 counts in steps of 0.05: 0 to 6 give 0.05 to 0.35, anything else 0.25. As m
        // stays below one half, yTop always lies above yBase and the wall keeps a height.
        Single m = static_cast<Single>((rounded_number(field(70)) + 1) * 0.05);
        if (m < 0.05f || m > 0.35f) m = 0.25f;
        Single u = static_cast<Single>(rounded_number(field(71)) / 100.0);
        if (u < 0.03f || u > 0.85f) u = 0.5f;
        Single ratio = static_cast<Single>(rt::Val(field(72)) / 100);
        if (ratio < 0.1f || ratio > 1) ratio = 1;
        Frame3d f{};
        f.x0 = left;
        f.x1 = right;
        f.xF = rt::CLng(left + u * (right - left));
        f.xB = rt::CLng(left + (1 - u) * (right - left));
        f.gap = rt::CInt(h * 0.2);
        // Keeps the gap and half a text line free below the front corner.
        const Long base = bottom - f.gap - h / 2;
        const double H = base - top;
        f.y0 = top;
        // For a top of 0, H = 400 and m = 0.25, the wall runs from 100 to 300 and the floor from
        // 300 to its front corner at 400.
        f.yTop = rt::CLng(top + m * H);
        f.yBack = rt::CLng(top + (1 - 2 * m) * H);
        f.yBase = rt::CLng(top + (1 - m) * H);
        f.yFront = base;
        f.ratio = ratio;
        return f;
    });
}

}  // namespace KestBSKObject2
