/*
 * Turns a text source into the bytes of a frames file and such a file back into text. For
 * compiling, parse gathers header values and items into a Source, then compile_frames_source lays
 * down a zeroed header and index and appends the frame records, filling index entries as it goes.
 * For dumping, the length of the index is worked out from the record positions, ReadFrame decodes
 * the listed frames and the items are printed in the column order that parse_item reads. Positions
 * in the index count from 1, so 0 means no frame.
 */
#include "tools/frames_source.h"

#include <array>
#include <map>
#include <sstream>
#include <vector>

#include "presentation/components/read/frames_file.h"
#include "runtime/convert.h"
#include "runtime/record_file.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace tools {
namespace {

using KestBSKRead::FrameDATA;
using rt::Integer;
using rt::Long;

// The index is the kind number. Kinds 3 and 4 have no word and are written as plain numbers; their
// empty strings hold the later words in place.
constexpr const char* kKindNames[] = {"", "shape", "line", "", "", "graph", "box", "variable", "text", "artwork"};

struct Item {
    FrameDATA data;
    std::string text;
};

struct Frame {
    Integer layout = 1, effect = 0;
    Long back1 = 0xFFFFFF, back2 = 0xFFFFFF;
    // One list per kind number, slot 0 unused. Order is kept within a kind but not between kinds,
    // because the record stores items kind by kind.
    std::array<std::vector<Item>, KestBSKRead::kKindLimit + 1> kinds;
};

struct Source {
    std::array<Integer, 4> header{};  // LibraryMode, ShowPageNumber, ShowBorder, PageFontStyle
    std::map<int, Frame> frames;
};

// Runs parallel to kHeaderOffsets and Source::header; the three must change together.
constexpr const char* kHeaderKeys[] = {"LibraryMode", "ShowPageNumber", "ShowBorder", "PageFontStyle"};
constexpr Long kHeaderOffsets[] = {KestBSKRead::kLibraryModeOffset, KestBSKRead::kShowPageNumberOffset,
                                   KestBSKRead::kShowBorderOffset, KestBSKRead::kPageFontStyleOffset};

[[noreturn]] void fail(int line, const std::string& what) {
    throw FramesSourceError("line " + std::to_string(line) + ": " + what);
}

// Base 0 also takes hex and octal, so 0x10 reads as 16 and 010 as 8. The handler catches what stol
// throws on bad or oversized words; the failure raised inside the try is a runtime_error and
// passes it by.
long number(int line, const std::string& word) {
    try {
        std::size_t used = 0;
        const long v = std::stol(word, &used, 0);
        if (used != word.size()) fail(line, "not a number: " + word);
        return v;
    } catch (const std::logic_error&) {
        fail(line, "not a number: " + word);
    }
}

Integer integer(int line, const std::string& word) {
    const long v = number(line, word);
    // Checked before the cast, which would turn 40000 into -25536.
    if (v < -32768 || v > 32767) fail(line, "out of the 16-bit range: " + word);
    return static_cast<Integer>(v);
}

// Falls back to a number for kinds without a word. The upper limit also keeps the result a valid
// index into Frame::kinds.
int kind_number(int line, const std::string& word) {
    for (int k = 1; k <= 9; ++k)
        if (rt::LCase(word) == kKindNames[k] && *kKindNames[k] != '\0') return k;
    const long k = number(line, word);
    if (k < 1 || k > KestBSKRead::kKindLimit) fail(line, "no such item kind: " + word);
    return static_cast<int>(k);
}

// The eight characters of an artwork name, two to a field, high byte first.
void pack_artwork_name(int line, const std::string& name, FrameDATA& d) {
    if (name.size() > 8) fail(line, "an artwork name has at most 8 characters: " + name);
    const std::string padded = rt::pad_right(name, 8);
    Integer* fields[] = {&d.Fill, &d.CL, &d.Spcl, &d.SIZ};
    // A name starting with AB gives Fill 0x4142, or 16706. The unsigned casts keep a byte above
    // 0x7F from spreading its sign into the high half. STY is not used and keeps its number from
    // the source.
    for (int i = 0; i < 4; ++i)
        *fields[i] = static_cast<Integer>((static_cast<unsigned char>(padded[2 * i]) << 8) |
                                          static_cast<unsigned char>(padded[2 * i + 1]));
}

Item parse_item(int line, const std::vector<std::string>& words, const std::string& text, bool has_text, int kind) {
    if (words.size() != 12) fail(line, "an item has a kind and eleven numbers");
    Item item;
    Integer* fields[] = {&item.data.X1, &item.data.Y1, &item.data.X2,  &item.data.Y2, &item.data.Fill, &item.data.CL,
                         &item.data.Spcl, &item.data.STY, &item.data.SIZ, &item.data.Fld1, &item.data.Fld2};
    for (int i = 0; i < 11; ++i) *fields[i] = integer(line, words[static_cast<std::size_t>(i) + 1]);
    if (kind == 7 || kind == 8) {
        if (!has_text) fail(line, "a text or variable item needs its text in quotes");
        item.text = text;
    } else if (kind == 9 && has_text) {
        // Must follow the loop above: the eleven numbers are still required, and the name then
        // replaces four of them.
        pack_artwork_name(line, text, item.data);
    } else if (has_text) {
        fail(line, "only text, variable and artwork items carry a quoted text");
    }
    return item;
}

// A null frame means the header section is open. Keys are looked up in the open section alone, so
// Layout under the header ends in the failure below.
void parse_setting(int line, const std::string& key, const std::string& value, Source& src, Frame* frame) {
    if (frame == nullptr) {
        for (int i = 0; i < 4; ++i)
            if (key == kHeaderKeys[i]) {
                src.header[static_cast<std::size_t>(i)] = integer(line, value);
                return;
            }
    } else if (key == "Layout") {
        frame->layout = integer(line, value);
        return;
    } else if (key == "ColorEffect") {
        frame->effect = integer(line, value);
        // Read with number, not integer, since 0xFFFFFF does not fit 16 bits.
        return;
    } else if (key == "BackColor1" || key == "BackColor2") {
        (key == "BackColor1" ? frame->back1 : frame->back2) = static_cast<Long>(number(line, value));
        return;
    }
    fail(line, "unknown setting: " + key);
}

Source parse(std::string_view text) {
    Source src;
    Frame* frame = nullptr;
    bool in_header = false;
    std::istringstream in{std::string(text)};
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        std::string s = rt::Trim(rt::Replace(raw, "\r", ""));
        if (s.empty() || s[0] == '#') continue;
        if (s.front() == '[') {
            const std::string name = rt::LCase(rt::Trim(s.substr(1, s.find(']') - 1)));
            in_header = name == "header";
            if (in_header) {
                frame = nullptr;
            } else if (name.rfind("frame ", 0) == 0) {
                const long n = number(line, rt::Trim(name.substr(6)));
                // The highest frame number sets the size of the index, so this limit holds it to 6
                // * 5000 = 30000 bytes.
                if (n < 1 || n > 5000) fail(line, "frame numbers run from 1 to 5000");
                // Naming a frame again reopens it and adds to it. The pointer stays valid as
                // frames are added, because a map does not move its elements.
                frame = &src.frames[static_cast<int>(n)];
            } else {
                fail(line, "unknown section: " + s);
            }
            continue;
        }
        // A quote makes the line an item, so a text may contain an equals sign.
        if (const std::size_t eq = s.find('='); eq != std::string::npos && s.find('"') == std::string::npos) {
            if (!in_header && frame == nullptr) fail(line, "a setting outside a section");
            parse_setting(line, rt::Trim(s.substr(0, eq)), rt::Trim(s.substr(eq + 1)), src, frame);
            continue;
        }
        if (frame == nullptr) fail(line, "an item outside a frame");
        std::string quoted;
        const std::size_t q = s.find('"');
        const bool has_text = q != std::string::npos;
        if (has_text) {
            // The last quote closes the text, so quotes inside it are kept as they are.
            const std::size_t end = s.rfind('"');
            if (end == q) fail(line, "the text's closing quote is missing");
            quoted = s.substr(q + 1, end - q - 1);
            s = rt::Trim(s.substr(0, q));
        }
        std::vector<std::string> words;
        for (const std::string& w : rt::Split(s, " "))
            if (!w.empty()) words.push_back(w);
        const int kind = kind_number(line, words[0]);
        frame->kinds[static_cast<std::size_t>(kind)].push_back(parse_item(line, words, quoted, has_text, kind));
    }
    return src;
}

