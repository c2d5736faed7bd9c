#include "libs/util/fileio/file_name_text.h"

#include "runtime/basic_types.h"
#include "runtime/strings.h"

namespace KestBMSFileIO {

char separator_for(std::string_view path) {
    const std::string trimmed = rt::Trim(path);
    return trimmed.size() >= 2 && trimmed[1] == ':' ? '\\' : '/';
}

void check_16bit_length(std::string_view text) {
    rt::to_integer(static_cast<std::int64_t>(text.size()));
}

PathParts split_at_last_separator(std::string_view path, char separator) {
    check_16bit_length(path);
    const std::size_t pos = path.rfind(separator);
    if (pos == std::string_view::npos) return {"", std::string(path)};
    return {std::string(path.substr(0, pos + 1)), std::string(path.substr(pos + 1))};
}

}  // namespace KestBMSFileIO
