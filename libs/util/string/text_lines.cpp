#include "libs/util/string/text_lines.h"

#include "runtime/paths.h"

namespace KestBMSString {

std::vector<std::string> file_lines(const std::string& file_name) {
    const std::string bytes = rt::read_file(file_name);
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace KestBMSString
