#pragma once
// The lines of an interchange file (KestApps.dat and the link files in its form): INI-like
// text of section lines and KEY=value or KEY(n)=value lines, ending in CR LF.
#include <optional>
#include <string>
#include <vector>

namespace desk {

// Lines end in CR LF, LF or CR alone, as the file's writers end them.
std::vector<std::string> split_lines(const std::string& bytes);

// KEY=value or KEY(n)=value, on a line already trimmed.
struct KeyLine {
    std::string key;  // upper case
    std::optional<double> index;
    std::string head;  // the text up to and including "="
    std::string value;
};
std::optional<KeyLine> parse_key_line(const std::string& line);

// The number a value begins with. One beyond the Double range reads as infinite, so that
// range tests refuse its line instead of a whole file stopping with Overflow.
double number_of(const std::string& text);

// Replaces the file with `lines`, each ended by CR LF.
void write_interchange_lines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace desk
