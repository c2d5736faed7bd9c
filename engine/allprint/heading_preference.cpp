/*
 * Turns bytes 9 and 10 of the settings file, low byte first, into the preview's headings flag.
 */
#include "engine/allprint/heading_preference.h"

#include "runtime/paths.h"

namespace engine {

rt::Integer fixed_headings_preference(const std::string& system_dat) {
    if (!rt::file_exists(system_dat)) return -1;
    const std::string bytes = rt::read_file(system_dat);
    if (bytes.size() < 11) return -1;
    const auto value =
        static_cast<rt::Integer>(static_cast<unsigned char>(bytes[9]) | (static_cast<unsigned char>(bytes[10]) << 8));
    // Bytes FF FF read as -1 and give 0.
    return value == -1 ? 0 : -1;
}

}  // namespace engine
