// Frames files (Frames.pik): the first frames the index may list, each read with its
// properties and items, and the page size it prints at.
#include "fuzz/fuzz_support.h"
#include "platform/log_folder.h"
#include "presentation/components/read/frames_file.h"

namespace {

// Frame 0 is refused before the file is read; the demo carrier's file has two frames, and
// a third lets the input list one more.
constexpr rt::Integer kLastFrame = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each refusal is logged: a log of one input only.
    plat::set_log_folder(fuzz::fresh_folder("log"));
    const std::string file = fuzz::fresh_folder("concept") + "/Frames.pik";
    fuzz::put_file(file, std::string_view(reinterpret_cast<const char*>(data), size));
    for (rt::Integer frame = 0; frame <= kLastFrame; ++frame) {
        KestBSKRead::FrameProperties props;
        std::vector<KestBSKRead::clsPageItem> items;
        fuzz::runs([&] { KestBSKRead::ReadFrame(file, frame, props, items); });
        rt::Single width = 0, height = 0;
        fuzz::runs([&] { KestBSKRead::GetPageSizeInches(file, frame, width, height); });
    }
    return 0;
}
