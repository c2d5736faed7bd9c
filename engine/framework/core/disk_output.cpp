#include "engine/framework/core/disk_output.h"

namespace engine {

Integer g_intOutputKind = 0;
std::string g_strOutputPath;
Integer g_intOutputFile = 0;
std::unique_ptr<rt::SeqOutput> DiskOutputFile;

void OpenDiskFile(Integer kind, const std::string& path, Integer file_number, Integer append) {
    g_intOutputKind = kind;
    g_strOutputPath = path;
    g_intOutputFile = file_number;
    DiskOutputFile.reset();
    DiskOutputFile = std::make_unique<rt::SeqOutput>(path, append != 0 ? rt::SeqMode::append : rt::SeqMode::output);
}

void CloseDiskFile() {
    g_intOutputKind = 0;
    g_strOutputPath.clear();
    if (g_intOutputFile == 0) return;
    if (DiskOutputFile) {
        DiskOutputFile->raw("\r\n");
        DiskOutputFile->close();
        DiskOutputFile.reset();
    }
    g_intOutputFile = 0;
}

void reset_disk_output() {
    DiskOutputFile.reset();
    g_intOutputKind = 0;
    g_strOutputPath.clear();
    g_intOutputFile = 0;
}

}  // namespace engine
