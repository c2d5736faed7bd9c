#include "presentation/components/read/frames_file.h"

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
    void seek(Long offset) {
        if (offset < 0) rt::raise(rt::err::bad_record_number);
        pos_ = static_cast<std::size_t>(offset);
    }
    Integer integer() {
        const std::uint16_t v = static_cast<std::uint16_t>(byte() | (byte() << 8));
        return static_cast<Integer>(v);
    }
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
        rt::raise(50001, "", "The file '" + rt::resolve_path(file) + "' was not found.");
    if (frame < 1) rt::raise(50002, "", "The frame number is invalid. p_intFrameNumber=" + rt::CStr(Long{frame}));
}

Long record_position(FrameBytes& f, Integer frame) {
    // The index offset is worked out in 16 bits, as the file's readers always did.
    const Integer offset = rt::to_integer(static_cast<Long>(kHeaderSize) + 6 * (static_cast<Long>(frame) - 1));
    f.seek(offset);
    return f.long_value();
}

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

void read_header(FrameBytes& f, FrameProperties& props) {
    const struct {
        const char* key;
        Long offset;
    } fields[] = {{"LibraryMode", kLibraryModeOffset},
                  {"ShowPageNumber", kShowPageNumberOffset},
                  {"ShowBorder", kShowBorderOffset},
                  {"PageFontStyle", kPageFontStyleOffset}};
    for (const auto& field : fields) {
        f.seek(field.offset);
        props.Add(field.key, Long{f.integer()});
    }
}

void read_items(FrameBytes& f, std::vector<Integer>& counts, std::vector<clsPageItem>& items) {
    for (std::size_t i = 1; i < counts.size(); ++i) {
        const Integer kind = static_cast<Integer>(i);
        for (Integer n = 0; n < counts[i]; ++n) {
            const FrameDATA d = read_frame_data(f);
            std::string text;
            if (kind == 7 || kind == 8) text = f.text(f.integer());
            if (kind == 8) text = rt::Replace(text, "/n/", "\r\n");
            items.push_back(make_item(d, kind, std::move(text)));
        }
    }
}

}  // namespace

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

bool ReadFrame(const std::string& file, Integer frame, FrameProperties& props, std::vector<clsPageItem>& items) {
    try {
        check_file_and_frame(file, frame);
        FrameBytes f(rt::read_file(file));
        read_header(f, props);
        const Long position = record_position(f, frame);
        if (position < 1) rt::raise(50003, "", "The file offset is invalid. lngFileOffset=" + rt::CStr(position));
        f.seek(position - 1);
        props.Add("FrameLayout", frame_layout_name(f.integer()));
        const Integer kinds = f.integer();
        props.Add("ColorEffect", Long{f.integer()});
        props.Add("BackColor1", f.long_value());
        props.Add("BackColor2", f.long_value());
        f.integer();
        // The counts table holds kinds 0 to 15.
        std::vector<Integer> counts(1);
        for (Integer i = 1; i <= kinds; ++i) {
            if (i > kKindLimit) rt::raise(rt::err::subscript);
            counts.push_back(f.integer());
        }
        read_items(f, counts, items);
        return true;
    } catch (...) {
        KestError::log_and_raise_current(reader_error(), "KestBSKRead.clsPage.ReadFrame()",
                                         "  Frame file=" + file + "  Frame number=" + rt::CStr(Long{frame}));
    }
}

bool GetPageSizeInches(const std::string& file, Integer frame, rt::Single& width, rt::Single& height) {
    try {
        check_file_and_frame(file, frame);
        width = 7.5f;
        height = 10.0f;
        FrameBytes f(rt::read_file(file));
        const Long position = record_position(f, frame);
        if (position < 1) rt::raise(rt::err::bad_record_number);
        f.seek(position - 1);
        Integer layout = f.integer();
        if (layout < 1 || layout > 5) layout = 3;
        f.seek(kLibraryModeOffset);
        if (layout != 1 && f.integer() != 1) height = 5.0f;
        return true;
    } catch (...) {
        KestError::log_and_raise_current(reader_error(), "KestBSKRead.clsPage.GetPageSizeInches()");
    }
}

}  // namespace KestBSKRead
