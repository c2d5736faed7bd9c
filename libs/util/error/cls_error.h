#pragma once
// clsError: the error object each library carries. It keeps the last error
// recorded, forwards every record to the central error logger
// "KestBMSError.clsError", and writes one line to the fallback error log
// when that logger cannot take it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/class_factory.h"
#include "runtime/basic_types.h"

namespace KestError {

inline constexpr const char* kErrorMarker = ">> Error Occurred Here <<";
inline constexpr const char* kDefaultIniFileName = "c:\\kestdev.ini";
inline constexpr const char* kRegistryApiClass = "KestBMSRegistry.clsRegistryAPI";

// What version 2 of the error object asks the registry library for the
// central logger's INI file name: the value as text ("" when absent).
// Raises rt::Error when the key cannot be read.
class RegistryReader : public plat::ComObject {
public:
    virtual std::string FindText(std::int32_t root, const std::string& sub_key,
                                 const std::string& value_name) = 0;
};

// Version one passes the caller's INI file name on; version two fills an
// empty one from the registry (INI_FILE_NAME under
// HKEY_LOCAL_MACHINE\Software\Kest\INI\), else "c:\kestdev.ini".
enum class Version { one = 1, two = 2 };

// The step numbers a failed record reports as its line: standard (version
// one 13 and 14; version two 18, 19, 27, 28), counted in tens (creating
// the logger 100, calling it 110) or not numbered at all (0), as some
// libraries number their statements.
enum class StepNumbers { standard, tens, none };

class clsError {
public:
    using ReaderFactory = std::function<std::unique_ptr<RegistryReader>()>;

    explicit clsError(Version version = Version::one, StepNumbers steps = StepNumbers::standard);
    // Version two reading the registry through `make_reader` rather than
    // creating the registry library's class by name (the registry library).
    clsError(Version version, ReaderFactory make_reader);

    rt::Long Number() const { return number_; }
    const std::string& Source() const { return source_; }
    const std::string& Description() const { return description_; }
    rt::Long LineNumber() const { return line_; }
    Version version() const { return version_; }

    void InitializeErrorFields();

    // Records an error; True when the central logger took it. Never raises:
    // a failure to log leaves the failure in Number/Description and writes
    // the fallback line.
    bool LogTheError(rt::Long error_number, std::string error_source, std::string error_description,
                     std::string method_name, std::string user_message, rt::Integer line_number,
                     bool write_to_kest_log_file, std::string ini_file_name,
                     std::string log_file_name);

private:
    std::string ini_file_from_registry();
    void write_fallback_line(const std::string& logging_routine);

    Version version_;
    StepNumbers steps_ = StepNumbers::standard;
    ReaderFactory make_reader_;
    rt::Long number_ = 0;
    std::string source_;
    std::string description_;
    rt::Long line_ = 0;
};

// The error handler of a library method, in one call: records `error`
// (its description followed by `detail`) under `routine`, then raises what
// the error object holds afterwards (Number, Description) with `routine` as
// source: the recorded error, or, when logging itself failed, the logging
// failure. `ini_file_name` is the INI file name the library hands the
// logger (most pass none).
[[noreturn]] void log_and_raise(clsError& err, std::string_view routine, const rt::Error& error,
                                std::string_view detail = {}, std::string_view user_message = {},
                                std::string_view ini_file_name = {});

// Same, for the exception being handled (inside a catch block); a foreign
// exception becomes error 51 "Internal error" with its text.
[[noreturn]] void log_and_raise_current(clsError& err, std::string_view routine,
                                        std::string_view detail = {},
                                        std::string_view user_message = {},
                                        std::string_view ini_file_name = {});

// The library error handling around one routine: clears the error object, runs `body`, and
// on an error logs it under `routine` with the library's INI file name and raises what the
// error object then holds.
// conflict: the error object's own table gives most libraries an empty INI name, while the
// routines of the array store, the business import/export, the e-mail, message-box and XSL
// libraries that use this helper give "c:\kestdev.ini"; the routines' own statements hold,
// so that is the default here and the others pass "".
template <class F>
auto guarded(clsError& err, std::string_view routine, F&& body,
             std::string_view ini_file_name = kDefaultIniFileName) {
    err.InitializeErrorFields();
    try {
        return body();
    } catch (...) {
        log_and_raise_current(err, routine, {}, {}, ini_file_name);
    }
}

// Records without raising (methods that only log, or log-if-missing flags).
bool log_only(clsError& err, std::string_view routine, const rt::Error& error,
              std::string_view detail = {}, std::string_view user_message = {},
              std::string_view ini_file_name = {});

// The exception being handled as an rt::Error (inside a catch block).
rt::Error current_error();

// Raises a table error: number, its text followed by `suffix`
// (" - " + detail, "=" + name, ...), and `source`.
[[noreturn]] void raise_table_error(rt::Long number, std::string_view source,
                                    std::string_view suffix = {});

}  // namespace KestError
