/*
 * Draws a frame: sets up the shared device state, reads the items from a file, lays out their box
 * and sends each item to a shape, line, artwork, text or graph drawer. DrawFrame and DrawFrame2
 * both run draw_frame, which makes one pass, or two when a second frame number is given. Each pass
 * fills a FramePass with colours, box and zoom, and a FrameDrawer then draws the items kind by
 * kind. Newer builds keep the device's facts in the state through SetDeviceInformation; older ones
 * ask the device and put back the state they found.
 */
#include "render/frames/cls_control.h"

#include <vector>

#include "platform/output/output_device.h"
#include "platform/output/pdf_document.h"
#include "presentation/components/read/frames_file.h"
#include "render/frames/cls_artwork.h"
#include "render/frames/cls_line.h"
#include "render/frames/cls_pdf_info.h"
#include "render/frames/cls_shape.h"
#include "render/frames/cls_text.h"
#include "render/frames/generic_module.h"
#include "render/frames/graph_drawer.h"
#include "render/frames/page_background.h"
#include "render/frames/presentation_readers.h"
#include "render/frames/text_fields.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace KestBSKObject2 {
namespace {

using KestBSKRead::clsPageItem;
using KestBSKRead::FrameProperties;

// Values of ObjectTypeIndex in the items read from a frame file. draw_items goes through six of
// these kinds; BoxType is not among them.
enum ObjectType : Integer {
    ShapeType = 1, LineType = 2, GraphType = 5, BoxType = 6, VariableType = 7, TextType = 8, ArtworkType = 9
};

constexpr Long kWhite = 0xFFFFFF;
constexpr double kPageBaseWidth = 10800;  // twips: 540 points, 7.5 inches
constexpr double kPageBaseHeight = 14400;  // 720 points, 10 inches

// Where and how large the frame is drawn on this pass.
struct FrameBox {
    // In device units. A width or height below 1 counts as not given, and draw_frame fills in the
    // device's size before the layout.
    Long w = 0, h = 0, ox = 0, oy = 0;
    Single zoom_x = 1, zoom_y = 1;
};

// The drawers of one DrawFrame call, each created when first needed.
struct Drawers {
    explicit Drawers(const RenderBuild& b) : build(b) {}
    const RenderBuild& build;
    std::unique_ptr<clsShape> shape;
    std::unique_ptr<clsLine> line;
    std::unique_ptr<clsArtwork> artwork;
    std::unique_ptr<clsText> text;
    std::unique_ptr<GraphDrawer> graph;

    template <class T>
    T& get(std::unique_ptr<T>& slot) {
        if (!slot) slot = std::make_unique<T>(build);
        return *slot;
    }
    // The graph drawer is created through its registered class name, not built directly like the
    // others, so the library's clsGraph must be registered before the first graph is drawn.
    GraphDrawer& graphs() {
        if (!graph) graph = plat::CreateObjectAs<GraphDrawer>(std::string(build.library) + ".clsGraph");
        return *graph;
    }
};

// Everything one frame pass draws with.
struct FramePass {
    // Table and options are held by reference, so the pass must not outlive the DrawFrame call
    // that supplied them.
    FramePass(DeviceRef d, const BridgeValueTable& t, const DrawFrameOptions& o) : device(d), table(t), options(o) {}
    DeviceRef device;
    const BridgeValueTable& table;
    const DrawFrameOptions& options;
    FrameBox box;
    ColorInfo colors;
    Integer age_flag = 1;
    Long back1 = kWhite;
    bool color_device = true;
    bool printing = false;
    Single twips_x = 1, twips_y = 1;
    std::string shape_file;
};

// The output as the frame drawer sees it: the older builds tell printers and web
// output apart by asking the device and the web flag.
enmOutput frame_output(const RenderBuild& build, DeviceRef device, const DrawFrameOptions& options) {
    if (build.newer) return DeviceState().OutputType();
    if (IsPrinterDevice(device)) return Printout;
    return options.p_strWebOutputType.empty() ? View : ViewHTML;
}

// The colour depth the caller gives; the oldest build takes none and asks the device.
Integer color_bits(const RenderBuild& build, const DrawFrameOptions& options) {
    return build.stateless ? Integer{0} : options.p_intDeviceColorBits;
}

// The file name is packed into four 16-bit fields, two characters each with the first in the high
// byte: a Fill of 0x4142 gives AB. Trim removes padding spaces, and the name comes out in lower
// case.
std::string artwork_base_name(const clsPageItem& item) {
    std::string name;
    for (Integer v : {item.Fill, item.Color, item.Special, item.Size}) {
        name.push_back(static_cast<char>((static_cast<std::uint16_t>(v) >> 8) & 0xFF));
        name.push_back(static_cast<char>(v & 0xFF));
    }
    return rt::LCase(rt::Trim(name));
}

}  // namespace

