/*
 * Turns a list into quoted, comma-ended text and splits such text back into a list. Both
 * directions count elements from 1 and leave index 0 out of the text. Each clears its thread's
 * error object first, and on failure logs the error under its own routine name and raises it
 * again.
 */
#include "libs/dataexchange/bmsarray/array_conversion.h"

#include "libs/dataexchange/bmsarray/array_checks.h"
#include "libs/util/error/error_constants.h"
#include "runtime/strings.h"

namespace modConvertArrayToString {

namespace {
constexpr const char* kRoutine = "modConvertArrayToString.ConvertArrayToString()";
}

std::string ConvertArrayToString(const rt::Variant& p_astrArray) {
    m_objError.InitializeErrorFields();
    try {
        if (!p_astrArray.is_array())
            KestError::raise_table_error(KestError::modErrorConstants::NOT_AN_ARRAY, kRoutine);
        KestBMSArray::require_dimensions(p_astrArray, 1, kRoutine, "p_astrArray");
        const rt::VarArray& a = p_astrArray.array();
        std::string text;
        // Elements a and b give "a","b", with the closing comma kept; an upper bound of 0 gives an
        // empty text.
        for (rt::Long i = 1; i <= a.ubound(1); ++i) text += "\"" + a(i).text() + "\",";
        return text;
    } catch (...) {
        KestError::log_and_raise_current(m_objError, kRoutine);
    }
}

}  // namespace modConvertArrayToString

namespace modConvertStringToArray {

namespace {

constexpr const char* kRoutine = "modConvertStringToArray.ConvertStringToArray()";

void check_argument(const rt::Variant& array, bool on_web) {
    // A variant without an array passes, since the conversion builds a new one anyway.
    if (!array.is_array()) return;
    const rt::Integer n = KestBMSArray::dimensions_of(array);
    if (on_web) {
        if (n != 1)
            KestBMSArray::raise_bad_dimensions(kRoutine, "p_astrArray", n, " dimensions and should have 1 dimension.");
        // The bound is read only once the count is known to be 1, so dimension 1 exists.
        if (array.array().ubound(1) == 0) KestBMSArray::raise_variant_is_array(kRoutine, "p_astrArray");
    } else if (n != -1 && n != 1) {
        KestBMSArray::raise_bad_dimensions(kRoutine, "p_astrArray", n,
                                           " dimensions and should have either -1 (empty) or 1 dimension.");
    }
}

// The elements of a data string, each one followed by "||" once the separators are marked.
std::vector<std::string> elements_of(const std::string& text) {
    // Separators are marked before the quotes go, because they are recognised by their quotes.
    // "a","b", becomes a||b, and then a||b|| and splits into a, b and an empty piece. An empty
    // text still yields one empty element.
    std::string marked = rt::Replace(rt::Replace(text, "\",\"", "||"), "\"", "");
    if (!marked.empty() && marked.back() == ',')
        marked.replace(marked.size() - 1, 1, "||");
    else
        marked += "||";
    std::vector<std::string> pieces = rt::Split(marked, "||");
    pieces.pop_back();  // the empty text after the last separator
    return pieces;
}

}  // namespace

bool ConvertStringToArray(const std::string& p_strString, rt::Integer p_intFields, rt::Variant& p_astrArray,
                          bool p_blnRunningOnWeb) {
    m_objError.InitializeErrorFields();
    try {
        check_argument(p_astrArray, p_blnRunningOnWeb);
        const std::vector<std::string> elements = elements_of(p_strString);
        // The count is narrowed before the caller's array is replaced, so an overflow here leaves
        // that array as it was.
        const rt::Integer count = rt::to_integer(static_cast<std::int64_t>(elements.size()));
        const rt::Integer fields = std::max(p_intFields, count);
        p_astrArray = KestBMSArray::variant_list(fields);
        rt::VarArray& a = p_astrArray.array();
        // With p_intFields 5 and two elements the array is 0..5: 1 and 2 hold the text, 3 to 5 an
        // empty string.
        for (rt::Long i = 1; i <= fields; ++i)
            a.set({i}, i <= count ? elements[static_cast<std::size_t>(i - 1)] : std::string());
        return true;
    } catch (...) {
        KestError::log_and_raise_current(m_objError, kRoutine);
    }
}

}  // namespace modConvertStringToArray
