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

PathParts split_at_last_separator(std::string_view path, char separator, void (*each_character)()) {
    check_16bit_length(path);
    for (std::size_t i = path.size(); i > 0; --i) {
        if (each_character) each_character();
        if (path[i - 1] == separator)
            return {std::string(path.substr(0, i)), std::string(path.substr(i))};
    }
    return {"", std::string(path)};
}

}  // namespace KestBMSFileIO
