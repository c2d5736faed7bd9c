/*
 * Turns drawing calls made in caller units from the top-left corner into calls on a PDF document,
 * whose y axis runs up from the bottom. CreateDocument comes first: it fixes the scale factors,
 * opens the first page and selects a font, and the drawing members rely on all three. The cursor,
 * font handle, size and colour are kept here, so text can follow on and a new page can take the
 * settings up again. EndDoc gives the document away, after which drawing raises an error.
 */
#include "engine/framework/output/cls_pdf_file.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {
namespace {


struct FontEntry {
    const char* name;
    bool bold;
    bool italic;
};

// The only names the writer accepts, with what they say about weight and slant.
// The oblique Courier and Helvetica faces count as upright.
const FontEntry kFonts[] = {
    {"Courier", false, false}, {"Courier-Oblique", false, false}, {"Helvetica", false, false},
    {"Helvetica-Oblique", false, false}, {"Times-Roman", false, false}, {"Symbol", false, false},
    {"ZapfDingbats", false, false}, {"Arial", false, false}, {"Times New Roman", false, false},
    {"Courier-Bold", true, false}, {"Courier-BoldOblique", true, false}, {"Helvetica-Bold", true, false},
    {"Helvetica-BoldOblique", true, false}, {"Times-Bold", true, false},
    {"Times New Roman Bold", true, false}, {"Arial Bold", true, false},
    {"Times-Italic", false, true}, {"Times New Roman Italic", false, true}, {"Arial Italic", false, true},
    {"Times-BoldItalic", true, true}, {"Arial Bold Italic", true, true},
    {"Times New Roman Bold Italic", true, true},
};

// One row serves both directions: plain to styled when a style is switched on, styled to plain
// when it is switched off.
struct Partner {
    const char* plain;
    const char* styled;
};

// Symbol and ZapfDingbats have no row, so bold never takes on them.
const Partner kBoldPartners[] = {
    {"Courier", "Courier-Bold"},
    {"Courier-Oblique", "Courier-BoldOblique"},
    {"Helvetica", "Helvetica-Bold"},
    {"Helvetica-Oblique", "Helvetica-BoldOblique"},
    {"Times-Roman", "Times-Bold"},
    {"Times-Italic", "Times-BoldItalic"},
    {"Times New Roman", "Times New Roman Bold"},
    {"Times New Roman Italic", "Times New Roman Bold Italic"},
    {"Arial", "Arial Bold"},
    {"Arial Italic", "Arial Bold Italic"},
};

// Courier and Helvetica have no row here, so asking for italic leaves their face as it is, even
// though oblique names exist in the font table.
const Partner kItalicPartners[] = {
    {"Times-Roman", "Times-Italic"},
    {"Times-Bold", "Times-BoldItalic"},
    {"Times New Roman", "Times New Roman Italic"},
    {"Times New Roman Bold", "Times New Roman Bold Italic"},
    {"Arial", "Arial Italic"},
    {"Arial Bold", "Arial Bold Italic"},
};

// The match is exact, case included. The pointer leads into the static table and stays valid.
const FontEntry* find_font(std::string_view name) {
    for (const FontEntry& f : kFonts)
        if (name == f.name) return &f;
    return nullptr;
}

// `styled` tells whether the current face already has the style, and so which column is searched.
// In the bold table "Times-Bold" with true gives "Times-Roman"; a name without a row gives null.
template <std::size_t N>
const char* partner_of(const Partner (&table)[N], std::string_view name, bool styled) {
    for (const Partner& p : table) {
        if (!styled && name == p.plain) return p.styled;
        if (styled && name == p.styled) return p.plain;
    }
    return nullptr;
}

// The file is there and has something in it; any failure counts as missing. Asked of every
// new document, whose file is usually not there yet: no error is raised for it.
bool FileExists(std::string_view path) {
    struct stat st;
    return !path.empty() && ::stat(rt::resolve_path(path).c_str(), &st) == 0 && st.st_size > 0;
}

// The conversion raises an error when the floored value does not fit an Integer.
Integer floor_integer(double v) { return rt::to_integer(std::floor(v)); }

// Left$ with a separator that must be there, as the writer's parsing relies on.
std::pair<std::string, std::string> split_at(std::string_view s, char sep) {
    const std::size_t pos = s.find(sep);
    if (pos == std::string_view::npos) rt::raise(rt::err::invalid_call, "clsPdfFile", "Invalid procedure call or argument");
    return {std::string(s.substr(0, pos)), std::string(s.substr(pos + 1))};
}

std::string without_parentheses(std::string s) {
    std::erase(s, '(');
    std::erase(s, ')');
    return s;
}

}  // namespace

