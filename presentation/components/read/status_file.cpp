/*
 * Works out the age offset from one byte of the status file and the state, and logs failures in
 * one shared error object.
 */
#include "presentation/components/read/status_file.h"

#include "libs/util/error/cls_error.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBSKRead {
namespace {

constexpr std::size_t kAgeSettingOffset = 17;

// SetShowAge is a free function with no object to keep its errors, so its calls share this one,
// made on first use.
KestError::clsError& status_error() {
    static KestError::clsError error;
    return error;
}

}  // namespace

bool SetShowAge(rt::Integer& offset, const std::string& file, const std::string& state) {
    try {
        if (!rt::file_exists(file)) rt::raise(50001, "", "Cannot locate file: " + rt::shown_path(file));
        const std::string bytes = rt::read_file(file);
        // A file too short to hold the setting counts as any other setting.
        const bool age_setting_one = bytes.size() > kAgeSettingOffset && bytes[kAgeSettingOffset] == 1;
        offset = age_setting_one && rt::UCase(state) != "TX" ? 0 : 1;
        return true;
    } catch (...) {
        // Set before the error is raised again, so a caller that catches it still finds 1.
        offset = 1;
        KestError::log_and_raise_current(status_error(), "KestBSKRead.clsColstat.SetShowAge()");
    }
}

}  // namespace KestBSKRead
