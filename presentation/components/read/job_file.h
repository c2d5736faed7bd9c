#pragma once
// The chart-print job file (Chprint.txt): one line that tells the presentation program
// what to show or print, and the concepts and bridge files of the job.
//
//   view, start frame, "", action, "bridge file", "concept directory", count, list...
// The first three numbers are written in print form (" 2 ,"), the rest plainly. With
// action -30 or -5 the list holds concept numbers, with -10 pairs of concept number and
// bridge number; other actions carry no list.
#include <optional>
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace KestBSKRead {

using rt::Integer;
using rt::Long;

inline constexpr Long kJobListLimit = 500;

// One job line as the writers form it. `count` absent: no count part; a list is written
// only when given, elements 1 to `count`, each followed by its bridge number when those
// are given.
struct JobLine {
    Integer view = 0;
    rt::Double* start_frame = nullptr;  // the caller's, by reference: absent is 0
    Integer action = 0;
    std::string bridge_file;
    std::string concept_directory;
    std::optional<Long> count;
    const rt::Array<rt::Double>* concepts = nullptr;
    const rt::Array<rt::Double>* bridge_numbers = nullptr;
};
// The line with its CR LF. A list shorter than the count raises 9.
std::string FormJobLine(const JobLine& job);
// Replaces the job file with the line. Views 2 and 5 start at frame 0, and the caller's
// start frame is set to 0 for them.
void WriteJobFile(const std::string& file, const JobLine& job);

// What a job line's readers return. Outputs not asked for stay null.
struct JobReadOutputs {
    rt::Array<rt::Double>* concepts = nullptr;
    std::string* concept_directory = nullptr;
    std::string* bridge_file = nullptr;
    rt::Array<rt::Double>* bridge_numbers = nullptr;
    bool* multiple_bridge_files = nullptr;
};
// Reads the first line of an existing job file into the outputs; other actions than -5,
// -10 and -30 leave them alone. More than 1000 items or a negative count raise 9.
void ReadJobFile(const std::string& file, const JobReadOutputs& out);

}  // namespace KestBSKRead
