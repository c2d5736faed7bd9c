#pragma once
// A TrueType font file read for what the devices need of it: the glyph of a character,
// advances, the vertical metrics and names, and a copy of the file that keeps only the
// outlines of the glyphs a document shows (what a PDF embeds).
//
// A file that is not a TrueType font, or whose tables run past its end, raises 53 naming
// it; the file is read once and never trusted further than its own bounds.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class TrueTypeFont {
public:
    // Reads the file at `path`; `name` is what errors call it.
    static TrueTypeFont from_file(const std::string& path);
    // The font in `bytes` (a whole file).
    TrueTypeFont(std::string bytes, std::string name);

    int units_per_em() const { return units_per_em_; }
    int glyph_count() const { return glyph_count_; }
    // The glyph of a Unicode character in the font's Windows Unicode map; 0 (the missing
    // glyph) when it has none.
    std::uint16_t glyph(char32_t code) const;
    // Advance of a glyph in font units.
    int advance(std::uint16_t glyph) const;

    // In font units, as the horizontal header and the font header give them (descent negative).
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int cap_height() const { return cap_height_; }
    int underline_position() const { return underline_position_; }
    int underline_thickness() const { return underline_thickness_; }
    struct Box {
        int x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    };
    Box bounding_box() const { return box_; }
    double italic_angle() const { return italic_angle_; }
    int weight_class() const { return weight_class_; }
    bool fixed_pitch() const { return fixed_pitch_; }
    // The PostScript name (name table entry 6), ASCII; "Font" when there is none.
    const std::string& postscript_name() const { return postscript_name_; }
    // The family name (entry 1, ASCII) and the style bits of the font header.
    const std::string& family_name() const { return family_name_; }
    bool bold() const { return (mac_style_ & 1) != 0; }
    bool italic() const { return (mac_style_ & 2) != 0; }
    // The bytes of a table, empty when the font has none.
    std::string_view table_data(std::string_view tag) const;

    // A font file with the same glyph numbers in which only `glyphs`, the parts of the
    // composite ones among them and the missing glyph keep their outlines, without their
    // hinting instructions (as a document shows them at every size); the tables a PDF reader
    // needs (no character map: the document names glyphs by number).
    std::string subset(std::span<const std::uint16_t> glyphs) const;

private:
    TrueTypeFont(std::shared_ptr<const char> data, std::size_t size, std::string name);
    void read();

    struct Table {
        std::uint32_t offset = 0, length = 0;
    };
    Table table(std::string_view tag) const;
    Table required(std::string_view tag) const;
    std::uint16_t u16(std::size_t at) const;
    std::int16_t s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::size_t at) const;
    [[noreturn]] void damaged() const;

    void read_tables();
    void read_metrics();
    void read_character_map();
    void read_names();
    // A name table entry in ASCII, with only the characters `keep` accepts.
    std::string name_entry(std::uint16_t id, bool (*keep)(char)) const;
    // Where a glyph's outline lies in the glyph table (relative to it); empty for none.
    Table outline(std::uint16_t glyph) const;
    std::vector<std::uint16_t> with_components(std::span<const std::uint16_t> glyphs) const;
    void append_unhinted(std::string& out, std::uint16_t glyph) const;

    // The file's bytes: mapped from the file, or held in memory.
    std::shared_ptr<const char> data_;
    std::string_view bytes_;
    std::string name_;
    std::vector<std::pair<std::string, Table>> tables_;
    Table hmtx_, loca_, glyf_;
    int units_per_em_ = 1000;
    int glyph_count_ = 0;
    int long_metrics_ = 0;
    bool long_offsets_ = false;
    int ascent_ = 0, descent_ = 0, cap_height_ = 0;
    int underline_position_ = 0, underline_thickness_ = 0;
    Box box_;
    double italic_angle_ = 0;
    int weight_class_ = 400;
    bool fixed_pitch_ = false;
    std::string postscript_name_ = "Font";
    std::string family_name_;
    std::uint16_t mac_style_ = 0;
    std::uint32_t cmap_ = 0;  // the format 4 subtable, 0 when there is none
};

}  // namespace plat
