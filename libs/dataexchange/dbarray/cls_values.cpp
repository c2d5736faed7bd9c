/*
 * Creates, enlarges, writes and reads back arrays of values whose cells count from 1, either as
 * tables of columns by rows or as one-dimensional lists. The public table methods just add their
 * routine name and pass on to four shared private methods, and the Wayfarn methods handle the
 * lists. Creating and enlarging also return the resulting array as a string. The string carries no
 * sizes, so reading needs an array that is already sized, and writer and reader must walk the
 * cells in the same order.
 */
#include "libs/dataexchange/dbarray/cls_values.h"

#include "libs/dataexchange/dbarray/cls_data.h"
#include "libs/dataexchange/dbarray/read_back_file.h"
#include "libs/util/error/error_constants.h"
#include "libs/util/string/string_builder.h"
#include "platform/event_pump.h"
#include "runtime/strings.h"

namespace KestDBArray {
namespace {

// New and blank cells get this Integer, while a field read back is stored as text.
const rt::Variant kZero = rt::Integer{0};

std::unique_ptr<KestBMSString::clsString> new_builder() {
    return plat::CreateObjectAs<KestBMSString::clsString>("KestBMSString.clsString");
}

// Cells (1..C, from..R) set to 0, the message loop run after each column.
void zero_cells(rt::VarArray& a, rt::Long from_row) {
    for (rt::Long c = 1; c <= a.ubound(1); ++c) {
        // Row 0 and column 0 are left alone.
        for (rt::Long r = from_row; r <= a.ubound(2); ++r) a.set({c, r}, kZero);
        plat::DoEvents();
    }
}

// Writes all rows of column 1, then those of column 2: with 2 columns and 3 rows the fourth field
// is cell (2, 1). string_to_table depends on this order.
std::string table_text(rt::VarArray& a) {
    const rt::Long columns = a.ubound(1), rows = a.ubound(2);
    if (columns < 1 || rows < 1) return {};
    auto builder = new_builder();
    for (rt::Long c = 1; c <= columns; ++c) {
        for (rt::Long r = 1; r <= rows; ++r) {
            // The 0 goes into the caller's array as well, so array and string agree afterwards.
            // The next line reads the cell again and so writes the new value.
            if (rt::Trim(a(c, r).text()).empty()) a.set({c, r}, kZero);
            builder->BuildString(a(c, r).text() + ",", columns * rows * 2, 1000);
            plat::DoEvents();
        }
        // Comes on top of the call for each cell, so 2 columns by 3 rows make 8 calls.
        plat::DoEvents();
    }
    return builder->Output();
}

// Unlike table_text this leaves the array unchanged: a blank cell is written as it is, and
// value_field turns it into "0" when the string is read back.
std::string list_text(const rt::VarArray& a) {
    const rt::Long n = a.ubound(1);
    auto builder = new_builder();
    for (rt::Long i = 1; i <= n; ++i) {
        builder->BuildString(a(i).text() + ",", n * 2, 1000);
        plat::DoEvents();
    }
    return builder->Output();
}

// The argument covers a text that has run out, and the test after it covers a field that is there
// but blank. A field with content is returned untrimmed.
std::string value_field(ReadBackFile& file) {
    std::string field = file.next_field("0");
    return rt::Trim(field).empty() ? "0" : field;
}

// The list of a read-back: its cells from 1 in order, as the writer wrote them.
bool string_to_list(const std::string& text, rt::Variant& array, const std::string& folder,
                    const std::string& session) {
    // The array's upper bound decides how many fields are read. A list from 0 to 3 given 4,5,
    // becomes 4, 5 and 0, and surplus fields are ignored.
    ReadBackFile file(folder, session, kValuesSuffix, text);
    rt::VarArray& a = array.array();
    for (rt::Long i = 1; i <= a.ubound(1); ++i) {
        a.set({i}, value_field(file));
        plat::DoEvents();
    }
    return true;
}

}  // namespace

// Joins adjacent string literals, so name must itself be a literal. The result lives as long as
// the program and can be passed on as a plain pointer.
#define KEST_VALUES(name) "KestDBArray.clsValues." name "()"

std::string clsValues::expand(const char* routine, rt::Integer columns, rt::Integer rows, rt::Variant& array) {
    return guarded(m_objError, routine, [&] {
        rt::VarArray& a = array.array();
        const rt::Long current = a.ubound(2);
        // Checked before the resize, so a refused request leaves the array as it was. An equal row
        // count is refused too.
        if (current >= rows)
            KestError::raise_table_error(KestError::modErrorConstants::ROW_COUNT_NOT_GREATER, routine,
                                         "requested=" + std::to_string(rows) + " current=" + std::to_string(current));
        // Rows are the last dimension, the one that can change while the cells are kept.
        a.redim_preserve({{0, columns}, {0, rows}});
        // current still holds the old bound: growing from 2 rows to 5 sets rows 3 to 5 and keeps
        // rows 1 and 2.
        zero_cells(a, current + 1);
        return table_text(a);
    });
}

std::string clsValues::initialize(const char* routine, rt::Integer columns, rt::Integer rows, rt::Variant& array) {
    return guarded(m_objError, routine, [&] {
        // Whatever the caller held: new cells hold the Integer 0, and a read-back texts.
        array = rt::VarArray(rt::VarType::Variant, {{0, columns}, {0, rows}});
        // For 2 columns and 2 rows the returned string is 0,0,0,0, with the cells of row 0 and
        // column 0 left out.
        zero_cells(array.array(), 1);
        return table_text(array.array());
    });
}

// The array is not const because table_text may fill its blank cells.
std::string clsValues::table_to_string(const char* routine, rt::Variant& array) {
    return guarded(m_objError, routine, [&] { return table_text(array.array()); });
}

bool clsValues::string_to_table(const char* routine, const std::string& text, rt::Variant& array,
                                 const std::string& folder, const std::string& session) {
    return guarded(m_objError, routine, [&] {
        ReadBackFile file(folder, session, kValuesSuffix, text);
        rt::VarArray& a = array.array();
        const rt::Long columns = a.ubound(1), rows = a.ubound(2);
        // Same order as in table_text: with 2 columns and 2 rows, 1,2,3,4, puts 2 into cell (1, 2)
        // and 3 into cell (2, 1). Swapping the loops would transpose the values.
        for (rt::Long c = 1; c <= columns; ++c) {
            for (rt::Long r = 1; r <= rows; ++r) {
                a.set({c, r}, value_field(file));
                plat::DoEvents();
            }
            plat::DoEvents();
        }
        // Failure is not reported as false but leaves as a raised error.
        return true;
    });
}

// The table methods of one kind differ only in the routine name, so a change in a shared method
// reaches all three products.
std::string clsValues::ExpandAlmaArray(rt::Integer p_intColumns, rt::Integer p_intRows, rt::Variant& p_astrArray) {
    return expand(KEST_VALUES("ExpandAlmaArray"), p_intColumns, p_intRows, p_astrArray);
}
std::string clsValues::ExpandWeftworkArray(rt::Integer p_intColumns, rt::Integer p_intRows, rt::Variant& p_astrArray) {
    return expand(KEST_VALUES("ExpandWeftworkArray"), p_intColumns, p_intRows, p_astrArray);
}
std::string clsValues::ExpandFernhollowArray(rt::Integer p_intColumns, rt::Integer p_intRows,
                                             rt::Variant& p_astrArray) {
    return expand(KEST_VALUES("ExpandFernhollowArray"), p_intColumns, p_intRows, p_astrArray);
}

std::string clsValues::InitializeAlmaArray(rt::Integer p_intColumns, rt::Integer p_intRows, rt::Variant& p_astrArray) {
    return initialize(KEST_VALUES("InitializeAlmaArray"), p_intColumns, p_intRows, p_astrArray);
}
std::string clsValues::InitializeWeftworkArray(rt::Integer p_intColumns, rt::Integer p_intRows,
                                               rt::Variant& p_astrArray) {
    return initialize(KEST_VALUES("InitializeWeftworkArray"), p_intColumns, p_intRows, p_astrArray);
}
std::string clsValues::InitializeFernhollowArray(rt::Integer p_intColumns, rt::Integer p_intRows,
                                                 rt::Variant& p_astrArray) {
    return initialize(KEST_VALUES("InitializeFernhollowArray"), p_intColumns, p_intRows, p_astrArray);
}
// Does its own filling because zero_cells asks for a second dimension, which a list does not have.
// Three fields give 0,0,0, as the result.
std::string clsValues::InitializeWayfarnArray(rt::Integer p_intFields, rt::Variant& p_astrArray) {
    return guarded(m_objError, KEST_VALUES("InitializeWayfarnArray"), [&] {
        p_astrArray = rt::VarArray(rt::VarType::Variant, {{0, p_intFields}});
        rt::VarArray& a = p_astrArray.array();
        for (rt::Long i = 1; i <= p_intFields; ++i) {
            a.set({i}, kZero);
            plat::DoEvents();
        }
        return list_text(a);
    });
}

std::string clsValues::ConvertAlmaArrayToString(rt::Variant& p_astrArray) {
    return table_to_string(KEST_VALUES("ConvertAlmaArrayToString"), p_astrArray);
}
std::string clsValues::ConvertWeftworkArrayToString(rt::Variant& p_astrArray) {
    return table_to_string(KEST_VALUES("ConvertWeftworkArrayToString"), p_astrArray);
}
std::string clsValues::ConvertFernhollowArrayToString(rt::Variant& p_astrArray) {
    return table_to_string(KEST_VALUES("ConvertFernhollowArrayToString"), p_astrArray);
}
std::string clsValues::ConvertWayfarnArrayToString(const rt::Variant& p_astrArray) {
    return guarded(m_objError, KEST_VALUES("ConvertWayfarnArrayToString"),
                   [&] { return list_text(p_astrArray.array()); });
}

// The caller sizes the array first, for example with InitializeAlmaArray, as the bounds are taken
// from it.
bool clsValues::ConvertAlmaStringToArray(const std::string& p_strString, rt::Variant& p_astrArray,
                                         const std::string& p_strTempDirectory, const std::string& p_strSessionID) {
    return string_to_table(KEST_VALUES("ConvertAlmaStringToArray"), p_strString, p_astrArray, p_strTempDirectory,
                           p_strSessionID);
}
bool clsValues::ConvertWeftworkStringToArray(const std::string& p_strString, rt::Variant& p_astrArray,
                                             const std::string& p_strTempDirectory,
                                             const std::string& p_strSessionID) {
    return string_to_table(KEST_VALUES("ConvertWeftworkStringToArray"), p_strString, p_astrArray,
                           p_strTempDirectory, p_strSessionID);
}
bool clsValues::ConvertFernhollowStringToArray(const std::string& p_strString, rt::Variant& p_astrArray,
                                               const std::string& p_strTempDirectory,
                                               const std::string& p_strSessionID) {
    return string_to_table(KEST_VALUES("ConvertFernhollowStringToArray"), p_strString, p_astrArray,
                           p_strTempDirectory, p_strSessionID);
}
bool clsValues::ConvertWayfarnStringToArray(const std::string& p_strString, rt::Variant& p_astrArray,
                                            const std::string& p_strTempDirectory, const std::string& p_strSessionID) {
    // string_to_list is a free function without access to m_objError, so the guard is placed here.
    return guarded(m_objError, KEST_VALUES("ConvertWayfarnStringToArray"), [&] {
        return string_to_list(p_strString, p_astrArray, p_strTempDirectory, p_strSessionID);
    });
}

}  // namespace KestDBArray
