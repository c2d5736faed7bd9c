// KestImageReader PATH FORMAT: the image library in a program of its own, started by a program
// that links no Qt when a PDF it writes first places an image (see pdf_image.h). It writes the
// image's head line ("width height alpha") and then its pixels to its output, and ends with
// status 1 when the file cannot be read as that type.
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/output/qt_image_file.h"

namespace {

bool write_all(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::optional<plat::PdfImage> image = plat::read_image_file_with_qt(argv[1], argv[2]);
    if (!image) return 1;
    const std::string head = std::to_string(image->width) + " " + std::to_string(image->height) + " " +
                             (image->alpha ? "1" : "0") + "\n";
    return write_all(head) && write_all(image->pixels) ? 0 : 1;
}
