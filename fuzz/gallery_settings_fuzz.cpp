// The presentation program's settings files: Colstat.gra with its company names, the
// language texts, Colors.Dat, the caller file DataWin.txt and the preferences, which
// read back as written.
#include "fuzz/gallery_case.h"
#include "presentation/gallery/shell/data_folders.h"
#include "presentation/gallery/shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t which = in.byte() % 5;
    const std::string folder = fuzz::gallery_case();
    const std::string_view bytes = in.rest();
    switch (which) {
        case 0:
            fuzz::put_file(folder + "/Colstat.gra", bytes);
            fuzz::runs_or_ends([] { gallery::ReadColstatSettings(); });
            break;
        case 1:
            // The language texts of the company code XYZ.
            fuzz::put_file(folder + "/Colstat.gra", std::string(22, '\0') + "XYZ");
            fuzz::put_file(folder + "/InputScr.XYZ", bytes);
            fuzz::runs_or_ends([] { gallery::ReadColstatSettings(); });
            break;
        case 2:
            fuzz::put_file(folder + "/Colors.Dat", bytes);
            fuzz::runs_or_ends([] { gallery::ReadColors(); });
            break;
        case 3:
            fuzz::put_file(folder + "/DataWin.txt", bytes);
            fuzz::runs_or_ends([] { gallery::ReadDataWin(); });
            break;
        default: {
            fuzz::put_file(folder + "/PrefSk.Dat", bytes);
            gallery::ReadWritePreferences(0);
            const gallery::Integer toolbar = gallery::ToolbarStyle, zoom = gallery::ZoomMode;
            gallery::ReadWritePreferences(1);
            gallery::ReadWritePreferences(0);
            fuzz::require(gallery::ToolbarStyle == toolbar && gallery::ZoomMode == zoom, "preferences read back");
        }
    }
    return 0;
}
