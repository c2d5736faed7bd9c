/*
 * Builds, grows and converts tables and lists of values held as variant arrays, with
 * comma-separated text as their other form. The public methods only choose a shared worker and
 * give it their own name, which the worker's frame turns into the routine name used in errors.
 * Workers that build or grow an array finish by calling the matching text converter, so the
 * returned text describes the array as it now stands. Writer and reader walk a table in the same
 * order, column by column with the rows inside, and must stay in step. Index 0 of a dimension is
 * allocated but takes no part.
 */
#include "libs/dataexchange/bmsarray/cls_array.h"

#include "libs/dataexchange/bmsarray/array_checks.h"
#include "libs/dataexchange/bmsarray/array_conversion.h"
#include "libs/util/error/error_constants.h"
#include "runtime/strings.h"

namespace KestBMSArray {
namespace {

// Fills new cells, and cells for which a text has no piece left.
const rt::Variant kZero = rt::Integer{0};
// The workers serve methods that all name this parameter alike, so one name fits every message.
constexpr const char* kValues = "p_asngValues";

// An array given in web mode whose upper bound is 0 in the dimensions it has is refused.
void refuse_zero_bound_on_web(const rt::Variant& values, rt::Integer n, const std::string& routine) {
    // The caller must have checked that this is an array with n dimensions, since each bound up to
    // n is read.
    const rt::VarArray& a = values.array();
    for (int d = 1; d <= n; ++d)
        if (a.ubound(d) == 0) raise_variant_is_array(routine, kValues);
}

// The pieces of a values string: quotes dropped, split at every comma.
std::vector<std::string> value_pieces(const std::string& text) { return rt::Split(rt::Replace(text, "\"", ""), ","); }

// Piece k in the order of the text, then 0 once the pieces are used up.
rt::Variant piece_or_zero(const std::vector<std::string>& pieces, std::size_t k) {
    // Pieces are stored as text, not turned into numbers. The empty piece after a closing comma
    // counts as a piece: "1,2," gives 1, 2 and an empty text, and only a fourth cell would get 0.
    return k < pieces.size() ? rt::Variant(pieces[k]) : kZero;
}

}  // namespace

void clsArray::ProjectName(const std::string& p_strProjectName) {
    // A name of blanks alone brings back the default prefix; " KestUIWArray " gives
    // "KestUIWArray.clsArray.".
    const std::string name = rt::Trim(p_strProjectName);
    m_strPrefix = name.empty() ? std::string(kDefaultPrefix) : name + ".clsArray.";
}

rt::Integer clsArray::CountArrayDimensions(const rt::Variant& p_astrArray) {
    // The routine name goes unused here because the count takes no name for its errors.
    return frame("CountArrayDimensions", [&](const std::string&) { return dimensions_of(p_astrArray); });
}

std::string clsArray::ConvertTheArrayToString(const rt::Variant& p_astrArray) {
    return frame("ConvertTheArrayToString", [&](const std::string&) {
        return modConvertArrayToString::ConvertArrayToString(p_astrArray);
    });
}

bool clsArray::ConvertTheStringToArray(const std::string& p_strString, rt::Integer p_intFields,
                                       rt::Variant& p_astrArray, bool p_blnRunningOnWeb) {
    return frame("ConvertTheStringToArray", [&](const std::string&) {
        return modConvertStringToArray::ConvertStringToArray(p_strString, p_intFields, p_astrArray, p_blnRunningOnWeb);
    });
}

// Columns by rows: Alma and Weftwork.

std::string clsArray::expand_table(const char* method, rt::Integer columns, rt::Integer rows, rt::Variant& values,
                                   std::string (clsArray::*to_text)(rt::Variant&)) {
    return frame(method, [&](const std::string& routine) {
        require_dimensions(values, 2, routine, kValues);
        rt::VarArray& a = values.array();
        // Read before the resize, as the bound would afterwards equal the requested rows and no
        // row would count as new.
        const rt::Long current = upper_bound(a, 2);
        // The table must really grow: asking for 10 rows when it has 10 is refused, and the array
        // stays unchanged.
        if (current >= rows)
            KestError::raise_table_error(KestError::modErrorConstants::ROW_COUNT_NOT_GREATER, routine,
                                         "requested=" + std::to_string(rows) + " current=" + std::to_string(current));
        // Existing values keep their indexes. Growing from 10 rows to 12 fills only rows 11 and 12
        // of each column with 0.
        a.redim_preserve({{0, columns}, {0, rows}});
        for (rt::Long c = 1; c <= columns; ++c)
            for (rt::Long r = current + 1; r <= rows; ++r) a.set({c, r}, kZero);
        // The text covers the whole table, old rows included, and the converter also turns blank
        // old cells into 0.
        return (this->*to_text)(values);
    });
}

std::string clsArray::initialize_table(const char* method, rt::Integer columns, rt::Integer rows,
                                       rt::Variant& values, bool on_web,
                                       std::string (clsArray::*to_text)(rt::Variant&)) {
    return frame(method, [&](const std::string& routine) {
        // A variant without an array is accepted, but an array must already have two dimensions,
        // on the web or off it. The checks come before the replacement, so a refused array keeps
        // its values.
        if (values.is_array()) {
            require_dimensions(values, 2, routine, kValues);
            if (on_web) refuse_zero_bound_on_web(values, 2, routine);
        }
        // Earlier contents are dropped. Columns 2 and rows 3 give bounds 0..2 by 0..3, of which
        // the six cells counted from 1 are set, and the text is "0,0,0,0,0,0,".
        values = variant_table(columns, rows);
        rt::VarArray& a = values.array();
        for (rt::Long c = 1; c <= columns; ++c)
            for (rt::Long r = 1; r <= rows; ++r) a.set({c, r}, kZero);
        return (this->*to_text)(values);
    });
}

std::string clsArray::table_to_string(const char* method, rt::Variant& values) {
    return frame(method, [&](const std::string& routine) {
        require_dimensions(values, 2, routine, kValues);
        rt::VarArray& a = values.array();
        const rt::Long columns = upper_bound(a, 1), rows = upper_bound(a, 2);
        std::string text;
        // A table with no column or no row from index 1 up has an empty text.
        if (columns < 1 || rows < 1) return text;
        for (rt::Long c = 1; c <= columns; ++c)
            for (rt::Long r = 1; r <= rows; ++r) {
                // The blank is replaced in the caller's array too, not just in the text, which is
                // why this worker takes the variant as non-const.
                if (rt::Trim(a(c, r).text()).empty()) a.set({c, r}, kZero);
                // Two columns of two rows holding 5 and blank, then 7 and 8, give "5,0,7,8,".
                text += a(c, r).text() + ",";
            }
        return text;
    });
}

bool clsArray::string_to_table(const char* method, const std::string& text, rt::Integer columns, rt::Integer rows,
                               rt::Variant& values, bool on_web) {
    return frame(method, [&](const std::string& routine) {
        // Only web mode makes the table here, and only when none was given. In every other case
        // the caller must bring a two-dimensional array, and the columns and rows passed in are
        // not used.
        if (on_web && !values.is_array())
            values = variant_table(columns, rows);
        else
            require_dimensions(values, 2, routine, kValues);
        rt::VarArray& a = values.array();
        const std::vector<std::string> pieces = value_pieces(text);
        // These names hide the parameters: from here on the array's own bounds decide how many
        // pieces are used.
        const rt::Long columns = upper_bound(a, 1), rows = upper_bound(a, 2);
        std::size_t k = 0;
        // The running k takes pieces in the writer's order, so "5,0,7,8," fills column 1 with 5
        // and 0 and column 2 with 7 and 8. Pieces beyond the last cell are ignored.
        for (rt::Long c = 1; c <= columns; ++c)
            for (rt::Long r = 1; r <= rows; ++r) a.set({c, r}, piece_or_zero(pieces, k++));
        return true;
    });
}

// Lists: Wayfarn and Marrowby values.

std::string clsArray::initialize_list(const char* method, rt::Integer columns, rt::Integer rows,
                                      rt::Variant& values, bool on_web,
                                      std::string (clsArray::*to_text)(const rt::Variant&)) {
    return frame(method, [&](const std::string& routine) {
        if (values.is_array()) {
            const rt::Integer n = dimensions_of(values);
            if (on_web) {
                // The count is settled before the bounds are looked at, because the next check
                // reads a bound for each dimension counted.
                if (n != 1 && n != 2) raise_bad_dimensions(routine, kValues, n, " dimensions and should have 1 or 2.");
                refuse_zero_bound_on_web(values, n, routine);
            } else if (n != -1 && n != 1 && n != 2) {
                raise_bad_dimensions(routine, kValues, n, " dimensions and should have -1 (empty) or 1 dimension.");
            }
        }
        // Columns of 1, 0 or less all mean a plain list: rows 3 gives an array 0..3 and the text
        // "0,0,0,".
        if (columns <= 1) {
            values = variant_list(rows);
            for (rt::Long i = 1; i <= rows; ++i) values.array().set({i}, kZero);
        } else {
            // No text form of a table of these products exists: the writer below refuses it.
            values = variant_table(columns, rows);
            for (rt::Long c = 1; c <= columns; ++c)
                for (rt::Long r = 1; r <= rows; ++r) values.array().set({c, r}, kZero);
        }
        return (this->*to_text)(values);
    });
}

std::string clsArray::list_to_string(const char* method, const rt::Variant& values) {
    return frame(method, [&](const std::string& routine) {
        // An array without bounds is refused here, so a list has to be dimensioned before it can
        // be written.
        require_dimensions(values, 1, routine, kValues);
        const rt::VarArray& a = values.array();
        std::string text;
        // Unlike the table writer, this one leaves blanks alone: 5, an empty text and 7 give
        // "5,,7,". An upper bound of 0 gives an empty text.
        for (rt::Long i = 1, n = upper_bound(a, 1); i <= n; ++i) text += a(i).text() + ",";
        return text;
    });
}

bool clsArray::string_to_list(const char* method, const std::string& text, rt::Integer columns, rt::Integer rows,
                              rt::Variant& values, bool on_web) {
    return frame(method, [&](const std::string& routine) {
        if (on_web && !values.is_array())
            values = columns < 2 ? variant_list(rows) : variant_table(columns, rows);
        else
            require_dimensions(values, 1, routine, kValues);
        rt::VarArray& a = values.array();
        const std::vector<std::string> pieces = value_pieces(text);
        std::size_t k = 0;
        // With an array 0..3 the text "5,6" gives 5, 6 and 0; element 0 keeps what it held.
        for (rt::Long i = 1, n = upper_bound(a, 1); i <= n; ++i) a.set({i}, piece_or_zero(pieces, k++));
        return true;
    });
}

// The name given to the worker must match this method, since errors are reported under it, and the
// converter must be the one of the same product.
std::string clsArray::ExpandAlmaValuesArray(rt::Integer p_intColumns, rt::Integer p_intRows,
                                            rt::Variant& p_asngValues) {
    return expand_table("ExpandAlmaValuesArray", p_intColumns, p_intRows, p_asngValues,
                        &clsArray::ConvertAlmaValuesArrayToString);
}
std::string clsArray::ExpandWeftworkValuesArray(rt::Integer p_intColumns, rt::Integer p_intRows,
                                                rt::Variant& p_asngValues) {
    return expand_table("ExpandWeftworkValuesArray", p_intColumns, p_intRows, p_asngValues,
                        &clsArray::ConvertWeftworkValuesArrayToString);
}
std::string clsArray::InitializeAlmaValuesArray(rt::Integer p_intColumns, rt::Integer p_intRows,
                                                rt::Variant& p_asngValues, bool p_blnRunningOnWeb) {
    return initialize_table("InitializeAlmaValuesArray", p_intColumns, p_intRows, p_asngValues, p_blnRunningOnWeb,
                            &clsArray::ConvertAlmaValuesArrayToString);
}
std::string clsArray::InitializeWeftworkValuesArray(rt::Integer p_intColumns, rt::Integer p_intRows,
                                                    rt::Variant& p_asngValues, bool p_blnRunningOnWeb) {
    return initialize_table("InitializeWeftworkValuesArray", p_intColumns, p_intRows, p_asngValues,
                            p_blnRunningOnWeb, &clsArray::ConvertWeftworkValuesArrayToString);
}
// Uses the list worker, so p_intColumns decides between a list and a table, and off the web an
// array without bounds will do.
std::string clsArray::InitializeWayfarnValuesArray(rt::Integer p_intColumns, rt::Integer p_intRows,
                                                   rt::Variant& p_asngValues, bool p_blnRunningOnWeb) {
    return initialize_list("InitializeWayfarnValuesArray", p_intColumns, p_intRows, p_asngValues, p_blnRunningOnWeb,
                           &clsArray::ConvertWayfarnValuesArrayToString);
}
std::string clsArray::InitializeMarrowbyValuesArray(rt::Integer p_intColumns, rt::Integer p_intRows,
                                                    rt::Variant& p_asngValues, bool p_blnRunningOnWeb) {
    return initialize_list("InitializeMarrowbyValuesArray", p_intColumns, p_intRows, p_asngValues,
                           p_blnRunningOnWeb, &clsArray::ConvertMarrowbyValuesArrayToString);
}
// Takes the variant as non-const because blank cells are set to 0 in it.
std::string clsArray::ConvertAlmaValuesArrayToString(rt::Variant& p_asngValues) {
    return table_to_string("ConvertAlmaValuesArrayToString", p_asngValues);
}
std::string clsArray::ConvertWeftworkValuesArrayToString(rt::Variant& p_asngValues) {
    return table_to_string("ConvertWeftworkValuesArrayToString", p_asngValues);
}
// The list writer changes nothing, so the variant can be const here.
std::string clsArray::ConvertWayfarnValuesArrayToString(const rt::Variant& p_asngValues) {
    return list_to_string("ConvertWayfarnValuesArrayToString", p_asngValues);
}
std::string clsArray::ConvertMarrowbyValuesArrayToString(const rt::Variant& p_asngValues) {
    return list_to_string("ConvertMarrowbyValuesArrayToString", p_asngValues);
}
// Sizes matter only when web mode has to create the table; otherwise the array passed in sets
// them.
bool clsArray::ConvertAlmaValuesStringToArray(const std::string& p_strString, rt::Integer p_intColumns,
                                              rt::Integer p_intRows, rt::Variant& p_asngValues,
                                              bool p_blnRunningOnWeb) {
    return string_to_table("ConvertAlmaValuesStringToArray", p_strString, p_intColumns, p_intRows, p_asngValues,
                           p_blnRunningOnWeb);
}
bool clsArray::ConvertWeftworkValuesStringToArray(const std::string& p_strString, rt::Integer p_intColumns,
                                                  rt::Integer p_intRows, rt::Variant& p_asngValues,
                                                  bool p_blnRunningOnWeb) {
    return string_to_table("ConvertWeftworkValuesStringToArray", p_strString, p_intColumns, p_intRows,
                           p_asngValues, p_blnRunningOnWeb);
}
// Reads into a list, which off the web the caller must have dimensioned beforehand.
bool clsArray::ConvertWayfarnValuesStringToArray(const std::string& p_strString, rt::Integer p_intColumns,
                                                 rt::Integer p_intRows, rt::Variant& p_asngValues,
                                                 bool p_blnRunningOnWeb) {
    return string_to_list("ConvertWayfarnValuesStringToArray", p_strString, p_intColumns, p_intRows, p_asngValues,
                          p_blnRunningOnWeb);
}
bool clsArray::ConvertMarrowbyValuesStringToArray(const std::string& p_strString, rt::Integer p_intColumns,
                                                  rt::Integer p_intRows, rt::Variant& p_asngValues,
                                                  bool p_blnRunningOnWeb) {
    return string_to_list("ConvertMarrowbyValuesStringToArray", p_strString, p_intColumns, p_intRows,
                          p_asngValues, p_blnRunningOnWeb);
}

void RegisterClasses() {
    // One class answers to both names, so code that creates either by name gets the same
    // behaviour.
    plat::RegisterClassOf<clsArray>("KestBMSArray.clsArray");
    plat::RegisterClassOf<clsArray>("KestUIWArray.clsArray");
}

}  // namespace KestBMSArray
