#pragma once
// KestBMSFileIO.clsDelete, clsRename, clsCopy and clsWrite: one change to files each.
#include <string>

#include "libs/util/fileio/fileio_class.h"

namespace KestBMSFileIO {

enum OutputMode : int { omOutput = 1, omAppend = 2 };

class clsDelete : public FileIOClass {
public:
    explicit clsDelete(KestError::Version version = KestError::Version::one) : FileIOClass(version) {}
    // Deletes the file, or every plain file of its folder that the last component matches
    // when that holds "*" or "?". A pattern of wildcards alone is refused (64, bad file name).
    bool Delete(const std::string& p_strFileName, bool p_blnLogFileNotFound = false);
};

class clsRename : public FileIOClass {
public:
    explicit clsRename(KestError::Version version = KestError::Version::one) : FileIOClass(version) {}
    bool Rename(const std::string& p_strFromFileName, const std::string& p_strToFileName);
};

class clsCopy : public FileIOClass {
public:
    explicit clsCopy(KestError::Version version = KestError::Version::one) : FileIOClass(version) {}
    bool Copy(const std::string& p_strFromFileName, const std::string& p_strToFileName);
};

class clsWrite : public FileIOClass {
public:
    explicit clsWrite(KestError::Version version = KestError::Version::one) : FileIOClass(version) {}
    // The text and CR LF; omOutput replaces the file whole, omAppend adds at its end.
    bool WriteStringToFile(const std::string& p_strFileName, const std::string& p_strString = "",
                           int p_intOutputMode = omOutput);
};

}  // namespace KestBMSFileIO
