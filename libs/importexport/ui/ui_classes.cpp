#include "libs/importexport/ui/ui_classes.h"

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
}

}  // namespace KestUIMSImportExport
