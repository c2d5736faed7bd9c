#include "engine/framework/reports/footnote_file.h"

#include <algorithm>

#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/report_text_slots.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {

// conflict: the printing of footnotes counts file kinds 0 to 3; the index is the file
// reader's own and holds its slots 0 to 2, as the reader says.
rt::Array2<Integer> FootnoteIndex{0, kLastFootnoteNumber, 0, 2};
rt::Array<std::string> GraphFolder{0, 2};
rt::Array<std::string> FootnotePath{0, 3};
rt::Array<FootnoteItem> FootnoteItems{1, 1};
std::vector<FootnoteFileData> FootnoteFiles(4);

namespace {

constexpr std::size_t kFolderLengthOffset = 497;
constexpr std::size_t kFolderTextOffset = 499;
constexpr std::size_t kPositionTable = 991;  // position of entry i at 991 + 8 i
constexpr std::size_t kEntryHeaderReserved = 6;
constexpr std::size_t kItemBytes = 24;  // eleven Integers and an empty text

[[noreturn]] void fault(Integer number, const std::string& detail) { throw FootnoteFileFault{number, detail}; }

std::size_t first_entry_offset(std::size_t count) { return kPositionTable + 8 * (count + 1); }

void write_item(rt::ByteWriter& out, const FootnoteItem& item) {
    for (Long v : {item.X1, item.Y1, item.X2, item.Y2}) out.put(rt::to_integer(v));
    out.put(item.Kind);
    out.put(item.Attr);
    out.put_string(item.Text);
}

FootnoteItem read_item(rt::ByteReader& in) {
    FootnoteItem item;
    for (Long* v : {&item.X1, &item.Y1, &item.X2, &item.Y2}) *v = in.read<Integer>();
    in.get(item.Kind);
    in.get(item.Attr);
    item.Text = in.get_string();
    return item;
}

// An entry's header; its items follow at the reader's position.
FootnoteEntry read_entry_header(rt::ByteReader& in) {
    FootnoteEntry e;
    in.read<Integer>();
    e.ItemCount = in.read<Integer>();
    in.get(e.HeightPages);
    in.skip(kEntryHeaderReserved);
    e.NoteName = in.get_string();
    in.get_string();
    in.get_string();
    e.ItemsAt = in.position();
    return e;
}

// A count below 0 holds no items.
void read_items(rt::ByteReader& in, FootnoteEntry& e) {
    in.seek(e.ItemsAt);
    e.Items.clear();
    for (Integer i = 0; i < e.ItemCount; ++i) e.Items.push_back(read_item(in));
    e.ItemsPending = false;
}

// The header and every entry's header: a negative entry count indexes nothing.
FootnoteFileData read_headers(const std::string& bytes) {
    FootnoteFileData data;
    try {
        rt::ByteReader in(bytes);
        const Integer count = in.read<Integer>();
        in.seek(kFolderLengthOffset);
        const Integer folder_length = in.read<Integer>();
        if (folder_length < 0) fault(kErrFileKind, "folder text length " + std::to_string(folder_length));
        // A longer folder text reads on into the position table, as it stands.
        data.FolderText = in.get_bytes(std::size_t(folder_length));
        for (Integer i = 1; i <= count; ++i) {
            in.seek(kPositionTable + 8 * std::size_t(i));
            const Long position = in.read<Long>();
            if (position < 1 || std::size_t(position) > bytes.size())
                fault(kErrFileShort, "entry " + std::to_string(i) + " at " + std::to_string(position));
            in.seek(std::size_t(position - 1));
            data.Entries.push_back(read_entry_header(in));
            data.Entries.back().ItemsPending = true;
        }
    } catch (const rt::Error&) {
        fault(kErrFileShort, "the file ends early");
    }
    return data;
}

// A later entry of the same number replaces an earlier one; a damaged file changes nothing.
void index_file(const FootnoteFileData& data, Integer slot) {
    for (const FootnoteEntry& e : data.Entries) {
        const Integer number = footnote_number_of(e.NoteName);
        if (number < 0 || number > kLastFootnoteNumber) fault(kErrFileKind, "footnote " + e.NoteName + " outside 0 to 1000");
    }
    for (std::size_t i = 0; i < data.Entries.size(); ++i)
        FootnoteIndex(footnote_number_of(data.Entries[i].NoteName), slot) = Integer(i + 1);
}

}  // namespace

