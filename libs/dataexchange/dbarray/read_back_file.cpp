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
    // here: drive C is a folder of this installation, which has no temp folder until one is
    // made: the default folder is made when missing. A missing folder the caller names fails.
    if (rt::UCase(dir) == rt::UCase(kDefaultTempDirectory)) rt::mkdir_all(dir);
    return dir;
}

std::string complete_session_id(std::string_view session) {
    std::string id = rt::Trim(session);
    if (id.empty()) id = plat::CreateObjectAs<KestBMSGuid::clsGuid>("KestBMSGuid.clsGuid")->Create();
    // fault: a session id from the calling program (a web session's, say) that holds a
    // folder separator would write and delete a file outside the temporary folder ("..\x"),
    // and one with a NUL would name another file than the one asked for. Any other text is
    // a file name part as it stands.
    if (id.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        rt::raise(rt::err::bad_file_name, {}, "Bad file name: session id '" + id + "'");
    return id;
}

ReadBackFile::ReadBackFile(std::string_view folder, std::string_view session, std::string_view suffix,
                           std::string_view text) {
    const std::string name = complete_temp_directory(folder) + complete_session_id(session) + std::string(suffix);
    path_ = rt::resolve_path(name);
    ::unlink(path_.c_str());  // a file that cannot be removed makes the create below fail
    write_new_file(path_, std::string(text) + "\r\n");
    try {
        file_ = rt::read_file(path_);
    } catch (...) {
        ::unlink(path_.c_str());
        throw;
    }
    // Ctrl-Z ends a file read this way, as on the system that wrote these files.
    const std::size_t z = file_.find('\x1A');
    if (z != std::string::npos) file_.resize(z);
}

ReadBackFile::~ReadBackFile() { ::unlink(path_.c_str()); }

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\r' || c == '\n'; }

}  // namespace

// Past a field: a comma, or a line end (CR LF, CR or LF), is used up.
void ReadBackFile::skip_separator() {
    if (at_ >= file_.size()) return;
    if (file_[at_] == ',') {
        ++at_;
        return;
    }
    if (file_[at_] == '\r') ++at_;
    if (at_ < file_.size() && file_[at_] == '\n') ++at_;
}

std::string ReadBackFile::next_field(std::string_view at_end) {
    while (at_ < file_.size() && is_blank(file_[at_])) ++at_;
    if (at_ >= file_.size()) return std::string(at_end);
    std::string field;
    if (file_[at_] == '"') {
        // Up to the next quote, commas and all; what follows it up to the separator goes.
        const std::size_t close = file_.find('"', at_ + 1);
        if (close == std::string::npos) {
            // An unclosed quote runs to the end of the text, without the file's own line end.
            field = file_.substr(at_ + 1);
            if (field.ends_with("\r\n")) field.resize(field.size() - 2);
            at_ = file_.size();
            return field;
        }
        field = file_.substr(at_ + 1, close - at_ - 1);
        at_ = close + 1;
        while (at_ < file_.size() && file_[at_] != ',' && !is_line_end(file_[at_])) ++at_;
    } else {
        // Up to the next comma or line end, blanks before either included.
        const std::size_t from = at_;
        while (at_ < file_.size() && file_[at_] != ',' && !is_line_end(file_[at_])) ++at_;
        field = file_.substr(from, at_ - from);
    }
    skip_separator();
    return field;
}

}  // namespace KestDBArray
