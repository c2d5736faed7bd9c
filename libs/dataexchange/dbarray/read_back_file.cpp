#include "libs/dataexchange/dbarray/read_back_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "libs/util/guid/cls_guid.h"
#include "runtime/io_error.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestDBArray {
namespace {

// A new file only: an old one (or a link planted in its place) was removed just before,
// so anything found now belongs to someone else.
void write_new_file(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) rt::raise_io_error(errno, path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = errno;
            ::close(fd);
            ::unlink(path.c_str());
            rt::raise_io_error(e, path);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(path.c_str());
        rt::raise_io_error(e, path);
    }
}

}  // namespace

std::string complete_temp_directory(std::string_view folder) {
    std::string dir = rt::Trim(folder);
    if (dir.empty()) dir = kDefaultTempDirectory;
    if (dir.back() != '\\') dir += '\\';
    // A fresh installation has no default folder yet.
    if (rt::UCase(dir) == rt::UCase(kDefaultTempDirectory)) rt::mkdir_all(dir);
    return dir;
}

std::string complete_session_id(std::string_view session) {
    std::string id = rt::Trim(session);
    if (id.empty()) id = plat::CreateObjectAs<KestBMSGuid::clsGuid>("KestBMSGuid.clsGuid")->Create();
    if (!rt::is_safe_name(id)) rt::raise(rt::err::bad_file_name, {}, "Bad file name: session id '" + id + "'");
    return id;
}

ReadBackFile::ReadBackFile(std::string_view folder, std::string_view session, std::string_view suffix,
                           std::string_view text) {
    const std::string name = complete_temp_directory(folder) + complete_session_id(session) + std::string(suffix);
    path_ = rt::resolve_path(name);
    ::unlink(path_.c_str());  // a file that cannot be removed makes the create below fail
    write_new_file(path_, std::string(text) + "\r\n");
    try {
        in_ = std::make_unique<rt::SeqInput>(path_);
    } catch (...) {
        ::unlink(path_.c_str());
        throw;
    }
}

ReadBackFile::~ReadBackFile() { ::unlink(path_.c_str()); }

std::string ReadBackFile::next_field(std::string_view at_end) {
    if (in_->eof()) return std::string(at_end);
    try {
        return in_->input_string();
    } catch (const rt::Error& e) {
        // Only line ends were left: the end of the file.
        if (e.number != rt::err::input_past_end) throw;
        return std::string(at_end);
    }
}

}  // namespace KestDBArray
