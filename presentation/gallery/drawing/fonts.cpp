#include "presentation/gallery/drawing/fonts.h"

#include <unistd.h>

#include "runtime/strings.h"

namespace gallery {
namespace {

struct Twin {
    const char* face;
    const char* file;
};

constexpr Twin kTwins[] = {
    {"arial", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
    {"times new roman", "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"},
    {"arial narrow", "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf"},
    {"liberation sans", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
    {"liberation serif", "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"},
    {"liberation sans narrow", "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf"},
};

}  // namespace

bool FontInstalled(const std::string& name) {
    const std::string wanted = rt::LCase(rt::Trim(name));
    for (const Twin& t : kTwins)
        if (wanted == t.face) return ::access(t.file, R_OK) == 0;
    return false;
}

}  // namespace gallery
