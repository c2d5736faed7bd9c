/*
 * Turns the raw lines of the two class tables into list entries. class_list_lines reads the file,
 * and the two entry functions split each line from its right end, then pad the description so that
 * the codes line up. Every line gives an entry, blank ones included, so entries and lines keep the
 * same order and count.
 */
#include "desk/dialogs/class_lists.h"

#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr std::size_t kClassWidth = 4, kCodeWidth = 3;
constexpr std::size_t kOccupationColumn = 56, kIndustryColumn = 77;
constexpr std::size_t kLongestIndustry = 75, kIndustryCut = 72;

// The last `width` characters are the code, the rest the description; a line no longer
// than that is all code.
std::pair<std::string, std::string> split_line(const std::string& raw, std::size_t width) {
    const std::string line = rt::Trim(raw);
    if (line.size() <= width) return {"", line};
    return {rt::Trim(line.substr(0, line.size() - width)), rt::Trim(line.substr(line.size() - width))};
}

// Also cuts: a description of 60 characters loses its last four at width 56.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// The list's column of classes stays straight where a description pads "o" with four blanks.
std::string narrow_padding(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 5, "o    ") == 0) {
            out += "o   ";
            i += 5;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

std::vector<ClassEntry> occupation_entries(const std::vector<std::string>& lines) {
    std::vector<ClassEntry> entries;
    for (const std::string& line : lines) {
        // A class shorter than four characters needs blanks before it to fill the width: "Baker
        // 2A" splits into "Baker" and "2A".
        auto [description, code] = split_line(line, kClassWidth);
        description = narrow_padding(description);
        entries.push_back({padded(description, kOccupationColumn) + code, code, description});
    }
    return entries;
}

std::vector<ClassEntry> industry_entries(const std::vector<std::string>& lines) {
    std::vector<ClassEntry> entries;
    for (const std::string& line : lines) {
        const auto [description, code] = split_line(line, kCodeWidth);
        std::string shown = description;
        // 72 characters and three dots make 75, which leaves two blanks before the code at column
        // 77. The description itself stays whole for display elsewhere.
        if (shown.size() > kLongestIndustry) shown = rt::RTrim(rt::Trim(line).substr(0, kIndustryCut)) + "...";
        entries.push_back({padded(shown, kIndustryColumn) + code, code, description});
    }
    return entries;
}

std::vector<std::string> class_list_lines(const std::string& path) {
    std::vector<std::string> lines;
    if (!rt::file_exists(path)) return lines;
    rt::SeqInput in(path);
    while (!in.eof()) lines.push_back(in.line_input());
    return lines;
}

}  // namespace desk
