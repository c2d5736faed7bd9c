#pragma once
// Our stand-in for the maker's central error logger, created by the name
// "KestBMSError.clsError". Each record is one line appended to
// KestBMSError.log in the log folder (or to the log file name given).
#include <cstdint>
#include <string>

#include "platform/class_factory.h"

namespace plat {

inline constexpr const char* kCentralLoggerClass = "KestBMSError.clsError";

class CentralErrorLogger : public ComObject {
public:
    // Raises 429 while the test switch says creation fails.
    CentralErrorLogger();
    // The nine values of a library error record, all by reference as the
    // caller hands them. Raises when the record cannot be written.
    void LogTheError(std::int32_t& error_number, std::string& error_source,
                     std::string& error_description, std::string& method_name,
                     std::string& user_message, std::int16_t& line_number,
                     bool& write_to_log_file, std::string& ini_file_name,
                     std::string& log_file_name);

    // The error of the last record, for a caller that raises what the logger gives back.
    std::int32_t ErrorNumber() const { return error_number_; }
    const std::string& ErrorSource() const { return error_source_; }
    const std::string& ErrorDescription() const { return error_description_; }

private:
    std::int32_t error_number_ = 0;
    std::string error_source_, error_description_;
};

// The central log file used when the caller names none.
std::string central_log_path();

// Test switch: make the logger's creation or its LogTheError call fail.
// Also read from $KEST_CENTRAL_LOGGER_FAULT ("create" or "call") so a test
// can set it for a program it starts.
enum class LoggerFault { none, create, call };
void set_central_logger_fault(LoggerFault fault);
LoggerFault central_logger_fault();

// Registers the logger under kCentralLoggerClass.
void RegisterCentralErrorLogger();

}  // namespace plat
