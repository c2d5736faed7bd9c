// The data-file library's track file records, read at positions the last bytes pick, and
// its concept list.
#include "fuzz/fuzz_support.h"
#include "platform/log_folder.h"
#include "presentation/components/fileio/track_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    // Both positions are taken before the rest is written out as the file, so they are no part of
    // its content.
    const rt::Integer track_at = in.integer();
    // The value is widened to Long before it is multiplied, so 20000 gives 80000 instead of
    // overflowing 16 bits.
    const rt::Long link_at = rt::Long{in.integer()} * 4;
    plat::set_log_folder(fuzz::fresh_folder("log"));
    const std::string folder = fuzz::fresh_folder("kit");
    fuzz::put_file(folder + "/SALESTRK.CNT", in.rest());
    const std::string file = folder + "/SALESTRK.CNT";
    // Each reader has its own run, so an error in one still lets the others try the file.
    fuzz::runs([&] { KestBSKFileIO::clsSaleCnt().Read(file); });
    fuzz::runs([&] { KestBSKFileIO::clsSaleInfo().Read(file, track_at); });
    fuzz::runs([&] { KestBSKFileIO::clsSaleData().Read(file, link_at); });
    rt::Array<std::string> list;
    rt::Integer count = 0;
    fuzz::runs([&] { KestBSKFileIO::clsConcept().ReadConcepts(folder, list, count); });
    return 0;
}
