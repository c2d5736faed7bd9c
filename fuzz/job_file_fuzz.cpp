// Chart-print job files (Chprint.txt) read by both concept classes and as raw text.
#include "fuzz/fuzz_support.h"
#include "platform/log_folder.h"
#include "presentation/components/fileio/job_classes.h"
#include "presentation/components/read/cls_concept.h"
#include "presentation/components/read/concept_new.h"

// Writes the input as one job file and hands it to three readers in turn, each in its own guarded
// call, so that a refusal by one still lets the next run. Both concept classes get the same
// arrays, strings and flag, so the second starts with whatever the first left there.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::set_log_folder(fuzz::fresh_folder("log"));
    const std::string file = fuzz::fresh_folder("job") + "/Chprint.txt";
    fuzz::put_file(file, std::string_view(reinterpret_cast<const char*>(data), size));
    rt::Array<rt::Double> concepts, bridges;
    std::string dir, bridge_file, line;
    bool multiple = false;
    fuzz::runs([&] {
        KestBSKRead::clsConceptNew().ReadChprintFile(file, concepts, &dir, &bridge_file, &bridges, &multiple);
    });
    fuzz::runs([&] { KestBSKRead::clsConcept().ReadChprintFile(file, concepts, &dir, &bridge_file, &bridges, &multiple); });
    fuzz::runs([&] { KestBSKFileIO::clsChprintTxt().Read(file, line); });
    return 0;
}