// Works out size, twips and colour of the output and stores them in the shared state, which
// draw_frame reads afterwards. For a PDF the size is the frame's and the colour follows from the
// bits given; a printer or picture is measured instead, and the frame size passed in is not used.
bool clsControl::SetDeviceInformation(DeviceRef device, const std::string& web, Long frame_width, Long frame_height,
                                      Integer bits) {
    return guarded("SetDeviceInformation", [&] {
        newer_member();
        clsDevice& state = EnsureDeviceState();
        const enmOutput output = web == "PDF" ? PDF : IsPrinterDevice(device) ? Printout : View;
        state.SetOutputType(output);
        Long w, h;
        Single twips_x, twips_y;
        if (output == PDF) {
            w = frame_width;
            h = frame_height;
            // Zoom is measured against a page of 540 by 720 points, and a point is 20 twips: a
            // width of 1080 gives zoom 2 and 10 twips per unit. A zero width or height raises a
            // division error.
            state.SetZoomX(static_cast<Single>(w / 540.0));
            state.SetZoomY(static_cast<Single>(h / 720.0));
            if (state.ZoomX() == 0) rt::raise(rt::err::division_by_zero);
            twips_x = 20 / state.ZoomX();
            if (state.ZoomY() == 0) rt::raise(rt::err::division_by_zero);
            twips_y = 20 / state.ZoomY();
        } else {
            w = rt::CLng(device.canvas().ScaleWidth());
            h = rt::CLng(device.canvas().ScaleHeight());
            GetDeviceTwips(device, twips_x, twips_y);
        }
        state.SetTwipsX(twips_x);
        state.SetTwipsY(twips_y);
        state.SetDeviceWidth(w);
        state.SetDeviceHeight(h);
        if (output == PDF) {
            state.SetDeviceColor(bits > 1);
            state.SetDeviceColorBits(bits);
            state.SetBitmapColorBits(bits < 2 ? 1 : 24);
        } else {
            fill_device_color(state, device, bits);
        }
        return true;
    });
}

// The older builds' controller has no members but InsertVariables and DrawFrame (and the
// oldest DrawFrame2).
void clsControl::newer_member() const {
    if (!build().newer) plat::raise_not_supported("clsControl");
}

void clsControl::set_older_device(DeviceRef device, const DrawFrameOptions& options) {
    // The older builds set up a device state of their own for every frame, holding only the
    // colour of the device; its twips and size they ask the device for, and they never draw
    // into a PDF document themselves.
    reset_device_state();
    SetDeviceColor(device, color_bits(build(), options));
}

bool clsControl::DisplayWatermark(DeviceRef device, const std::string& text) {
    return guarded("DisplayWatermark", [&] {
        newer_member();
        if (text.empty()) return true;
        if (DeviceState().PDFOutput()) ShowWatermarkPDF(device.document(), text);
        else ShowWatermark(device, text);
        return true;
    });
}

bool clsControl::FinishPDFDocument(DeviceRef device) {
    return guarded("FinishPDFDocument", [&] {
        newer_member();
        return DeviceState().FinishPDFDocument(device.document());
    });
}

// The guard lets fill_text_fields run its own steps under this control's error handling, each with
// its own member name. Ages come from client_age_, which draw_frame sets in each pass, so a call
// from outside uses the value left there. The text is changed in place.
bool clsControl::InsertVariables(std::string& text, const BridgeValueTable& table, Integer age_flag) {
    struct Guard : MemberGuard {
        clsControl* control;
        explicit Guard(clsControl* c) : control(c) {}
        void run(std::string_view member, const std::function<void()>& body) const override {
            control->guarded(member, [&] { body(); });
        }
    } guard(this);
    return guarded("InsertVariables", [&] {
        fill_text_fields(text, table, age_flag, client_age_, &guard);
        return true;
    });
}

std::string clsControl::CheckForVariableArtwork(Integer position, const BridgeValueTable& table) {
    return guarded("CheckForVariableArtwork", [&] { return variable_artwork_name(position, table); });
}

Integer clsControl::GetAgeFlag(const std::string& status_file) {
    return guarded("GetAgeFlag", [&] { return GetShowAgeOffset(status_file); });
}

