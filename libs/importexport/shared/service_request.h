#pragma once
// What both builds send to the client web service and how they read its answers.
#include <string>
#include <utility>
#include <vector>

#include "runtime/basic_types.h"

namespace importexport {

// key=value&key=value, each value percent-encoded so that the service reads back exactly the
// value given: letters, digits, "-", "_", "." and "~" stay, every other byte is "%XX".
std::string parameter_text(const std::vector<std::pair<std::string, std::string>>& parameters);

// The service refuses with an answer whose first five characters are "ERROR".
bool is_refusal(const std::string& answer);

// The text a failed request leaves for its caller: the number, "-" and the description.
std::string failure_text(const rt::Error& error);

}  // namespace importexport

#include "libs/util/error/cls_error.h"

namespace importexport {

// The error handling of a request: on an error the caller's response text becomes the
// failure text, the error is logged under `routine` (with `user_message` and the build's INI
// file name) and raised again.
template <class F>
bool answered(KestError::clsError& err, const char* routine, std::string& response, const std::string& user_message,
              const char* ini_file_name, F&& body) {
    err.InitializeErrorFields();
    try {
        return body();
    } catch (...) {
        response = failure_text(KestError::current_error());
        KestError::log_and_raise_current(err, routine, {}, user_message, ini_file_name);
    }
}

// Raises `number` with `message` unless the text holds more than blanks.
void require_text(const std::string& text, rt::Long number, const char* message);

}  // namespace importexport
