#include "platform/output/pdf_finish.h"

#include <cstdio>

#include "platform/output/pdf_document.h"
#include "platform/output/pdf_finish_qpdf.h"
#include "runtime/basic_types.h"

namespace plat {

void finish_pdf(const std::string& in_path, const std::string& out_path,
                const std::vector<std::pair<std::string, std::string>>& info,
                const std::vector<PdfOutlineEntry>& outline) {
    const std::string part = pdf_work_files(out_path)[1];
    const std::string failure = write_finished_pdf(in_path, part, info, outline);
    if (!failure.empty()) {
        std::remove(part.c_str());
        rt::raise(rt::err::path_file_access, "PDFlib", "PDF could not be finished: " + failure);
    }
    if (std::rename(part.c_str(), out_path.c_str()) != 0) {
        std::remove(part.c_str());
        rt::raise(rt::err::path_file_access, "PDFlib", "PDF file access error: '" + out_path + "'");
    }
}

}  // namespace plat
