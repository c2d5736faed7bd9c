#pragma once
// FolioOne hands a run for the actuary keys to FolioOneTrace, the same engine with the
// detail trace's window (see start_trace_program_when_asked).
namespace engine::ux {

inline constexpr const char* kTraceProgram = "FolioOneTrace";

}  // namespace engine::ux
