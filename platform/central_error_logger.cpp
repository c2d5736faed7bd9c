#include "platform/central_error_logger.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/log_folder.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/paths.h"

namespace plat {
namespace {

std::optional<LoggerFault>& configured_fault() {
    static std::optional<LoggerFault> fault;
    return fault;
}

LoggerFault fault_from_environment() {
    const char* v = std::getenv("KEST_CENTRAL_LOGGER_FAULT");
    if (!v) return LoggerFault::none;
    const std::string s(v);
    if (s == "create") return LoggerFault::create;
    if (s == "call") return LoggerFault::call;
    return LoggerFault::none;
}

// A log file name from a caller is only a name; its folder is ours.
std::string log_path_for(const std::string& log_file_name) {
    const std::string name = rt::file_name(log_file_name);
    if (name.empty()) return central_log_path();
    return (std::filesystem::path(log_folder()) / name).string();
}

}  // namespace

void set_central_logger_fault(LoggerFault fault) { configured_fault() = fault; }

LoggerFault central_logger_fault() {
    return configured_fault() ? *configured_fault() : fault_from_environment();
}

std::string central_log_path() {
    return (std::filesystem::path(log_folder()) / "KestBMSError.log").string();
}

CentralErrorLogger::CentralErrorLogger() {
    if (central_logger_fault() == LoggerFault::create)
        raise_not_installed(kCentralLoggerClass);
}

void CentralErrorLogger::LogTheError(std::int32_t& error_number, std::string& error_source,
                                     std::string& error_description, std::string& method_name,
                                     std::string& user_message, std::int16_t& line_number,
                                     bool& write_to_log_file, std::string& ini_file_name,
                                     std::string& log_file_name) {
    if (central_logger_fault() == LoggerFault::call)
        throw rt::Error(rt::err::path_file_access, kCentralLoggerClass, "Path/File access error");
    error_number_ = error_number;
    error_source_ = error_source;
    error_description_ = error_description;
    if (!write_to_log_file) return;
    const std::string line = rt::FormatDate(rt::Now(), "General Date") + "\tError#=" +
                             std::to_string(error_number) + " Source=" + error_source +
                             " Description=" + error_description + " Method=" + method_name +
                             " UserMessage=" + user_message + " Line#=" + std::to_string(line_number) +
                             " INI=" + ini_file_name;
    if (!append_log_line(log_path_for(log_file_name), line))
        throw rt::Error(rt::err::path_file_access, kCentralLoggerClass, "Path/File access error");
}

void RegisterCentralErrorLogger() { RegisterClassOf<CentralErrorLogger>(kCentralLoggerClass); }

}  // namespace plat
