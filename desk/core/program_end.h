#pragma once
// Ending the workbench from deep inside start-up or a batch: the message has been shown,
// the process unwinds to the program's entry and leaves with the code given.
#include <string>

namespace desk {

struct ProgramEnd {
    int exit_code = 0;
};

// Shows `message` with the critical icon and ends the program (exit code 1).
[[noreturn]] void end_program_with(const std::string& message);

}  // namespace desk
