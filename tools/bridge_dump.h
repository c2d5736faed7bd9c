#pragma once
// The listing side of bridge_dump: each bridge file's listing written whole to a stream.
#include <cstdio>
#include <string>
#include <vector>

namespace tools {

// Writes the listing of each file to `out`; 0 when every file was listed, 1 when one was
// refused, could not be read or its listing could not be written.
int write_bridge_listings(const std::vector<std::string>& paths, std::FILE* out);

}  // namespace tools
