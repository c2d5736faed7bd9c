#pragma once
// Maps a failed system call on a data file to the Basic run-time error a caller expects.
#include <string>
#include <utility>

#include "runtime/basic_types.h"

namespace rt {

// ENOENT gives 53 when the folder exists and 76 when it does not; access problems 75,
// a full disk 61, anything else 57. The description names the file.
[[noreturn]] void raise_io_error(int errno_value, const std::string& path);
// The same number for a file that could not be written, its description naming the file and
// the system's reason: "Disk full: /data/Control.Prt (No space left on device)". It raises a
// WriteError, which keeps the reason for a caller that says it in words of its own.
[[noreturn]] void raise_write_error(int errno_value, const std::string& path);

class WriteError : public Error {
public:
    WriteError(Long number, std::string description, int errno_value)
        : Error(number, {}, std::move(description)), system_error(errno_value) {}
    int system_error;
};

}  // namespace rt
