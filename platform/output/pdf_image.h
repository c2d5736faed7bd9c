#pragma once
// The images a PDF document places, read from their files. The reader that decodes them is
// the image library's, which a program that draws pages with Qt installs; a program without
// it (the print engine's PDF runs) loads the reader module beside it when it first meets an
// image, so that runs without pictures never load the image library.
#include <optional>
#include <string>

namespace plat {

// Rows from the top, 8 bits a component: RGB, or RGBA when the image has an alpha channel.
struct PdfImage {
    int width = 0;
    int height = 0;
    bool alpha = false;
    std::string pixels;
};

// Reads a "JPEG", "PNG", "GIF" or "TIFF" file; nothing when it cannot be read as that type.
using ImageFileReader = std::optional<PdfImage> (*)(const std::string& path, const char* format);

void set_image_file_reader(ImageFileReader reader);
std::optional<PdfImage> read_image_file(const std::string& path, const char* format);

// The module's file name in the program folder, and what it exports.
inline constexpr const char* kImageReaderModule = "KestImageReader.so";
extern "C" {
struct KestImagePixels {
    int width;
    int height;
    int alpha;
    unsigned char* pixels;  // malloc'd, width * height * (alpha ? 4 : 3) bytes
};
// 1 when read; the caller frees `pixels`.
using KestReadImage = int (*)(const char* path, const char* format, KestImagePixels* out);
}
inline constexpr const char* kImageReaderEntry = "kest_read_image";

}  // namespace plat
