#include "libs/util/string/base64.h"

#include "libs/util/fileio/file_system.h"
#include "runtime/base64.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBMSString {
namespace {

constexpr std::size_t kLineLength = 76;

// Line ends as the encoder writes them (CR LF), or LF alone, and the "=" padding are
// skipped.
std::string clean(const std::string& text) {
    std::string s = text;
    if (s.find('\n') != std::string::npos && s.find('\r') == std::string::npos)
        s = rt::Replace(s, "\n", "\r\n");
    s = rt::Replace(s, "\r\n", "");
    return rt::Replace(s, "=", "");
}

std::string decode(const std::string& text) {
    const std::string chars = clean(text);
    std::string values(chars.size(), '\0');
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const int v = rt::base64_digit(chars[i]);
        // fault: a character outside the alphabet (a space, a tab, a lone CR, "-") taken as
        // the value 0 would shift every byte after it and write a corrupt file reported as
        // written; the text is refused instead and nothing is written.
        if (v < 0)
            rt::raise(60005, "",
                      "The Base64 encoded string holds a character that is not Base64 (code " +
                          std::to_string(static_cast<unsigned char>(chars[i])) + " at position " +
                          std::to_string(i + 1) + ").");
        values[i] = static_cast<char>(v);
    }
    if (values.size() < 2)
        rt::raise(60004, "", "The Base64 encoded string holds no data.");
    const auto* c = reinterpret_cast<const unsigned char*>(values.data());
    const std::size_t n = values.size();
    std::string out;
    out.reserve(n / 4 * 3 + 2);
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        out += static_cast<char>((c[i] << 2) | (c[i + 1] >> 4));
        out += static_cast<char>(((c[i + 1] & 15u) << 4) | (c[i + 2] >> 2));
        out += static_cast<char>(((c[i + 2] & 3u) << 6) | c[i + 3]);
    }
    // One value left over is dropped: it holds less than a byte.
    if (n - i >= 2) out += static_cast<char>((c[i] << 2) | (c[i + 1] >> 4));
    if (n - i == 3) out += static_cast<char>(((c[i + 1] & 15u) << 4) | (c[i + 2] >> 2));
    return out;
}

}  // namespace

std::string clsBase64::routine_name(const char* member) const {
    return std::string(build_->base64_class) + "." + member + "()";
}

KestError::clsError& clsBase64::error_object() {
    if (!m_error) m_error = std::make_unique<KestError::clsError>(KestError::Version::one);
    return *m_error;
}

bool clsBase64::FileExists(const std::string& path) {
    return KestBMSFileIO::windows_attributes(rt::resolve_path(path)) >= 0;
}

bool clsBase64::DeleteFile(const std::string& path) {
    try {
        try {
            KestBMSFileIO::remove_one_file(path);
        } catch (...) {
            rt::raise(60003, "", "Unable to delete output file '" + path + "'.");
        }
        return true;
    } catch (...) {
        KestError::log_and_raise_current(error_object(), routine_name("DeleteFile"));
    }
}

std::string clsBase64::Base64Encode(const std::string& p_strFilePath) {
    try {
        const std::string path = rt::Trim(p_strFilePath);
        if (path.empty()) rt::raise(60001, "", "No input file name was found.");
        // A folder passes this test and then fails to open, as a file.
        if (!FileExists(path)) rt::raise(60002, "", "The input file '" + path + "' was not found.");
        const std::string bytes = rt::read_file(path);
        if (bytes.empty()) rt::raise(60004, "", "The input file '" + path + "' holds no data.");
        return rt::base64_encode(bytes, kLineLength);
    } catch (...) {
        KestError::log_and_raise_current(error_object(), routine_name("Base64Encode"));
    }
}

bool clsBase64::Base64DeCode(const std::string& p_strEncodedString,
                             const std::string& p_strFilePath) {
    try {
        const std::string path = rt::Trim(p_strFilePath);
        if (p_strEncodedString.empty())
            rt::raise(60001, "", "No input Base64 encoded string was found.");
        if (path.empty()) rt::raise(60002, "", "No output file name was specified.");
        // The old file goes before any decoding: a text that fails leaves no output file.
        if (FileExists(path)) DeleteFile(path);
        rt::replace_file(path, decode(p_strEncodedString));
        return true;
    } catch (...) {
        KestError::log_and_raise_current(error_object(), routine_name("Base64DeCode"));
    }
}

}  // namespace KestBMSString