void put_item(rt::ByteWriter& w, const Item& item, int kind) {
    const FrameDATA& d = item.data;
    for (Integer v : {d.X1, d.Y1, d.X2, d.Y2, d.Fill, d.CL, d.Spcl, d.STY, d.SIZ, d.Fld1, d.Fld2}) w.put(v);
    if (kind == 7 || kind == 8) w.put_string(item.text);
}

// A fixed part of 16 bytes, a count for each kind up to the highest one used, then the items. One
// line (2) and two texts (8) give kinds = 8 and the counts 0 1 0 0 0 0 0 2. Without items, kinds
// is 0 and the record ends after the fixed part.
std::string frame_record(const Frame& f) {
    int kinds = 0;
    for (int k = 1; k <= KestBSKRead::kKindLimit; ++k)
        if (!f.kinds[static_cast<std::size_t>(k)].empty()) kinds = k;
    rt::ByteWriter w;
    for (Integer v : {f.layout, static_cast<Integer>(kinds), f.effect}) w.put(v);
    w.put(f.back1);
    w.put(f.back2);
    w.put(Integer{0});
    for (int k = 1; k <= kinds; ++k) w.put(static_cast<Integer>(f.kinds[static_cast<std::size_t>(k)].size()));
    for (int k = 1; k <= kinds; ++k)
        for (const Item& item : f.kinds[static_cast<std::size_t>(k)]) put_item(w, item, k);
    return w.take();
}

