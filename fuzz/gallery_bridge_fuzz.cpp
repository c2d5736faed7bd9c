// The presentation bridge file in both its forms, as the presentation program reads it,
// and the search of its sorted names.
#include "fuzz/gallery_case.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::string name = in.text(20);
    const std::string folder = fuzz::gallery_case();
    gallery::BridgeFile = folder + "/Bridge.";
    fuzz::put_file(gallery::BridgeFile, in.rest());
    fuzz::runs_or_ends([&] {
        gallery::ReadBridgeData();
        // Every name read is found again by the search over the sorted names.
        for (gallery::Integer k = 1; k <= gallery::KeywordCount; ++k) {
            const std::string& n = gallery::KeywordName(k);
            if (n.empty() || n != rt::LCase(rt::Trim(n))) continue;
            const gallery::Integer found = gallery::find_keyword(n);
            fuzz::require(found != 0 && gallery::KeywordName(found) == n, "a bridge name is found again");
        }
        gallery::find_keyword(name);
    });
    return 0;
}
