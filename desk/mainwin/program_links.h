#pragma once
// Menu commands that work through files and other programs: the occupation list converted
// into its binary file, the carrier's special command, the Vorpal programs, the research
// presentations, and the INI-like settings reader.
#include <functional>
#include <string>
#include <vector>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

class MainMenu;

// Lets the user edit a text file and returns when the editor ends; false when no editor
// could be started.
extern std::function<bool(const std::string& path)> g_editTextFile;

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

// Converts ProgDir\Occeng.ASC into ProgDir\Occupat.eng, replacing the file in one step.
// False when the text list does not exist.
bool write_occupation_file();
void OccupationsCmd();

// The value of `key` in `[section]` of an INI-like file. True when the section was found;
// the value is emptied when the section is missing or ends the file without the key, and
// left as it was when another section follows.
bool ReadIniValue(const std::string& path, const std::string& section, const std::string& key, std::string& value);

// The carrier's special command (the Products/Programs button).
void CompanyMenuCmd(MainMenu& window);
// The Vorpal programs, items 1 to 11.
void VorpalMenuItem_Click(MainMenu& window, int index);
// Opens a research presentation of the user folder with the desktop.
void open_research(const std::string& file);

// The program that opens web pages: $BROWSER, else the desktop's opener; empty when there
// is none.
std::string associated_browser();
// Opens the web address in column 3 of the row of a link table in the browser. A missing
// browser or one that cannot be started is said in a warning.
void OpenUrl(rt::Integer row, const rt::Array2<std::string>& table);

void register_program_links(MainMenu& window);

void reset_program_links();

}  // namespace desk
