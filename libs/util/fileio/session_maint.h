#pragma once
// KestBMSFileIO.clsSessionMaint: deletes one session's work files from a folder and
// reports each step as a message; it never raises.
#include <string>
#include <vector>

#include "libs/util/fileio/fileio_class.h"

namespace KestBMSFileIO {

class clsSessionMaint : public FileIOClass {
public:
    clsSessionMaint() : FileIOClass(KestError::Version::one) {}

    // Deletes the plain, not hidden files of the folder whose names begin with the session
    // id. The id must be letters, digits, "_" and "-": an empty or other id deletes nothing.
    // False when the id is refused or the drive or folder cannot be reached.
    bool ClearTheDirectory(const std::string& p_strDirectoryName,
                           std::vector<std::string>& p_astrMessages,
                           const std::string& p_strSessionID = "");
};

}  // namespace KestBMSFileIO
