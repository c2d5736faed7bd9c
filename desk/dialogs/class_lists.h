#pragma once
// The occupation class table (ProgDir\Occeng.txt) and the industry class table
// (ProgDir\Indeng.txt): one entry a line, a description and, in the line's last four
// (occupations) or three (industries) characters, the class or code.
#include <string>
#include <vector>

namespace desk {

struct ClassEntry {
    std::string entry;        // as the list shows it
    std::string code;         // the class or code chosen with it
    std::string description;  // in full
};

// The entries of the list file's lines; a blank line gives none.
std::vector<ClassEntry> occupation_entries(const std::vector<std::string>& lines);
std::vector<ClassEntry> industry_entries(const std::vector<std::string>& lines);
// The lines of a list file; a missing file has none.
std::vector<std::string> class_list_lines(const std::string& path);

}  // namespace desk
