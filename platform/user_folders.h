#pragma once
// The user's own folders on a Linux desktop (the XDG base directories and the user's
// documents folder), and what a user may write: an installed program folder is read-only,
// so what its users write goes to these folders instead.
#include <string>

namespace plat {

// $XDG_DATA_HOME/kest, else ~/.local/share/kest.
std::string user_data_home();
// $XDG_CONFIG_HOME/kest, else ~/.config/kest.
std::string user_config_home();
// XDG_DOCUMENTS_DIR of the user's user-dirs.dirs, else ~/Documents when it exists, else the
// home folder.
std::string documents_folder();

// Whether this user may create and replace files in the folder (an existing one).
bool folder_writable(const std::string& folder);

// Where the users of an installation keep their data when its program folder cannot be
// written by them: <user data home>/<program folder's name>. "" when the folder can be
// written (the installation is the user's own, and keeps its data in place).
std::string unwritable_installation_root(const std::string& program_folder);

// A settings file of the installation of `program_folder` that its user changes (`path`, in
// the installation): the file itself unless its folder exists and the user cannot write it;
// else the user's
// own copy, <user config home>/<program folder's name>/<file name>. Reading takes that copy
// once it exists, the installation's file until then; writing makes the copy's folder.
std::string settings_file_to_read(const std::string& program_folder, const std::string& path);
std::string settings_file_to_write(const std::string& program_folder, const std::string& path);

}  // namespace plat
