// The update object's settings, its paths and their containment in the base folder, file
// bytes, dates and CRCs, the replacement of a file in one step, and the log.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "libs/dataexchange/update/cls_update.h"
#include "libs/dataexchange/update/update_internal.h"
#include "platform/event_pump.h"
#include "platform/process.h"
#include "runtime/dates.h"
#include "runtime/flush_together.h"
#include "runtime/io_error.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestUIMSUpdate {
namespace fs = std::filesystem;

clsUpdate::clsUpdate() {
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        m_aryCRCTable[n] = c;
    }
}

void clsUpdate::Host(const std::string& value) {
    m_strHost = value;
    m_strURL = "http://" + m_strHost + m_strLocation;
}

void clsUpdate::Location(const std::string& value) {
    m_strLocation = value;
    m_strURL = "http://" + m_strHost + m_strLocation;
}

std::string clsUpdate::getRelativePath(const std::string& p_strPath) const {
    if (m_strBasePath.empty() || rt::UCase(p_strPath).find(rt::UCase(m_strBasePath)) == std::string::npos)
        return p_strPath;
    return p_strPath.substr(m_strBasePath.size());
}

std::string clsUpdate::getAbsolutePath(const std::string& p_strPath) const {
    return joined_path(m_strBasePath, p_strPath);
}

std::string clsUpdate::readFileBytes(const std::string& path) const {
    try {
        const std::string local = contained_path(m_strBasePath, path);
        std::ifstream in(local, std::ios::binary);
        if (!in || !fs::is_regular_file(local)) return {};
        return std::string(std::istreambuf_iterator<char>(in), {});
    } catch (const rt::Error&) {
        return {};  // a path outside the base folder reads as a missing file
    }
}

rt::Long clsUpdate::calculateCRC(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The caller's window keeps painting while a large file is summed.
        if (i % 50 == 0) plat::DoEvents();
        crc = m_aryCRCTable[(crc ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (crc >> 8);
    }
    return bytes.empty() ? 0 : static_cast<rt::Long>(static_cast<std::int32_t>(~crc));
}

rt::Long clsUpdate::getLocalFileCRC(const std::string& p_strPathName) { return calculateCRC(readFileBytes(p_strPathName)); }

double clsUpdate::getFileModifiedDate(const std::string& p_strPathName) const {
    return rt::file_datetime(p_strPathName);
}

bool clsUpdate::log(const std::string& p_strMessage) const {
    if (m_strLogPathName.empty()) return false;
    std::ofstream(rt::resolve_path(m_strLogPathName), std::ios::binary | std::ios::app) << p_strMessage << "\r\n";
    return true;
}

bool clsUpdate::viewLog() const {
    if (!plat::open_with_desktop(rt::resolve_path(m_strLogPathName)))
        throw rt::Error(53, "KestUIMSUpdate.clsUpdate", "The text editor cannot be started.");
    return false;
}

void replace_contents(const std::string& local, const std::string& bytes) {
    struct stat old {};
    mode_t mode = 0644;
    if (::lstat(local.c_str(), &old) == 0) {
        // A link here leads nowhere (one that leads somewhere was followed to its file).
        if (S_ISLNK(old.st_mode)) throw rt::Error(75, {}, "Path/File access error: a link is never written through: " + local);
        // A file nobody may write is one the update must leave alone.
        if ((old.st_mode & 0222) == 0) throw rt::Error(70, {}, "Permission denied");
        mode = old.st_mode & 07777;
    }
    const std::string folder = fs::path(local).parent_path().string();
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "/." + fs::path(local).filename().string() + ".update-" + std::to_string(::getpid()) + "-" +
               std::to_string(attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // A folder this user may not write holds files this user may not replace.
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            throw rt::Error(70, {}, "Permission denied");
    }
    if (fd < 0) throw rt::Error(75, {}, "Path/File access error: " + folder);
    int e = 0;
    for (std::size_t written = 0; written < bytes.size() && e == 0;) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n > 0) written += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR) e = errno;
        else if (n == 0) e = EIO;
    }
    // fault: a write in place that the disk cannot hold (full, failing) would leave a program
    // file cut short; the new bytes reach the disk before they take the name, so such a write
    // fails with the old file whole.
    if (e == 0 && (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)) e = errno;
    // A file system may report a failed write only at the close: such a file never replaces the old.
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e == 0 && ::rename(temp.c_str(), local.c_str()) != 0) e = errno;
    if (e != 0) {
        ::unlink(temp.c_str());
        rt::raise_write_error(e, local);
    }
    // The rename lasts once the folder is on the disk; the file is written either way, so a
    // folder that cannot be flushed fails nothing.
    (void)rt::flush_folder(folder);
}

void set_modified(const std::string& local, double modified) {
    // As the system call it stands for, a file whose times cannot be set reports nothing.
    const timespec times[2] = {time_of(modified), time_of(modified)};
    ::utimensat(AT_FDCWD, local.c_str(), times, 0);
}

}  // namespace KestUIMSUpdate
