#pragma once
// Data files that one run reads again and again (the lookup table, the report definitions):
// read once, and kept while the file is the same one with the same stamp and size. A file
// changed within the file system's clock tick of being read is read again every time.
#include <memory>
#include <string>
#include <string_view>

namespace rt {

// The whole file's bytes, as read_file gives them (a missing file raises 53).
std::shared_ptr<const std::string> read_file_cached(std::string_view name);
// The same for a file that may be missing: nothing when it is not a file with bytes in it.
std::shared_ptr<const std::string> read_file_cached_if_there(std::string_view name);

void reset_file_cache();

}  // namespace rt
