/*
 * Makes, enlarges and converts product arrays between variants and separated text. The policy and
 * asset methods hand their own name and a description of the table to one shared private helper,
 * which works inside frame(), so a failure is logged under the public name and raised again. Table
 * cells are addressed as (column, row) from 1, and index 0 holds no value. A helper that finishes
 * by calling a public writer enters frame() a second time on the same error object, so that object
 * reflects the innermost call that ran last.
 */
#pragma once
// KestBMSArray.clsArray: the values arrays of the maker's products (Alma and Weftwork
// columns by rows, Wayfarn and Marrowby lists), the Marrowby policy and asset tables with
// their three-level text, and the data string read back by splitting. Pages on the web pass
// a plain variant and the running-on-web flag, and the method sizes the array itself.
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "runtime/variant.h"

namespace KestBMSArray {

// Ends in a dot so that frame() can append the bare method name: "CountArrayDimensions" becomes
// "KestBMS/UIWArray.clsArray.CountArrayDimensions()".
inline constexpr const char* kDefaultPrefix = "KestBMS/UIWArray.clsArray.";

class clsArray : public plat::ComObject {
public:
    // Records a routine-name prefix (logged errors keep the default one).
    void ProjectName(const std::string& p_strProjectName);

    // Gives -1 for an array that has no bounds yet, and raises an error for a variant that holds
    // no array.
    rt::Integer CountArrayDimensions(const rt::Variant& p_astrArray);
    // Writes from element 1, so an array with bounds 0 to 0 gives an empty text; the elements a,
    // b, c give "a","b","c", with the closing comma.
    std::string ConvertTheArrayToString(const rt::Variant& p_astrArray);
    // p_intFields is a minimum: three texts with 5 wanted give five elements, the last two empty,
    // and with 1 wanted still give three.
    bool ConvertTheStringToArray(const std::string& p_strString, rt::Integer p_intFields, rt::Variant& p_astrArray,
                                 bool p_blnRunningOnWeb = false);

    // The requested row count must exceed the current one, otherwise error 50019 is raised.
    // Existing cells keep their values and the new ones become Integer 0.
    std::string ExpandAlmaValuesArray(rt::Integer p_intColumns, rt::Integer p_intRows, rt::Variant& p_asngValues);
    std::string ExpandWeftworkValuesArray(rt::Integer p_intColumns, rt::Integer p_intRows, rt::Variant& p_asngValues);
    // Returns the text of the new table, so 2 columns by 3 rows give "0,0,0,0,0,0,". In web mode
    // an array whose row bound is 0 is refused, while off the web it is made anew.
    std::string InitializeAlmaValuesArray(rt::Integer p_intColumns, rt::Integer p_intRows, rt::Variant& p_asngValues,
                                          bool p_blnRunningOnWeb = false);
    // One column makes a list. With more columns a table is made, and the writer then refuses it,
    // so the caller gets an error although p_asngValues has already been replaced.
    std::string InitializeWayfarnValuesArray(rt::Integer p_intColumns, rt::Integer p_intRows,
                                             rt::Variant& p_asngValues, bool p_blnRunningOnWeb = false);
    std::string InitializeWeftworkValuesArray(rt::Integer p_intColumns, rt::Integer p_intRows,
                                              rt::Variant& p_asngValues, bool p_blnRunningOnWeb = false);
    // Takes the variant by non-const reference because blank cells are changed to Integer 0 in the
    // caller's array as well as in the text.
    std::string ConvertAlmaValuesArrayToString(rt::Variant& p_asngValues);
    // Leaves the array alone: an empty element is written as nothing between its commas, as in
    // "0,,0,0,".
    std::string ConvertWayfarnValuesArrayToString(const rt::Variant& p_asngValues);
    std::string ConvertWeftworkValuesArrayToString(rt::Variant& p_asngValues);
    // An array passed in keeps its bounds, and the column and row counts matter when web mode has
    // to make one. Off the web a plain variant is refused with error 50018.
    bool ConvertAlmaValuesStringToArray(const std::string& p_strString, rt::Integer p_intColumns,
                                        rt::Integer p_intRows, rt::Variant& p_asngValues,
                                        bool p_blnRunningOnWeb = false);
    bool ConvertWayfarnValuesStringToArray(const std::string& p_strString, rt::Integer p_intColumns,
                                           rt::Integer p_intRows, rt::Variant& p_asngValues,
                                           bool p_blnRunningOnWeb = false);
    bool ConvertWeftworkValuesStringToArray(const std::string& p_strString, rt::Integer p_intColumns,
                                            rt::Integer p_intRows, rt::Variant& p_asngValues,
                                            bool p_blnRunningOnWeb = false);

