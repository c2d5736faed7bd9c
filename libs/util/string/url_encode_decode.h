#pragma once
// KestBMSString.clsURLEncodeDecode: percent-encoding that keeps ASCII letters and digits only.
#include <memory>
#include <string>

#include "libs/util/error/cls_error.h"
#include "libs/util/string/string_build.h"
#include "platform/class_factory.h"

namespace KestBMSString {

class clsURLEncodeDecode : public plat::ComObject {
public:
    explicit clsURLEncodeDecode(const StringBuild& build = kStringLibrary) : build_(&build) {}

    // Letters and digits stay, NUL is dropped, every other byte becomes "%XX".
    std::string URLEncode(const std::string& p_strString);
    // "%" and up to two hexadecimal digits become that byte; "+" stays "+". The result
    // loses NUL characters and outer spaces.
    std::string URLDecode(const std::string& p_strString);

private:
    KestError::clsError& error_object();

    std::string routine_name(const char* member) const;

    const StringBuild* build_;
    std::unique_ptr<KestError::clsError> m_error;
};

}  // namespace KestBMSString
