#include "libs/util/error/cls_error.h"

#include <new>

#include "libs/util/error/error_constants.h"
#include "platform/central_error_logger.h"
#include "platform/log_folder.h"
#include "platform/registry_store.h"
#include "runtime/dates.h"
#include "runtime/format.h"

namespace KestError {
namespace {

// Where a failed record reports it failed, by version.
struct FailureLines {
    rt::Long create_reader, read_ini_name, create_logger, call_logger;
};
constexpr FailureLines kLinesV1{0, 0, 13, 14};
constexpr FailureLines kLinesV2{18, 19, 27, 28};
constexpr FailureLines kLinesTens{0, 0, 100, 110};
constexpr FailureLines kLinesNone{0, 0, 0, 0};

const FailureLines& failure_lines(Version version, StepNumbers steps) {
    if (steps == StepNumbers::tens) return kLinesTens;
    if (steps == StepNumbers::none) return kLinesNone;
    return version == Version::two ? kLinesV2 : kLinesV1;
}

// Step at which a record failed; carried by the exception that failed it.
struct LoggingFailure {
    rt::Error error;
    rt::Long line;
};

template <class F>
auto at_line(rt::Long line, F&& step) {
    try {
        return step();
    } catch (...) {
        throw LoggingFailure{current_error(), line};
    }
}

}  // namespace

clsError::clsError(Version version, StepNumbers steps) : version_(version), steps_(steps) {}

clsError::clsError(Version version, ReaderFactory make_reader)
    : version_(version), make_reader_(std::move(make_reader)) {}

void clsError::InitializeErrorFields() {
    number_ = 0;
    source_.clear();
    description_.clear();
    line_ = 0;
}

std::string clsError::ini_file_from_registry() {
    const FailureLines& lines = failure_lines(version_, steps_);
    std::unique_ptr<RegistryReader> reader = at_line(lines.create_reader, [&] {
        return make_reader_ ? make_reader_() : plat::CreateObjectAs<RegistryReader>(kRegistryApiClass);
    });
    std::string found = at_line(lines.read_ini_name, [&] {
        return reader->FindText(plat::HKEY_LOCAL_MACHINE, "Software\\Kest\\INI\\", "INI_FILE_NAME");
    });
    return found.empty() ? std::string(kDefaultIniFileName) : found;
}

bool clsError::LogTheError(rt::Long error_number, std::string error_source,
                           std::string error_description, std::string method_name,
                           std::string user_message, rt::Integer line_number,
                           bool write_to_kest_log_file, std::string ini_file_name,
                           std::string log_file_name) {
    const std::string logging_routine = method_name + " - LogTheError()";
    const FailureLines& lines = failure_lines(version_, steps_);
    try {
        if (number_ == 0) error_source = kErrorMarker + error_source;
        number_ = error_number;
        source_ = method_name;
        description_ = error_description;
        line_ = line_number;
        if (version_ == Version::two && ini_file_name.empty()) ini_file_name = ini_file_from_registry();

        auto logger = at_line(lines.create_logger, [] {
            return plat::CreateObjectAs<plat::CentralErrorLogger>(plat::kCentralLoggerClass);
        });
        at_line(lines.call_logger, [&] {
            std::int32_t number = error_number;
            std::int16_t line = line_number;
            logger->LogTheError(number, error_source, error_description, method_name, user_message,
                                line, write_to_kest_log_file, ini_file_name, log_file_name);
        });
        return true;
    } catch (const LoggingFailure& failure) {
        number_ = failure.error.number;
        source_ = logging_routine;
        description_ = failure.error.description;
        line_ = failure.line;
        write_fallback_line(logging_routine);
        return false;
    }
}

void clsError::write_fallback_line(const std::string& logging_routine) {
    try {
        const std::string line = rt::FormatDate(rt::Now(), "General Date") + "\tMethod=" +
                                 logging_routine + " Error#=" + std::to_string(number_) +
                                 " Source=" + source_ + " Description=" + description_ +
                                 " Line#=" + std::to_string(line_);
        plat::append_log_line(plat::fallback_log_path(), line);
    } catch (...) {
        // A fallback log that cannot be written is ignored: logging never raises.
    }
}

rt::Error current_error() {
    try {
        throw;
    } catch (const rt::Error& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return rt::Error(rt::err::out_of_memory, {}, "Out of memory");
    } catch (const std::exception& e) {
        return rt::Error(51, {}, std::string("Internal error: ") + e.what());
    } catch (...) {
        return rt::Error(51, {}, "Internal error");
    }
}

bool log_only(clsError& err, std::string_view routine, const rt::Error& error,
              std::string_view detail, std::string_view user_message, std::string_view ini_file_name) {
    const std::string name(routine);
    return err.LogTheError(error.number, name, error.description + std::string(detail), name,
                           std::string(user_message), static_cast<rt::Integer>(error.line), true,
                           std::string(ini_file_name), {});
}

void log_and_raise(clsError& err, std::string_view routine, const rt::Error& error,
                   std::string_view detail, std::string_view user_message,
                   std::string_view ini_file_name) {
    log_only(err, routine, error, detail, user_message, ini_file_name);
    throw rt::Error(err.Number(), std::string(routine), err.Description(), err.LineNumber());
}

void log_and_raise_current(clsError& err, std::string_view routine, std::string_view detail,
                           std::string_view user_message, std::string_view ini_file_name) {
    log_and_raise(err, routine, current_error(), detail, user_message, ini_file_name);
}

void raise_table_error(rt::Long number, std::string_view source, std::string_view suffix) {
    throw rt::Error(number, std::string(source),
                    std::string(modErrorConstants::message_text(number)) + std::string(suffix));
}

}  // namespace KestError
