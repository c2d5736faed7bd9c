#include "platform/output/true_type_font.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "runtime/basic_types.h"

namespace plat {
namespace {

// The bytes of one part of a composite glyph: flags, glyph, its two offsets (words or
// bytes) and its scale (none, one, two or four numbers).
std::size_t component_size(std::uint16_t flags) {
    return 4 + ((flags & 0x01) ? 4 : 2) + ((flags & 0x08) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
}

std::uint32_t tag_value(std::string_view tag) {
    std::uint32_t v = 0;
    for (char c : tag) v = (v << 8) | static_cast<unsigned char>(c);
    return v;
}

void put16(std::string& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<char>((v >> 8) & 0xFF);
    out[at + 1] = static_cast<char>(v & 0xFF);
}

void put32(std::string& out, std::size_t at, std::uint32_t v) {
    put16(out, at, v >> 16);
    put16(out, at + 2, v & 0xFFFF);
}

void append32(std::string& out, std::uint32_t v) {
    out.append(4, '\0');
    put32(out, out.size() - 4, v);
}

void pad4(std::string& s) { s.append((4 - s.size() % 4) % 4, '\0'); }

// The sum of a table as 32-bit words, the last one padded with zeros.
std::uint32_t checksum(std::string_view data) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < data.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < data.size() ? static_cast<unsigned char>(data[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

// The characters a PDF name may hold without escapes, and nothing that could end it.
bool plain_name_char(char c) {
    return c > ' ' && c < 127 && std::string_view("()<>[]{}/%#").find(c) == std::string_view::npos;
}

// A font file assembled from whole tables: the directory first, each table on a word boundary.
std::string font_file(std::vector<std::pair<std::string, std::string>> tables) {
    std::sort(tables.begin(), tables.end());
    const std::uint16_t count = static_cast<std::uint16_t>(tables.size());
    std::uint16_t power = 1, selector = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++selector;
    }
    std::string out(12 + 16 * count, '\0');
    put32(out, 0, 0x00010000);
    put16(out, 4, count);
    put16(out, 6, power * 16);
    put16(out, 8, selector);
    put16(out, 10, count * 16 - power * 16);
    std::size_t head_at = 0;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const auto& [tag, data] = tables[i];
        const std::size_t record = 12 + 16 * i;
        if (tag == "head") head_at = out.size();
        put32(out, record, tag_value(tag));
        put32(out, record + 4, checksum(data));
        put32(out, record + 8, static_cast<std::uint32_t>(out.size()));
        put32(out, record + 12, static_cast<std::uint32_t>(data.size()));
        out += data;
        pad4(out);
    }
    put32(out, head_at + 8, 0xB1B0AFBAu - checksum(out));
    return out;
}

}  // namespace

TrueTypeFont TrueTypeFont::from_file(const std::string& path) {
    // A system file by its own name (no data-file name resolution), mapped rather than read:
    // a document uses a few hundred of its bytes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) rt::raise(rt::err::file_not_found, "FontLibrary", "Font file not found: " + path);
    struct stat st {};
    void* map = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) rt::raise(rt::err::file_not_found, "FontLibrary", "Font file not readable: " + path);
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    std::shared_ptr<const char> data(static_cast<const char*>(map),
                                     [size](const char* p) { ::munmap(const_cast<char*>(p), size); });
    return TrueTypeFont(std::move(data), size, path);
}

TrueTypeFont::TrueTypeFont(std::string bytes, std::string name) : name_(std::move(name)) {
    auto owner = std::make_shared<const std::string>(std::move(bytes));
    data_ = std::shared_ptr<const char>(owner, owner->data());
    bytes_ = *owner;
    read();
}

TrueTypeFont::TrueTypeFont(std::shared_ptr<const char> data, std::size_t size, std::string name)
    : data_(std::move(data)), bytes_(data_.get(), size), name_(std::move(name)) {
    read();
}

void TrueTypeFont::read() {
    read_tables();
    read_metrics();
    read_character_map();
    read_names();
    // Without the figure in the OS/2 table, the height of the capital H.
    if (cap_height_ == 0)
        if (const Table h = outline(glyph('H')); h.length >= 10) cap_height_ = s16(h.offset + 8);
}

void TrueTypeFont::damaged() const {
    rt::raise(rt::err::file_not_found, "FontLibrary", "Font file damaged: " + name_);
}

std::uint16_t TrueTypeFont::u16(std::size_t at) const {
    if (at + 2 > bytes_.size() || at + 2 < at) damaged();
    return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes_[at]) << 8) |
                                      static_cast<unsigned char>(bytes_[at + 1]));
}