bool clsControl::DrawFrame(DeviceRef device, const std::string& file, Integer frame, const BridgeValueTable& table,
                           const DrawFrameOptions& options) {
    return guarded("DrawFrame", [&] { return draw_frame(device, file, frame, table, options, false); });
}

// Runs the same drawing as DrawFrame but strict, so a graph, artwork, line or text that was not
// drawn raises an error from 50002 to 50006; DrawFrame passes over those. Only the stateless build
// offers it.
bool clsControl::DrawFrame2(DeviceRef device, const std::string& file, Integer frame, const BridgeValueTable& table,
                            const DrawFrameOptions& options) {
    return guarded("DrawFrame2", [&] {
        if (!build().stateless) plat::raise_not_supported("clsControl");
        return draw_frame(device, file, frame, table, options, true);
    });
}

namespace {

class FrameDrawer {
public:
    FrameDrawer(clsControl& control, const RenderBuild& build, FramePass& pass, bool strict)
        : control_(control), build_(build), pass_(pass), drawers_(build), strict_(strict) {}

    Drawers& drawers() { return drawers_; }

    // The order of the kinds is the order of layering: shapes go down first, text and variables
    // last, on top. Within a kind the file's order holds. Drawing rewrites the colour fields of
    // some items, so the list cannot be const, and draw_frame reads a new one for each pass.
    void draw_items(std::vector<clsPageItem>& items, enmOutput output) {
        for (Integer kind : {ShapeType, GraphType, ArtworkType, LineType, TextType, VariableType})
            for (clsPageItem& item : items)
                if (item.ObjectTypeIndex == kind) draw_item(item, output);
    }

private:
    struct Rect {
        Long x1, y1, x2, y2;
    };

    // Item coordinates are ten-thousandths of the box: in a box 800 wide at offset 50, X1 = 2500
    // gives 2500 * 0.08 + 50 = 250.
    Rect item_rect(const clsPageItem& item) const {
        const FrameBox& b = pass_.box;
        const double sx = static_cast<Single>(b.w / 10000.0), sy = static_cast<Single>(b.h / 10000.0);
        return {rt::CLng(item.X1 * sx + b.ox), rt::CLng(item.Y1 * sy + b.oy), rt::CLng(item.X2 * sx + b.ox),
                rt::CLng(item.Y2 * sy + b.oy)};
    }

    Long color(Integer index) const { return table_entry(pass_.colors.Color, index); }

    void fail_if(bool failed, Long number, const std::string& text) {
        if (failed) rt::raise(number, "", text);
    }

    void draw_item(clsPageItem& item, enmOutput output) {
        Rect r = item_rect(item);
        if (output == Printout) pass_.device.canvas().SetFontTransparent(true);
        switch (item.ObjectTypeIndex) {
            case ShapeType: draw_shape(item, r); break;
            case GraphType: draw_graph(item, r); break;
            case ArtworkType: draw_artwork(item, r); break;
            case LineType: draw_line(item, r); break;
            case TextType: draw_text(item, r, false); break;
            case VariableType: draw_text(item, r, true); break;
            default: break;
        }
    }

    // Fill and Size each pack two values. The low bit of Fill is the fill mode and the rest the
    // monochrome pattern, so 7 means mode 1 with pattern 3. Size divided by 64 is the bevel
    // option, and the remainder goes to DrawShape by itself: 130 gives bevel 2 and remainder 2.
    void draw_shape(clsPageItem& item, const Rect& r) {
        item.Color = SetColor(item.Color);
        item.Special = SetColor(item.Special);
        const Integer fill_mode = static_cast<Integer>(item.Fill % 2);
        const bool c = pass_.color_device;
        const Long fill = c ? color(item.Color) : table_entry(pass_.colors.Pattern, item.Fill / 2);
        const Long outline = c ? color(item.Special) : 0;
        clsShape& shape = drawers_.get(drawers_.shape);
        Integer bevel_width = 0;
        Long upper = 0, lower = 0;
        if (item.Size / 64 >= 1)
            shape.SetBevelOptions(static_cast<Integer>(item.Size / 64), item.Color, pass_.colors.Color, pass_.box.w,
                                  !c, bevel_width, upper, lower);
        const bool drawn = shape.DrawShape(pass_.device, r.x1, r.y1, r.x2, r.y2, item.Style, pass_.shape_file,
                                           fill_mode, fill, outline, item.Field1, static_cast<Integer>(item.Size % 64),
                                           rt::CInt(pass_.box.w * 0.008), pass_.back1, bevel_width, upper, lower, 0,
                                           0, 10, color_bits(build_, pass_.options));
        // A shape that fails raises whether or not the pass is strict, unlike the other kinds.
        if (build_.stateless) fail_if(!drawn, kRenderError, "Drawing shape error");
        else fail_if(!drawn, kRenderError, "Unable to draw shape: " + pass_.shape_file);
    }

