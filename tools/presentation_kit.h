#pragma once
// The presentation program's kit as a whole: its sources in one folder, compiled into the
// program folder (settings, colours, widths, symbols, artwork) and its concept library.
//
// Source folder: colstat.txt, Colors.Dat, typeface.txt, describe.txt, artwork.txt,
// drive.gra, bridge.txt, and library/ with frames.txt, concepts.txt and report<n>.txt.
#include <map>
#include <string>

namespace tools {

inline constexpr const char* kKitLibrary = "Library";

// Relative output path -> bytes, for every file compiled from the sources.
std::map<std::string, std::string> compile_presentation_kit(const std::string& source_dir);
// Relative source path -> source text, for every compiled file found in the program folder.
std::map<std::string, std::string> dump_presentation_kit(const std::string& program_dir);

}  // namespace tools
