#include "presentation/gallery/drawing/artwork_items.h"

#include <algorithm>

#include "platform/output/painter_canvas.h"
#include "presentation/gallery/drawing/artwork_files.h"
#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/drawing/shape_codes.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/drawing/text_fields.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace gallery {
namespace {

using rt::Integer;
using rt::Long;

std::string artwork_folder() {
    if (CheckDirExists(ProgramDir + "\\artwork")) return ProgramDir + "\\artwork";
    if (CheckDirExists("c:\\artwork")) return "c:\\artwork";
    return {};
}

bool has_artwork_file(const std::string& folder, const std::string& name) {
    try {
        return !rt::dir_list(folder + "\\" + name + ".*").empty();
    } catch (const rt::Error&) {
        return false;
    }
}

void draw_symbol(Integer number) {
    FillShapes = 1;
    Integer count = load_symbol_codes(ProgramDir + "\\Symbol1.Int", number);
    if (count <= 0) return;
    Integer kind = 4;
    DrawShapeCodes(kind, count, FillShapes);
}

void draw_vector_file(const std::string& path, Integer kind) {
    FillShapes = 1;
    Integer count = load_vector_codes(path);
    DrawShapeCodes(kind, count, FillShapes);
}

// The file of a name: looked up in the artwork folder, or a full path that must exist.
std::string artwork_path(const std::string& folder, const std::string& name) {
    if (!has_separator(name)) {
        const std::vector<std::string> matches = rt::dir_list(folder + "\\" + name + ".*");
        return matches.empty() ? std::string() : folder + "\\" + name + FileExtension(matches.front());
    }
    return CheckFileExists(name) ? name : std::string();
}

}  // namespace

void ArtworkNameFromItem(std::string& name) {
    name.clear();
    for (Integer field : {ItemFill, ItemColor, ItemSpecial, ItemSize}) {
        const auto v = static_cast<std::uint16_t>(field);
        name.push_back(static_cast<char>(v >> 8));
        name.push_back(static_cast<char>(v & 0xFF));
    }
    // fault: unused places of a short name hold blanks, or zeros where no name was written to a
    // field. A zero kept in the name goes into the file search, whose system calls end a name
    // at its first zero ("logo" and four zeros looks for "logo", not "logo.*"), so the artwork
    // is never found; zeros count as blanks and are trimmed with them.
    std::replace(name.begin(), name.end(), '\0', ' ');
    name = rt::LCase(rt::Trim(name));
}

void ResolveArtworkName(std::string& name) {
    try {
        ArtworkNameFromItem(name);
        const Integer n = ItemField1;
        if (BridgeValueCount != 0) {
            if (n < 1 || n > 300) return;
            std::string v = rt::Trim(BridgeValue(n));
            if (v.empty()) return;
            const Long dot = rt::InStr(v, ".");
            if (dot > 1) v = rt::Left(v, dot - 1);
            if (has_artwork_file(ProgramDir + "\\artwork", v)) name = v;
            return;
        }
        std::string keyword = "BridgePos(" + rt::CStr(Long{n}) + ")", value;
        if (LookupKeyword(keyword, value)) name = value;
    } catch (const rt::Error&) {
        name.clear();
    }
}

void DrawArtworkItem() {
    ResetDrawWidth();
    if (ItemStyle > 0) {
        draw_symbol(ItemStyle);
        return;
    }
    const std::string folder = artwork_folder();
    if (folder.empty()) return;
    std::string name;
    ResolveArtworkName(name);
    if (name.empty()) return;
    const std::string path = artwork_path(folder, name);
    if (path.empty()) return;
    const std::string extension = FileExtension(rt::Mid(path, rt::InStrRev(path, "\\") + 1));
    const Long p = extension.empty() ? 0 : rt::InStr(ArtworkExtensions, extension);
    if (p == 0) return;
    if (p >= 9)
        DrawImageFile(path);
    else
        draw_vector_file(path, p == 1 ? 1 : 2);
}

void DrawImageFile(const std::string& path) {
    if (Printing) PreparePrinterPage();
    // here: pictures are decoded by the platform's image readers, which read .bmp, .dib, .jpg,
    // .tif, .tga and .png (by their contents, whatever the name). No reader on Linux stands in
    // for the picture library's .wmf, .pcx, .dxf, .wpg, .dcx, .pcd and .rle: such a file is a
    // picture that cannot be opened, and like any such picture it draws nothing and reports
    // nothing. The screen's depth is taken as 24 bits, the depth of the displays the viewer
    // runs on, so no picture is reduced to 256 or 16 colours on the way.
    Surface().PaintPicture(path, ItemX1, ItemY1, ItemX2, ItemY2);
}

void DrawGraphPlaceholder() {
    const std::string path = ProgramDir + "\\Skgraph.wmf";
    if (CheckFileExists(path)) DrawImageFile(path);
}

}  // namespace gallery