std::uint32_t TrueTypeFont::u32(std::size_t at) const {
    return (static_cast<std::uint32_t>(u16(at)) << 16) | u16(at + 2);
}

TrueTypeFont::Table TrueTypeFont::table(std::string_view tag) const {
    for (const auto& [t, where] : tables_)
        if (t == tag) return where;
    return {};
}

TrueTypeFont::Table TrueTypeFont::required(std::string_view tag) const {
    for (const auto& [t, where] : tables_)
        if (t == tag) return where;
    damaged();
}

void TrueTypeFont::read_tables() {
    const std::uint32_t version = u32(0);
    if (version != 0x00010000 && version != tag_value("true")) damaged();
    const std::uint16_t count = u16(4);
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * std::size_t(i);
        const std::uint32_t offset = u32(record + 8), length = u32(record + 12);
        if (std::uint64_t(offset) + length > bytes_.size()) damaged();
        tables_.emplace_back(std::string(bytes_.substr(record, 4)), Table{offset, length});
    }
}

void TrueTypeFont::read_metrics() {
    const Table head = required("head"), hhea = required("hhea"), maxp = required("maxp");
    if (head.length < 54 || hhea.length < 36 || maxp.length < 6) damaged();
    units_per_em_ = u16(head.offset + 18);
    if (units_per_em_ < 16 || units_per_em_ > 16384) damaged();
    box_ = {s16(head.offset + 36), s16(head.offset + 38), s16(head.offset + 40), s16(head.offset + 42)};
    long_offsets_ = s16(head.offset + 50) != 0;
    glyph_count_ = u16(maxp.offset + 4);
    ascent_ = s16(hhea.offset + 4);
    descent_ = s16(hhea.offset + 6);
    long_metrics_ = u16(hhea.offset + 34);
    if (glyph_count_ == 0 || long_metrics_ == 0 || long_metrics_ > glyph_count_) damaged();
    hmtx_ = required("hmtx");
    loca_ = required("loca");
    glyf_ = required("glyf");
    if (hmtx_.length < 4u * long_metrics_ + 2u * (glyph_count_ - long_metrics_)) damaged();
    if (loca_.length < (long_offsets_ ? 4u : 2u) * (glyph_count_ + 1u)) damaged();
    if (const Table post = table("post"); post.length >= 16) {
        italic_angle_ = static_cast<std::int32_t>(u32(post.offset + 4)) / 65536.0;
        underline_position_ = s16(post.offset + 8);
        underline_thickness_ = s16(post.offset + 10);
        fixed_pitch_ = u32(post.offset + 12) != 0;
    }
    const Table os2 = table("OS/2");
    if (os2.length >= 6) weight_class_ = u16(os2.offset + 4);
    if (os2.length >= 90 && u16(os2.offset) >= 2) cap_height_ = s16(os2.offset + 88);
}

