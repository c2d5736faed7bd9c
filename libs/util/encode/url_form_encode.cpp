#include "libs/util/encode/url_form_encode.h"

#include <string_view>

namespace KestBMSEncode {
namespace {

// The characters that a form post must never see bare; the space is handled apart.
constexpr std::string_view kEscaped = "%\"'*+,./:;<=>?[\\]^_`{|}~!#$&()@";

}  // namespace

std::string clsEncode::URLEncode(const std::string& p_strString) {
    static constexpr const char* kRoutine = "URLEncode()";
    try {
        static constexpr char kHex[] = "0123456789ABCDEF";
        // One pass over the input: an inserted "%" is never looked at again.
        std::string result;
        result.reserve(p_strString.size());
        for (char c : p_strString) {
            if (c == ' ') {
                result += '+';
            } else if (kEscaped.find(c) != std::string_view::npos) {
                const auto code = static_cast<unsigned char>(c);
                result += '%';
                result += kHex[code >> 4];
                result += kHex[code & 0x0F];
            } else {
                result += c;
            }
        }
        return result;
    } catch (...) {
        if (!m_error) m_error = std::make_unique<KestError::clsError>(KestError::Version::two);
        KestError::log_and_raise_current(*m_error, kRoutine);
    }
}

void RegisterClasses() { plat::RegisterClassOf<clsEncode>("KestBMSEncode.clsEncode"); }

}  // namespace KestBMSEncode
