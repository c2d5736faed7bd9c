#pragma once
// What QPdfWriter cannot write, added with qpdf: the document outline and the
// information entries (Author among them).
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct PdfOutlineEntry {
    std::string title;  // UTF-8
    int parent = 0;     // 0: top level, else the 1-based index of the parent entry
    bool open = false;
    int page = 0;       // 0-based page index
};

// Reads `in_path`, adds the outline and the information entries (UTF-8 values)
// and writes the result to `out_path`, replacing it only once it is complete.
// Failures raise rt::Error with source "PDFlib".
void finish_pdf(const std::string& in_path, const std::string& out_path,
                const std::vector<std::pair<std::string, std::string>>& info,
                const std::vector<PdfOutlineEntry>& outline);

}  // namespace plat
