#include "libs/util/string/url_encode_decode.h"

#include <cstdint>
#include <string_view>

#include "libs/util/string/string_builder.h"
#include "runtime/basic_types.h"

namespace KestBMSString {
namespace {

constexpr std::string_view kKept =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr rt::Long kStartBlock = 2048;

// A builder sized for the input; later pieces grow it by the default blocks.
clsString builder_for(const std::string& input) {
    clsString builder;
    builder.BuildString("", rt::to_long(static_cast<std::int64_t>(input.size())), kStartBlock,
                        true);
    return builder;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The code of up to two characters read as a hexadecimal number: blanks, tabs and line
// feeds are skipped, reading stops at any other non-digit, no digit gives 0.
int hex_code(std::string_view pair) {
    int code = 0;
    for (char c : pair) {
        if (c == ' ' || c == '\t' || c == '\n') continue;
        const int v = hex_value(c);
        if (v < 0) break;
        code = code * 16 + v;
    }
    return code;
}

}  // namespace

std::string clsURLEncodeDecode::routine_name(const char* member) const {
    return std::string(build_->url_class) + "." + member + "()";
}

KestError::clsError& clsURLEncodeDecode::error_object() {
    if (!m_error) m_error = std::make_unique<KestError::clsError>(KestError::Version::one);
    return *m_error;
}

std::string clsURLEncodeDecode::URLEncode(const std::string& p_strString) {
    try {
        static constexpr char kHex[] = "0123456789ABCDEF";
        clsString builder = builder_for(p_strString);
        for (char c : p_strString) {
            if (c == '\0') continue;
            if (kKept.find(c) != std::string_view::npos) {
                builder.BuildString(std::string(1, c));
            } else {
                const auto code = static_cast<unsigned char>(c);
                builder.BuildString({'%', kHex[code >> 4], kHex[code & 0x0F]});
            }
        }
        return builder.Output();
    } catch (...) {
        KestError::log_and_raise_current(error_object(), routine_name("URLEncode"));
    }
}

std::string clsURLEncodeDecode::URLDecode(const std::string& p_strString) {
    try {
        clsString builder = builder_for(p_strString);
        const std::string_view in = p_strString;
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (in[i] != '%') {
                builder.BuildString(std::string(1, in[i]));
                continue;
            }
            const std::string_view pair = in.substr(i + 1, 2);
            builder.BuildString(std::string(1, static_cast<char>(hex_code(pair))));
            i += pair.size();
        }
        return builder.Output();
    } catch (...) {
        KestError::log_and_raise_current(error_object(), routine_name("URLDecode"));
    }
}

}  // namespace KestBMSString
