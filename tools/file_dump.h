#pragma once
// Readable listings of the engines' exchange files, for reviews and failing tests.
#include <string>

namespace tools {

// The control file, either form; an unreadable file gives its error number in the text.
std::string dump_control_file(const std::string& path);
// The client or agent file: counts, fields and the schedule rows as runs.
std::string dump_client_file(const std::string& path);

}  // namespace tools
