#pragma once
// The lines of an interchange file (KestApps.dat and the link files in its form): INI-like
// text of section lines and KEY=value or KEY(n)=value lines, ending in CR LF.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace desk {

// KEY=value or KEY(n)=value, on a line already trimmed: the index when a "(" stands before
// the first "=" and a ")" after it (before the "=" or not).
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

// A single-precision value as the general number form writes it: "0.045", "100000".
std::string general_number(float v);

// The run list of a yearly schedule from year 1 to `last_year`: in year order, each value
// and the number of consecutive years that hold it, each followed by a comma
// ("100000,10,50000,90,").
std::string schedule_run_list(const std::function<float(int year)>& value, int last_year);

// Replaces the file with `lines`, each ended by CR LF.
void write_interchange_lines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace desk
