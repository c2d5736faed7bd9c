/*
 * Turns the bytes of a Frames file into frame properties, page items and page sizes. ReadFrame
 * checks its arguments, loads the whole file, adds the header words, looks up the record position
 * in the index, reads the record into a FrameRecord and copies that into the caller's collections.
 * GetPageSizeInches takes the same way but needs only the layout word and LibraryMode. Both let
 * errors run into one outer handler, which logs them and raises them again, so a normal return
 * means true.
 */
#include "presentation/components/read/frames_file.h"

#include <algorithm>
#include <cstdint>

#include "platform/class_factory.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBSKRead {
namespace {

KestError::clsError& reader_error() {
    static KestError::clsError error;
    return error;
}

// The file's bytes read as the binary Get reads them: past the end, zeros.
class FrameBytes {
public:
    explicit FrameBytes(std::string bytes) : b_(std::move(bytes)) {}
    // Only a negative offset fails. An offset beyond the end is accepted, and reads from there
    // give zeros.
    void seek(Long offset) {
        if (offset < 0) rt::raise(rt::err::bad_record_number);
        pos_ = static_cast<std::size_t>(offset);
    }
    Integer integer() {
        const std::uint16_t v = static_cast<std::uint16_t>(byte() | (byte() << 8));
        return static_cast<Integer>(v);
    }
    // Puts the bytes together low one first, in unsigned arithmetic so that a set top bit does no
    // harm; FF FF FF FF gives -1.
    Long long_value() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return static_cast<Long>(v);
    }
    std::string text(Integer length) {
        if (length < 0) rt::raise(rt::err::invalid_call);
        std::string s;
        for (Integer i = 0; i < length; ++i) s.push_back(static_cast<char>(byte()));
        return s;
    }

private:
    unsigned byte() {
        const unsigned v = pos_ < b_.size() ? static_cast<unsigned char>(b_[pos_]) : 0u;
        ++pos_;
        return v;
    }
    std::string b_;
    std::size_t pos_ = 0;
};

void check_file_and_frame(const std::string& file, Integer frame) {
    if (file.empty() || !rt::file_exists(file))
        rt::raise(50001, "", "The file '" + rt::shown_path(file) + "' was not found.");
    if (frame < 1) rt::raise(50002, "", "The frame number is invalid. p_intFrameNumber=" + rt::CStr(Long{frame}));
}

// The list below is in file order, which is not the field order of clsPageItem. It decides which
// word lands in which field, so it must not be rearranged.
FrameDATA read_frame_data(FrameBytes& f) {
    FrameDATA d;
    for (Integer* field : {&d.X1, &d.Y1, &d.X2, &d.Y2, &d.Fill, &d.CL, &d.Spcl, &d.STY, &d.SIZ, &d.Fld1, &d.Fld2})
        *field = f.integer();
    return d;
}

clsPageItem make_item(const FrameDATA& d, Integer kind, std::string text) {
    clsPageItem item;
    item.X1 = d.X1;
    item.Y1 = d.Y1;
    item.X2 = d.X2;
    item.Y2 = d.Y2;
    item.Color = d.CL;
    item.Size = d.SIZ;
    item.Special = d.Spcl;
    item.Fill = d.Fill;
    item.Style = d.STY;
    item.Field1 = d.Fld1;
    item.Field2 = d.Fld2;
    item.Text = std::move(text);
    item.ObjectTypeIndex = kind;
    item.ObjectType = object_type_name(kind);
    return item;
}

void add_header(const FramesHeader& h, FrameProperties& props) {
    props.Add("LibraryMode", Long{h.LibraryMode});
    props.Add("ShowPageNumber", Long{h.ShowPageNumber});
    props.Add("ShowBorder", Long{h.ShowBorder});
    props.Add("PageFontStyle", Long{h.PageFontStyle});
}

// The record's properties and items as the callers' collections hold them.
void add_record(const FrameRecord& r, FrameProperties& props, std::vector<clsPageItem>& items) {
    props.Add("FrameLayout", frame_layout_name(r.Layout));
    props.Add("ColorEffect", Long{r.ColorEffect});
    props.Add("BackColor1", r.BackColor1);
    props.Add("BackColor2", r.BackColor2);
    for (std::size_t i = 0; i < r.Items.size(); ++i) {
        std::string text = r.ItemTexts[i];
        // Only kind 8 gets real line breaks; a kind 7 text keeps its "/n/" as stored.
        if (r.ItemKinds[i] == 8) text = rt::Replace(text, "/n/", "\r\n");
        items.push_back(make_item(r.Items[i], r.ItemKinds[i], std::move(text)));
    }
}

}  // namespace

