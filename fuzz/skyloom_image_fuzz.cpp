// Artwork image files and symbol files: the image, and a symbol entry the last bytes pick.
#include "fuzz/fuzz_support.h"
#include "platform/log_folder.h"
#include "presentation/components/read/reader_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const rt::Integer entry = in.integer();
    plat::set_log_folder(fuzz::fresh_folder("log"));
    const std::string file = fuzz::fresh_folder("art") + "/symbol1.int";
    fuzz::put_file(file, in.rest());
    rt::Array<rt::Integer> image;
    fuzz::runs([&] { KestBSKRead::clsPage().LoadSkyloomImage(file, image); });
    fuzz::runs([&] { KestBSKRead::clsPage().LoadSkyloomImage(file, image, entry); });
    return 0;
}