// Overwrites in place, low byte first; the string must already reach at + width.
void put_le(std::string& bytes, std::size_t at, Long v, int width) {
    for (int i = 0; i < width; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string compile_frames_source(std::string_view source) {
    const Source src = parse(source);
    if (src.frames.empty()) throw FramesSourceError("no frame");
    const int last = src.frames.rbegin()->first;
    // Zero filled so that a gap in the numbering leaves an empty entry. Frames 1 and 3 give an
    // index of 18 bytes whose middle entry stays 0.
    std::string bytes(static_cast<std::size_t>(KestBSKRead::kHeaderSize + 6 * last), '\0');
    for (int i = 0; i < 4; ++i) put_le(bytes, static_cast<std::size_t>(kHeaderOffsets[i]), src.header[static_cast<std::size_t>(i)], 2);
    for (const auto& [n, frame] : src.frames) {
        // Must come before the append: size + 1 is the 1-based place where the record will start.
        put_le(bytes, static_cast<std::size_t>(KestBSKRead::kHeaderSize + 6 * (n - 1)), static_cast<Long>(bytes.size() + 1), 4);
        bytes += frame_record(frame);
    }
    return bytes;
}

namespace {

std::string item_line(const KestBSKRead::clsPageItem& item) {
    const int kind = item.ObjectTypeIndex;
    std::string line = kind <= 9 && *kKindNames[kind] != '\0' ? kKindNames[kind] : std::to_string(kind);
    for (Integer v : {item.X1, item.Y1, item.X2, item.Y2, item.Fill, item.Color, item.Special, item.Style, item.Size,
                      item.Field1, item.Field2})
        line += " " + std::to_string(v);
    // An artwork item gets no quoted name here; its packed numbers are already on the line and
    // compile to the same fields.
    if (kind == 7) line += " \"" + item.Text + "\"";
    if (kind == 8) line += " \"" + rt::Replace(item.Text, "\r\n", "/n/") + "\"";
    return line + "\n";
}

}  // namespace

std::string dump_frames_file(const std::string& path) {
    const std::string bytes = rt::read_file(path);
    // Gives 0 when four bytes would run past the end, which the index loops take as an empty
    // entry.
    auto word = [&](std::size_t at) -> Long {
        if (at + 4 > bytes.size()) return 0;
        return static_cast<Long>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8) |
                                 (static_cast<unsigned char>(bytes[at + 2]) << 16) |
                                 (static_cast<unsigned char>(bytes[at + 3]) << 24));
    };
    std::ostringstream out;
    out << "[header]\n";
    for (int i = 0; i < 4; ++i)
        out << kHeaderKeys[i] << " = " << static_cast<Integer>(word(static_cast<std::size_t>(kHeaderOffsets[i])) & 0xFFFF) << "\n";
    // The index runs up to the first frame record.
    Long first = static_cast<Long>(bytes.size()) + 1;
    // The lowest record position marks the end of the index. As first shrinks, the scan stops
    // before it takes record bytes for entries. With frames 1 and 3 the first record starts at
    // kHeaderSize + 19, and (19 - 1) / 6 gives 3 entries.
    for (Long at = KestBSKRead::kHeaderSize; at + 6 <= first - 1; at += 6)
        if (const Long p = word(static_cast<std::size_t>(at)); p >= 1) first = std::min(first, p);
    const int frames = static_cast<int>((first - 1 - KestBSKRead::kHeaderSize) / 6);
    for (int n = 1; n <= frames; ++n) {
        if (word(static_cast<std::size_t>(KestBSKRead::kHeaderSize + 6 * (n - 1))) < 1) continue;
        KestBSKRead::FrameProperties props;
        std::vector<KestBSKRead::clsPageItem> items;
        KestBSKRead::ReadFrame(path, static_cast<Integer>(n), props, items);
        const std::string layout = props.text("FrameLayout");
        const Long record = word(static_cast<std::size_t>(KestBSKRead::kHeaderSize + 6 * (n - 1)));
        // A record opens with its 16-bit layout number, and record counts from 1, hence the offset
        // one lower.
        const Integer code = static_cast<Integer>(word(static_cast<std::size_t>(record - 1)) & 0xFFFF);
        out << "\n[frame " << n << "]\nLayout = " << code << "\nColorEffect = " << props.number("ColorEffect")
            << "\nBackColor1 = " << props.number("BackColor1") << "\nBackColor2 = " << props.number("BackColor2")
            << "\n";
        for (const KestBSKRead::clsPageItem& item : items) out << item_line(item);
    }
    return out.str();
}

}  // namespace tools
