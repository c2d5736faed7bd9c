#pragma once
// KestBMSFileIO.clsDirectory: folders. `Change`, `CreateStructure` and `ListFiles` make a
// folder the process's current folder and leave it so; a relative path given to any method
// is taken from the current folder.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/util/fileio/fileio_class.h"

namespace KestBMSFileIO {

// One entry of the ListFiles list; element 0 of the list stays empty.
struct FileEntry {
    std::string name;
    std::int64_t length = 0;
};

class clsDirectory : public FileIOClass {
public:
    explicit clsDirectory(KestError::Version version = KestError::Version::one)
        : clsDirectory(version, true) {}

    bool Add(const std::string& p_strDirectoryName);
    bool Delete(const std::string& p_strDirectoryName);
    // Enters the folder (for a drive path the drive's root first). A network path ("\\...")
    // is only tested: it counts with the folder attribute alone (not read-only, not hidden).
    bool Change(const std::string& p_strDirectoryStructure, bool p_blnLogDirectoryNotFound = false,
                bool p_blnRaiseErrorDirectoryNotFound = false);
    // Creates and enters each level in turn from the drive's root or the current folder;
    // the last level stays current. A level that cannot be entered fails the call and
    // nothing below it is created.
    bool CreateStructure(const std::string& p_strDirectoryStructure);
    // Element 0 empty, then the level names in path order; untouched when there is none.
    bool ParseStructure(const std::string& p_strDirectoryStructure,
                        std::vector<std::string>& p_astrDirectory);
    // The temporary folder with its closing "/".
    std::string FindWindowsTempDirectory();
    // A new, empty file with a unique name in the temporary folder; "" when none can be made.
    std::string CreateWindowsTempFile(const std::string& p_str3CharacterPrefix);
    // Enters the folder (a relative name taken from the root) and lists its plain, not hidden
    // files that match the pattern, sorted by name.
    bool ListFiles(const std::string& p_strDirectoryName, std::vector<FileEntry>& p_astrFileNames,
                   const std::string& p_strFileQualifier = "*.*",
                   bool p_blnAppendDirectoryToFileName = true);

protected:
    // The interface build has no network-path test in Change.
    clsDirectory(KestError::Version version, bool tests_network_paths)
        : FileIOClass(version), m_testsNetworkPaths(tests_network_paths) {}

private:
    bool m_testsNetworkPaths;
};

// A public class without members.
class clsSearch : public plat::ComObject {};

}  // namespace KestBMSFileIO