    // Columns 19 to 22 get a list of 100 Single zeros in every row, and the other cells get an
    // empty string.
    std::string InitializeMarrowbyPolicyArray(rt::Integer p_intColumns, rt::Integer p_intRows,
                                              rt::Variant& p_asngPolicy, bool p_blnRunningOnWeb = false);
    // Works as the policy table does, but its list columns are 12, 13, 14 and 17.
    std::string InitializeMarrowbyAssetArray(rt::Integer p_intColumns, rt::Integer p_intRows,
                                             rt::Variant& p_asngAsset, bool p_blnRunningOnWeb = false);
    std::string InitializeMarrowbyValuesArray(rt::Integer p_intColumns, rt::Integer p_intRows,
                                              rt::Variant& p_asngValues, bool p_blnRunningOnWeb = false);
    std::string ConvertMarrowbyValuesArrayToString(const rt::Variant& p_asngValues);
    // A table whose row or column bound is below 1 gives an empty text.
    std::string ConvertMarrowbyPolicyArrayToString(const rt::Variant& p_asngPolicy);
    std::string ConvertMarrowbyAssetArrayToString(const rt::Variant& p_asngAsset);
    // Cells that the text doesn't reach keep what they held. An empty text still counts as one row
    // with one cell, so it sets cell (1, 1) to an empty string.
    bool ConvertMarrowbyPolicyStringToArray(const std::string& p_strString, rt::Integer p_intColumns,
                                            rt::Integer p_intRows, rt::Variant& p_asngPolicy,
                                            bool p_blnRunningOnWeb = false);
    bool ConvertMarrowbyAssetStringToArray(const std::string& p_strString, rt::Integer p_intColumns,
                                           rt::Integer p_intRows, rt::Variant& p_asngAsset,
                                           bool p_blnRunningOnWeb = false);
    bool ConvertMarrowbyValuesStringToArray(const std::string& p_strString, rt::Integer p_intColumns,
                                            rt::Integer p_intRows, rt::Variant& p_asngValues,
                                            bool p_blnRunningOnWeb = false);

    // Refers to the member itself, so the next call that enters frame() clears what the reference
    // shows.
    const KestError::clsError& error_object() const { return m_objError; }

    // What tells the policy table from the asset table (their list columns).
    struct Marrowby;

private:
    // The frame of every method: clears the error object, runs `body` with the routine name,
    // and on an error logs it under that name (with the user message `message` gives) and
    // raises it again.
    template <class F, class M = std::string (*)()>
    auto frame(const char* method, F&& body, M&& message = no_message);
    // The default for `message`, which lets frame() call it without a test.
    static std::string no_message() { return {}; }

    // `to_text` takes a non-const variant so that it can point to a writer that fills blank cells
    // while writing, as the Alma one does.
    std::string expand_table(const char* method, rt::Integer columns, rt::Integer rows, rt::Variant& values,
                             std::string (clsArray::*to_text)(rt::Variant&));
    std::string initialize_table(const char* method, rt::Integer columns, rt::Integer rows, rt::Variant& values,
                                 bool on_web, std::string (clsArray::*to_text)(rt::Variant&));
    // The pointer is to a const writer here, which matches the list writers that leave empty
    // elements as they are.
    std::string initialize_list(const char* method, rt::Integer columns, rt::Integer rows, rt::Variant& values,
                                bool on_web, std::string (clsArray::*to_text)(const rt::Variant&));
    std::string table_to_string(const char* method, rt::Variant& values);
    std::string list_to_string(const char* method, const rt::Variant& values);
    bool string_to_table(const char* method, const std::string& text, rt::Integer columns, rt::Integer rows,
                         rt::Variant& values, bool on_web);
    bool string_to_list(const char* method, const std::string& text, rt::Integer columns, rt::Integer rows,
                        rt::Variant& values, bool on_web);

    // Checks a given array before replacing the variant, so a refused argument is left unchanged.
    std::string initialize_marrowby(const char* method, const Marrowby& kind, rt::Integer columns, rt::Integer rows,
                                    rt::Variant& table, bool on_web);
    // Keeps its row, column and index counters outside the body given to frame(), because the log
    // message is built from them after the body has failed.
    std::string marrowby_to_string(const char* method, const Marrowby& kind, const rt::Variant& table);
    // Writes cell by cell into the caller's table, so a failure part way leaves the earlier cells
    // already changed.
    bool string_to_marrowby(const char* method, const Marrowby& kind, const std::string& text, rt::Integer columns,
                            rt::Integer rows, rt::Variant& table, bool on_web);

    std::string m_strPrefix = kDefaultPrefix;
    // Shared by all calls on this object, including a writer called from within another method.
    KestError::clsError m_objError;
};

// Defined in the header because source files of the class instantiate it with their own lambdas.
// The return type is deduced from the body, whose return statements must therefore agree on one
// type.
template <class F, class M>
auto clsArray::frame(const char* method, F&& body, M&& message) {
    // Built from the constant and not from m_strPrefix, so ProjectName() doesn't alter the names
    // in errors.
    const std::string routine = std::string(kDefaultPrefix) + method + "()";
    // Done before the body, so that nothing from an earlier failure is left in the error object.
    m_objError.InitializeErrorFields();
    try {
        return body(routine);
    } catch (...) {
        // message() runs here, after the failure, so it sees the counters where they stopped: an
        // asset cell in row 1, column 12 that holds no list gives "l_intIndex1=1 l_intIndex2=12
        // l_intIndex3=1". Control doesn't pass this call, which is why no return follows.
        KestError::log_and_raise_current(m_objError, routine, {}, message());
    }
}

// Registers "KestBMSArray.clsArray", and "KestUIWArray.clsArray", the user-interface
// build's class that answers the same calls.
void RegisterClasses();

}  // namespace KestBMSArray
