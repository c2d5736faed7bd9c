#include "libs/util/string/string_builder.h"

#include <algorithm>
#include <cstdint>

#include "libs/util/fileio/file_system.h"
#include "libs/util/string/base64.h"
#include "libs/util/string/file_exists.h"
#include "libs/util/string/url_encode_decode.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace KestBMSString {
namespace {

std::string routine_name(const char* member) {
    return std::string("KestBMS\\UIMSString.clsString.") + member + "()";
}

rt::Long checked_sum(rt::Long a, rt::Long b) {
    return rt::to_long(static_cast<std::int64_t>(a) + b);
}

void check_file_name(const std::string& name) {
    if (rt::Trim(name).empty()) KestError::raise_table_error(KestError::modErrorConstants::NO_FILE_NAME, "");
}

// The byte-array log: lengths and bounds, then one line per byte.
std::string byte_log(const std::string& first_line, const std::vector<rt::Byte>& bytes) {
    std::string log = first_line + "\r\n";
    log += "LBound=0\r\n";
    log += "UBound=" + std::to_string(static_cast<long long>(bytes.size()) - 1) + "\r\n";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        log += "Byte " + std::to_string(i) + "='";
        log += static_cast<char>(bytes[i]);
        log += "' Asc='" + std::to_string(bytes[i]) + "'\r\n";
    }
    return log;
}

void append_log(const std::string& log_file, const std::string& text) {
    const std::string name = rt::Trim(log_file);
    if (name.empty()) return;
    rt::SeqOutput out(name, rt::SeqMode::append);
    out.raw(text);
    out.close();
}

}  // namespace

void clsString::check_input_file(const std::string& name) const {
    check_file_name(name);
    if (!miscFileExists(name, *build_->file_exists))
        KestError::raise_table_error(KestError::modErrorConstants::FILE_NOT_FOUND, "", " File=" + name);
}

KestError::clsError& clsString::error_object() {
    if (!m_error) m_error = std::make_unique<KestError::clsError>(KestError::Version::one);
    return *m_error;
}

template <class F>
auto clsString::guarded(const char* member, const std::string& user_message, F&& body) {
    error_object().InitializeErrorFields();
    try {
        return body();
    } catch (...) {
        KestError::log_and_raise_current(error_object(), routine_name(member), "", user_message);
    }
}

std::string clsString::Output() {
    m_buffer.erase(std::remove(m_buffer.begin(), m_buffer.end(), '\0'), m_buffer.end());
    m_buffer = rt::Trim(m_buffer);
    m_total = static_cast<rt::Long>(m_buffer.size());
    return m_buffer;
}

rt::Long clsString::BuildString(const std::string& p_strString, rt::Long p_lngBufferInitSize,
                                rt::Long p_lngBufferBlockSize, bool p_blnInitializeBufferArea) {
    return guarded("BuildString", "", [&] {
        if (m_buffer.empty() || p_blnInitializeBufferArea) {
            if (p_lngBufferInitSize < 0) rt::raise(rt::err::invalid_call);
            m_buffer.assign(static_cast<std::size_t>(p_lngBufferInitSize), '\0');
        }
        const rt::Long piece = rt::to_long(static_cast<std::int64_t>(p_strString.size()));
        const rt::Long needed = checked_sum(piece, m_total);
        const std::int64_t capacity = static_cast<std::int64_t>(m_buffer.size());
        if (needed > capacity) {
            // Whole blocks, several at once when the piece needs them; a block of 0 or
            // less cannot get there, so the buffer then grows to the length needed.
            std::int64_t grown = needed;
            if (p_lngBufferBlockSize > 0) {
                const std::int64_t block = p_lngBufferBlockSize;
                grown = capacity + (needed - capacity + block - 1) / block * block;
            }
            m_buffer.resize(static_cast<std::size_t>(rt::to_long(grown)), '\0');
        }
        m_buffer.replace(static_cast<std::size_t>(m_total), p_strString.size(), p_strString);
        m_total = needed;
        return m_total;
    });
}

void clsString::append_file_lines(const std::string& path, bool append_crlf) {
    const std::string bytes = rt::read_file(path);
    const rt::Long init = rt::to_long(static_cast<std::int64_t>(bytes.size()));
    const rt::Long block = rt::CLng(init / 2.0);
    // A line ends at CR or CR LF; a lone LF stays in the line.
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t cr = bytes.find('\r', start);
        const std::size_t end = cr == std::string::npos ? bytes.size() : cr;
        std::string line = bytes.substr(start, end - start);
        if (append_crlf) line += "\r\n";
        BuildString(line, init, block, false);
        start = end + 1;
        if (cr != std::string::npos && start < bytes.size() && bytes[start] == '\n') ++start;
    }
}

