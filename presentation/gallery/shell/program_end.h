#pragma once
// How the presentation program ends: after its last window, or at once on a fatal
// message (a missing or damaged data file). The end unwinds to `main`, which returns
// the exit code, so a failure never reads as success.
#include <string>

namespace gallery {

struct ProgramEnd {
    int exit_code = 0;
};

// Ends the program with the exit code.
[[noreturn]] void EndProgram(int exit_code);
// The information box with the text, then the end with exit code 1.
[[noreturn]] void AbortProgram(const std::string& message);
// AbortMessage followed by the lower-cased path (a required data file is missing).
[[noreturn]] void AbortMissingFile(const std::string& path);
// A data file whose counts or indexes lie outside what its readers hold.
[[noreturn]] void AbortDamagedFile(const std::string& path, const std::string& detail);

}  // namespace gallery
