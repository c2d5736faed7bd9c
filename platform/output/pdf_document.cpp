/*
 * Checks each drawing call against the state of the document and passes it to a page surface,
 * which either writes a file or paints pictures. open_file picks the surface, begin_page and
 * end_page bracket the drawing, and close drops the picture surface or has the file finished,
 * handed to before_finish and committed under its name. Colours, pen and font live in a graphics
 * state kept here and go to the surface with each paint or text call, while paths, transforms and
 * clips go to it directly. Font and image handles are indexes into vectors that live as long as
 * the document object.
 */
#include "platform/output/pdf_document.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/output/font_library.h"
#include "platform/output/pdf_file_surface.h"
#include "platform/output/pdf_image.h"
#include "platform/output/pdf_pictures.h"
#include "runtime/file_group.h"
#include "runtime/io_error.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace plat {
namespace {

// Being noreturn lets functions such as get_value end in a call to it without a return value.
[[noreturn]] void fail(const std::string& description) {
    rt::raise(rt::err::invalid_call, "PDFlib", description);
}

// A font as found, with what every line shown asks of it looked up once.
struct Font {
    std::string name;
    FontFace face;
    // Mutable so that the const accessors can fill it. Only a pointer is kept, so the object
    // font_metrics returns has to outlive this font.
    mutable const FontMetrics* measured = nullptr;
    // Optional rather than a plain number, so that a height of 0 also counts as looked up.
    mutable std::optional<double> cap;
    // Read from its file when first asked, as before.
    const FontMetrics& metrics() const {
        if (measured == nullptr) measured = &font_metrics(face);
        return *measured;
    }
    double cap_height() const {
        if (!cap) cap = pdf_cap_height(name);
        return *cap;
    }
};

// The graphics state that save and restore keep: colours, line width and font.
struct GraphicsState {
    PdfFill fill;
    PdfPen pen;
    // -1 means that no font is chosen, which show refuses.
    int font = -1;
    double font_size = 0;
};

}  // namespace

// The string is cut to the bytes really read, so a short file is searched only as far as it goes.
// The marker must lie wholly inside the block: offset 1019 is the last that matches, since 1019 +
// 5 = 1024. A file that cannot be opened counts as no PDF.
bool looks_like_pdf(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::string head(1024, '\0');
    head.resize(std::fread(head.data(), 1, head.size(), file));
    std::fclose(file);
    return head.find("%PDF-") != std::string::npos;
}

struct PdfDocument::Impl {
    std::string final_path;
    // The temporary the file is drawn in, beside its name and of this document's own making.
    std::unique_ptr<rt::AsideWriter> work;
    std::shared_ptr<PagePictures> pictures;  // set: pages are painted as pictures, no file
    std::unique_ptr<PdfPageSurface> surface;  // set while a document is open
    // Not an owner: it points into `surface` and has to be cleared whenever that is reset.
    PdfFileSurface* file = nullptr;            // the surface when it is the file
    bool in_page = false;
    int pages = 0;

    std::vector<std::pair<std::string, std::string>> info;
    // Bookmark handle n is entry n - 1, which leaves 0 free to mean the top level.
    std::vector<PdfOutlineEntry> outline;
    std::vector<Font> fonts;
    // Closing an image empties its slot instead of erasing it, so the other handles keep their
    // numbers.
    std::vector<std::optional<PdfImage>> images;

    GraphicsState gs;
    std::vector<GraphicsState> saved;
    bool underline = false;
    double text_x = 0, text_y = 0;
    bool has_point = false;

    ~Impl() { abandon(); }

    // Drops the surface before the temporary it draws in. Calling it again does no harm, so the
    // destructor can run it after a finished document as well as after one that was never closed.
    void abandon() {
        surface.reset();
        file = nullptr;
        work.reset();  // and the temporary with it
    }

    // The gate for operations that need a page: in_page is set only after a surface has begun one,
    // so the pointer is not null here.
    PdfPageSurface& page() {
        if (!in_page) fail("Function must not be called outside of a page");
        return *surface;
    }

