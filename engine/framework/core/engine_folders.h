#pragma once
// The two folders of a run: the program folder, found from the engine's own executable, and
// the user data folder, from KEST, the base folder's KESTAPP.INI, or the program folder.
#include <string>

namespace engine {

// The program folder for an executable in `app_dir`: a development folder (one named KESTW,
// or any folder below one) stands for the LIFE folder beside it. Either separator is
// understood; names compare without regard to case.
std::string program_folder_for(const std::string& app_dir);

// The user folder for `prog_dir`: KEST's "Rovo" folder when KEST is set (prog_dir when that
// cannot be entered); else USERPATH of KESTAPP.INI followed by prog_dir (drive left out)
// when both can be entered; else prog_dir.
std::string user_folder_for(const std::string& prog_dir, const char* kest_env);

// Sets ProgDir and UserDir, and RatesDir with them; a redirected program folder becomes
// the current folder.
void SetPaths();

}  // namespace engine
