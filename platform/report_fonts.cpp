#include "platform/report_fonts.h"

#include <unistd.h>

#include "runtime/paths.h"

namespace plat {
namespace {

// The packages the build copies the report fonts from: Liberation 2 for the three families,
// the first Liberation for Arial Narrow's twin, which the second no longer has.
constexpr const char* kSystemFolders[] = {"/usr/share/fonts/truetype/liberation2/",
                                          "/usr/share/fonts/truetype/liberation/"};

}  // namespace

std::string report_font_file(std::string_view name) {
    static const std::string own = rt::app_path() + "/Fonts/";
    std::string path = own + std::string(name);
    if (::access(path.c_str(), R_OK) == 0) return path;
    for (const char* folder : kSystemFolders) {
        std::string system = folder + std::string(name);
        if (::access(system.c_str(), R_OK) == 0) return system;
    }
    // Not found anywhere: the program folder's name, which the error then names.
    return path;
}

}  // namespace plat