    // The reference points into the vector, so a later findfont that adds a font may invalidate
    // it.
    const Font& font(int handle) const {
        if (handle < 0 || handle >= static_cast<int>(fonts.size())) fail("Bad font handle " + std::to_string(handle));
        return fonts[handle];
    }

    const PdfImage& image(int handle) const {
        if (handle < 0 || handle >= static_cast<int>(images.size()) || !images[handle])
            fail("Bad image handle " + std::to_string(handle));
        return *images[handle];
    }

    // Each page starts with default colours and pen and without a font, so setfont is needed again
    // after begin_page. The underline switch is not part of this and carries over.
    void reset_page_state() {
        gs = GraphicsState{};
        saved.clear();
        text_x = text_y = 0;
        has_point = false;
    }

    // A null fill or pen leaves that part out; with both null the path ends without ink. Either
    // way the path is used up, so the next lineto needs a new moveto or arc first.
    void paint(bool do_fill, bool do_stroke) {
        page().paint(do_fill ? &gs.fill : nullptr, do_stroke ? &gs.pen : nullptr);
        has_point = false;
    }

    // The document under its name: written whole beside it, then given the name.
    void finish(PdfDocument& document) {
        bool written = false;
        int reason = 0;
        try {
            written = file->finish(info, outline);  // a damaged font's subset raises here
            // Read now because `file` dangles once the surface is reset below.
            reason = file->error();
        } catch (...) {
            abandon();
            throw;
        }
        // The surface is let go before before_finish and commit work on the temporary.
        surface.reset();
        file = nullptr;
        if (!written) {
            abandon();
            access_error(reason);
        }
        try {
            // Runs on the temporary, ahead of the commit, so an exception here discards the new
            // document and the final name is not touched.
            document.before_finish(work->temporary());
        } catch (...) {
            abandon();
            throw;
        }
        try {
            work->commit();
        } catch (const rt::WriteError& e) {
            abandon();
            access_error(e.system_error);
        }
        work.reset();
    }

    // The document keeps what it held; the message names it and, when known, the system's reason.
    [[noreturn]] void access_error(int reason) const {
        const std::string why = reason != 0 ? std::string(" (") + std::strerror(reason) + ")" : std::string();
        rt::raise(rt::err::path_file_access, "PDFlib", "PDF file access error: '" + final_path + "'" + why);
    }
};

PdfDocument::PdfDocument() : d_(std::make_unique<Impl>()) {}

// Delegates first so that d_ exists. A non-null `pictures` is what later sends open_file and close
// down the picture branch.
PdfDocument::PdfDocument(std::shared_ptr<PagePictures> pictures) : PdfDocument() {
    d_->pictures = std::move(pictures);
}

// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
PdfDocument::~PdfDocument() = default;

int PdfDocument::open_file(std::string_view file_name) {
    if (d_->surface) fail("A document is already open");
    // For pictures the name is only remembered, neither resolved nor opened, so even an empty one
    // is accepted.
    if (d_->pictures) {
        d_->final_path = std::string(file_name);
        d_->surface = picture_surface(d_->pictures);
        return 1;
    }
    d_->final_path = rt::resolve_path(file_name);
    if (d_->final_path.empty()) return -1;
    auto file = std::make_unique<PdfFileSurface>();
    // A document is made again by any run: it takes its name without waiting for the disk.
    try {
        d_->work = std::make_unique<rt::AsideWriter>(d_->final_path, false);
    } catch (const rt::Error&) {
        return -1;
    }
    // Giving up the writer here leaves no surface and no temporary, so the object can try
    // open_file again.
    if (!file->open(d_->work->temporary())) {
        d_->work.reset();
        return -1;
    }
    // Taken before the move; moving the unique_ptr leaves the object at the same address.
    d_->file = file.get();
    d_->surface = std::move(file);
    return 1;
}

// A repeated key replaces the value and keeps its place. The entries are used only when the file
// is finished, so they can be set at any time before close.
void PdfDocument::set_info(std::string_view key, std::string_view value) {
    const std::string k(key), v(value);
    for (auto& entry : d_->info)
        if (entry.first == k) {
            entry.second = v;
            return;
        }
    d_->info.emplace_back(k, v);
}