// Red sits in the lowest byte and blue in the third, so 0x0000FF gives 1, 0, 0. Bits above the
// third byte are ignored.
WebColor GetWebColor(Long color) {
    return WebColor{static_cast<rt::Single>(color & 255) / 255.0f,
                    static_cast<rt::Single>((color >> 8) & 255) / 255.0f,
                    static_cast<rt::Single>((color >> 16) & 255) / 255.0f};
}

LineCoordinates parse_line_coordinates(std::string_view text) {
    // The first '-' parts the two points, so the first point must not hold a minus sign. A text
    // without '-', or a half without a comma, raises an error.
    auto [first, second] = split_at(text, '-');
    auto point = [](const std::string& half) {
        auto [x, y] = split_at(without_parentheses(rt::Trim(half)), ',');
        return std::pair{std::floor(rt::Val(rt::Trim(x))), std::floor(rt::Val(rt::Trim(y)))};
    };
    const auto a = point(first), b = point(second);
    return LineCoordinates{a.first, a.second, b.first, b.second};
}

clsPdfFile::clsPdfFile() : pdf_(std::make_unique<plat::PdfDocument>()) {}

clsPdfFile::clsPdfFile(std::unique_ptr<plat::PdfDocument> document) : pdf_(std::move(document)) {}

// An exception leaving a destructor would end the process, so failures stop here. A caller that
// needs to know of them calls EndDoc itself.
clsPdfFile::~clsPdfFile() {
    try {
        EndDoc();
    } catch (...) {
    }
}

// The document is gone after EndDoc or Abandon; a late call then raises error 91 instead of
// following a null pointer.
plat::PdfDocument& clsPdfFile::pdf() const {
    if (!pdf_) rt::raise(91, "clsPdfFile", "Object variable or With block variable not set");
    return *pdf_;
}

plat::PdfDocument& clsPdfFile::GetPDFObj() { return pdf(); }

bool clsPdfFile::CreateDocument(std::string_view p_strFileName, bool p_blnAppend, Integer p_intScaleWidth,
                                Integer p_intScaleLength, bool p_blnLandscape) {
    landscape_ = p_blnLandscape;
    // Letter paper in points: 8.5 by 11 inches at 72 points to the inch.
    page_width_ = landscape_ ? 792 : 612;
    page_height_ = landscape_ ? 612 : 792;
    // A landscape page ignores the caller's scale: with these values both factors come out as 1.
    if (landscape_) {
        p_intScaleWidth = 792;
        p_intScaleLength = 612;
    }
    // Points per caller unit: a scale width of 306 on a 612 point page gives 2. A zero or negative
    // scale falls back to 1, which also avoids dividing by zero.
    x_factor_ = p_intScaleWidth > 0 ? static_cast<double>(page_width_) / p_intScaleWidth : 1.0;
    y_factor_ = p_intScaleLength > 0 ? static_cast<double>(page_height_) / p_intScaleLength : 1.0;
    cur_x_ = cur_y_ = 0;
    file_name_ = std::string(p_strFileName);
    // fault: an existing file is not deleted before the new document is complete, as the
    // steps would delete it (a new document) or move it to a ".tmp" copy that the new one is
    // then written over (an append): a full disk or a run killed part-way would leave no
    // earlier document, or only its copy under another name, and nothing written in its place.
    // The document is written aside and replaces the file whole; the earlier pages of an
    // appended run are joined from the file itself.
    if (FileExists(file_name_) && p_blnAppend) {
        if (pdf().open_file(file_name_) == -1) return false;
    } else {
        // A missing or empty file takes this branch even for an append, so the document
        // information is set for it too.
        pdf().open_file(file_name_);
        pdf().set_info("Creator", "RUVAVAD.DLL");
        pdf().set_info("Author", "KEST DEVELOPMENT");
        pdf().set_info("Title", "PDF CREATOR");
    }
    pdf().begin_page(page_width_, page_height_);
    // The size must be set before the font, because SetPdfFont passes it on to the document.
    font_size_ = 10;
    SetPdfFont("Times-Roman");
    return true;
}

