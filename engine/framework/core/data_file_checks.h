#pragma once
// Tests every engine makes before it trusts a data file: present and not empty, a folder
// that can be entered, the common 6-byte header (id, version, least length); and the date
// normaliser of the proposal readers.
#include <optional>
#include <string>

#include "runtime/basic_types.h"
#include "runtime/record_file.h"

namespace engine {

using rt::Integer;

// Size of the common header: id, version, least length, three 16-bit integers.
inline constexpr std::int64_t kFileHeaderSize = 6;

bool FileFound(const std::string& path);
bool DirFound(const std::string& path);

// The header rules without any global: 0 when the file is acceptable, else 955 to 958.
// Expected id 0 only tests presence and size.
Integer file_header_error(const std::string& path, Integer expected_id, Integer version_limit);

// Sets g_intEngineError when the file is not acceptable (nothing when it is set already); no
// path is kept for the message.
void CheckFileHeader(const std::string& path, Integer expected_id, Integer version_limit);
// As above; an accepted file is left open in `file`, positioned just after the header.
void CheckFileHeader(const std::string& path, Integer expected_id, Integer version_limit,
                     std::optional<rt::RecordFile>& file);

// Normalises a date text (m/d/y or m/y) and measures the years from it to `today`
// ("mm-dd-yyyy"). year_form -1 asks for four-digit years, 0 for two.
void ParseDate(std::string& date, const std::string& today, Integer& month, Integer& day,
               Integer& year, Integer& invalid, double& years_since, Integer year_form);

}  // namespace engine
