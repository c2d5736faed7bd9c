#pragma once
// KestBMSEncode.clsEncode: form-field encoding of a client data string for a web post.
#include <memory>
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"

namespace KestBMSEncode {

class clsEncode : public plat::ComObject {
public:
    // Each of 31 punctuation characters becomes "%" and its two hexadecimal digits,
    // a space becomes "+"; letters, digits, "-", control characters and bytes past
    // ASCII pass unchanged.
    std::string URLEncode(const std::string& p_strString);

private:
    std::unique_ptr<KestError::clsError> m_error;
};

// Registers "KestBMSEncode.clsEncode".
void RegisterClasses();

}  // namespace KestBMSEncode
