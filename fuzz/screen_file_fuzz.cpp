// The screen definitions: the compiled file the workbench and the dump tool read, and the
// source the start-up data compiler reads. What reads must write back the same, and a
// compiled file must list without a fault.
#include "desk/screens/format/screen_file.h"
#include "fuzz/fuzz_support.h"

namespace {

void compiled_file(std::string_view bytes) {
    desk::ScreenSet screens;
    if (!fuzz::runs([&] { screens = desk::decode_screens(bytes); })) return;
    fuzz::runs([&] { desk::screen_source_text(screens); });
    const std::string written = desk::encode_screens(screens);
    fuzz::require(desk::decode_screens(written) == screens, "screen file read back");
}

void source_text(std::string_view text) {
    desk::ScreenSet screens;
    if (!fuzz::runs([&] { screens = desk::parse_screen_source(text); })) return;
    fuzz::runs([&] { desk::check_screens(screens, {}); });
    const std::string listed = desk::screen_source_text(screens);
    fuzz::require_same(listed, desk::screen_source_text(desk::parse_screen_source(listed)), "screen source");
    fuzz::require(desk::decode_screens(desk::encode_screens(screens)) == screens, "compiled source read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    compiled_file(bytes);
    source_text(bytes);
    return 0;
}
