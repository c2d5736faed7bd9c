// The concept folder's frame list (report.cnt) and concept list (SALESTRK.CNT): the page
// list of a job and its numbering.
#include "fuzz/gallery_case.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/page_definitions.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/start_up.h"

// Draws a run mode, up to seven job entries and a split position from the head of the input and
// cuts the remaining bytes into the two list files. The globals and files are set before
// BuildPageList runs. NumberPages follows in the same guarded call, so an exception from the build
// skips it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const gallery::Integer run_mode = static_cast<gallery::Integer>(in.byte() % 7);
    const gallery::Integer entries = static_cast<gallery::Integer>(in.byte() % 8);
    const std::size_t split = in.integer() & 0x3FFF;
    gallery::Integer chosen[8] = {};
    // Shifting by 64 lets entries be negative too: a byte of 10 gives -54, a byte of 70 gives 6.
    for (gallery::Integer i = 0; i < entries; ++i) chosen[i] = static_cast<gallery::Integer>(in.byte() - 64);
    const std::string folder = fuzz::gallery_case();
    const std::string_view rest = in.rest();
    // substr throws when its start lies past the end, so 100 remaining bytes with a split of 300
    // cut at 100 and leave the second file empty.
    const std::size_t cut = std::min(split, rest.size());
    fuzz::put_file(folder + "/report.cnt", rest.substr(0, cut));
    fuzz::put_file(folder + "/SALESTRK.CNT", rest.substr(cut));
    fuzz::put_file(folder + "/Bridge.", "keyword\r\n[VALUES]\r\n0 0\r\n");
    gallery::BridgeFile = folder + "/Bridge.";
    gallery::RunMode = run_mode;
    gallery::JobAction = -5;
    for (gallery::Integer i = 1; i <= entries; ++i) gallery::JobEntries(i) = chosen[i - 1];
    gallery::ConceptCount = entries;
    fuzz::runs_or_ends([] {
        gallery::BuildPageList();
        bool any_half = false;
        gallery::NumberPages(any_half);
    });
    return 0;
}
