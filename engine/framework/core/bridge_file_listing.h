#pragma once
// A readable listing of a bridge file for reviews and failing tests: its header, title and
// bounds as stored, then every non-empty value the case arrays hold after loading it.
#include <string>

namespace engine {

// Loads the file into the case arrays (as the print side would) and lists them. A file that
// does not load lists its error number and detail after what could be read.
std::string bridge_file_listing(const std::string& path);

}  // namespace engine
