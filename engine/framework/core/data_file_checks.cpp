#include "engine/framework/core/data_file_checks.h"

#include <sys/stat.h>

#include <unistd.h>

#include <cstdio>

#include "engine/framework/core/engine_errors.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {

bool FileFound(const std::string& path) {
    try {
        struct stat st;
        return ::stat(rt::resolve_path(path).c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    } catch (const rt::Error&) {
        return false;
    }
}

bool DirFound(const std::string& path) {
    try {
        return rt::dir_exists(path) && ::access(rt::resolve_path(path).c_str(), X_OK) == 0;
    } catch (const rt::Error&) {
        return false;
    }
}

namespace {
struct FileHeader {
    Integer id = 0, version = 0, length = 0;
};

Integer read_header_verdict(rt::RecordFile& file, std::int64_t size, Integer expected_id,
                            Integer version_limit) {
    FileHeader h;
    file.seek(1);
    file.get(h.id);
    file.get(h.version);
    file.get(h.length);
    if (expected_id == 0) return 0;
    if (h.id != expected_id) return kErrFileKind;
    if (h.version >= version_limit) return kErrFileVersion;
    if (size < h.length) return kErrFileShort;
    return 0;
}

// Reads the header of an opened file and judges it. The file stays open when it is accepted
// and when it is too short to hold a header; every other fault closes it.
Integer judge_header(std::optional<rt::RecordFile>& file, Integer expected_id,
                     Integer version_limit) {
    const std::int64_t size = file->lof();
    if (size < kFileHeaderSize) return kErrFileShort;
    Integer result = read_header_verdict(*file, size, expected_id, version_limit);
    if (result != 0) file.reset();
    return result;
}

Integer check_header(const std::string& path, Integer expected_id, Integer version_limit,
                     std::optional<rt::RecordFile>& file) {
    if (!FileFound(path)) return kErrFileMissing;
    try {
        file.emplace(path, rt::FileMode::read);
        return judge_header(file, expected_id, version_limit);
    } catch (const rt::Error&) {
        file.reset();
        return kErrFileMissing;  // vanished or unreadable between the test and the open
    }
}
}  // namespace

Integer file_header_error(const std::string& path, Integer expected_id, Integer version_limit) {
    std::optional<rt::RecordFile> file;
    return check_header(path, expected_id, version_limit, file);
}

void CheckFileHeader(const std::string& path, Integer expected_id, Integer version_limit,
                     std::optional<rt::RecordFile>& file) {
    if (g_intEngineError > 0) return;
    const Integer result = check_header(path, expected_id, version_limit, file);
    // fault: the missing file's text ("File not found: <231]") names the file from the report
    // text the check fills; a check that kept no path would show no name, or a stale one.
    if (result == kErrFileMissing) set_file_error(result, path);
    else if (result != 0) g_intEngineError = result;
}

void CheckFileHeader(const std::string& path, Integer expected_id, Integer version_limit) {
    std::optional<rt::RecordFile> file;
    CheckFileHeader(path, expected_id, version_limit, file);
}

namespace {
// The runs of digits of a text, at most 10, as numbers.
std::vector<long> digit_runs(const std::string& text) {
    std::vector<long> runs;
    std::string run;
    auto flush = [&] {
        if (!run.empty() && runs.size() < 10) runs.push_back(std::stol(run.substr(0, 9)));
        run.clear();
    };
    for (char c : text) {
        if (c >= '0' && c <= '9') run += c;
        else flush();
    }
    flush();
    return runs;
}

std::string two_digits(long v) { return rt::Format(rt::Long(v), "00"); }
}  // namespace

void ParseDate(std::string& date, const std::string& today, Integer& month, Integer& day,
               Integer& year, Integer& invalid, double& years_since, Integer year_form) {
    month = day = year = invalid = 0;
    years_since = 0;
    const std::vector<long> runs = digit_runs(date);
    if (runs.size() < 2) {
        invalid = 1;
        return;
    }
    if (runs.size() == 2) {
        month = Integer(std::min(runs[0], 32767L));
        if (month < 1 || month > 12) {
            invalid = 1;
            return;
        }
        day = 21;
        if (runs[1] >= 100) invalid = 1;
        year = Integer(std::min(runs[1], 32767L));
        date = two_digits(month) + "/" + two_digits(year);
        return;
    }
    if (runs[0] < 1 || runs[0] > 12 || runs[1] < 1 || runs[1] > 31 || runs[2] > 2099 ||
        (year_form == -1 && runs[2] < 1000)) {
        invalid = 1;
        return;
    }
    month = Integer(runs[0]);
    day = Integer(runs[1]);
    year = Integer(runs[2]);
    if (year_form == 0 && year > 1000) year = Integer(year % 100);
    date = two_digits(month) + "/" + two_digits(day) + "/" +
           rt::Format(rt::Long(year), year_form == -1 ? "0000" : "00");
    const double today_month = rt::Val(rt::Left(today, 2));
    const double today_day = rt::Val(rt::Mid(today, 4, 2));
    double today_year = rt::Val(rt::Right(today, year_form == -1 ? 4 : 2));
    if (today_year < year) today_year += 100;
    years_since = (today_month - month) / 12 + (today_year - year) + (today_day - day) / 365;
}

}  // namespace engine
