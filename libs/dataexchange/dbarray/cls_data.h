#pragma once
// KestDBArray.clsData: a client data array as the data string ("x","","y z",) and back.
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "runtime/variant.h"

namespace KestDBArray {

inline constexpr const char* kIniFileName = "c:\\kestdev.ini";

class clsData : public plat::ComObject {
public:
    // Elements 1 to the upper bound, each quoted and followed by a comma.
    std::string ConvertArrayToString(const rt::Variant& p_astrArray);
    // Re-creates the array 0 to p_intFields and fills 1 to p_intFields with the texts of
    // the fields, read back through the temporary file "<folder><session>_data.tmp".
    bool ConvertStringToArray(const std::string& p_strString, rt::Integer p_intFields, rt::Variant& p_astrArray,
                              const std::string& p_strTempDirectory = "c:\\temp\\",
                              const std::string& p_strSessionID = "");

    const KestError::clsError& error_object() const { return m_objError; }

private:
    KestError::clsError m_objError;
};

// KestDBArray.clsRoutines: the dimension count as a public method.
class clsRoutines : public plat::ComObject {
public:
    rt::Integer CountDimensions(const rt::Variant& p_astrArray);

private:
    KestError::clsError m_objError;
};

using KestError::guarded;

}  // namespace KestDBArray
