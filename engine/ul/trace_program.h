#pragma once
// FolioTwo hands a run for the actuary keys to FolioTwoTrace, the same engine with the
// detail page's window (see start_trace_program_when_asked).
namespace engine::ul {

inline constexpr const char* kTraceProgram = "FolioTwoTrace";

}  // namespace engine::ul
