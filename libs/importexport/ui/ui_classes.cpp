#include "libs/importexport/ui/ui_classes.h"

#include "libs/util/fileio/ui/ui_fileio_classes.h"
#include "libs/util/string/string_classes.h"

namespace KestUIMSImportExport {

importexport::ApplicationFlags& application_flags() {
    thread_local importexport::ApplicationFlags flags;
    return flags;
}

void SetApplicationFlags(const std::string& p_strApplicationID) {
    try {
        importexport::SetApplicationFlags(application_flags(), importexport::Build::user_interface, p_strApplicationID);
    } catch (...) {
        // Setting the flags never fails the caller.
    }
}

void RegisterClasses() {
    plat::RegisterClassOf<clsImport>("KestUIMSImportExport.clsImport");
    plat::RegisterClassOf<clsExport>("KestUIMSImportExport.clsExport");
    // Its own copies of the string classes, public as well.
    plat::RegisterClass("KestUIMSImportExport.clsString",
                        [] { return std::make_unique<KestBMSString::clsString>(KestBMSString::kUIImportExportStrings); });
    plat::RegisterClass("KestUIMSImportExport.clsURLEncodeDecode", [] {
        return std::make_unique<KestBMSString::clsURLEncodeDecode>(KestBMSString::kUIImportExportStrings);
    });
    KestUIMSFileIO::RegisterClasses();  // the file library its existence check creates by name
}

}  // namespace KestUIMSImportExport
