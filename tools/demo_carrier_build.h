#pragma once
// Compiles the demo carrier's readable sources (data/demo/carrier) into an installation
// tree: the program folder's table.itf, its RATES folder (Products.dat, Rider.dat, the rate
// files), the company folder (fund files, sample clients) and the base folder's agents.
#include <string>
#include <vector>

namespace demo {

inline constexpr const char* kCompanyFolder = "Larkspur";
inline constexpr const char* kRatesFolder = "RATES";

// Writes every file (each replaced whole) and returns their paths in the order written.
// A fault in a source throws SourceError (or tools::TableTextError) naming file and line.
std::vector<std::string> compile_carrier(const std::string& source_dir, const std::string& prog_dir,
                                         const std::string& base_dir);

// The clients of several client sources (clients.ini's form) in one client folder, numbered
// on from one source to the next, with their name index; the agents are left out.
std::vector<std::string> compile_client_folder(const std::vector<std::string>& sources, const std::string& folder);

}  // namespace demo
