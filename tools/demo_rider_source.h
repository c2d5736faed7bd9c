#pragma once
// Rider.dat from riders.csv and back: one record a line, its segments as
// "file/repeat/end/kind" groups.
#include <string>
#include <string_view>
#include <vector>

#include "engine/framework/core/rate_files.h"

namespace demo {

std::vector<engine::RiderFileRecord> compile_riders(std::string_view text, const std::string& source);
std::string riders_file_from_source(std::string_view text, const std::string& source);
// riders.csv for a Rider.dat; compiling it gives the same bytes back.
std::string riders_source_text(std::string_view rider_file);

}  // namespace demo
