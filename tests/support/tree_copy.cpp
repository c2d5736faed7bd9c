/*
 * Rebuilds a folder tree elsewhere, sharing executables through hard links and copying the other
 * files. A linked program is the same file in both trees, so writing into it in place changes the
 * original too.
 */
#include "tests/support/tree_copy.h"

#include <system_error>

namespace kest_testing {

void copy_runnable_tree(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        const fs::file_status status = entry.symlink_status();
        // Tested first, on a status that does not follow links, so a link stays a link whatever it
        // points to.
        if (fs::is_symlink(status)) {
            fs::copy_symlink(entry.path(), target);
        } else if (fs::is_directory(status)) {
            fs::create_directories(target);
        } else if ((status.permissions() & fs::perms::owner_exec) != fs::perms::none) {
            std::error_code ec;
            fs::create_hard_link(entry.path(), target, ec);
            if (ec) fs::copy_file(entry.path(), target);  // another file system
        } else {
            fs::copy_file(entry.path(), target);
        }
    }
}

}  // namespace kest_testing
