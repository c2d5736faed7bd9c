#pragma once
// The client and agent files: the case's input fields as quoted texts and its yearly
// schedules as run-length pairs, each row closed by -99,-99.
#include <string>

#include "runtime/bounded_array.h"

namespace engine {

using rt::Integer;

// Reads `path` into `fields` (from 1) and `schedules` (row x year). A missing or empty file
// changes nothing and gives 0. `fields` grows to the file's count and `schedules` to its
// rows when they are smaller. 955 when the file ends early, 957 when an item is bad or a
// row runs past the last year; the read stops there and never writes outside the arrays.
Integer read_client_data(const std::string& path, Integer& rows, Integer& count,
                         rt::Array<std::string>& fields, rt::Array2<rt::Single>& schedules);
// The bytes of a client file with `count` fields and `rows` schedule rows; fields and rows
// beyond the arrays are written empty and zero.
std::string client_file_bytes(Integer count, Integer rows, const rt::Array<std::string>& fields,
                              const rt::Array2<rt::Single>& schedules);
// Rewrites `path`, keeping the field and row counts of the file already there.
void write_client_data(const std::string& path, const rt::Array<std::string>& fields,
                       const rt::Array2<rt::Single>& schedules);

// Engine forms over ClientSchedules; a malformed file sets g_intEngineError with the path
// in ReportText(rpt::MessageItem).
void ReadClientFile(Integer& rows, const std::string& path, Integer& count,
                    rt::Array<std::string>& fields);
// Writes ClientData and ClientSchedules back.
void WriteClientFile(const std::string& path);

}  // namespace engine
