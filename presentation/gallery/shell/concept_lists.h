#pragma once
// The concept folder's concept list (SALESTRK.CNT) and frame list (report.cnt), and the
// page list a run walks through: one position per page of the chosen concepts' chains.
#include <string>
#include <vector>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace gallery {

using rt::Integer;

extern Integer PageCount;
extern Integer FrameCount;
extern rt::Array<Integer> PageEntry;          // 0..1500: page kind * 5000 + frame number
extern rt::Array<Integer> PageSlideTime;      // 0..1500
extern rt::Array<Integer> PageEffect;         // 0..1500
extern rt::Array<Integer> PageBridge;         // 0..500
extern rt::Array<std::string> JumpNames;      // 0..1500
extern rt::Array<Integer> JumpPositions;      // 0..1500
extern std::string GraphDir;
extern std::string FramesFile;

inline constexpr Integer kPageListLimit = 250;
inline constexpr Integer kPositionLimit = 1500;

void BuildPageList();
void ReadReportNames(const std::string& dir);
// The full 34-character names of the concept list; count -1 when there is no list.
void ReadConceptNames(const std::string& dir, std::vector<std::string>& names, Integer& count);

// Where the records of the concept list lie (1-based byte positions).
rt::Long track_position(Integer concept_number);
rt::Long link_position(Integer slots, Integer link);
// The name shown for a concept: cut before its first ">>".
std::string shown_concept_name(const std::string& name);

void reset_concept_lists_state();

}  // namespace gallery
