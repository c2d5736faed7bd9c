#pragma once
// KestUIMSFileIO: the interface build of the file library. Its classes behave as the
// business build's (and name it in their errors) but carry version two of the error
// object; clsDirectory has no ListFiles and no network-path test; clsWeb is its own.
#include <string>
#include <vector>

#include "libs/util/fileio/fileio_classes.h"

namespace KestUIMSFileIO {

using KestBMSFileIO::omAppend;
using KestBMSFileIO::omOutput;
using KestBMSFileIO::OutputMode;

template <class Base>
class InterfaceBuild : public Base {
public:
    InterfaceBuild() : Base(KestError::Version::two) {}
};

using clsFind = InterfaceBuild<KestBMSFileIO::clsFind>;
using clsCopy = InterfaceBuild<KestBMSFileIO::clsCopy>;
using clsDelete = InterfaceBuild<KestBMSFileIO::clsDelete>;
using clsFormat = InterfaceBuild<KestBMSFileIO::clsFormat>;
using clsRename = InterfaceBuild<KestBMSFileIO::clsRename>;
using clsWrite = InterfaceBuild<KestBMSFileIO::clsWrite>;

class clsDirectory : public plat::ComObject {
public:
    bool Add(const std::string& p_strDirectoryName) { return m_impl.Add(p_strDirectoryName); }
    bool Delete(const std::string& p_strDirectoryName) { return m_impl.Delete(p_strDirectoryName); }
    // Every path, a network path included, counts when it can be entered.
    bool Change(const std::string& p_strDirectoryStructure, bool p_blnLogDirectoryNotFound = false,
                bool p_blnRaiseErrorDirectoryNotFound = false) {
        return m_impl.Change(p_strDirectoryStructure, p_blnLogDirectoryNotFound,
                             p_blnRaiseErrorDirectoryNotFound);
    }
    bool CreateStructure(const std::string& p_strDirectoryStructure) {
        return m_impl.CreateStructure(p_strDirectoryStructure);
    }
    bool ParseStructure(const std::string& p_strDirectoryStructure,
                        std::vector<std::string>& p_astrDirectory) {
        return m_impl.ParseStructure(p_strDirectoryStructure, p_astrDirectory);
    }
    std::string FindWindowsTempDirectory() { return m_impl.FindWindowsTempDirectory(); }
    std::string CreateWindowsTempFile(const std::string& p_str3CharacterPrefix) {
        return m_impl.CreateWindowsTempFile(p_str3CharacterPrefix);
    }

private:
    struct Impl : KestBMSFileIO::clsDirectory {
        Impl() : KestBMSFileIO::clsDirectory(KestError::Version::two, false) {}
    };
    Impl m_impl;
};

class clsWeb : public KestBMSFileIO::FileIOClass {
public:
    clsWeb() : FileIOClass(KestError::Version::two) {}

    // The URL of the first folder holding the page: company screens, default screens,
    // then the pages shared by all screens, for ASP and HTML pages apart.
    std::string FindWebPage(const std::string& p_strDefaultAllASPFileDirectory,
                            const std::string& p_strDefaultAllASPUrlDirectory,
                            const std::string& p_strDefaultAllHTMFileDirectory,
                            const std::string& p_strDefaultAllHTMUrlDirectory,
                            const std::string& p_strDefaultScrASPFileDirectory,
                            const std::string& p_strDefaultScrASPUrlDirectory,
                            const std::string& p_strDefaultScrHTMFileDirectory,
                            const std::string& p_strDefaultScrHTMUrlDirectory,
                            const std::string& p_strCompanyScrASPFileDirectory,
                            const std::string& p_strCompanyScrASPUrlDirectory,
                            const std::string& p_strCompanyScrHTMFileDirectory,
                            const std::string& p_strCompanyScrHTMUrlDirectory,
                            const std::string& p_strFileName);
};

// Registers "KestUIMSFileIO.clsFind", ".clsCopy", ".clsDelete", ".clsDirectory",
// ".clsFormat", ".clsRename", ".clsWrite" and ".clsWeb".
void RegisterClasses();

}  // namespace KestUIMSFileIO
