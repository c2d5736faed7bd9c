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

}  // namespace demo