// Kind 3 has no name here, so such items come out as "unknown" and can be told apart only by
// ObjectTypeIndex.
std::string object_type_name(Integer kind) {
    switch (kind) {
        case 1: return "shape";
        case 2: return "line";
        case 4: return "artwork-old";
        case 5: return "graph";
        case 6: return "box";
        case 7: return "variable";
        case 8: return "text";
        case 9: return "artwork";
        default: return "unknown";
    }
}

std::string frame_layout_name(Integer code) { return code == 2 ? "Two" : code == 3 ? "Half" : "Full"; }

// Compares the upper-cased name with a table of member pointers, so the names in the table must be
// in capitals. The result is a reference, through which a caller can also assign.
Integer& clsPageItem::number(std::string_view name) {
    const std::string n = rt::UCase(name);
    const struct {
        const char* name;
        Integer clsPageItem::*member;
    } fields[] = {{"OBJECTTYPEINDEX", &clsPageItem::ObjectTypeIndex},
                  {"X1", &clsPageItem::X1},
                  {"X2", &clsPageItem::X2},
                  {"Y1", &clsPageItem::Y1},
                  {"Y2", &clsPageItem::Y2},
                  {"FILL", &clsPageItem::Fill},
                  {"COLOR", &clsPageItem::Color},
                  {"STYLE", &clsPageItem::Style},
                  {"SPECIAL", &clsPageItem::Special},
                  {"SIZE", &clsPageItem::Size},
                  {"FIELD1", &clsPageItem::Field1},
                  {"FIELD2", &clsPageItem::Field2}};
    for (const auto& f : fields)
        if (n == f.name) return this->*f.member;
    plat::raise_not_supported("clsPageItem");
}

std::string& clsPageItem::text(std::string_view name) {
    const std::string n = rt::UCase(name);
    if (n == "OBJECTTYPE") return ObjectType;
    if (n == "TEXT") return Text;
    plat::raise_not_supported("clsPageItem");
}

// Keys clash regardless of letter case, but keep the spelling and the order in which they were
// added.
void FrameProperties::Add(std::string_view key, Value value) {
    if (contains(key)) rt::raise(457, "", "This key is already associated with an element of this collection");
    items_.emplace_back(std::string(key), std::move(value));
}

bool FrameProperties::contains(std::string_view key) const {
    for (const auto& item : items_)
        if (rt::LCase(item.first) == rt::LCase(key)) return true;
    return false;
}

const FrameProperties::Value& FrameProperties::at(std::string_view key) const {
    for (const auto& item : items_)
        if (rt::LCase(item.first) == rt::LCase(key)) return item.second;
    rt::raise(rt::err::invalid_call);
}

// A value stored as text is converted with CLng, just as text() turns a number into a string with
// CStr.
Long FrameProperties::number(std::string_view key) const {
    const Value& v = at(key);
    if (const Long* n = std::get_if<Long>(&v)) return *n;
    return rt::CLng(std::get<std::string>(v));
}

std::string FrameProperties::text(std::string_view key) const {
    const Value& v = at(key);
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    return rt::CStr(std::get<Long>(v));
}

FramesHeader ReadFramesHeaderWords(const std::string& bytes) {
    FrameBytes f(bytes);
    FramesHeader h;
    for (auto [field, offset] : {std::pair{&h.LibraryMode, kLibraryModeOffset}, {&h.ShowPageNumber, kShowPageNumberOffset},
                                 {&h.ShowBorder, kShowBorderOffset}, {&h.PageFontStyle, kPageFontStyleOffset}}) {
        f.seek(offset);
        *field = f.integer();
    }
    return h;
}

// Entries are 6 bytes apart, so frame 2 is at 999 + 6 = 1005. Frame 5295, at 32763, is the last
// whose offset fits 16 bits; frame 5296 gives 32769 and raises 6.
Long FrameIndexEntry(const std::string& bytes, Integer frame, Long index_offset) {
    FrameBytes f(bytes);
    // The index offset is worked out in 16 bits, as the file's readers always did.
    f.seek(rt::to_integer(index_offset + 6 * (static_cast<Long>(frame) - 1)));
    return f.long_value();
}

