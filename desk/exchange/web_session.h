#pragma once
// The files of a web session: the session number renames every work file of the process
// (client files and index, agent files, batch log, control, bridge and engine error files),
// the session file BaseDir\<number>.dat is an interchange file written key by key, and the
// session's files are removed when the caller is done with them.
#include <string>

#include "runtime/variant.h"

namespace desk {

// True when the session number the text gives (its last five characters) holds no path
// separator, drive colon, wildcard or control character: the number reaches file names and
// the clean-up's wildcards. What the cut leaves out is never looked at.
bool is_session_text(const std::string& text);

// The last five characters of "00000" followed by the text: 7 gives 00007, 123456 23456.
std::string session_number(const std::string& text);

// Every work-file base name becomes the number; the bridge files and the control and
// engine error files take it with their extensions.
void set_session_names(const std::string& number);

// BaseDir\<interchange base>.dat.
std::string session_file_path();

// The key a set-field call writes: the key name, or Field(<position>) for exactly "Field"
// (a position that is no number or text raises 13).
std::string session_field_key(const std::string& keyname, const rt::Variant& position);

// Removes the session's client files and index, agent files, session file and batch log,
// bridge, control and engine error files, the engines' run lock and presentation bridge file; a file that is not
// there is skipped. Nothing happens for an empty number or one that is no session text.
void DeleteSessionFiles(const std::string& number);

}  // namespace desk