void PdfDocument::begin_page(double width, double height) {
    if (!d_->surface) fail("No document is open");
    if (d_->in_page) fail("Function must not be called inside a page");
    if (width <= 0 || height <= 0) fail("Bad page size");
    // The state below changes only once the surface has taken the page; if this throws, the
    // document is still outside a page.
    d_->surface->begin_page(width, height);
    d_->in_page = true;
    ++d_->pages;
    d_->reset_page_state();
}

void PdfDocument::end_page() {
    d_->page().end_page();
    // A save without its restore must not reach into the next page.
    d_->saved.clear();
    d_->in_page = false;
}

// Ends a page that is still open. Without any page the temporary is discarded before the error is
// raised, because fail does not return.
void PdfDocument::close() {
    if (!d_->surface) fail("No document is open");
    if (d_->in_page) end_page();
    if (d_->pages == 0) {
        d_->abandon();
        fail("Document has no pages");
    }
    if (d_->pictures) {
        d_->surface.reset();
        return;
    }
    d_->finish(*this);
}

void PdfDocument::before_finish(const std::string&) {}

// Reached only when a derived class passes pictures to the constructor without overriding this.
std::unique_ptr<PdfPageSurface> PdfDocument::picture_surface(std::shared_ptr<PagePictures>) {
    fail("This document paints no pictures");
}

// The encoding is compared without regard to case, but the font name must match exactly to reuse a
// handle. Two names that lead to the same face therefore get two handles.
int PdfDocument::findfont(std::string_view name, std::string_view encoding, int) {
    if (rt::LCase(encoding) != "winansi" && rt::LCase(encoding) != "host")
        fail("Encoding '" + std::string(encoding) + "' not supported");
    for (std::size_t i = 0; i < d_->fonts.size(); ++i)
        if (d_->fonts[i].name == name) return static_cast<int>(i);
    const std::optional<FontFace> face = pdf_font_face(name);
    if (!face) fail("Font '" + std::string(name) + "' not found");
    d_->fonts.push_back(Font{std::string(name), *face, nullptr, std::nullopt});
    return static_cast<int>(d_->fonts.size() - 1);
}

void PdfDocument::setfont(int font, double size) {
    // Called for its check alone, as is page() below: a bad handle or a missing page raises before
    // the state changes.
    d_->font(font);
    d_->page();
    d_->gs.font = font;
    d_->gs.font_size = size;
}

double PdfDocument::stringwidth(std::string_view text, int font, double size) const {
    return d_->font(font).metrics().string_width(text, size);
}

// The handle arrives as a double and is truncated. "fontsize" and "font" ignore it, and "font"
// gives -1 while none is set.
double PdfDocument::get_value(std::string_view key, double modifier) const {
    const int handle = static_cast<int>(modifier);
    if (key == "capheight") return d_->font(handle).cap_height();
    if (key == "imagewidth") return d_->image(handle).width;
    if (key == "imageheight") return d_->image(handle).height;
    if (key == "fontsize") return d_->gs.font_size;
    if (key == "font") return d_->gs.font;
    fail("Unknown value '" + std::string(key) + "'");
}

void PdfDocument::set_parameter(std::string_view key, std::string_view value) {
    if (key != "underline") return;  // other switches have no meaning here
    d_->underline = rt::LCase(value) == "true";
}

// Needs no page, but begin_page puts the position back to (0, 0), so one set earlier is lost.
void PdfDocument::set_text_pos(double x, double y) {
    d_->text_x = x;
    d_->text_y = y;
}

