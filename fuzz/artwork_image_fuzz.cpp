// Artwork (.img) and symbol (.int) files of the presentation kit: the whole picture and a
// symbol picked by the input's last byte.
#include "fuzz/fuzz_support.h"
#include "render/frames/skyloom_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const rt::Integer index = static_cast<rt::Integer>(in.byte() % 64);
    const std::string bytes(in.rest());
    for (const rt::Integer i : {rt::Integer{0}, index}) {
        rt::Array<rt::Integer> picture(0, 0);
        if (fuzz::runs([&] { KestBSKObject2::read_skyloom_image(bytes, picture, i); }))
            fuzz::require(picture.lbound() == 0 && picture.ubound() >= 0, "image data from 0 on");
    }
    return 0;
}
