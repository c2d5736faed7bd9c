/*
 * Writes the parameters of a web service request and sorts out what comes back, be it a refusal or
 * an error.
 */
#include "libs/importexport/shared/service_request.h"

#include <cctype>
#include <cstdio>

namespace importexport {
namespace {

std::string percent_encoded(const std::string& value) {
    std::string out;
    for (const char c : value) {
        // std::isalnum is defined only for unsigned char values and EOF, so a negative char must
        // be converted first.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            // Room for "%", two digits and the closing NUL.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            out += hex;
        }
    }
    return out;
}

}  // namespace

std::string parameter_text(const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::string out;
    // Only values are encoded; keys go out as given.
    for (const auto& [key, value] : parameters) out += (out.empty() ? "" : "&") + key + "=" + percent_encoded(value);
    return out;
}

// An answer shorter than five characters, even an empty one, simply compares unequal.
bool is_refusal(const std::string& answer) { return answer.compare(0, 5, "ERROR") == 0; }

std::string failure_text(const rt::Error& error) { return std::to_string(error.number) + "-" + error.description; }

}  // namespace importexport

namespace importexport {

void require_text(const std::string& text, rt::Long number, const char* message) {
    // Only spaces count as blanks; a lone tab passes.
    if (text.find_first_not_of(' ') == std::string::npos) throw rt::Error(number, {}, message);
}

}  // namespace importexport