void PdfDocument::show(std::string_view text) {
    PdfPageSurface& page = d_->page();
    if (d_->gs.font < 0) fail("No font set for text");
    const FontMetrics& m = d_->font(d_->gs.font).metrics();
    const double size = d_->gs.font_size, width = m.string_width(text, size);
    // The font's underline, below the baseline by its position, as wide as the text.
    const double t = m.underline_thickness() * size / 1000.0;
    // The position marks the middle of the line, hence the extra t / 2 to reach its lower edge.
    // With position 100, thickness 50 and size 10, t is 0.5 and the box runs from 1.25 to 0.75
    // below the baseline.
    const PdfBox line{d_->text_x, d_->text_y - m.underline_position() * size / 1000.0 - t / 2, width, t};
    page.text(m, size, d_->text_x, d_->text_y, text, d_->gs.fill.color, d_->underline ? &line : nullptr);
    // Two Courier characters at size 10 move the position by 12 points, where the next show goes
    // on.
    d_->text_x += width;
}

void PdfDocument::show_xy(std::string_view text, double x, double y) {
    set_text_pos(x, y);
    show(text);
}

// Only recorded here; the pen reaches the surface with the next stroke, so the width at that
// moment counts for the whole path.
void PdfDocument::setlinewidth(double width) {
    d_->page();
    d_->gs.pen.width = width;
}

void PdfDocument::setlinejoin(int join) {
    if (join < 0 || join > 2) fail("Bad line join " + std::to_string(join));
    d_->page();
    d_->gs.pen.join = join;
}

void PdfDocument::setlinecap(int cap) {
    if (cap < 0 || cap > 2) fail("Bad line cap " + std::to_string(cap));
    d_->page();
    d_->gs.pen.cap = cap;
}

void PdfDocument::moveto(double x, double y) {
    d_->page().move_to(x, y);
    d_->has_point = true;
}

// The page is checked first, so a call outside a page reports that and not the missing point.
void PdfDocument::lineto(double x, double y) {
    PdfPageSurface& page = d_->page();
    if (!d_->has_point) fail("lineto without a current point");
    page.line_to(x, y);
}

void PdfDocument::arc(double x, double y, double r, double alpha, double beta) {
    PdfPageSurface& page = d_->page();
    // Full turns are added until the sweep is not negative: from 350 to 10 degrees, -340 becomes
    // 20.
    double sweep = beta - alpha;
    while (sweep < 0) sweep += 360.0;
    // has_point tells the surface whether to join the arc to an existing path or start a new one.
    page.arc(x, y, r, alpha, sweep, d_->has_point);
    d_->has_point = true;
}

void PdfDocument::closepath() { d_->page().close_subpath(); }

void PdfDocument::stroke() { d_->paint(false, true); }
void PdfDocument::fill() { d_->paint(true, false); }
void PdfDocument::fill_stroke() { d_->paint(true, true); }

void PdfDocument::closepath_stroke() {
    closepath();
    stroke();
}

void PdfDocument::closepath_fill_stroke() {
    closepath();
    fill_stroke();
}

void PdfDocument::endpath() { d_->paint(false, false); }

void PdfDocument::clip() {
    d_->page().clip();
    // Clipping ends the path just as painting does.
    d_->has_point = false;
}

void PdfDocument::setrgbcolor(double red, double green, double blue) {
    setcolor("both", "rgb", red, green, blue, 0);
}

void PdfDocument::setcolor(std::string_view fstype, std::string_view colorspace, double c1, double c2,
                           double c3, double) {
    d_->page();
    const bool to_fill = fstype == "fill" || fstype == "both" || fstype == "fillstroke";
    const bool to_stroke = fstype == "stroke" || fstype == "both" || fstype == "fillstroke";
    if (!to_fill && !to_stroke) fail("Bad color type '" + std::string(fstype) + "'");
    // Components out of range are clamped, not refused: 1.2 becomes 1 and -0.1 becomes 0.
    auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    // Here c1 is a handle and not a component, so this branch returns before any colour is built.
    // The fill colour stays as it was, which is why it has to be set before the pattern.
    if (colorspace == "pattern") {
        const int handle = static_cast<int>(c1);
        if (handle < 0) fail("Bad pattern handle " + std::to_string(handle));
        // An uncoloured pattern, painted in the colour current when it is selected.
        if (to_fill) d_->gs.fill.hatch = handle % kHatchCount;
        return;
    }
    PdfRgb color;
    if (colorspace == "rgb") color = {unit(c1), unit(c2), unit(c3)};
    else if (colorspace == "gray") color = {unit(c1), unit(c1), unit(c1)};
    else fail("Bad color space '" + std::string(colorspace) + "'");
    // Replaces the whole fill; the -1 ends any pattern chosen earlier.
    if (to_fill) d_->gs.fill = PdfFill{color, -1};
    if (to_stroke) d_->gs.pen.color = color;
}

