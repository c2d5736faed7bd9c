// The update server's reading of request documents, and the containment of every path that
// comes from the other side: any text as a request answered from a small published folder,
// and any path, once taken, lies inside the base folder.
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "libs/dataexchange/update/cls_update.h"
#include "platform/xml/dom_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        plat::RegisterClasses();
        msxml::RegisterClasses();
        return true;
    }();
    (void)registered;
    fuzz::Input in(data, size);
    const std::string folder = fuzz::fresh_folder("update_request");
    fuzz::put_file(folder + "/pub/A.dll", "published");
    fuzz::put_file(folder + "/pub/Forms/B.dll", "form");
    fuzz::put_file(folder + "/secret.txt", "not published");
    const std::string base = folder + "/pub";
    const std::string text(in.rest());

    std::string taken;
    if (fuzz::runs([&] { taken = KestUIMSUpdate::contained_path(base, text); })) {
        const std::string root = std::filesystem::canonical(base).string() + "/";
        fuzz::require(taken.compare(0, root.size(), root) == 0, "a path was taken outside the base folder");
    }
    msxml::DOMDocument request;
    if (request.loadXML(text)) {
        KestUIMSUpdate::clsUpdate update;
        update.BasePath(base);
        fuzz::runs([&] {
            const auto response = update.getResponse(request);
            if (response) fuzz::require(response->xml().find("not published") == std::string::npos,
                                        "an answer carried a file from outside the base folder");
        });
    }
    return 0;
}
