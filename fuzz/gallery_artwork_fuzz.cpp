// The presentation program's vector artwork and width tables: symbol file entries
// (Symbol1.Int, Symbol2.Int), whole .img and .art files, and TypeFace.Cnt.
#include "fuzz/gallery_case.h"
#include "presentation/gallery/drawing/artwork_files.h"
#include "presentation/gallery/drawing/fonts.h"
#include "presentation/gallery/shell/start_up.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t which = in.byte() % 3;
    const gallery::Integer number = in.integer();
    // Number and text are taken whatever the format, so the three formats split their input alike;
    // number serves only the symbol file and text only the width table.
    const std::string text = in.text(40);
    // Must precede put_file, because it empties the folder.
    const std::string folder = fuzz::gallery_case();
    const char* names[] = {"/Symbol2.Int", "/logo.img", "/TypeFace.Cnt"};
    fuzz::put_file(folder + names[which], in.rest());
    fuzz::runs_or_ends([&] {
        if (which == 0) gallery::load_symbol_codes(folder + names[0], number);
        if (which == 1) gallery::load_vector_codes(folder + names[1]);
        // The first style that raises an error ends the loop; later styles are then not tried.
        if (which == 2)
            for (gallery::Integer style : {0, 1, 2, 3, 256, 257, 258, 259, 512, 770})
                gallery::TableTextWidth(text, style);
    });
    return 0;
}
