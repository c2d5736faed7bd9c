#pragma once
// Image files read with Qt's image library, for PDF documents (see pdf_image.h).
#include <optional>
#include <string>

#include "platform/output/pdf_image.h"

namespace plat {

std::optional<PdfImage> read_image_file_with_qt(const std::string& path, const char* format);
// Installs it as the documents' reader: programs and tests that link Qt anyway.
void use_qt_image_reader();

}  // namespace plat
