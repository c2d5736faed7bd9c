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

    // Enters the folder (it stays current) and deletes its plain, not hidden files whose
    // names begin with the session id; an empty id takes every file. False only when the
    // drive or folder cannot be reached.
    bool ClearTheDirectory(const std::string& p_strDirectoryName,
                           std::vector<std::string>& p_astrMessages,
                           const std::string& p_strSessionID = "");
};

}  // namespace KestBMSFileIO
