// The settings readers for outside programs: a status file and a language text file cut
// from the input, Drive.gra and REPORT.CNT.
#include "fuzz/fuzz_support.h"
#include "libs/util/fileio/fileio_classes.h"
#include "platform/log_folder.h"
#include "presentation/components/fileio/settings_readers.h"

// Cuts the input into a head and a tail, writes each under two file names and runs three settings
// readers over them. The status reader gets the shared clsGlobalVars object, whose folder,
// extension and arrays are set beforehand. Each reader has its own guarded call, so a refusal by
// one does not stop the others.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KestBMSFileIO::RegisterClasses();
    fuzz::Input in(data, size);
    // Through the unsigned 16-bit type a negative integer becomes a large split, -1 giving 65535,
    // which the minimum below brings down to the length of the remaining bytes.
    const std::size_t split = static_cast<std::uint16_t>(in.integer());
    plat::set_log_folder(fuzz::fresh_folder("log"));
    const std::string folder = fuzz::fresh_folder("prog");
    const std::string_view rest = in.rest();
    const std::size_t cut = std::min(split, rest.size());
    fuzz::put_file(folder + "/Colstat.gra", rest.substr(0, cut));
    fuzz::put_file(folder + "/InputScr.eng", rest.substr(cut));
    fuzz::put_file(folder + "/Drive.gra", rest.substr(cut));
    fuzz::put_file(folder + "/REPORT.CNT", rest.substr(0, cut));
    KestBSKFileIO::clsGlobalVars g;
    g.m_strProgDir = folder;
    // The same extension as in InputScr.eng, the language text file written above.
    g.m_strExt = "eng";
    g.m_strA = "Error Msg";
    g.AssignProgText(rt::Array<std::string>(0, 120));
    g.AssignSectionTitle(rt::Array<std::string>(0, 20));
    g.AssignBSection(rt::Array<rt::Integer>(0, 20));
    fuzz::runs([&] { KestBSKFileIO::clsColStatGra().Read(folder + "/Colstat.gra", &g); });
    std::string drive;
    fuzz::runs([&] { KestBSKFileIO::clsDriveGra().Read(folder + "/Drive.gra", drive); });
    rt::Integer count = 0;
    fuzz::runs([&] { KestBSKFileIO::clsReportCnt().Read(folder + "/REPORT.CNT", count); });
    return 0;
}
