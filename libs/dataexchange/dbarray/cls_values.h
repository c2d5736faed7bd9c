#pragma once
// KestDBArray.clsValues: a product's values array (columns by rows, or a list for Wayfarn)
// created, enlarged, written as the values string (0,0,0,) and read back.
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "runtime/variant.h"

namespace KestDBArray {

class clsValues : public plat::ComObject {
public:
    // Enlarges to 0..columns by 0..rows keeping the cells; the new rows hold 0. Raises 50019
    // unless rows grows, 9 when the column count changes.
    std::string ExpandAlmaArray(rt::Integer p_intColumns, rt::Integer p_intRows, rt::Variant& p_astrArray);
    std::string ExpandWeftworkArray(rt::Integer p_intColumns, rt::Integer p_intRows, rt::Variant& p_astrArray);
    std::string ExpandFernhollowArray(rt::Integer p_intColumns, rt::Integer p_intRows, rt::Variant& p_astrArray);

    // A new array 0..columns by 0..rows (0..fields for Wayfarn) whose cells from 1 hold 0.
    std::string InitializeAlmaArray(rt::Integer p_intColumns, rt::Integer p_intRows, rt::Variant& p_astrArray);
    std::string InitializeWayfarnArray(rt::Integer p_intFields, rt::Variant& p_astrArray);
    std::string InitializeWeftworkArray(rt::Integer p_intColumns, rt::Integer p_intRows, rt::Variant& p_astrArray);
    std::string InitializeFernhollowArray(rt::Integer p_intColumns, rt::Integer p_intRows, rt::Variant& p_astrArray);

    // Column by column, each cell followed by a comma; a blank cell is set to 0 first.
    std::string ConvertAlmaArrayToString(rt::Variant& p_astrArray);
    std::string ConvertWayfarnArrayToString(const rt::Variant& p_astrArray);
    std::string ConvertWeftworkArrayToString(rt::Variant& p_astrArray);
    std::string ConvertFernhollowArrayToString(rt::Variant& p_astrArray);

    // Fills the cells of the array as it is sized, through "<folder><session>_values.tmp";
    // a blank or missing field gives "0".
    bool ConvertAlmaStringToArray(const std::string& p_strString, rt::Variant& p_astrArray,
                                  const std::string& p_strTempDirectory = "c:\\temp\\",
                                  const std::string& p_strSessionID = "");
    bool ConvertWayfarnStringToArray(const std::string& p_strString, rt::Variant& p_astrArray,
                                     const std::string& p_strTempDirectory = "c:\\temp\\",
                                     const std::string& p_strSessionID = "");
    bool ConvertWeftworkStringToArray(const std::string& p_strString, rt::Variant& p_astrArray,
                                      const std::string& p_strTempDirectory = "c:\\temp\\",
                                      const std::string& p_strSessionID = "");
    bool ConvertFernhollowStringToArray(const std::string& p_strString, rt::Variant& p_astrArray,
                                        const std::string& p_strTempDirectory = "c:\\temp\\",
                                        const std::string& p_strSessionID = "");

    const KestError::clsError& error_object() const { return m_objError; }

private:
    std::string expand(const char* routine, rt::Integer columns, rt::Integer rows, rt::Variant& array);
    std::string initialize(const char* routine, rt::Integer columns, rt::Integer rows, rt::Variant& array);
    std::string table_to_string(const char* routine, rt::Variant& array);
    bool string_to_table(const char* routine, const std::string& text, rt::Variant& array,
                         const std::string& folder, const std::string& session);

    KestError::clsError m_objError;
};

}  // namespace KestDBArray
