#include "platform/output/pdf_image.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

#include "runtime/paths.h"

namespace plat {
namespace {

ImageFileReader g_reader = nullptr;

KestReadImage module_entry() {
    static std::once_flag loaded;
    static KestReadImage entry = nullptr;
    std::call_once(loaded, [] {
        const std::string path = rt::app_path() + "/" + kImageReaderModule;
        if (void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            entry = reinterpret_cast<KestReadImage>(::dlsym(module, kImageReaderEntry));
    });
    return entry;
}

std::optional<PdfImage> read_with_module(const std::string& path, const char* format) {
    const KestReadImage read = module_entry();
    KestImagePixels out{};
    if (read == nullptr || read(path.c_str(), format, &out) != 1) return std::nullopt;
    PdfImage image{out.width, out.height, out.alpha != 0, {}};
    const std::size_t size = std::size_t(out.width) * std::size_t(out.height) * (out.alpha ? 4 : 3);
    image.pixels.assign(reinterpret_cast<const char*>(out.pixels), size);
    std::free(out.pixels);
    return image;
}

}  // namespace

void set_image_file_reader(ImageFileReader reader) { g_reader = reader; }

std::optional<PdfImage> read_image_file(const std::string& path, const char* format) {
    return g_reader ? g_reader(path, format) : read_with_module(path, format);
}

}  // namespace plat
