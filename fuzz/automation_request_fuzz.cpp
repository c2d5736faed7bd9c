// Requests of an outside caller on the workbench's automation link: each line of the input
// read as a message; what it reads writes a line that reads back the same.
#include "desk/core/automation/automation_wire.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    std::string_view rest = in.rest();
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const auto values = desk::automation::decode_message(line);
        if (!values) continue;
        const std::string written = desk::automation::encode_message(*values);
        fuzz::require(written.find('\n') == std::string::npos, "a message is one line");
        const auto again = desk::automation::decode_message(written);
        fuzz::require(again.has_value(), "a written message reads back");
        fuzz::require_same(written, desk::automation::encode_message(*again), "a message reads back the same");
    }
    return 0;
}
