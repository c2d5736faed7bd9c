// KestImageReader.so: the image library behind a plain C entry, loaded by a program that
// links no Qt when a PDF it writes first places an image (see pdf_image.h).
#include <cstdlib>
#include <cstring>

#include "platform/output/qt_image_file.h"

extern "C" __attribute__((visibility("default"))) int kest_read_image(const char* path, const char* format,
                                                                      plat::KestImagePixels* out) {
    const std::optional<plat::PdfImage> image = plat::read_image_file_with_qt(path, format);
    if (!image) return 0;
    out->pixels = static_cast<unsigned char*>(std::malloc(image->pixels.size() + 1));
    if (out->pixels == nullptr) return 0;
    std::memcpy(out->pixels, image->pixels.data(), image->pixels.size());
    out->width = image->width;
    out->height = image->height;
    out->alpha = image->alpha ? 1 : 0;
    return 1;
}
