// Revise requests on the main window's link: each line of the input read as a detail code.
#include "desk/mainwin/revise_request.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    std::string_view rest = in.rest();
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string line(rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1));
        rest.remove_prefix(line.size());
        rt::Integer n = -1;
        if (!fuzz::runs([&] { n = desk::revise_request_number(line); })) continue;
        // A number is decimal digits or Basic's "&H" and "&O" forms.
        fuzz::require(n == 0 || line.find_first_of("0123456789&") != std::string::npos,
                      "a detail code only from a line with a number in it");
        desk::revisable_detail(n);
    }
    return 0;
}
