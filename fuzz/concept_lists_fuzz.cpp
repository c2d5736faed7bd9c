// A concept folder's track file (SALESTRK.CNT) and Frames.pik through the newer concept
// class: its concept lists, one concept's pages, and the print page list with its sheets.
#include "fuzz/fuzz_support.h"
#include "platform/log_folder.h"
#include "presentation/components/read/concept_new.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::size_t split = static_cast<std::uint16_t>(in.integer());
    rt::Array<rt::Double> chosen(0, in.byte() % 6);
    for (rt::Long i = 1; i <= chosen.ubound(); ++i) chosen(i) = static_cast<rt::Double>(in.byte()) - 64;
    // Each refusal is logged: a log of one input only.
    plat::set_log_folder(fuzz::fresh_folder("log"));
    const std::string folder = fuzz::fresh_folder("concept");
    const std::string_view rest = in.rest();
    const std::size_t cut = std::min(split, rest.size());
    fuzz::put_file(folder + "/SALESTRK.CNT", rest.substr(0, cut));
    fuzz::put_file(folder + "/Frames.pik", rest.substr(cut));
    KestBSKRead::clsConceptNew c;
    rt::Array<std::string> names;
    fuzz::runs([&] { c.GetConcepts(folder, nullptr, &names); });
    rt::Array<rt::Integer> pages;
    fuzz::runs([&] { c.GetConceptPages(folder, "a", pages); });
    std::vector<rt::Integer> view, sizes;
    std::vector<rt::Double> bridges;
    KestBSKRead::ConceptInfoArray infos;
    rt::Integer sheets = 0;
    fuzz::runs([&] { c.GetPrintPageInfoWeb(folder, chosen, view, sizes, sheets, &infos, true, &chosen, &bridges); });
    return 0;
}