void TrueTypeFont::read_character_map() {
    const Table cmap = table("cmap");
    if (cmap.length < 4) return;
    // The Windows Unicode map first, then a Unicode one, then the symbol map.
    int best = 0;
    const std::uint16_t count = u16(cmap.offset + 2);
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t record = cmap.offset + 4 + 8 * std::size_t(i);
        const std::uint16_t platform = u16(record), encoding = u16(record + 2);
        const std::uint32_t at = cmap.offset + u32(record + 4);
        if (std::uint64_t(at) + 14 > std::uint64_t(cmap.offset) + cmap.length || u16(at) != 4) continue;
        const int rank = platform == 3 && encoding == 1 ? 3 : platform == 0 ? 2 : platform == 3 && encoding == 0 ? 1 : 0;
        if (rank > best) {
            best = rank;
            cmap_ = at;
        }
    }
    if (cmap_ != 0 && std::uint64_t(cmap_) + 16 + 4ull * (u16(cmap_ + 6) / 2) > bytes_.size()) damaged();
}

std::uint16_t TrueTypeFont::glyph(char32_t code) const {
    if (cmap_ == 0 || code > 0xFFFF) return 0;
    const std::size_t segments = u16(cmap_ + 6) / 2;
    const std::size_t ends = cmap_ + 14, starts = ends + 2 * segments + 2;
    const std::size_t deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
    // The first segment that ends at or after the code.
    std::size_t lo = 0, hi = segments;
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (u16(ends + 2 * mid) < code) lo = mid + 1;
        else hi = mid;
    }
    if (lo == segments || u16(starts + 2 * lo) > code) return 0;
    const std::uint16_t delta = u16(deltas + 2 * lo), range = u16(ranges + 2 * lo);
    std::uint16_t g = 0;
    if (range == 0) {
        g = static_cast<std::uint16_t>(code + delta);
    } else {
        g = u16(ranges + 2 * lo + range + 2 * (code - u16(starts + 2 * lo)));
        if (g != 0) g = static_cast<std::uint16_t>(g + delta);
    }
    return g < glyph_count_ ? g : 0;
}

int TrueTypeFont::advance(std::uint16_t glyph) const {
    if (glyph >= glyph_count_) glyph = 0;
    const int metric = std::min<int>(glyph, long_metrics_ - 1);
    return u16(hmtx_.offset + 4 * std::size_t(metric));
}

std::string TrueTypeFont::name_entry(std::uint16_t wanted, bool (*keep)(char)) const {
    const Table name = table("name");
    if (name.length < 6) return {};
    const std::uint16_t count = u16(name.offset + 2);
    const std::size_t strings = name.offset + u16(name.offset + 4);
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t record = name.offset + 6 + 12 * std::size_t(i);
        const std::uint16_t platform = u16(record), id = u16(record + 6);
        if (id != wanted || (platform != 1 && platform != 3)) continue;
        const std::size_t length = u16(record + 8), at = strings + u16(record + 10);
        if (at + length > bytes_.size()) damaged();
        // Windows names are UTF-16: the low byte of each character is the ASCII one.
        std::string text;
        const std::size_t step = platform == 3 ? 2 : 1;
        for (std::size_t k = step - 1; k < length; k += step)
            if (keep(bytes_[at + k])) text += bytes_[at + k];
        if (!text.empty()) return text;
    }
    return {};
}

void TrueTypeFont::read_names() {
    if (std::string ps = name_entry(6, plain_name_char); !ps.empty()) postscript_name_ = std::move(ps);
    family_name_ = name_entry(1, [](char c) { return c >= ' ' && c < 127; });
    mac_style_ = u16(required("head").offset + 44);
}

std::string_view TrueTypeFont::table_data(std::string_view tag) const {
    const Table t = table(tag);
    return bytes_.substr(t.offset, t.length);
}

TrueTypeFont::Table TrueTypeFont::outline(std::uint16_t glyph) const {
    std::uint32_t start = 0, end = 0;
    if (long_offsets_) {
        start = u32(loca_.offset + 4 * std::size_t(glyph));
        end = u32(loca_.offset + 4 * std::size_t(glyph) + 4);
    } else {
        start = 2u * u16(loca_.offset + 2 * std::size_t(glyph));
        end = 2u * u16(loca_.offset + 2 * std::size_t(glyph) + 2);
    }
    if (start > end || end > glyf_.length) damaged();
    return {glyf_.offset + start, end - start};
}

