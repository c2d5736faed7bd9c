/*
 * Turns artwork files and number streams into drawing calls on a canvas or in a PDF document.
 * SetArtworkName picks the file; DrawArtwork looks at its extension and passes vector data to
 * FillImage and raster files to DrawBitmap. FillImage reads the stream as commands and points,
 * gathers polygons in a Pending, and has command_fill draw and empty it. Colours and fill mode
 * live in FillImage and carry on from one draw to the next.
 */
#include "render/frames/cls_artwork.h"

#include <vector>

#include "platform/output/output_device.h"
#include "platform/output/pdf_document.h"
#include "render/frames/generic_module.h"
#include "render/frames/presentation_readers.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBSKObject2 {
namespace {

constexpr Long kQBColor[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                               0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Limits for the geometry of one draw: the 3001st point or the 1001st polygon raises a subscript
// error.
constexpr std::size_t kMaxPoints = 3000;
constexpr std::size_t kMaxPolygons = 1000;

// The geometry gathered since the last draw, and the colours it will be drawn in.
struct Pending {
    std::vector<PointL> points;
    // One entry per polygon, in the order of the points; the last entry stays 0 until start or
    // command_fill writes current into it.
    std::vector<Long> counts;
    Long current = 0;

    // Closes the count of the polygon before and opens a new one. The count begins at 1 because
    // the start command carries the polygon's first point, which FillImage adds right after this
    // call.
    void start() {
        if (!counts.empty()) counts.back() = current;
        if (counts.size() == kMaxPolygons) rt::raise(rt::err::subscript);
        counts.push_back(0);
        current = 1;
    }
    void add(PointL p) {
        if (points.size() == kMaxPoints) rt::raise(rt::err::subscript);
        points.push_back(p);
    }
};

// Draws everything pending and starts afresh.
void command_fill(DeviceRef device, Pending& g, Integer fill_mode, Long outline, Long fill, bool pdf) {
    // Points before any polygon start belong to no polygon and are not drawn.
    if (!g.counts.empty()) g.counts.back() = g.current;
    const Integer rings = static_cast<Integer>(g.counts.size());
    const Integer total = static_cast<Integer>(g.points.size());
    if (pdf) {
        plat::PdfDocument& doc = device.document();
        FillComplexRegionPDF(doc, rings, total, g.points, g.counts, fill_mode % 2, outline, fill, 0);
        if (fill_mode % 2 == 1 && outline != fill)
            FillComplexRegionPDF(doc, rings, total, g.points, g.counts, 0, outline, fill, 0);
    } else {
        plat::OutputDevice& canvas = device.canvas();
        // Runs on across the rings, since their points lie end to end: with counts 4 and 3 the
        // second ring takes points 4 to 6, counted from 0.
        std::size_t next = 0;
        if (fill_mode % 2 == 1) PrepareToFill(device);
        canvas.SetForeColor(outline);
        canvas.SetFillColor(fill);
        canvas.SetFillStyle(fill_mode % 2 == 1 ? 0 : 1);
        std::vector<std::vector<plat::Point>> rings;
        for (Long count : g.counts) {
            std::vector<plat::Point> ring;
            for (Long i = 0; i < count && next < g.points.size(); ++i, ++next)
                ring.push_back({static_cast<double>(g.points[next].x), static_cast<double>(g.points[next].y)});
            if (ring.size() >= 2) rings.push_back(std::move(ring));
        }
        // One shape of all the rings: an artwork's holes and overlaps fill as they do in the PDF.
        if (fill_mode % 2 == 1) canvas.PolyPolygon(rings);
        else
            for (const std::vector<plat::Point>& ring : rings)
                for (std::size_t i = 1; i < ring.size(); ++i)
                    canvas.Line(ring[i - 1].x, ring[i - 1].y, ring[i].x, ring[i].y, outline);
    }
    g = Pending{};
}

}  // namespace

// Each base lies above its grid width, so an x inside the grid cannot be taken for a command: in
// the 600-wide grid, 610 to 613 are commands.
ImageGrid image_grid(Integer type) {
    switch (type) {
        case imgSkyloomImg: return {2000, 2000, 5000};
        case imgSkyloomArt: return {600, 400, 610};
        case imgShape:
        case imgSimpleArt: return {180, 180, 250};
        case imgArrows: return {600, 400, 610};
        default: rt::raise(rt::err::subscript);
    }
}

// Turns a colour code into an index of the digit string: 0 to 9 directly, 52 to 54 as 9, 55 and 56
// as 0, and other codes above 9 in cycles of seven. Code 20 gives (20 - 10) % 7 + 1 = 4, and the
// digit at index 4 is 3. A negative code raises invalid_call.
Integer artwork_pattern_digit(Integer code) {
    Integer k = code;
    if (code >= 52 && code <= 54) k = 9;
    else if (code == 55 || code == 56) k = 0;
    else if (code > 9) k = static_cast<Integer>((k - 10) % 7 + 1);
    static const std::string digits = "7752316400";
    if (k < 0 || k + 1 > static_cast<Integer>(digits.size())) rt::raise(rt::err::invalid_call);
    return static_cast<Integer>(digits[static_cast<std::size_t>(k)] - '0');
}

bool clsArtwork::SetArtworkName(std::string& result, const std::string& art_dir, const std::string& base_name,
                                const std::string& variable_name, Integer simple_index, const std::string& simple_file,
                                const std::string& program_dir) {
    return guarded("SetArtworkName", [&] {
        std::string base = base_name;
        // The variable name wins only if the art folder holds a file of that name with some
        // extension; otherwise the base name stays.
        if (!variable_name.empty() && !rt::dir_list(art_dir + "\\" + variable_name + ".*").empty()) base = variable_name;
        if (simple_index > 0) {
            result = program_dir + "\\" + simple_file;
            // Simple art is looked for in the program folder first and falls back to the art
            // folder; the stateless build uses the art folder in either case.
            if (!FileExists(result) || build().stateless) result = art_dir + "\\" + simple_file;
            return true;
        }
        const std::vector<std::string> found = rt::dir_list(art_dir + "\\" + base + ".*");
        // The first match decides the extension. With no match the result is the folder and a
        // backslash alone, and the call still returns true.
        result = art_dir + "\\" + (found.empty() ? std::string() : found.front());
        return true;
    });
}

bool clsArtwork::DrawArtwork(DeviceRef device, const std::string& file, Long x1, Long y1, Long x2, Long y2,
                             Integer show_bits, Integer simple_index) {
    return guarded("DrawArtwork", [&] {
        if (!build().stateless) SetDeviceColor(device, show_bits);
        guarded("ResetLineWidth", [&] { SetOutlineWidth(device, 1, 1.0f, build()); });
        rt::Array<Integer> data;
        if (simple_index > 0) {
            if (!LoadSkyloomImage(file, data, simple_index, build())) return false;
            return FillImage(device, x1, y1, x2, y2, imgSimpleArt, data, show_bits, 1, 0, 0);
        }
        std::string ext;
        GetFileExtension(file, ext);
        const bool pdf = pdf_output();
        const std::string known =
            pdf ? ".img.art.jpg.tif.png" : ".img.art.wmf.bmp.pcx.jpg.tif.tga.dxf.png.wpg.dcx.pcd.rle.dib";
        // The position in the list sorts the formats: .img is found at 1 and .art at 5, so
        // anything up to 8 is vector data and the rest are bitmaps. A file without an extension
        // counts as 1 and is read like an .img.
        const Long position = ext.empty() ? 1 : rt::InStr(known, ext);
        if (position == 0 && build().stateless)
            rt::raise(kRenderError, "", "Invalid artwork file extension '" + ext + "'. p_strFileName=" + file);
        if (position == 0) return false;
        if (position <= 8) {
            if (!LoadSkyloomImage(file, data, 0, build())) return false;
            return FillImage(device, x1, y1, x2, y2, position == 1 ? imgSkyloomImg : imgSkyloomArt, data, show_bits,
                             1, 0, 0);
        }
        DrawBitmap(device, file, x1, y1, x2, y2,
                   build().stateless ? GetDeviceColorBits(device) : DeviceState().BitmapColorBits());
        return true;
    });
}

void clsArtwork::draw_bitmap_pdf(DeviceRef device, const std::string& file, Long x1, Long y1, Long x2, Long y2) {
    clsDevice& state = DeviceState();
    plat::PdfDocument& pdf = device.document();
    const Long width = x2 - x1, height = y2 - y1;
    std::string folder, name, ext;
    GetDirAndFile(file, folder, name, ext);
    ext = rt::UCase(ext);
    name = rt::LCase(name);
    std::string kind;
    if (ext == "JPG") kind = "JPEG";
    else if (ext == "TIF") kind = "TIFF";
    else if (ext == "PNG" || ext == "GIF") kind = ext;
    else rt::raise(kRenderError, "", "File type not supported in PDF files: " + name);
    // fault: the writer asked for the bare name looks for it in the working folder, so an
    // image of any other art folder fails to open; the file is listed under its lower-cased
    // name and opened from where it lies.
    const std::string path = folder.empty() ? name : folder + "\\" + name;
    int image = state.GetPDFBitmapIndex(name);
    if (image < 0) {
        // Only an image that opened enters the list, so the list stays in step
        // with the writer's handles.
        image = pdf.open_image_file(kind, path, "", 0);
        if (image != -1) state.AddPDFBitmap(name);
    }
    // A rectangle less than one unit wide or high ends in the same error as a file that did not
    // open.
    if (image == -1 || width < 1 || height < 1) rt::raise(kRenderError, "", "Unable to open bitmap file: " + name);
    pdf.save();
    // PDF heights count up from the bottom of the page, so the lower edge y2 becomes the origin:
    // on a page 720 high, y2 = 200 gives 520.
    pdf.translate(x1, state.DeviceHeight() - y2);
    const double iw = pdf.get_value("imagewidth", image), ih = pdf.get_value("imageheight", image);
    // Each direction is stretched by itself, so proportions are not kept: an image 400 wide in a
    // rectangle 200 wide is scaled by 0.5.
    pdf.scale(width / iw, height / ih);
    pdf.place_image(image, 0, 0, 1);
    pdf.restore();
}

bool clsArtwork::DrawBitmap(DeviceRef device, const std::string& file, Long x1, Long y1, Long x2, Long y2,
                            Integer show_bits) {
    return guarded("DrawBitmap", " Bitmap=" + rt::shown_path(file), [&] {
        if (pdf_output()) {
            draw_bitmap_pdf(device, file, x1, y1, x2, y2);
            return true;
        }
        plat::OutputDevice& canvas = device.canvas();
        // The oldest build asks the device itself.
        const Integer depth = build().stateless ? GetDeviceColorBits(device)
                              : show_bits > 0   ? show_bits
                                                : GetCurrentDeviceColorBits();
        bool drawn;
        if (IsPrinterDevice(device)) {
            canvas.Print(" ");
            drawn = canvas.PaintPicture(file, x1, y1, x2, y2);
        } else {
            drawn = PaintPictureInColours(canvas, file, x1, y1, x2, y2, depth);
        }
        if (!drawn)
            rt::raise(kRenderError, "", "Unable to open bitmap file '" + rt::shown_path(file) + "'.");
        return true;
    });
}

// Walks the stream from position 1. A value equal to the base or one of the next three is a
// command; anything else is the x of a further point, with its y after it. With base 610, the
// values 610, 120, 80, 200, 90 start a polygon at (120, 80) and add (200, 90). Polygons gather
// until a draw, so several rings can form one shape with holes.
bool clsArtwork::FillImage(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Integer type,
                           const rt::Array<Integer>& data, Integer show_bits, Integer fill_mode_in, Long default_fill,
                           Long default_outline) {
    return guarded("FillImage", [&] {
        const bool pdf = pdf_output();
        const bool stateless = build().stateless;
        Integer depth = show_bits > 0 ? show_bits
                        : pdf         ? Integer(0)
                        : stateless   ? GetDeviceColorBits(device)
                                      : GetCurrentDeviceColorBits();
        ColorInfo colors;
        GetColorInfo(colors);
        const ImageGrid grid = image_grid(type);
        const Integer B = grid.base;
        // The older builds ask the device whether it prints; the oldest also whether it shows colour.
        const bool mono = !(stateless ? GetDeviceColor(device) : GetCurrentDeviceColor());
        const bool printing = build().newer ? DeviceState().Printing() : IsPrinterDevice(device);
        if (!pdf) {
            plat::OutputDevice& canvas = device.canvas();
            canvas.SetDrawMode(13);
            canvas.SetDrawStyle(0);
            if (build().newer ? DeviceState().OutputType() == Printout : IsPrinterDevice(device)) {
                canvas.SetCurrentY(0);
                canvas.Print(" ");
            }
        }
        // Scales are whole numbers in ten-thousandths: a rectangle 300 wide over a grid of 600
        // gives 5000, and x = 120 lands at x1 + 60. Arrow data is taken in device units, so its
        // scale is 1.
        const Long sx = type == imgArrows ? 10000 : rt::CLng(static_cast<double>(x2 - x1) / grid.width * 10000);
        const Long sy = type == imgArrows ? 10000 : rt::CLng(static_cast<double>(y2 - y1) / grid.height * 10000);
        Pending g;
        Long fill = default_fill, outline = default_outline;
        Integer fill_mode = fill_mode_in, outline_mode = 0, color_index = 0;
        auto point = [&](Long x, Long y) {
            g.add({x1 + rt::to_long(static_cast<std::int64_t>(x) * sx) / 10000,
                   y1 + rt::to_long(static_cast<std::int64_t>(y) * sy) / 10000});
        };
        auto solid_or_full = [&] {
            return printing || depth > 8 ? table_entry(colors.Color, color_index)
                                         : kQBColor[table_entry(colors.SolidColor, color_index) & 15];
        };
        // Mode 0 outlines in the current colour, mode 2 in table entry 1 and any other in entry
        // 10. Monochrome devices are put on mode 1 and so get entry 10.
        auto choose_outline = [&] {
            const Integer mode = mono ? Integer(1) : outline_mode;
            outline = mode == 0 ? solid_or_full() : mode == 2 ? table_entry(colors.Color, 1) : table_entry(colors.Color, 10);
        };
        auto draw = [&] { guarded("CommandFill", [&] { command_fill(device, g, fill_mode, outline, fill, pdf); }); };
        // The read position is a 16-bit integer: a stream past 32,767 overflows it.
        Integer pos = 1;
        // The loop stops before the last value because each round reads a pair.
        const Long last = data.ubound();
        auto step = [&](Integer k) { pos = rt::to_integer(static_cast<Long>(pos) + k); };
        auto at = [&](Integer k) { return data(rt::to_integer(static_cast<Long>(pos) + k)); };
        while (pos < last) {
            const Integer code = data(pos), value = at(1);
            step(2);
            if (code == B) {
                const Integer y = data(pos);
                step(1);
                g.start();
                point(value, y);
            } else if (code == B + 1) {
                // Outline geometry is drawn before the switch, or it would be drawn in the new
                // mode. Going from filling to outline draws nothing here.
                if (fill_mode == 0) draw();
                fill_mode = static_cast<Integer>((fill_mode + 1) % 2);
                if (type == imgSkyloomImg) {
                    outline_mode = value;
                    choose_outline();
                    step(1);
                } else {
                    // For the other types this command has no operand, so the second value of the
                    // pair is given back and read as the next code.
                    step(-1);
                }
            } else if (code == B + 2) {
                if (fill_mode == 0 && g.current > 0) draw();
                color_index = table_entry(colors.DOSColor, value);
                fill = table_entry(colors.Color, color_index);
                outline = solid_or_full();
                if (mono) {
                    fill = table_entry(colors.Pattern, artwork_pattern_digit(value));
                    outline = table_entry(colors.Color, 10);
                }
            } else if (code == B + 3) {
                if (type == imgSkyloomImg) {
                    // The position already stands past the first two values, so at(2) to at(4) are
                    // the fifth to seventh of an eight-value record: colour, pattern counted from
                    // 1, and outline mode.
                    color_index = table_entry(colors.DOSColor, at(2));
                    fill = table_entry(colors.Color, color_index);
                    const Integer pattern = static_cast<Integer>(at(3) - 1);
                    outline_mode = at(4);
                    choose_outline();
                    step(6);
                    if (mono) fill = table_entry(colors.Pattern, pattern);
                } else {
                    if (type == imgSkyloomArt || type == imgSimpleArt || mono) outline = table_entry(colors.Color, 10);
                    step(3);
                }
                draw();
            } else {
                point(code, value);
                ++g.current;
            }
        }
        // Lines may end without a draw command; filled polygons left over without one are dropped.
        if (fill_mode == 0) draw();
        if (!pdf) device.canvas().SetFillStyle(1);
        return true;
    });
}

bool clsArtwork::pdf_output() const { return build().newer && DeviceState().PDFOutput(); }

// Draws nothing: it only sets the fill style and ignores the name and rectangle.
bool clsArtwork::DrawTemplate(DeviceRef device, const std::string&, Long, Long, Long, Long) {
    return guarded("DrawTemplate", [&] {
        device.canvas().SetFillStyle(1);
        return true;
    });
}

}  // namespace KestBSKObject2
