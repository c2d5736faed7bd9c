/*
 * Binds the shared application flags to the business build and registers its import and export
 * classes by name.
 */
#include "libs/importexport/bms/bms_classes.h"

namespace KestBMSImportExport {

importexport::ApplicationFlags& application_flags() {
    // Made on a thread's first call; flags set on one thread are not seen by another.
    thread_local importexport::ApplicationFlags flags;
    return flags;
}

void SetApplicationFlags(const std::string& p_strApplicationID) {
    try {
        importexport::SetApplicationFlags(application_flags(), importexport::Build::business, p_strApplicationID);
    } catch (...) {
        // Setting the flags never fails the caller.
    }
}

void RegisterClasses() {
    plat::RegisterClassOf<clsImport>("KestBMSImportExport.clsImport");
    plat::RegisterClassOf<clsExport>("KestBMSImportExport.clsExport");
}

}  // namespace KestBMSImportExport
