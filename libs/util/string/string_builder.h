#pragma once
// KestBMSString.clsString: a block-allocated text builder and the conversions between
// files, strings, byte arrays, Base64 and URL encoding. Text is Windows-1252 bytes.
#include <memory>
#include <string>
#include <vector>

#include "libs/util/error/cls_error.h"
#include "libs/util/error/error_constants.h"
#include "libs/util/string/string_build.h"
#include "platform/class_factory.h"
#include "runtime/basic_types.h"

namespace KestBMSString {

class clsString : public plat::ComObject {
public:
    explicit clsString(const StringBuild& build = kStringLibrary) : build_(&build) {}

    // The text built so far, without NUL characters and outer spaces; it becomes the buffer.
    std::string Output();
    rt::Long TotalBytes() const { return m_total; }

    rt::Long BuildString(const std::string& p_strString, rt::Long p_lngBufferInitSize = 4096,
                         rt::Long p_lngBufferBlockSize = 1024,
                         bool p_blnInitializeBufferArea = false);

    std::string WriteFileToString(const std::string& p_strFileName,
                                  bool p_blnDeleteFileAfterWrite = false,
                                  bool p_blnAppendCRLFToLines = false);
    std::string WriteBinaryFileToString(const std::string& p_strFileName,
                                        bool p_blnDeleteFileAfterWrite = false);
    std::string EncodeBase64BinaryFileToString(const std::string& p_strFileName,
                                               bool p_blnDeleteFileAfterWrite = false);
    bool DecodeBase64StringToBinaryFile(const std::string& p_strString,
                                        const std::string& p_strFileName);
    bool WriteStringToFile(const std::string& p_strString, const std::string& p_strFileName);
    bool WriteStringToBinaryFile(const std::string& p_strString, const std::string& p_strFileName);
    bool WriteFileToByteArray(const std::string& p_strFileName,
                              std::vector<rt::Byte>& p_abytByteArray,
                              bool p_blnDeleteFileAfterWrite = false,
                              const std::string& p_strLogFile = "");
    bool WriteByteArrayToFile(const std::vector<rt::Byte>& p_abytByteArray,
                              const std::string& p_strFileName,
                              const std::string& p_strLogFile = "");
    std::string URLEncodeString(const std::string& p_strString);
    std::string URLDecodeString(const std::string& p_strString);

private:
    KestError::clsError& error_object();
    // Clears the error fields, runs `body`, and on failure logs and raises under `member`.
    template <class F>
    auto guarded(const char* member, const std::string& user_message, F&& body);
    void append_file_lines(const std::string& path, bool append_crlf);
    void check_input_file(const std::string& name) const;

    const StringBuild* build_;
    std::string m_buffer;
    rt::Long m_total = 0;
    std::unique_ptr<KestError::clsError> m_error;
};

}  // namespace KestBMSString
