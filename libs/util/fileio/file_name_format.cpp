#include "libs/util/fileio/file_name_format.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "libs/util/error/error_constants.h"
#include "libs/util/fileio/file_name_text.h"
#include "platform/event_pump.h"
#include "runtime/strings.h"

namespace KestBMSFileIO {
namespace mec = KestError::modErrorConstants;
namespace {

constexpr std::string_view kForbidden = "\\/:*?\"|<>";

std::string routine_name(const char* method) {
    return std::string("KestBMSFileIO.clsFormat.") + method + "()";
}

// The size text of the shell's byte formatter: below 1024 in bytes, else in the first
// of KB, MB, GB that keeps the number below 1000, to three significant digits, cut.
std::string byte_size_text(std::uint32_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + " bytes";
    static constexpr std::array<const char*, 3> kUnits = {"KB", "MB", "GB"};
    std::size_t unit = 0;
    std::uint64_t divisor = 1024;
    while (unit + 1 < kUnits.size() && bytes >= 1000 * divisor) {
        ++unit;
        divisor *= 1024;
    }
    const std::uint64_t whole = bytes / divisor;
    const int decimals = whole < 10 ? 2 : whole < 100 ? 1 : 0;
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const std::uint64_t cut = std::uint64_t{bytes} * scale / divisor;
    std::string text = std::to_string(cut / scale);
    if (decimals > 0) {
        std::string fraction = std::to_string(cut % scale);
        text += "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return text + " " + kUnits[unit];
}

}  // namespace

std::string clsFormat::ValidateFileName(const std::string& p_strFileName,
                                        const std::string& p_strReplaceWith) {
    const std::string name = rt::Trim(p_strFileName);
    try {
        check_16bit_length(name);
        std::string result;
        result.reserve(name.size());
        for (char c : name) {
            // The caller's windows stay responsive during a long name.
            plat::DoEvents();
            if (kForbidden.find(c) != std::string_view::npos)
                result += p_strReplaceWith;
            else
                result += c;
        }
        return result;
    } catch (...) {
        fail(routine_name("ValidateFileName"), " p_strFileName=" + name);
    }
}

std::string clsFormat::BuildFileName(const std::string& p_strString,
                                     const std::string& p_strExtension) {
    const std::string text = rt::Trim(p_strString);
    const std::string extension = rt::Trim(p_strExtension);
    try {
        if (text.empty()) KestError::raise_table_error(mec::NO_INPUT_STRING, routine_name("BuildFileName"));
        const std::string name = ValidateFileName(text, " ");
        return extension.empty() ? name : name + "." + extension;
    } catch (...) {
        fail(routine_name("BuildFileName"), " p_strString=" + text + " p_strExtension=" + extension);
    }
}

bool clsFormat::SplitFileFromPath(const std::string& p_strFullPath, std::string& p_strPath,
                                  std::string& p_strFileName) {
    const std::string path = rt::Trim(p_strFullPath);
    try {
        if (path.empty())
            KestError::raise_table_error(mec::NO_FILE_NAME, routine_name("SplitFileFromPath"));
        PathParts parts = split_at_last_separator(path, separator_for(path), plat::DoEvents);
        p_strPath = std::move(parts.folder);
        p_strFileName = std::move(parts.name);
        return true;
    } catch (...) {
        p_strPath = path;
        p_strFileName.clear();
        fail(routine_name("SplitFileFromPath"), " p_strFullPath=" + path);
    }
}

std::string clsFormat::FormatFileSize(rt::Long p_lngFileSize) {
    return byte_size_text(static_cast<std::uint32_t>(p_lngFileSize));
}

}  // namespace KestBMSFileIO