std::string clsString::WriteFileToString(const std::string& p_strFileName,
                                         bool p_blnDeleteFileAfterWrite,
                                         bool p_blnAppendCRLFToLines) {
    return guarded("WriteFileToString", "File=" + p_strFileName, [&] {
        check_input_file(p_strFileName);
        std::string result;
        if (rt::file_len(p_strFileName) >= 1) {
            append_file_lines(p_strFileName, p_blnAppendCRLFToLines);
            result = m_buffer.substr(0, static_cast<std::size_t>(m_total));
        }
        if (p_blnDeleteFileAfterWrite) KestBMSFileIO::remove_one_file(p_strFileName);
        return result;
    });
}

std::string clsString::WriteBinaryFileToString(const std::string& p_strFileName,
                                               bool p_blnDeleteFileAfterWrite) {
    return guarded("WriteBinaryFileToString", "File=" + p_strFileName, [&] {
        check_input_file(p_strFileName);
        std::string result = rt::read_file(p_strFileName);
        if (p_blnDeleteFileAfterWrite) KestBMSFileIO::remove_one_file(p_strFileName);
        return result;
    });
}

std::string clsString::EncodeBase64BinaryFileToString(const std::string& p_strFileName,
                                                      bool p_blnDeleteFileAfterWrite) {
    return guarded("EncodeBase64BinaryFileToString", "File=" + p_strFileName, [&] {
        check_input_file(p_strFileName);
        std::string result = clsBase64(*build_).Base64Encode(p_strFileName);
        if (p_blnDeleteFileAfterWrite) KestBMSFileIO::remove_one_file(p_strFileName);
        return result;
    });
}

bool clsString::DecodeBase64StringToBinaryFile(const std::string& p_strString,
                                               const std::string& p_strFileName) {
    return guarded("DecodeBase64StringToBinaryFile", "File=" + p_strFileName, [&] {
        check_file_name(p_strFileName);
        return clsBase64(*build_).Base64DeCode(p_strString, p_strFileName);
    });
}

bool clsString::WriteStringToFile(const std::string& p_strString,
                                  const std::string& p_strFileName) {
    return guarded("WriteStringToFile", "File=" + p_strFileName, [&] {
        check_file_name(p_strFileName);
        KestBMSFileIO::check_writable(p_strFileName);
        rt::replace_file(p_strFileName, p_strString + "\r\n");
        return true;
    });
}

bool clsString::WriteStringToBinaryFile(const std::string& p_strString,
                                        const std::string& p_strFileName) {
    return guarded("WriteStringToBinaryFile", "File=" + p_strFileName, [&] {
        check_file_name(p_strFileName);
        // The file holds exactly these bytes afterwards: no tail of an older, longer file.
        KestBMSFileIO::check_writable(p_strFileName);
        rt::replace_file(p_strFileName, p_strString);
        return true;
    });
}

bool clsString::WriteFileToByteArray(const std::string& p_strFileName,
                                     std::vector<rt::Byte>& p_abytByteArray,
                                     bool p_blnDeleteFileAfterWrite,
                                     const std::string& p_strLogFile) {
    return guarded("WriteFileToByteArray", "File=" + p_strFileName, [&] {
        check_input_file(p_strFileName);
        const std::string bytes = rt::read_file(p_strFileName);
        // An array of bytes with bounds 0 to -1 cannot be made.
        if (bytes.empty()) rt::raise(rt::err::subscript);
        p_abytByteArray.assign(bytes.begin(), bytes.end());
        if (p_blnDeleteFileAfterWrite) KestBMSFileIO::remove_one_file(p_strFileName);
        append_log(p_strLogFile,
                   byte_log("FileLength=" + std::to_string(bytes.size()), p_abytByteArray));
        return true;
    });
}

bool clsString::WriteByteArrayToFile(const std::vector<rt::Byte>& p_abytByteArray,
                                     const std::string& p_strFileName,
                                     const std::string& p_strLogFile) {
    return guarded("WriteByteArrayToFile", "File=" + p_strFileName, [&] {
        check_file_name(p_strFileName);
        KestBMSFileIO::check_writable(p_strFileName);
        rt::replace_file(p_strFileName,
                         std::string(p_abytByteArray.begin(), p_abytByteArray.end()));
        append_log(p_strLogFile,
                   byte_log("ArraySize=" + std::to_string(p_abytByteArray.size()),
                            p_abytByteArray));
        return true;
    });
}

std::string clsString::URLEncodeString(const std::string& p_strString) {
    return guarded("URLEncodeString", "",
                   [&] { return clsURLEncodeDecode(*build_).URLEncode(p_strString); });
}

std::string clsString::URLDecodeString(const std::string& p_strString) {
    return guarded("URLDecodeString", "",
                   [&] { return clsURLEncodeDecode(*build_).URLDecode(p_strString); });
}

}  // namespace KestBMSString
