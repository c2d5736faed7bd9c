#pragma once
// The workbench's links to other programs: the program-link table's entries, the carrier's
// other systems and editions, the training program and the configured documents. The client
// travels in the link file and, for the program links, in the VIDuve document beside it.
#include <functional>
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace desk {

class MainMenu;

// Ends this program at once, without the save question or the state kept at quit; tests
// replace it.
extern std::function<void()> g_endProgramNow;

// A command line as its program and arguments: blanks separate them, double quotes keep
// blanks inside one.
std::vector<std::string> split_command_line(const std::string& line);

// Starts a command line (never through a shell); a program path without a folder of its own
// is looked up as the system looks up programs, a relative one below the program folder.
// Raises 53 when the program is not there, 5 when it cannot be started. Its process id.
rt::Long start_command_line(const std::string& line);

// Writes the VIDuve document of the client on the screen; with `message_box`, says whether
// it was created.
void WriteXMLFile(MainMenu& window, const std::string& file_name, bool message_box);

// Program link n (1 to 5) of the table: the link file, the VIDuve document, then the program
// or document of column 2.
void ProgLinkCmd_Click(MainMenu& window, int n);

// Shows the compiled help file `file_name` of the user folder.
void DisplayCHMFile(const std::string& file_name);

void register_partner_links(MainMenu& window);

void reset_partner_links();

}  // namespace desk