    void draw_graph(const clsPageItem& item, const Rect& r) {
        const std::string number = rt::CStr(Long{item.Special});
        GraphRequest g;
        g.x1 = r.x1;
        g.y1 = r.y1;
        g.x2 = r.x2;
        g.y2 = r.y2;
        // Numbers below 100 use the longer prefix: 7 gives Report7.gra and 123 gives Rep123.gra.
        g.graph_file = pass_.options.p_strGraphDir + (item.Special < 100 ? "\\Report" : "\\Rep") + number + ".gra";
        g.legend_only = item.Fill;
        g.point_size = item.Size;
        g.type_face = item.Style;
        g.zoom = pass_.box.zoom_x;
        g.transparent_color = pass_.back1;
        g.age_advanced_flag = pass_.age_flag;
        g.program_dir = pass_.options.p_strProgramDir;
        g.device_color_bits = color_bits(build_, pass_.options);
        const bool drawn = drawers_.graphs().DrawGraph(pass_.device, g, pass_.table);
        if (strict_) fail_if(!drawn, 50002, "Drawing graph error");
    }

    void draw_artwork(const clsPageItem& item, const Rect& r) {
        // A positive Field1 is a position in the table that may name other artwork; SetArtworkName
        // then prefers it if its file exists. A positive Style selects simple art from symbol1.int
        // instead.
        const std::string variable = item.Field1 > 0 ? control_.CheckForVariableArtwork(item.Field1, pass_.table) : std::string();
        clsArtwork& art = drawers_.get(drawers_.artwork);
        std::string file;
        art.SetArtworkName(file, pass_.options.p_strArtDir, artwork_base_name(item), variable, item.Style,
                           "symbol1.int", pass_.options.p_strProgramDir);
        const bool drawn = art.DrawArtwork(pass_.device, file, r.x1, r.y1, r.x2, r.y2,
                                           color_bits(build_, pass_.options), item.Style);
        if (strict_) fail_if(!drawn, 50003, "Drawing artwork error");
    }

    void draw_line(clsPageItem& item, const Rect& r) {
        item.Color = SetColor(item.Color);
        const Long c = pass_.color_device ? color(item.Color) : 0;
        const bool drawn = drawers_.get(drawers_.line).DrawArrow(pass_.device, r.x1, r.y1, r.x2, r.y2, c, pass_.box.w,
                                                                 pass_.box.h, item.Size, item.Style, item.Special,
                                                                 1.0f, pass_.box.zoom_x);
        if (strict_) fail_if(!drawn, 50004, "Drawing line error");
    }

    void draw_text(clsPageItem& item, Rect r, bool variable) {
        item.Color = SetColor(item.Color);
        Long c = color(item.Color);
        // On a monochrome device each colour but white turns black, so white text stays white.
        if (!pass_.color_device && c != kWhite) c = 0;
        // The low byte of Fill is the leading, and a value above 255 asks for black text in print:
        // 300 prints in black with leading 44.
        if (pass_.printing && item.Fill > 255) c = 0;
        const Integer leading = static_cast<Integer>(item.Fill % 256);
        std::string text = item.Text;
        control_.InsertVariables(text, pass_.table, pass_.age_flag);
        clsText& t = drawers_.get(drawers_.text);
        const FrameBox& b = pass_.box;
        bool drawn;
        if (variable) {
            drawn = t.ShowVariable(pass_.device, text, r.x1, r.y1, r.x2, r.y2, c, item.Size, item.Style, item.Special,
                                   leading, b.zoom_x, b.zoom_y, pass_.color_device);
            if (strict_) fail_if(!drawn, 50006, "Drawing variable error");
            return;
        }
        if (text != item.Text) fit_text_box(t, item, text, leading, r);
        drawn = t.ShowParagraph(pass_.device, text, r.x1, r.y1, r.x2, r.y2, c, item.Size, item.Style, item.Special,
                                b.zoom_x, b.zoom_y, pass_.color_device);
        if (strict_) fail_if(!drawn, 50005, "Drawing text error");
    }