// The surface and the state kept here are saved together. The text position, the underline switch
// and the current point are not included.
void PdfDocument::save() {
    d_->page().save();
    d_->saved.push_back(d_->gs);
}

void PdfDocument::restore() {
    PdfPageSurface& page = d_->page();
    // Checked before the surface is touched, so that both stacks keep the same depth.
    if (d_->saved.empty()) fail("restore without save");
    page.restore();
    d_->gs = d_->saved.back();
    d_->saved.pop_back();
}

void PdfDocument::translate(double tx, double ty) { d_->page().transform(1, 0, 0, 1, tx, ty); }

// Positive angles turn counter-clockwise. At 90 degrees the computed cosine is a tiny residue near
// 6e-17; set to zero, it makes the matrix exactly 0 1 -1 0.
void PdfDocument::rotate(double degrees) {
    PdfPageSurface& page = d_->page();
    const double r = degrees * 3.14159265358979323846 / 180.0;
    // Quarter turns exactly: a page turned on its side keeps whole numbers.
    auto exact = [](double v) { return std::abs(v) < 1e-12 ? 0.0 : v; };
    const double c = exact(std::cos(r)), s = exact(std::sin(r));
    page.transform(c, s, -s, c, 0, 0);
}

void PdfDocument::scale(double sx, double sy) {
    // A zero factor would flatten everything drawn afterwards into a line or a point.
    if (sx == 0 || sy == 0) fail("Bad scaling factor");
    d_->page().transform(sx, 0, 0, sy, 0, 0);
}

// The image is read completely here. An unknown type or unreadable file returns -1 and uses up no
// handle: after image 0 and a failure, the next good image is 1.
int PdfDocument::open_image_file(std::string_view type, std::string_view file_name, std::string_view, int) {
    const std::string t = rt::LCase(type);
    const char* format = t == "jpeg" ? "JPEG" : t == "png" ? "PNG" : t == "gif" ? "GIF" : t == "tiff" ? "TIFF" : nullptr;
    if (format == nullptr) return -1;
    std::optional<PdfImage> image = read_image_file(rt::resolve_path(file_name), format);
    if (!image) return -1;
    d_->images.emplace_back(std::move(image));
    return static_cast<int>(d_->images.size() - 1);
}

// An image 8 pixels wide and 4 high placed at scale 10 covers 80 by 40 units.
void PdfDocument::place_image(int handle, double x, double y, double scale) {
    const PdfImage& image = d_->image(handle);
    d_->page().image(handle, image, x, y, scale);
}

void PdfDocument::close_image(int handle) {
    // Raises for a handle that is out of range or already closed.
    d_->image(handle);
    d_->images[handle].reset();
}

int PdfDocument::add_bookmark(std::string_view text, int parent, int open) {
    if (d_->pages == 0) fail("Bookmark before the first page");
    // The parent has to exist already: with two bookmarks made, 0, 1 and 2 are accepted. The check
    // comes before the push, so an entry cannot be its own parent.
    if (parent < 0 || parent > static_cast<int>(d_->outline.size())) fail("Bad bookmark parent " + std::to_string(parent));
    // The page is stored counting from 0 and is the last one begun, even when it has already
    // ended.
    d_->outline.push_back(PdfOutlineEntry{std::string(text), parent, open != 0, d_->pages - 1});
    // The first bookmark with text names the page picture; later ones on that page leave the title
    // alone.
    if (d_->pictures && d_->pictures->titles.back().empty()) d_->pictures->titles.back() = std::string(text);
    return static_cast<int>(d_->outline.size());
}

int PdfDocument::page_count() const { return d_->pages; }

}  // namespace plat
