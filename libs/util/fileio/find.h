#pragma once
// KestBMSFileIO.clsFind: does a file exist, how long is it, its name part, when written.
#include <string>

#include "libs/util/fileio/fileio_class.h"
#include "runtime/basic_types.h"

namespace KestBMSFileIO {

class clsFind : public FileIOClass {
public:
    explicit clsFind(KestError::Version version = KestError::Version::one) : FileIOClass(version) {}

    // True when the file can be opened for reading. Missing (53, 76) is False unless
    // asked to raise; a folder (75) or a refused file (70) always raises.
    bool FileExists(const std::string& p_strFileName, bool p_blnLogFileNotFound = false,
                    bool p_blnRaiseErrorFileNotFound = false);
    // Length in bytes; 0 for a blank name; past the 32-bit range raises 6.
    rt::Long FileLength(const std::string& p_strFileName);
    std::string FindFileName(const std::string& p_strFullPath);
    // Last-modification date and time in the general date format.
    std::string DateTime(const std::string& p_strFileName);
};

}  // namespace KestBMSFileIO
