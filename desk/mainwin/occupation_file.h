#pragma once
// The occupation file (Occupat.eng): a count, then one fixed record of name and class code
// for each line of the text list it is made from.
#include <string>
#include <vector>

namespace desk {

struct Occupation {
    std::string name;  // at most 72 characters
    std::string code;  // at most 4 characters
    bool operator==(const Occupation&) const = default;
};

inline constexpr long kMostOccupations = 32767;

// The text list's lines as occupations: the name is the first 72 characters without
// trailing blanks and dots, the code what follows them, trimmed.
Occupation occupation_of_line(const std::string& line);
// The binary file's bytes: the count (lines - 1), 74 blanks, one 76-byte record a line.
// More lines than the count can carry raise.
std::string occupation_file_bytes(const std::vector<std::string>& lines);
// Every record of the binary file; a missing file reads as none.
std::vector<Occupation> read_occupation_file(const std::string& path);

}  // namespace desk