// Setting rounds and reading floors, so a position may read back changed: with a factor of 0.5, 7
// is held as 4 points and reads as 8.
double clsPdfFile::CurrentX() const { return floor_integer(cur_x_ / x_factor_); }
double clsPdfFile::CurrentY() const { return floor_integer(cur_y_ / y_factor_); }
// Rounds twice, first to whole units and then to whole points. With a factor of 0.5, 10.6 becomes
// 11, then 5.5, then 6, where a single rounding would give 5.
void clsPdfFile::SetCurrentX(double x) { cur_x_ = rt::to_integer(rt::to_integer(x) * x_factor_); }
void clsPdfFile::SetCurrentY(double y) { cur_y_ = rt::to_integer(rt::to_integer(y) * y_factor_); }

// An unknown name returns before anything changes. A known one resets both style flags to those of
// the face, dropping styles asked for earlier.
void clsPdfFile::SetPdfFont(std::string_view name) {
    const FontEntry* entry = find_font(name);
    if (entry == nullptr) return;
    bold_ = entry->bold;
    italic_ = entry->italic;
    font_handle_ = pdf().findfont(name, "winansi", 0);
    font_name_ = std::string(name);
    face_bold_ = entry->bold;
    face_italic_ = entry->italic;
    pdf().setfont(font_handle_, font_size_);
}

void clsPdfFile::SetFontName(std::string_view name) { SetPdfFont(name); }

void clsPdfFile::SetFontSize(double points) {
    // Sizes are whole points, halves going to the even number: 10.5 becomes 10.
    font_size_ = rt::to_integer(points);
    pdf().setfont(font_handle_, font_size_);
}

void clsPdfFile::SetFontBold(bool on) {
    bold_ = on;
    // The wish is compared with the face in use, so asking for a style it already has changes
    // nothing. The slant survives: bold switched off on "Arial Bold Italic" selects "Arial
    // Italic".
    if (on != face_bold_) switch_style(bold_, partner_of(kBoldPartners, font_name_, face_bold_));
}

void clsPdfFile::SetFontItalic(bool on) {
    italic_ = on;
    if (on != face_italic_) switch_style(italic_, partner_of(kItalicPartners, font_name_, face_italic_));
}

// `flag` refers to bold_ or italic_. Each bold or italic face in the font table has a plain
// partner, so a null partner comes only from switching a style on, and false then agrees with the
// face.
void clsPdfFile::switch_style(bool& flag, const char* partner) {
    if (partner != nullptr) SetPdfFont(partner);
    else flag = false;  // a face without a partner keeps its style
}

void clsPdfFile::SetFontUnderline(bool on) {
    underline_ = on;
    pdf().set_parameter("underline", on ? "true" : "false");
}

void clsPdfFile::apply_color() {
    const WebColor c = GetWebColor(fore_color_);
    pdf().setrgbcolor(c.red, c.green, c.blue);
}

void clsPdfFile::SetForeColor(plat::Color color) {
    fore_color_ = color;
    apply_color();
}

double clsPdfFile::TextWidth(std::string_view text) {
    return rt::to_integer(pdf().stringwidth(text, font_handle_, font_size_) / x_factor_);
}

double clsPdfFile::TextHeight(std::string_view) { return font_size_; }

double clsPdfFile::Width() const { return rt::to_integer(page_width_ / x_factor_); }
double clsPdfFile::Height() const { return rt::to_integer(page_height_ / y_factor_); }

Integer clsPdfFile::GetInchMeasurementInUnits(double p_dblInchMeasurment, bool p_blnXCoordinate) const {
    // Points divided by points per unit: one inch with a factor of 0.5 is 144 units.
    return rt::to_integer(p_dblInchMeasurment * 72.0 / (p_blnXCoordinate ? x_factor_ : y_factor_));
}

void clsPdfFile::PrintToPDF(std::string_view p_Value) {
    if (p_Value.empty()) return;
    const double cap = pdf().get_value("capheight", font_handle_);
    // The cursor marks the top of the capitals, while the document places text by its baseline
    // measured from the bottom. The rounded cap height is therefore taken off as well.
    const double y = page_height_ - cur_y_ - rt::to_integer(font_size_ * cap);
    pdf().set_text_pos(cur_x_, y);
    pdf().show(p_Value);
    // The cursor moves right by the rounded text width, so the next call continues the line.
    // Moving down is left to the caller.
    cur_x_ = rt::to_integer(cur_x_ + pdf().stringwidth(p_Value, font_handle_, font_size_));
}

