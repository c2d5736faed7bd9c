/*
 * Writes the chart-print job file, reads its first line back as text, and makes the library's
 * classes creatable by name. Writing goes straight to the shared job writer, so its errors pass
 * through unchanged, while reading runs under a guard that names the routine as the error's
 * source. RegisterClasses has to run before a program asks for one of the classes by name.
 */
#include "presentation/components/fileio/job_classes.h"

#include "presentation/components/fileio/file_readers.h"
#include "presentation/components/fileio/settings_readers.h"
#include "presentation/components/fileio/track_records.h"
#include "presentation/components/read/job_file.h"
#include "runtime/seq_file.h"

namespace KestBSKFileIO {

bool clsChprint::CreateChprint(const std::string& file, Integer view, Integer action, const std::string& dir,
                               const std::string& bridge_file, rt::Double* start_frame,
                               std::optional<rt::Double> count, const rt::Array<rt::Double>* list) {
    std::optional<rt::Long> whole;
    // An absent count stays empty, which differs from 0: the writer then ends the line after the
    // folder, and raises 13 if a list is given all the same.
    if (count) whole = rt::to_long(*count);
    // The fields are filled by position, with the bridge file before the folder. Both are strings,
    // so swapping them would still compile.
    KestBSKRead::WriteJobFile(file, {view, start_frame, action, bridge_file, dir, whole, list, nullptr});
    return true;
}

bool clsChprintTxt::Read(const std::string& file, std::string& line) {
    return KestError::guarded(m_objError, "KestBSKFileIO.clsChprintTxt.Read()", [&] {
        // The file is opened and read before line is assigned, so a missing file leaves the
        // caller's text as it was.
        rt::SeqInput in(file);
        line = in.line_input_to_cr();
        return true;
    }, {});
}

// The strings are the names outside programs pass to create an object, so they must stay as they
// are even if a C++ class is renamed.
void RegisterClasses() {
    plat::RegisterClassOf<clsSaleCnt>("KestBSKFileIO.clsSaleCnt");
    plat::RegisterClassOf<clsSaleInfo>("KestBSKFileIO.clsSaleInfo");
    plat::RegisterClassOf<clsSaleData>("KestBSKFileIO.clsSaleData");
    plat::RegisterClassOf<clsConcept>("KestBSKFileIO.clsConcept");
    plat::RegisterClassOf<clsChprint>("KestBSKFileIO.clsChprint");
    plat::RegisterClassOf<clsChprintTxt>("KestBSKFileIO.clsChprintTxt");
    plat::RegisterClassOf<clsGlobalVars>("KestBSKFileIO.clsGlobalVars");
    plat::RegisterClassOf<clsColStatGra>("KestBSKFileIO.clsColStatGra");
    plat::RegisterClassOf<clsDriveGra>("KestBSKFileIO.clsDriveGra");
    plat::RegisterClassOf<clsReportCnt>("KestBSKFileIO.clsReportCnt");
    plat::RegisterClassOf<clsGraphLib>("KestBSKFileIO.clsGraphLib");
    plat::RegisterClassOf<clsDescribeTxt>("KestBSKFileIO.clsDescribeTxt");
    plat::RegisterClassOf<clsGraphLibGra>("KestBSKFileIO.clsGraphLibGra");
    plat::RegisterClassOf<clsTermFile>("KestBSKFileIO.clsTermFile");
    plat::RegisterClassOf<clsBinaryFile>("KestBSKFileIO.clsBinaryFile");
    plat::RegisterClassOf<clsReportRec>("KestBSKFileIO.clsReportRec");
    plat::RegisterClassOf<clsTextFile>("KestBSKFileIO.clsTextFile");
    plat::RegisterClassOf<clsDirectory>("KestBSKFileIO.clsDirectory");
}

}  // namespace KestBSKFileIO
