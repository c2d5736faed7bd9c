/*
 * Reads graph definitions, default column names and graph labels into the caller's arrays, which
 * are filled from index 1. ReadGraphFile and ReadGraphTemplate share one stored form, but only the
 * former converts older files to the list layout and takes the element count and columns back from
 * the lists. The column names come from fixed-length records picked by column number. Each reader
 * runs inside guarded(), which logs a failure under the reader's name and raises it again.
 */
#include "presentation/components/read/graph_definition.h"

#include <vector>

#include "libs/util/error/cls_error.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/record_file.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace KestBSKRead {
namespace {

KestError::clsError& reader_error() {
    static KestError::clsError error;
    return error;
}

template <class Body>
bool guarded(const char* routine, Body&& body) {
    try {
        return body();
    } catch (...) {
        KestError::log_and_raise_current(reader_error(), std::string("KestBSKRead.clsGraph.") + routine + "()");
    }
}

// The number a text's leading characters spell, rounded to 16 bits.
Integer number_value(const std::string& text) { return rt::to_integer(rt::Val(text)); }

void clear_fields(rt::Array<std::string>& fields) {
    const rt::Long top = fields.allocated() ? fields.ubound() : 0;
    for (rt::Long j = 1; j <= top; ++j) fields(j) = "";
}

// Blanks the fields before raising, so a caller that goes on after the error does not see an
// earlier graph's values.
void check_exists(const std::string& file, rt::Array<std::string>& fields) {
    if (file.empty() || !rt::file_exists(file)) {
        clear_fields(fields);
        rt::raise(50001, "", "File not found: " + rt::shown_path(file));
    }
}

// The file holds the element count, the field count, one column number per element and then the
// fields. The arrays are not resized here, so they need room for both counts.
void read_stored(const std::string& file, rt::Array<std::string>& fields, rt::Array<Integer>& columns,
                 Integer& elements, Integer& count) {
    rt::SeqInput in(file);
    in.input(elements);
    in.input(count);
    for (Integer i = 1; i <= elements; ++i) in.input(columns(i));
    for (Integer j = 1; j <= count; ++j) fields(j) = in.input_string();
}

// Older files keep an element's values at fixed field positions; the 2003 layout
// gathers each kind into one list.
void convert_to_lists(rt::Array<std::string>& f, const rt::Array<Integer>& columns, Integer elements) {
    f(100) = kUpgradeMarker;
    f(101) = rt::CStr(rt::Long{elements});
    std::vector<std::string> lists(6);
    // Every value is followed by the separator, the last one too. For two elements with columns 5
    // and 9, field 102 gets both numbers, and field 107 gets fields 50 and 51 joined by a blank,
    // then 52 and 53.
    for (Integer i = 1; i <= elements; ++i) {
        lists[0] += rt::CStr(rt::Long{columns(i)}) + kListSeparator;
        lists[1] += f(33 + i) + kListSeparator;
        lists[2] += f(8 + i) + kListSeparator;
        lists[3] += f(89 + i) + kListSeparator;
        lists[4] += f(40 + i) + kListSeparator;
        lists[5] += f(48 + 2 * i) + " " + f(49 + 2 * i) + kListSeparator;
    }
    for (int k = 0; k < 6; ++k) f(102 + k) = lists[static_cast<std::size_t>(k)];
}

void read_back_lists(const rt::Array<std::string>& f, rt::Array<Integer>& columns, Integer& elements) {
    elements = number_value(f(101));
    const std::vector<std::string> parts = rt::Split(f(102), kListSeparator);
    // The separator behind the last value leaves an empty last part, which is not counted: two
    // values split into three parts, so m is at most 2.
    const int m = std::min<int>(static_cast<int>(parts.size()) - 1, elements);
    for (int i = 1; i <= m; ++i) columns(i) = number_value(parts[static_cast<std::size_t>(i - 1)]);
}

std::string padded_field(const std::string& record, std::size_t at) {
    return record.size() >= at + 11 ? record.substr(at, 11) : std::string();
}

}  // namespace

// i counts from 1. An item needs a part behind it, so text after the last separator is not
// returned.
std::string list_item(const std::string& list, int i) {
    const std::vector<std::string> parts = rt::Split(list, kListSeparator);
    return static_cast<int>(parts.size()) > i ? parts[static_cast<std::size_t>(i - 1)] : std::string();
}

bool ReadGraphFile(const std::string& file, rt::Array<std::string>& fields, rt::Array<Integer>& columns,
                   Integer& elements, Integer& count) {
    return guarded("ReadGraphFile", [&] {
        const rt::Long top = fields.allocated() ? fields.ubound() : 0;
        check_exists(file, fields);
        if (top < 100) rt::raise(50001, "", "More fields required to read graph template.");
        read_stored(file, fields, columns, elements, count);
        // With fewer than 100 fields stored, field 100 may still hold a marker from an earlier
        // read, so the count is tested first.
        if (count < 100 || rt::UCase(fields(100)) != rt::UCase(kUpgradeMarker)) convert_to_lists(fields, columns, elements);
        if (count >= 100 && fields(100) == kUpgradeMarker) read_back_lists(fields, columns, elements);
        // Raised so that the count takes in fields 100 to 107, which the conversion filled.
        if (count < 100) count = 150;
        return true;
    });
}

bool ReadGraphTemplate(const std::string& file, rt::Array<std::string>& fields, rt::Array<Integer>& columns,
                       Integer& elements, Integer& count) {
    return guarded("ReadGraphTemplate", [&] {
        check_exists(file, fields);
        read_stored(file, fields, columns, elements, count);
        return true;
    });
}

bool ReadDefaultColumnNames(const std::string& file_name, rt::Array<std::string>& names, Integer elements,
                            const rt::Array<Integer>& columns, const std::string& program_dir,
                            const std::string& graph_dir) {
    return guarded("ReadDefaultColumnNames", [&] {
        std::string file = file_name;
        if (file.empty()) {
            file = program_dir + "\\DESCRIBE.TXT";
            if (!rt::file_exists(file)) file = graph_dir + "\\DESCRIBE.TXT";
        }
        // Default names are optional: without a file, names stays as it was and the result is
        // true.
        if (!rt::file_exists(file)) return true;
        const std::string bytes = rt::read_file(file);
        for (Integer i = 1; i <= elements; ++i) {
            const Integer record = columns(i);
            if (record < 1) rt::raise(rt::err::bad_record_number);
            // Records are 22 bytes, two halves of 11, so column 3 starts at 44. The halves are
            // joined by one blank, which LTrim removes when the first half is empty.
            const std::size_t at = static_cast<std::size_t>(record - 1) * 22;
            // A record past the end of the file reads as blanks.
            const std::string r = at < bytes.size() ? bytes.substr(at, 22) : std::string();
            names(i) = rt::LTrim(rt::Trim(padded_field(r, 0)) + " " + rt::RTrim(padded_field(r, 11)));
        }
        return true;
    });
}

bool ReadGraphLabels(const std::string& file, rt::Array<std::string>& labels) {
    return guarded("ReadGraphLabels", [&] {
        // Expects an array that is already dimensioned. The labels are blanked first, so a missing
        // file, which is no failure here, leaves them empty.
        const rt::Long top = labels.ubound();
        for (rt::Long k = 1; k <= top; ++k) labels(k) = "";
        if (file.empty() || !rt::file_exists(file)) return true;
        rt::SeqInput in(file);
        for (rt::Long count = 1; !in.eof() && count <= 100; ++count) labels(count) = in.input_string();
        return true;
    });
}

}  // namespace KestBSKRead
