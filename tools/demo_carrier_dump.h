#pragma once
// Readable listings of the demo installation's compiled files (the carrier's product data
// and the start-up data), in the form of their sources where one exists, so that a reviewer
// (or a test) can hold a file against its source.
#include <string>
#include <string_view>

namespace demo {

// A rate file: its header, then one line per block of values with the index of its first.
std::string rate_file_text(std::string_view bytes);
// The listing of one compiled file, chosen by its name (and, for *.rat, its folder: rate
// files in RATES, fund rate files elsewhere). Unknown names throw std::runtime_error.
std::string dump_carrier_file(const std::string& path);
// Every compiled file of the tree (base, program, rates, company and agent folders), each
// under a "==== path" line.
std::string dump_carrier(const std::string& prog_dir, const std::string& base_dir);

}  // namespace demo
