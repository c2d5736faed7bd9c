#pragma once
// Single-user or multi-user: where the user's data folder lies, creating the user's
// folders and copying the default data files the user does not have yet.
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace desk {

inline constexpr rt::Integer kUserPathsStart = 1;
inline constexpr rt::Integer kUserPathsCompany = 6;

// Mode 1 at start (before anything is read), mode 6 for the company's folder once the
// company is known (multi-user only). Without KEST and USERPATH, a program folder the user
// cannot write makes the user's data folder (XDG) the user root.
void SetUpUserPaths(rt::Integer mode);

// Whether a user's copy of a default file (Control.txt at start, the company's .DEF once the
// company is known) no longer has the program's layout and is to be replaced; an unreadable
// copy is.
bool user_copy_outdated(rt::Integer mode, const std::string& name, const std::string& source,
                        const std::string& target);
// The user folder that the program of `program_folder` works in, by the rule a start of
// that program follows (the environment's KEST, else its base folder's USERPATH, else the
// user's data folder when the program folder cannot be written, else the program folder
// itself); nothing is created.
std::string user_folder_of(const std::string& program_folder);

// The default files copied into a user's folder, in order.
std::vector<std::string> default_file_names();

// Where the files go that the users write beside the program folder (the interchange file and
// its batch log, the agents, the partner programs' link file): the base folder, or the user
// root when this user cannot write the base folder (an installation for every user).
std::string user_base_folder();

}  // namespace desk