    // A text whose fields changed takes its measured width, placed by its
    // alignment, and its measured height when its line count changed.
    void fit_text_box(clsText& t, const clsPageItem& item, const std::string& text, Integer leading, Rect& r) {
        t.SetFontStyle(pass_.device, item.Style, item.Size);
        const Single factor = t.GetLeadingFactor(leading);
        const Integer n = t.GetTextLines(text);
        Long w = 0, h = 0;
        t.GetTextSize(pass_.device, text, w, h, pass_.box.zoom_x, pass_.box.zoom_y, factor, n);
        // 0 keeps the left edge, 1 the centre and 2 the right edge. Centred text of width 80 in a
        // box from 100 to 300 goes from 160 to 240. Any other value keeps the old width.
        if (item.Special == 0) {
            r.x2 = r.x1 + w;
        } else if (item.Special == 1) {
            r.x1 = (r.x1 + r.x2) / 2 - w / 2;
            r.x2 = r.x1 + w;
        } else if (item.Special == 2) {
            r.x1 = r.x2 - w;
        }
        // With the same number of lines the stored height stays, so the box changes height only
        // when lines were added or lost.
        if (t.GetTextLines(item.Text) != n) r.y2 = r.y1 + h;
    }

    clsControl& control_;
    const RenderBuild& build_;
    FramePass& pass_;
    Drawers drawers_;
    bool strict_;
};

// Zoom, and the frame's place on the page: a library frame fills the page; two frames share
// it, each in its half; any other frame is drawn at 66% of its height, centred.
// fault: two library frames of a two-frame page drawn each over the whole page, the second
// at twice its height, would lie over each other and run off the page; such a pair shares
// the page as two other frames do.
void lay_out(FrameBox& b, enmOutput output, bool library, bool two, bool pair, bool second_pass, Single twips_x,
             Single twips_y) {
    // Here the zoom compares the box with the frame's full size in pixels: at 15 twips per pixel
    // the base width is 720, so a box of 360 has zoom 0.5. A library frame is measured against a
    // full page in height and any other against half of one. The box itself is left where it is.
    if (output == View) {
        b.zoom_x = static_cast<Single>(b.w / (kPageBaseWidth / twips_x));
        b.zoom_y = static_cast<Single>(b.h / ((library ? 14400 : 7200) / static_cast<double>(twips_y)));
        return;
    }
    if (output == Printout) {
        b.zoom_x = b.zoom_y = 1;
    } else {
        b.zoom_x = static_cast<Single>(b.w / (kPageBaseWidth / twips_x));
        b.zoom_y = static_cast<Single>(b.h / (kPageBaseHeight / twips_y));
    }
    if (library && !(two && pair)) return;
    // Each pass halves the full height, and the second also moves down: a height of 1000 gives 0
    // to 500, then 500 to 1000.
    if (two) {
        b.h = rt::CLng(b.h / 2.0);
        if (second_pass) b.oy += b.h;
        return;
    }
    // Height 1000 gives an offset of 170 and a height of 660, which leaves 170 below. The smaller
    // share for PDF puts the frame a little higher, at 145. The offset replaces the caller's and
    // must be taken before the height shrinks.
    const double share = output == PDF ? 0.29 : 0.34;
    b.oy = rt::CLng(b.h * share) / 2;
    b.h = rt::CLng(b.h * 0.66);
}

}  // namespace

