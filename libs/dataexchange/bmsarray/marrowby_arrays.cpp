// The Marrowby policy and asset tables: columns by rows whose list columns hold 100 values
// each, written row by row with three separators ("|" after a value, "~" after a cell, "^"
// after a row).
#include <algorithm>
#include <array>

#include "libs/dataexchange/bmsarray/array_checks.h"
#include "libs/dataexchange/bmsarray/cls_array.h"
#include "libs/util/string/string_builder.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace KestBMSArray {

struct clsArray::Marrowby {
    const char* arg;
    std::array<rt::Long, 4> list_columns;
    // Only the asset writer tells in its log entry where it stopped.
    bool logs_position;
    std::string (clsArray::*to_text)(const rt::Variant&);
    bool is_list(rt::Long column) const {
        return std::find(list_columns.begin(), list_columns.end(), column) != list_columns.end();
    }
};

namespace {

const clsArray::Marrowby kPolicy{"p_asngPolicy", {19, 20, 21, 22}, false,
                                 &clsArray::ConvertMarrowbyPolicyArrayToString};
const clsArray::Marrowby kAsset{"p_asngAsset", {12, 13, 14, 17}, true, &clsArray::ConvertMarrowbyAssetArrayToString};

constexpr rt::Long kListLength = 100;

// The pieces of `text` before its closing separator, which is added when missing.
std::vector<std::string> pieces_closed_by(std::string text, std::string_view separator) {
    if (!text.ends_with(separator)) text += separator;
    std::vector<std::string> pieces = rt::Split(text, separator);
    pieces.pop_back();
    return pieces;
}

// A list cell's text: its values 1 to 100 each followed by "|".
void append_list(KestBMSString::clsString& out, const rt::Variant& cell, rt::Long& index) {
    // The list is taken at its first value: a cell that holds none fails at index 1.
    for (index = 1; index <= kListLength; ++index) out.BuildString(cell.array()(index).text() + "|", 60000, 2048);
}

// A value of a list as the number "0" followed by its text denotes, so an empty value reads
// as 0 and one that "0" before it makes no number (" 3", "+5") fails. A value that begins with
// a minus sign, which "0" before it would make no number, is converted as written.
float list_value(const std::string& value) {
    return rt::CSng(value.starts_with('-') ? value : "0" + value);
}

// A list read back: values 1..n as single-precision numbers, element 0 empty.
rt::VarArray list_of(const std::string& cell) {
    const std::vector<std::string> values = pieces_closed_by(cell, "|");
    rt::VarArray list = variant_list(rt::to_integer(static_cast<std::int64_t>(values.size())));
    for (std::size_t k = 0; k < values.size(); ++k) list.set({static_cast<rt::Long>(k + 1)}, list_value(values[k]));
    return list;
}

}  // namespace

std::string clsArray::initialize_marrowby(const char* method, const Marrowby& kind, rt::Integer columns,
                                          rt::Integer rows, rt::Variant& table, bool on_web) {
    return frame(method, [&](const std::string& routine) {
        if (table.is_array()) {
            require_dimensions(table, 2, routine, kind.arg);
            const rt::VarArray& given = table.array();
            if (on_web && (given.ubound(2) == 0 || given.ubound(1) == 0)) raise_variant_is_array(routine, kind.arg);
        }
        const rt::VarArray zeros(rt::VarType::Single, {{1, kListLength}});
        table = variant_table(columns, rows);
        rt::VarArray& a = table.array();
        for (rt::Long r = 1; r <= rows; ++r)
            for (rt::Long c = 1; c <= columns; ++c)
                a.set({c, r}, kind.is_list(c) ? rt::Variant(zeros) : rt::Variant(std::string()));
        return (this->*kind.to_text)(table);
    });
}