void ReadFrameRecord(const std::string& bytes, Long position, FrameRecord& r, std::size_t item_limit) {
    FrameBytes f(bytes);
    f.seek(position - 1);
    // A reused record is emptied only after the seek has succeeded; a position below 1 raises and
    // leaves its old contents.
    r = FrameRecord{};
    r.Layout = f.integer();
    r.KindCount = f.integer();
    r.ColorEffect = f.integer();
    r.BackColor1 = f.long_value();
    r.BackColor2 = f.long_value();
    f.integer();
    // The counts table holds kinds 0 to 15.
    std::size_t total = 0;
    for (Integer i = 1; i <= r.KindCount; ++i) {
        if (i > kKindLimit) rt::raise(rt::err::subscript);
        r.ItemCounts.push_back(f.integer());
        // Negative counts add nothing here and yield no items below, so counts of 1, -2 and 1
        // total 2.
        total += static_cast<std::size_t>(std::max<Integer>(r.ItemCounts.back(), 0));
    }
    // Checked before the first item is read, so a record over the limit leaves its counts but no
    // items.
    if (total > item_limit) rt::raise(rt::err::subscript);
    for (Integer kind = 1; kind <= r.KindCount; ++kind)
        for (Integer n = 0; n < r.ItemCounts[static_cast<std::size_t>(kind - 1)]; ++n) {
            const FrameDATA d = read_frame_data(f);
            // The text is read before any of the three lists grows. If a negative length raises,
            // Items, ItemKinds and ItemTexts still have equal lengths, which add_record relies on
            // when it walks them with one index.
            std::string text = kind == 7 || kind == 8 ? f.text(f.integer()) : std::string();
            r.Items.push_back(d);
            r.ItemKinds.push_back(kind);
            r.ItemTexts.push_back(std::move(text));
        }
}

bool ReadFrame(const std::string& file, Integer frame, FrameProperties& props, std::vector<clsPageItem>& items,
               KestError::clsError* error) {
    try {
        check_file_and_frame(file, frame);
        const std::string bytes = rt::read_file(file);
        // Added before the index is read, so a frame without a record still leaves the four header
        // properties with the caller.
        add_header(ReadFramesHeaderWords(bytes), props);
        const Long position = FrameIndexEntry(bytes, frame);
        if (position < 1) rt::raise(50003, "", "The file offset is invalid. lngFileOffset=" + rt::CStr(position));
        FrameRecord r;
        // A record that breaks off is handed over as far as it was read; then the same error goes
        // on to the outer handler, which adds the file and frame number.
        try {
            ReadFrameRecord(bytes, position, r);
        } catch (...) {
            add_record(r, props, items);
            throw;
        }
        add_record(r, props, items);
        return true;
    } catch (...) {
        KestError::log_and_raise_current(error ? *error : reader_error(), "KestBSKRead.clsPage.ReadFrame()",
                                         "  Frame file=" + file + "  Frame number=" + rt::CStr(Long{frame}));
    }
}

bool GetPageSizeInches(const std::string& file, Integer frame, rt::Single& width, rt::Single& height,
                       KestError::clsError* error) {
    try {
        check_file_and_frame(file, frame);
        // Set ahead of the reads, so a frame without a record leaves 7.5 by 10 behind along with
        // the error.
        width = 7.5f;
        height = 10.0f;
        const std::string bytes = rt::read_file(file);
        const Long position = FrameIndexEntry(bytes, frame);
        if (position < 1) rt::raise(rt::err::bad_record_number);
        FrameBytes f(bytes);
        f.seek(position - 1);
        Integer layout = f.integer();
        // A code outside 1 to 5 counts as 3, so code 9 gives 5 inches, or 10 when LibraryMode is
        // 1.
        if (layout < 1 || layout > 5) layout = 3;
        if (layout != 1 && ReadFramesHeaderWords(bytes).LibraryMode != 1) height = 5.0f;
        return true;
    } catch (...) {
        KestError::log_and_raise_current(error ? *error : reader_error(), "KestBSKRead.clsPage.GetPageSizeInches()");
    }
}

}  // namespace KestBSKRead
