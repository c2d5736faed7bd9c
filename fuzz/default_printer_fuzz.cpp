// The user's printer settings (~/.cups/lpoptions): the default read, then a printer made the
// default and read back.
#include <algorithm>
#include <cstdlib>

#include "engine/framework/output/default_printer.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::string printer = in.text(24);
    const std::string home = fuzz::fresh_folder("home");
    ::setenv("HOME", home.c_str(), 1);
    fuzz::put_file(home + "/.cups/lpoptions", in.rest());
    fuzz::runs([] { engine::user_default_printer(); });
    if (!fuzz::runs([&] { engine::set_user_default_printer(printer, {printer}); })) return 0;
    // Only a non-empty name without control characters, spaces, DEL or slashes must come back; for
    // any other name the result is not compared. Taking unsigned char keeps bytes from 0x80 up out
    // of the c <= ' ' test.
    const bool valid = !printer.empty() && std::none_of(printer.begin(), printer.end(), [](unsigned char c) {
        return c <= ' ' || c == 0x7f || c == '/';
    });
    // Read outside runs, so a runtime error here counts as a crash.
    if (valid) fuzz::require_same(printer, engine::user_default_printer(), "the printer made the default");
    return 0;
}
