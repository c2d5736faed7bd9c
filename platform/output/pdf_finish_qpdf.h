#pragma once
// The qpdf half of finishing a PDF. Its source holds qpdf's headers and nothing
// of ours, so it can be built as C++17: clang 14 cannot read qpdf 11's JSON.hh
// as C++20 (it destroys a vector of a type not yet complete).
#include <string>
#include <utility>
#include <vector>

#include "platform/output/pdf_finish.h"

namespace plat {

// Writes `in_path` with the outline and information entries added to
// `part_path`. Returns qpdf's reason on failure, empty on success.
std::string write_finished_pdf(const std::string& in_path, const std::string& part_path,
                               const std::vector<std::pair<std::string, std::string>>& info,
                               const std::vector<PdfOutlineEntry>& outline);

}  // namespace plat