std::string footnote_file_bytes(const FootnoteFileData& data) {
    rt::ByteWriter out;
    out.put(rt::to_integer(Long(data.Entries.size())));
    out.put_bytes(std::string(kFolderLengthOffset - 2, '\0'));
    // The folder text takes what room there is before the position table, and says so.
    const std::string folder = data.FolderText.substr(0, kPositionTable + 8 - kFolderTextOffset);
    out.put(rt::to_integer(Long(folder.size())));
    out.put_bytes(folder);
    out.put_bytes(std::string(kPositionTable + 8 - out.size(), '\0'));
    std::vector<std::string> entries;
    for (const FootnoteEntry& e : data.Entries) {
        rt::ByteWriter w;
        w.put(Integer(0));
        w.put(rt::to_integer(Long(e.Items.size())));
        w.put(e.HeightPages);
        w.put_bytes(std::string(kEntryHeaderReserved, '\0'));
        w.put_string(e.NoteName);
        w.put_string("");
        w.put_string("");
        for (const FootnoteItem& item : e.Items) write_item(w, item);
        entries.push_back(w.take());
    }
    std::size_t position = first_entry_offset(entries.size()) + 1;
    for (const std::string& e : entries) {
        out.put(rt::to_long(std::int64_t(position)));
        out.put(Long(0));
        position += e.size();
    }
    for (const std::string& e : entries) out.put_bytes(e);
    return out.take();
}

FootnoteFileData read_footnote_file(const std::string& bytes) {
    FootnoteFileData data = read_headers(bytes);
    try {
        // The entries of a sound file lie apart, so together they take no more than the file:
        // positions that share their bytes cannot make a small file read as millions of items.
        std::size_t room = bytes.size();
        rt::ByteReader in(bytes);
        for (std::size_t i = 0; i < data.Entries.size(); ++i) {
            FootnoteEntry& e = data.Entries[i];
            if (std::size_t(std::max<Integer>(e.ItemCount, 0)) * kItemBytes > room)
                fault(kErrFileKind, "entry " + std::to_string(i + 1) + " overlaps the others");
            read_items(in, e);
            const std::size_t used = in.position() - e.ItemsAt;
            room -= std::min(room, used);
        }
    } catch (const rt::Error&) {
        fault(kErrFileShort, "the file ends early");
    }
    return data;
}

Integer footnote_number_of(const std::string& note_name) {
    const double v = rt::Val(rt::Mid(note_name, 2));
    return v > 32767 || v < -32768 ? Integer(-1) : rt::CInt(v);
}

void OpenFootnoteFile(const std::string& path, Integer slot) {
    if (g_intEngineError > 0) return;
    if (rt::Trim(path).empty() || !FileFound(path)) {
        report_file_error(kErrFileMissing, path);
        return;
    }
    try {
        std::string bytes = rt::read_file(path);
        FootnoteFileData data = read_headers(bytes);
        data.Bytes = std::move(bytes);
        index_file(data, slot);
        GraphFolder(slot) = data.FolderText;
        FootnotePath(slot) = path;
        FootnoteFiles[std::size_t(slot)] = std::move(data);
    } catch (const FootnoteFileFault& f) {
        report_file_error(f.number, path);
        keep_report_text(rpt::MessageDetail, f.detail);
    }
}

const FootnoteEntry* find_footnote(Integer slot, Integer number) {
    if (number < 0 || number > kLastFootnoteNumber) return nullptr;
    const Integer entry = FootnoteIndex(number, slot);
    FootnoteFileData& file = FootnoteFiles[std::size_t(slot)];
    if (entry < 1 || std::size_t(entry) > file.Entries.size()) return nullptr;
    FootnoteEntry& e = file.Entries[std::size_t(entry - 1)];
    if (e.ItemsPending) {
        rt::ByteReader in(file.Bytes);
        read_items(in, e);
    }
    return &e;
}

void reset_footnote_files() {
    FootnoteIndex.clear();
    GraphFolder.clear();
    FootnotePath.clear();
    FootnoteItems.redim(1, 1);
    FootnoteFiles.assign(4, FootnoteFileData{});
}

}  // namespace engine
