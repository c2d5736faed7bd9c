/*
 * Sends drawing calls one of two ways: between begin_pattern and end_pattern the path calls become
 * PDF operator text in the newest pattern, and otherwise they go on to the base document. A fill
 * with a pattern selected is painted in a marking colour whose number points into pattern_fills_,
 * which also holds the ordinary colour that fill_ tracked through save and restore. When the
 * document is finished, before_finish hands patterns and fills to add_tiling_patterns, so a
 * pattern must exist before a fill selects it.
 */
#include "libs/pdf/web/pdf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/basic_types.h"

namespace KestBSKWeb {
namespace {

std::string num(double v) {
    char buf[32];
    // Four significant digits with trailing zeros dropped: 5.5230 becomes 5.523 and 40.0 becomes
    // 40.
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

[[noreturn]] void fail(const std::string& description) { rt::raise(rt::err::invalid_call, "PDFlib", description); }

}  // namespace

int PdfWriter::open_file(std::string_view file_name) {
    // Kept because before_finish is given the path of the work file, while an error there has to
    // name the document.
    file_name_ = std::string(file_name);
    // Handles and fill numbers start again with each document.
    patterns_.clear();
    pattern_fills_.clear();
    return PdfDocument::open_file(file_name);
}

void PdfWriter::close() {
    if (in_pattern_) fail("Document closed inside a pattern");
    PdfDocument::close();
}

// The patterns go into the drawn document before it takes its name.
void PdfWriter::before_finish(const std::string& work_path) {
    if (!patterns_.empty()) add_tiling_patterns(work_path, file_name_, patterns_, pattern_fills_);
}

void PdfWriter::begin_page(double width, double height) {
    if (in_pattern_) fail("Page begun inside a pattern");
    PdfDocument::begin_page(width, height);
    // A new page starts in black, with no colours saved on the page before.
    fill_ = {};
    saved_fills_.clear();
}

void PdfWriter::setcolor(std::string_view fstype, std::string_view colorspace, double c1, double c2, double c3,
                         double c4) {
    const bool to_fill = fstype == "fill" || fstype == "both" || fstype == "fillstroke";
    // A negative handle, or a document without patterns, falls through to the base call.
    if (colorspace == "pattern" && to_fill && c1 >= 0 && !patterns_.empty()) {
        const std::size_t mark = pattern_fills_.size() + 1;
        PdfDocument::setcolor("fill", "rgb", mark_red(mark), mark_green(mark), 0, 0);
        PdfDocument::setcolor("fill", "pattern", 0, 0, 0, 0);
        // With 45 patterns, handle 46 wraps round to 1. fill_ stays as it was, so another pattern
        // selected next takes the same colour.
        pattern_fills_.push_back({int(c1) % int(patterns_.size()), fill_.red, fill_.green, fill_.blue});
        return;
    }
    PdfDocument::setcolor(fstype, colorspace, c1, c2, c3, c4);
    auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    if (!to_fill) return;
    // A colour space other than rgb or gray leaves the remembered colour unchanged.
    if (colorspace == "rgb") fill_ = {unit(c1), unit(c2), unit(c3)};
    else if (colorspace == "gray") fill_ = {unit(c1), unit(c1), unit(c1)};
}

void PdfWriter::save() {
    PdfDocument::save();
    saved_fills_.push_back(fill_);
}

void PdfWriter::restore() {
    PdfDocument::restore();
    // Needs a save before it on the same page, since begin_page empties the stack.
    fill_ = saved_fills_.back();
    saved_fills_.pop_back();
}

int PdfWriter::begin_pattern(double width, double height, double xstep, double ystep, int paint_type) {
    if (in_pattern_) fail("Pattern begun inside a pattern");
    patterns_.push_back({width, height, xstep, ystep, paint_type, {}});
    in_pattern_ = true;
    return int(patterns_.size()) - 1;
}

void PdfWriter::end_pattern() {
    if (!in_pattern_) fail("end_pattern without begin_pattern");
    in_pattern_ = false;
}

// The newest pattern is the open one, as begin_pattern refuses to nest.
void PdfWriter::draw(const std::string& op) { patterns_.back().content += op + "\n"; }

void PdfWriter::moveto(double x, double y) {
    if (!in_pattern_) return PdfDocument::moveto(x, y);
    draw(num(x) + " " + num(y) + " m");
}

void PdfWriter::lineto(double x, double y) {
    if (!in_pattern_) return PdfDocument::lineto(x, y);
    draw(num(x) + " " + num(y) + " l");
}

void PdfWriter::stroke() {
    if (!in_pattern_) return PdfDocument::stroke();
    draw("S");
}

void PdfWriter::fill_stroke() {
    if (!in_pattern_) return PdfDocument::fill_stroke();
    draw("B");
}

void PdfWriter::closepath_fill_stroke() {
    if (!in_pattern_) return PdfDocument::closepath_fill_stroke();
    draw("b");
}

void PdfWriter::rect(double x, double y, double width, double height) {
    if (in_pattern_) return draw(num(x) + " " + num(y) + " " + num(width) + " " + num(height) + " re");
    PdfDocument::moveto(x, y);
    PdfDocument::lineto(x + width, y);
    PdfDocument::lineto(x + width, y + height);
    PdfDocument::lineto(x, y + height);
    PdfDocument::closepath();
}

void PdfWriter::circle(double x, double y, double r) {
    if (!in_pattern_) {
        PdfDocument::moveto(x + r, y);
        PdfDocument::arc(x, y, r, 0, 360);
        return;
    }
    // Four Bezier quarters, as PDF has no circle operator.
    const double k = 0.5523 * r;
    // For r = 10 the control points lie 5.523 along the tangents, which keeps each quarter close
    // to a true arc.
    draw(num(x + r) + " " + num(y) + " m");
    draw(num(x + r) + " " + num(y + k) + " " + num(x + k) + " " + num(y + r) + " " + num(x) + " " + num(y + r) + " c");
    draw(num(x - k) + " " + num(y + r) + " " + num(x - r) + " " + num(y + k) + " " + num(x - r) + " " + num(y) + " c");
    draw(num(x - r) + " " + num(y - k) + " " + num(x - k) + " " + num(y - r) + " " + num(x) + " " + num(y - r) + " c");
    draw(num(x + k) + " " + num(y - r) + " " + num(x + r) + " " + num(y - k) + " " + num(x + r) + " " + num(y) + " c");
}

void PdfWriter::setdash(double b, double w) {
    if (in_pattern_) draw("[" + num(b) + " " + num(w) + "] 0 d");
}

void PdfWriter::setlinejoin(int join) {
    if (!in_pattern_) return PdfDocument::setlinejoin(join);
    draw(std::to_string(join) + " j");
}

void PdfWriter::setlinecap(int cap) {
    if (!in_pattern_) return PdfDocument::setlinecap(cap);
    draw(std::to_string(cap) + " J");
}

void PdfWriter::show_boxed(std::string_view text, double x, double y, double width, double height,
                           std::string_view mode, std::string_view) {
    if (text.empty()) return;
    const int font = int(get_value("font", 0));
    const double size = get_value("fontsize", 0);
    const double text_width = stringwidth(text, font, size);
    double left = x;
    // In a box 100 wide at x = 0, a text 40 wide starts at 60 for right and at 30 for center.
    if (mode == "right") left = x + width - text_width;
    else if (mode == "center") left = x + (width - text_width) / 2;
    // The line sits in the middle of its box, by the height of its capitals.
    const double baseline = y + (height - get_value("capheight", font) * size) / 2;
    // A box 30 high with capitals 18 high puts the baseline 6 above its lower edge.
    show_xy(text, left, baseline);
}

}  // namespace KestBSKWeb