std::string clsArray::marrowby_to_string(const char* method, const Marrowby& kind, const rt::Variant& table) {
    rt::Long row = 0, column = 0, index = 0;
    const auto where = [&] {
        if (!kind.logs_position) return std::string();
        return "l_intIndex1=" + std::to_string(row) + " l_intIndex2=" + std::to_string(column) +
               " l_intIndex3=" + std::to_string(index);
    };
    return frame(
        method,
        [&](const std::string& routine) {
            require_dimensions(table, 2, routine, kind.arg);
            const rt::VarArray& a = table.array();
            const rt::Long columns = upper_bound(a, 1), rows = upper_bound(a, 2);
            auto out = plat::CreateObjectAs<KestBMSString::clsString>("KestBMSString.clsString");
            if (rows < 1 || columns < 1) return std::string();
            for (row = 1; row <= rows; ++row) {
                for (column = 1; column <= columns; ++column) {
                    if (kind.is_list(column))
                        append_list(*out, a(column, row), index);
                    else
                        out->BuildString(a(column, row).text(), 60000, 2048);
                    out->BuildString("~", 60000, 2048);
                }
                out->BuildString("^", 60000, 2048);
            }
            return out->Output();
        },
        where);
}

bool clsArray::string_to_marrowby(const char* method, const Marrowby& kind, const std::string& text,
                                  rt::Integer columns, rt::Integer rows, rt::Variant& table, bool on_web) {
    return frame(method, [&](const std::string& routine) {
        if (on_web && !table.is_array())
            table = variant_table(columns, rows);
        else
            require_dimensions(table, 2, routine, kind.arg);
        rt::VarArray& a = table.array();
        const std::vector<std::string> row_texts = pieces_closed_by(text, "^");
        for (std::size_t r = 0; r < row_texts.size(); ++r) {
            const std::vector<std::string> cells = pieces_closed_by(row_texts[r], "~");
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const auto column = static_cast<rt::Long>(c + 1), row = static_cast<rt::Long>(r + 1);
                a.set({column, row}, kind.is_list(column) ? rt::Variant(list_of(cells[c])) : rt::Variant(cells[c]));
            }
        }
        return true;
    });
}

std::string clsArray::InitializeMarrowbyPolicyArray(rt::Integer p_intColumns, rt::Integer p_intRows,
                                                    rt::Variant& p_asngPolicy, bool p_blnRunningOnWeb) {
    return initialize_marrowby("InitializeMarrowbyPolicyArray", kPolicy, p_intColumns, p_intRows, p_asngPolicy,
                               p_blnRunningOnWeb);
}
std::string clsArray::InitializeMarrowbyAssetArray(rt::Integer p_intColumns, rt::Integer p_intRows,
                                                   rt::Variant& p_asngAsset, bool p_blnRunningOnWeb) {
    return initialize_marrowby("InitializeMarrowbyAssetArray", kAsset, p_intColumns, p_intRows, p_asngAsset,
                               p_blnRunningOnWeb);
}
std::string clsArray::ConvertMarrowbyPolicyArrayToString(const rt::Variant& p_asngPolicy) {
    return marrowby_to_string("ConvertMarrowbyPolicyArrayToString", kPolicy, p_asngPolicy);
}
std::string clsArray::ConvertMarrowbyAssetArrayToString(const rt::Variant& p_asngAsset) {
    return marrowby_to_string("ConvertMarrowbyAssetArrayToString", kAsset, p_asngAsset);
}
bool clsArray::ConvertMarrowbyPolicyStringToArray(const std::string& p_strString, rt::Integer p_intColumns,
                                                  rt::Integer p_intRows, rt::Variant& p_asngPolicy,
                                                  bool p_blnRunningOnWeb) {
    return string_to_marrowby("ConvertMarrowbyPolicyStringToArray", kPolicy, p_strString, p_intColumns, p_intRows,
                              p_asngPolicy, p_blnRunningOnWeb);
}
bool clsArray::ConvertMarrowbyAssetStringToArray(const std::string& p_strString, rt::Integer p_intColumns,
                                                 rt::Integer p_intRows, rt::Variant& p_asngAsset,
                                                 bool p_blnRunningOnWeb) {
    return string_to_marrowby("ConvertMarrowbyAssetStringToArray", kAsset, p_strString, p_intColumns, p_intRows,
                              p_asngAsset, p_blnRunningOnWeb);
}

}  // namespace KestBMSArray