void clsPdfFile::DrawLine(std::string_view p_strCoordinates, Integer& Thick) {
    const LineCoordinates c = parse_line_coordinates(p_strCoordinates);
    // Coordinates were floored once in caller units and are floored again in points: with a factor
    // of 0.5, 101.9 becomes 101 and then 50.
    const double x1 = std::floor(c.x1 * x_factor_), y1 = std::floor(c.y1 * y_factor_);
    const double x2 = std::floor(c.x2 * x_factor_), y2 = std::floor(c.y2 * y_factor_);
    // Thickness counts quarter points and its sign is ignored, so -8 gives 2 points. Zero draws
    // the same line as 1.
    const double width = Thick == 0 ? 0.25 : std::abs(static_cast<int>(Thick)) * 0.25;
    pdf().setlinewidth(width);
    pdf().moveto(x1, page_height_ - y1);
    pdf().lineto(x2, page_height_ - y2);
    pdf().stroke();
    // Puts the width back to 1, because DrawArc strokes without setting one.
    if (width != 1.0) pdf().setlinewidth(1);
    // Only the x position follows the line to its end; the y position stays.
    cur_x_ = rt::to_integer(x2);
}

// Centre and radius are taken in points: the scale factors are not applied here, as they are in
// DrawLine. Only y is turned over.
void clsPdfFile::DrawArc(double p_dblCenterX, double p_dblCenterY, double p_dblRadius, double p_dblAngleFrom,
                         double p_dblAngleTo) {
    pdf().arc(p_dblCenterX, page_height_ - p_dblCenterY, p_dblRadius, p_dblAngleFrom, p_dblAngleTo);
    pdf().stroke();
}

bool clsPdfFile::DrawImageFile(std::string_view aName, Integer x1, Integer y1, Integer x2, Integer y2) {
    if (rt::Trim(aName).empty() || !FileExists(aName)) return false;
    const std::size_t dot = aName.rfind('.');
    if (dot == std::string_view::npos) return false;
    // The extension alone picks the image type, whatever the file holds. Case does not matter, but
    // the spelling does: "tiff" is accepted and "tif" is not.
    std::string type = rt::LCase(rt::Trim(aName.substr(dot + 1)));
    if (type == "jpg") type = "jpeg";
    if (type != "jpeg" && type != "png" && type != "tiff" && type != "gif") return false;
    const int image = pdf().open_image_file(type, aName, "", 0);
    if (image == -1) return false;
    const double width = pdf().get_value("imagewidth", image);
    const double height = pdf().get_value("imageheight", image);
    if (width > 0 && height > 0) {
        // The scaling below changes the whole coordinate system, so it is kept between save and
        // restore; otherwise later drawing would be scaled too.
        pdf().save();
        rt::Single sx = static_cast<rt::Single>(std::abs(x2 - x1) / width);
        rt::Single sy = static_cast<rt::Single>(std::abs(y2 - y1) / height);
        // A box without width or height keeps the image's own size in that direction.
        if (sx == 0) sx = 1;
        if (sy == 0) sy = 1;
        if (sx > 0 && sy > 0 && x1 <= page_width_ && y2 <= page_height_) {
            pdf().scale(sx, sy);
            // Positions are now read in scaled units, so they are divided by the scale to land on
            // the intended point. The anchor is the box's lower-left corner, hence x1 with y2.
            pdf().place_image(image, x1 / sx, (page_height_ - y2) / sy, 1);
        }
        pdf().restore();
    }
    pdf().close_image(image);
    return true;
}

Long clsPdfFile::BookMark(std::string_view Name) { return pdf().add_bookmark(Name, 0, 0); }

void clsPdfFile::NewPage() {
    pdf().end_page();
    pdf().begin_page(page_width_, page_height_);
    // Font and size are set again for the new page, since the setting made on the previous page
    // ends with it.
    pdf().setfont(font_handle_, font_size_);
    // A new page starts black; the writer's colour carries over as its callers expect.
    if (fore_color_ != 0) apply_color();
    cur_x_ = cur_y_ = 0;
}

void clsPdfFile::EndDoc() {
    if (!pdf_) return;
    // The document is moved out before it is finished, so if a step throws, pdf_ is already empty
    // and the destructor does not try again. A second EndDoc returns at once.
    std::unique_ptr<plat::PdfDocument> doc = std::move(pdf_);
    doc->end_page();
    doc->close();
}

}  // namespace engine
