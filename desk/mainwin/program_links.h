#pragma once
// Menu commands that work through files and other programs: the occupation list converted
// into its binary file, the carrier's special command, the Vorpal programs, the research
// presentations, and the INI-like settings reader.
#include <functional>
#include <string>
#include <vector>

#include "desk/mainwin/occupation_file.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

class MainMenu;

// Lets the user edit a text file and returns when the editor ends; false when no editor
// could be started.
extern std::function<bool(const std::string& path)> g_editTextFile;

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
// Opens the web address in column 3 of entry `row` of a link table, table(3, row) as the
// program starters read theirs, in the browser. A missing browser or one that cannot be
// started is said in a warning, and gives false.
bool OpenUrl(rt::Integer row, const rt::Array2<std::string>& table);

void register_program_links(MainMenu& window);

void reset_program_links();

}  // namespace desk
