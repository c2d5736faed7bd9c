/*
 * Splits one key line into its parts and packs a yearly schedule into pairs of value and year
 * count. schedule_run_list takes its amounts from general_number, while parse_key_line reads its
 * index through number_of. The writer joins finished lines and replaces the file in one step.
 */
#include "desk/core/interchange/interchange_lines.h"

#include <cmath>

#include "runtime/convert.h"
#include "runtime/basic_types.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

std::string general_number(float v) {
    std::string text = rt::CStr(v);
    if (text.rfind(".", 0) == 0) text.insert(0, "0");
    if (text.rfind("-.", 0) == 0) text.insert(1, "0");
    return text;
}

std::string schedule_run_list(const std::function<float(int year)>& value, int last_year) {
    std::string out;
    int run = 0;
    for (int y = 2; y <= last_year; ++y) {
        ++run;
        if (value(y) == value(y - 1)) continue;
        out += general_number(value(y - 1)) + "," + std::to_string(run) + ",";
        run = 0;
    }
    // The loop leaves the last run one short, since each step counts the year before it. With 5000
    // in years 1 to 5 and 0 up to 120, "5000,5," is written at year 6, run then reaches 114, and
    // the + 1 makes "0,115,".
    return out + general_number(value(last_year)) + "," + std::to_string(run + 1) + ",";
}

double number_of(const std::string& text) {
    try {
        return rt::Val(text);
    } catch (const rt::Error& e) {
        if (e.number != 6) throw;
        return rt::LTrim(text).rfind('-', 0) == 0 ? -HUGE_VAL : HUGE_VAL;
    }
}

std::optional<KeyLine> parse_key_line(const std::string& line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    KeyLine k;
    k.head = line.substr(0, eq + 1);
    k.value = line.substr(eq + 1);
    const std::size_t open = line.find('(');
    // Without a "(" before the "=", open is not below eq and the key is plain; a "(" never closed
    // stays in the key.
    const std::size_t close = open < eq ? line.find(')', open) : std::string::npos;
    if (close != std::string::npos) {
        k.key = rt::UCase(line.substr(0, open));
        k.index = std::round(number_of(line.substr(open + 1, close - open - 1)));
    } else {
        k.key = rt::UCase(line.substr(0, eq));
    }
    return k;
}

void write_interchange_lines(const std::string& path, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    rt::replace_file(path, bytes);
}

}  // namespace desk
