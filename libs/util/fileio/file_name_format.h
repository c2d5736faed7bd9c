#pragma once
// KestBMSFileIO.clsFormat: file names as text (build, split, size text, clean).
#include <string>

#include "libs/util/fileio/fileio_class.h"
#include "runtime/basic_types.h"

namespace KestBMSFileIO {

class clsFormat : public FileIOClass {
public:
    explicit clsFormat(KestError::Version version = KestError::Version::one) : FileIOClass(version) {}

    // The cleaned text, then "." and the extension when one is given.
    std::string BuildFileName(const std::string& p_strString, const std::string& p_strExtension);
    bool SplitFileFromPath(const std::string& p_strFullPath, std::string& p_strPath,
                           std::string& p_strFileName);
    // "532 bytes", "1.30 KB", "22.9 KB", "2.28 MB", "2.23 GB": three digits, cut, not rounded.
    std::string FormatFileSize(rt::Long p_lngFileSize = 0);
    // Each of \ / : * ? " | < > becomes `p_strReplaceWith`.
    std::string ValidateFileName(const std::string& p_strFileName,
                                 const std::string& p_strReplaceWith = " ");
};

}  // namespace KestBMSFileIO
