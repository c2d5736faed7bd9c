#pragma once
// The images a PDF document places, read from their files. The reader that decodes them is
// the image library's, which a program that draws pages with Qt installs; a program without
// it (the print engine's PDF runs) has the reader program beside it read each image it meets,
// so that the program itself loads no shared library and runs without pictures no image library.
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

// The reader program's file name in the program folder (its output: image_reader_main.cpp).
inline constexpr const char* kImageReaderProgram = "KestImageReader";

}  // namespace plat