// The device state must be set up before the loop, since each pass reads colours and output type
// through it. A second pass draws the frame of p_intFrameNumber2 with the same box and drawers,
// but with items and colours read anew.
bool clsControl::draw_frame(DeviceRef device, const std::string& file, Integer frame, const BridgeValueTable& table,
                            const DrawFrameOptions& options, bool strict) {
    const RenderBuild& b = build();
    // An older build's frame state is its own: a newer build's state found in place is put
    // back when the frame ends, its document's images and settings untouched.
    struct OlderState {
        std::unique_ptr<clsDevice> saved;
        ~OlderState() {
            if (saved) g_objDevice = std::move(saved);
        }
    } older_state;
    Long device_w = 0, device_h = 0;
    if (b.newer) {
        SetDeviceInformation(device, options.p_strWebOutputType, options.p_lngFrameWidth, options.p_lngFrameHeight,
                             options.p_intDeviceColorBits);
    } else {
        // The state is moved out before set_older_device resets it; with none in place, saved
        // stays empty and nothing is put back at the end.
        older_state.saved = std::move(g_objDevice);
        set_older_device(device, options);
        device_w = rt::CLng(device.canvas().ScaleWidth());
        device_h = rt::CLng(device.canvas().ScaleHeight());
    }
    const bool collect = b.pdf_text_collector && rt::UCase(options.p_strWebOutputType) == "PDF";
    if (collect) g_objPDFInfo = std::make_shared<clsPDFInfo>();
    struct CollectorScope {
        bool on;
        std::shared_ptr<clsPDFInfo>* out;
        // Runs also when drawing fails: a caller that gave a place for it gets what was collected
        // so far, and the global is cleared so that it does not reach the next call.
        ~CollectorScope() {
            if (on && out != nullptr) *out = g_objPDFInfo;
            if (on) g_objPDFInfo.reset();
        }
    } scope{collect, options.p_objPDF};

    if (!options.p_strWatermarkFile.empty()) {
        if (b.newer) DisplayWatermark(device, options.p_strWatermarkFile);
        else ShowWatermark(device, options.p_strWatermarkFile, b);
    }
    FramePass pass(device, table, options);
    pass.box = {options.p_lngFrameWidth, options.p_lngFrameHeight, options.p_lngFrameOffsetX, options.p_lngFrameOffsetY};
    FrameDrawer drawer(*this, b, pass, strict);
    Integer frame_number = frame, second = options.p_intFrameNumber2;
    for (bool first = true;; first = false) {
        const clsDevice& state = DeviceState();
        const enmOutput output = frame_output(b, device, options);
        pass.color_device = GetCurrentDeviceColor();
        GetColorInfo(pass.colors);
        // Must come before the items are drawn, as InsertVariables fills ages from it.
        client_age_ = SetClientAge(table, b);
        if (output != PDF) device.canvas().SetScaleMode(3);
        FrameProperties props;
        std::vector<KestBSKRead::clsPageItem> items;
        KestBSKRead::ReadFrame(file, frame_number, props, items);
        if (b.newer) {
            pass.twips_x = state.TwipsX();
            pass.twips_y = state.TwipsY();
            pass.printing = state.Printing();
            device_w = state.DeviceWidth();
            device_h = state.DeviceHeight();
        } else {
            GetDeviceTwips(device, pass.twips_x, pass.twips_y);
            pass.printing = output == Printout;
        }
        // Needed before lay_out: a zero width or height would give zero zoom and put the items'
        // edges on one line.
        if (pass.box.w < 1) pass.box.w = device_w;
        if (pass.box.h < 1) pass.box.h = device_h;
        const bool library = props.number("LibraryMode") != 0;
        lay_out(pass.box, output, library, rt::UCase(props.text("FrameLayout")) == "TWO",
                !first || options.p_intFrameNumber2 > 0, !first, pass.twips_x, pass.twips_y);
        const PageStamps stamps{options.p_strPageStamp, options.p_strDateStamp, options.p_strCompanyName};
        if (first && output == Printout)
            PrintPageBorder(device, pass.box.w, pass.box.h, pass.box.ox, pass.box.oy, props, stamps,
                            options.p_intBorderStyle, b);
        // 1620 by 2160 is the 540 by 720 page times the 3.0 passed at the end.
        if (first && output == PDF && b.pdf_page_border)
            DrawPDFPageBorder(device.document(), props, 1620, 2160, stamps, options.p_intBorderStyle, 3.0f);
        pass.age_flag = GetAgeFlag(options.p_strProgramDir + "\\colstat.gra");
        pass.back1 = static_cast<Long>(props.number("BackColor1"));
        // Print and web output get no painted background and count as white; shapes and graphs
        // take their back colour from this value too.
        if (pass.printing || output == ViewHTML) pass.back1 = kWhite;
        else DrawBackColor(device, pass.back1, static_cast<Long>(props.number("BackColor2")),
                           rt::to_integer(props.number("ColorEffect")), b);
        pass.shape_file = options.p_strProgramDir + "\\symbol2.int";
        // The program folder is tried first; the art folder's path is then used without a further
        // test.
        if (!FileExists(pass.shape_file)) pass.shape_file = options.p_strArtDir + "\\symbol2.int";
        drawer.draw_items(items, output);
        if (second <= 0) break;
        frame_number = second;
        second = 0;
        // A shared page was halved by lay_out, so the height is doubled back before the next pass
        // halves it again: 500 becomes 1000, then 500 with the offset moved down by 500.
        pass.box.h *= 2;
    }
    return true;
}

}  // namespace KestBSKObject2
