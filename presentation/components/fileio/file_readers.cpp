/*
 * Reads binary, record and text data files through objects that hold their file open between
 * calls. An open drops the file held before and puts the new one in an optional; later reads reach
 * it through file() or input(), which raise when nothing is open. The work runs inside guarded(),
 * which is given the class text and method name, so an error says where it arose. Values come back
 * through reference parameters, and a read returns true once nothing was raised.
 */
#include "presentation/components/fileio/file_readers.h"

#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBSKFileIO {
namespace {

// Two fields of 11 bytes.
constexpr Long kDescriptionRecord = 22;
// A 2-byte number, a 3-byte code and a 35-byte name.
constexpr Long kReportRecord = 40;

[[noreturn]] void not_open() { rt::raise(rt::err::bad_file_name_or_number); }

// The typed value of an item as the sequential files write it.
rt::Variant typed_item(const std::string& item, bool quoted) {
    // Tested first, so that a quoted "12" stays text and a quoted empty item stays an empty string
    // instead of becoming Empty.
    if (quoted) return rt::Variant(item);
    if (item.empty()) return rt::Variant();
    // The length test keeps a lone # from counting as both its opening and closing sign.
    if (item.size() >= 2 && item.front() == '#' && item.back() == '#') {
        const std::string inner = rt::UCase(item.substr(1, item.size() - 2));
        if (inner == "TRUE") return rt::Variant(true);
        if (inner == "FALSE") return rt::Variant(false);
        if (inner == "NULL") return rt::Variant::null();
        // Mid counts from 1, so for ERROR 5 it takes the text from the sixth character, " 5",
        // which Trim and CLng turn into 5.
        if (rt::Left(inner, 5) == "ERROR") return rt::Variant::error_value(rt::CLng(rt::Trim(rt::Mid(inner, 6))));
        // What is left is taken as a date, cut from the item as written, not from the upper-case
        // copy.
        return rt::Variant(rt::CDate(item.substr(1, item.size() - 2)));
    }
    if (rt::IsNumeric(item)) return rt::Variant(rt::CDbl(item));
    return rt::Variant(item);
}

}  // namespace

void CreateMissingFileEmpty(const std::string& name) {
    // The temporary RecordFile is opened for writing just to create the file, and is destroyed at
    // the end of the statement.
    if (!rt::file_exists(name)) rt::RecordFile(name, rt::FileMode::read_write);
}

bool BinaryReader::OpenFile(const std::string& name) {
    return guarded("OpenFile()", [&] {
        // Dropping the old file first means that a failed open leaves the object closed, and later
        // reads raise 52 instead of reading the previous file.
        file_.reset();
        CreateMissingFileEmpty(name);
        file_.emplace(name, rt::FileMode::read);
        return true;
    });
}

// Closing an object that is already closed also succeeds, since resetting an empty optional does
// nothing.
bool BinaryReader::CloseFile() {
    return guarded("CloseFile()", [&] {
        file_.reset();
        return true;
    });
}

rt::RecordFile& BinaryReader::file() {
    // Called from inside the guarded bodies, so the error carries the name of the read that met
    // the closed file.
    if (!file_) not_open();
    return *file_;
}

bool SequentialReader::OpenFile(const std::string& name) {
    return guarded("OpenFile()", [&] {
        input_.reset();
        input_.emplace(name);
        return true;
    });
}

bool SequentialReader::CloseFile() {
    return guarded("CloseFile()", [&] {
        input_.reset();
        return true;
    });
}

rt::SeqInput& SequentialReader::input() {
    if (!input_) not_open();
    return *input_;
}

bool SequentialReader::at_end(const char* method) {
    return guarded(method, [&] { return input().eof(); });
}

bool clsGraphLib::Read(std::string& value) {
    return guarded("Read()", [&] {
        value = input().input_string();
        return true;
    });
}

bool clsGraphLibGra::ReadString(std::string& value) {
    return guarded("ReadString()", [&] {
        value = input().input_string();
        return true;
    });
}

bool clsGraphLibGra::ReadInteger(Integer& value) {
    return guarded("ReadInteger()", [&] {
        input().input(value);
        return true;
    });
}

bool clsGraphLibGra::Read2Integers(Integer& first, Integer& second) {
    return guarded("Read2Integers()", [&] {
        // The first value is stored before the second is read, so a failure on the second leaves
        // the caller with a changed first.
        input().input(first);
        input().input(second);
        return true;
    });
}

bool clsTextFile::ReadLine(std::string& value) {
    return guarded("ReadLine()", [&] {
        value = input().line_input_to_cr();
        return true;
    });
}

bool clsTextFile::Read(rt::Variant& value) {
    return guarded("Read()", [&] {
        bool quoted = false;
        // input_raw reports through its argument whether the item was quoted; typed_item needs
        // that because the text alone cannot tell "12" from 12.
        const std::string item = input().input_raw(quoted);
        value = typed_item(item, quoted);
        return true;
    });
}

bool clsDescribeTxt::Read(Integer record, std::string& first, std::string& second) {
    return guarded("Read()", [&] {
        // Records count from 1: record 2 covers bytes 23 to 44.
        const std::string r = file().get_record(record, kDescriptionRecord);
        first = r.substr(0, 11);
        second = r.substr(11, 11);
        return true;
    });
}

// The position is a byte position counted from 1, not an index of values: the third 4-byte value
// is at 4 * 2 + 1 = 9.
bool clsTermFile::Read(Integer position, rt::Single& value) {
    return guarded("Read()", [&] {
        file().get(position, value);
        return true;
    });
}

void clsBinaryFile::position(Long offset) {
    // Zero is passed on to seek, which raises 63; a negative offset leaves the position where the
    // last read ended.
    if (offset >= 0) file().seek(offset);
}

bool clsBinaryFile::ReadString(Long offset, std::string& value) {
    return guarded("ReadString()", [&] {
        position(offset);
        // The size is taken before the assignment replaces the text, so the caller sets the byte
        // count by the length passed in.
        value = file().read_bytes(value.size());
        return true;
    });
}

bool clsBinaryFile::ReadInteger(Long offset, Integer& value) {
    return guarded("ReadInteger()", [&] {
        position(offset);
        file().get(value);
        return true;
    });
}

bool clsBinaryFile::ReadLong(Integer offset, Long& value) {
    return guarded("ReadLong()", [&] {
        position(offset);
        file().get(value);
        return true;
    });
}

bool clsReportRec::Read(Integer record, Integer& number, std::string& code, std::string& name) {
    return guarded("Read()", [&] {
        const std::string bytes = file().get_record(record, kReportRecord);
        // The gets consume the record from left to right, so their order must follow the stored
        // layout: 2, 3, then 35 bytes.
        rt::ByteReader r(bytes);
        r.get(number);
        code = r.get_fixed(3);
        name = r.get_fixed(35);
        return true;
    });
}

bool clsDirectory::GetDirectory(const std::string& path, std::string& name) {
    return guarded("GetDirectory()", [&] {
        // A folder with its trailing separator stands for every file in it.
        const bool folder = !path.empty() && (path.back() == '\\' || path.back() == '/');
        // Cleared before the search, so that no match gives an empty name and not what the caller
        // passed in.
        name.clear();
        for (const std::string& found : rt::dir_list(folder ? path + "*" : path))
            if (found.front() != '.') {  // hidden files do not count
                name = found;
                break;
            }
        return true;
    });
}

}  // namespace KestBSKFileIO
