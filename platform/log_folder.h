#pragma once
// Where the suite's error logs go: the central log and the fallback log
// KestErrorLog.txt. The main program points it at the user's data folder.
#include <string>

namespace plat {

// An empty folder goes back to the default: $XDG_DATA_HOME/kest, else
// ~/.local/share/kest.
void set_log_folder(std::string folder);
std::string log_folder();

// The fallback error log, c:\KestErrorLog.txt on drive C's folder unless set.
void set_fallback_log_path(std::string path);
std::string fallback_log_path();

// Appends one line (CRLF added) to a log file, creating it and its folder.
// False when it cannot be written.
bool append_log_line(const std::string& path, const std::string& line);

}  // namespace plat
