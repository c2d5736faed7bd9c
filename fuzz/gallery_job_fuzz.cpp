// The presentation program's job line (Chprint.txt): split into fields and read as the job.
#include "fuzz/gallery_case.h"
#include "presentation/gallery/shell/start_up.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = fuzz::gallery_case();
    fuzz::put_file(folder + "/Chprint.txt", std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::runs_or_ends([] { gallery::ReadJob(); });
    return 0;
}