std::vector<std::uint16_t> TrueTypeFont::with_components(std::span<const std::uint16_t> glyphs) const {
    std::set<std::uint16_t> kept{0};
    std::vector<std::uint16_t> todo(glyphs.begin(), glyphs.end());
    while (!todo.empty()) {
        const std::uint16_t g = todo.back();
        todo.pop_back();
        if (g >= glyph_count_ || !kept.insert(g).second) continue;
        const Table o = outline(g);
        if (o.length < 10 || s16(o.offset) >= 0) continue;
        // A composite glyph: each part names its glyph, then its offsets and its scale.
        std::size_t at = o.offset + 10;
        for (std::uint16_t flags = 0x20; (flags & 0x20) && at + 4 <= std::size_t(o.offset) + o.length;) {
            flags = u16(at);
            todo.push_back(u16(at + 2));
            at += component_size(flags);
        }
    }
    return {kept.begin(), kept.end()};
}

void TrueTypeFont::append_unhinted(std::string& out, std::uint16_t glyph) const {
    const Table o = outline(glyph);
    const std::size_t start = o.offset, end = std::size_t(o.offset) + o.length;
    if (o.length < 10) {
        out.append(bytes_, start, o.length);
        return;
    }
    const std::int16_t contours = s16(start);
    if (contours >= 0) {
        // Outline header and contour ends, no instructions, then the points.
        const std::size_t at = start + 10 + 2 * std::size_t(contours);
        const std::size_t points = at + 2 + u16(at);
        if (points > end) damaged();
        out.append(bytes_, start, at - start);
        out.append(2, '\0');
        out.append(bytes_, points, end - points);
        return;
    }
    // A composite: its parts as they are, the instructions after the last one left out.
    std::size_t at = start + 10, last = at;
    for (std::uint16_t flags = 0x20; (flags & 0x20) && at + 4 <= end;) {
        last = at;
        flags = u16(at);
        at += component_size(flags);
    }
    if (at > end) damaged();
    const std::size_t from = out.size();
    out.append(bytes_, start, at - start);
    put16(out, from + (last - start), u16(last) & ~0x0100u);
}

std::string TrueTypeFont::subset(std::span<const std::uint16_t> glyphs) const {
    const std::vector<std::uint16_t> kept = with_components(glyphs);
    // The numbering ends with the last glyph kept: the tables after it are not needed.
    const int count = kept.back() + 1;
    std::string glyf, loca;
    std::size_t next = 0;
    for (int g = 0; g < count; ++g) {
        append32(loca, static_cast<std::uint32_t>(glyf.size()));
        if (next < kept.size() && kept[next] == g) {
            append_unhinted(glyf, static_cast<std::uint16_t>(g));
            pad4(glyf);
            ++next;
        }
    }
    append32(loca, static_cast<std::uint32_t>(glyf.size()));

    std::string head(table_data("head")), maxp(table_data("maxp")), hhea(table_data("hhea"));
    put32(head, 8, 0);
    put16(head, 50, 1);  // long glyph offsets
    put16(maxp, 4, static_cast<std::uint32_t>(count));
    const int long_metrics = std::min(long_metrics_, count);
    put16(hhea, 34, static_cast<std::uint32_t>(long_metrics));
    std::string metrics(bytes_.substr(hmtx_.offset, 4 * std::size_t(long_metrics) + 2 * std::size_t(count - long_metrics)));

    return font_file({{"glyf", std::move(glyf)},
                      {"head", std::move(head)},
                      {"hhea", std::move(hhea)},
                      {"hmtx", std::move(metrics)},
                      {"loca", std::move(loca)},
                      {"maxp", std::move(maxp)}});
}

}  // namespace plat
