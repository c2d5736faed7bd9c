#include <array>
#include <utility>

#include "libs/util/error/error_constants.h"
#include "libs/util/fileio/ui/ui_fileio_classes.h"
#include "runtime/strings.h"

namespace KestUIMSFileIO {
namespace mec = KestError::modErrorConstants;

std::string clsWeb::FindWebPage(const std::string& p_strDefaultAllASPFileDirectory,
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
                                const std::string& p_strFileName) {
    static constexpr const char* kRoutine = "KestUIMSFileIO.clsWeb.FindWebPage()";
    using Place = std::pair<const std::string*, const std::string*>;  // folder, URL
    try {
        const std::string name = rt::Trim(p_strFileName);
        const std::string upper = rt::UCase(name);
        const bool asp = upper.ends_with("ASP");
        if (!asp && !upper.ends_with("HTML") && !upper.ends_with("HTM"))
            KestError::raise_table_error(mec::INVALID_EXTENSION, kRoutine, "=" + upper);
        const std::array<Place, 3> places =
            asp ? std::array<Place, 3>{Place{&p_strCompanyScrASPFileDirectory, &p_strCompanyScrASPUrlDirectory},
                                       Place{&p_strDefaultScrASPFileDirectory, &p_strDefaultScrASPUrlDirectory},
                                       Place{&p_strDefaultAllASPFileDirectory, &p_strDefaultAllASPUrlDirectory}}
                : std::array<Place, 3>{Place{&p_strCompanyScrHTMFileDirectory, &p_strCompanyScrHTMUrlDirectory},
                                       Place{&p_strDefaultScrHTMFileDirectory, &p_strDefaultScrHTMUrlDirectory},
                                       Place{&p_strDefaultAllHTMFileDirectory, &p_strDefaultAllHTMUrlDirectory}};
        clsFind find;
        for (const auto& [folder, url] : places)
            if (find.FileExists(*folder + name)) return *url + name;
        KestError::raise_table_error(asp ? mec::ASP_FILE_NOT_FOUND : mec::HTML_FILE_NOT_FOUND, kRoutine,
                                     "=" + *places.back().first + name);
    } catch (...) {
        fail(kRoutine, " FileName=" + p_strFileName);
    }
}

}  // namespace KestUIMSFileIO
