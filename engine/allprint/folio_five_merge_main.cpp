// FolioFiveMerge: joins two PDF documents, the earlier one first, into a third, which appears
// only complete. The print engine starts it to append a run's pages to an earlier document.
//   FolioFiveMerge <earlier.pdf> <new pages.pdf> <output.pdf>
// Exit status 0 when the output was written; 1 with the reason on the error stream; 2 for a
// wrong command line.
#include <cstdio>
#include <string>
#include <vector>

#include "libs/pdf/merge/cls_merge.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    plat::end_with_starter();
    if (argc != 4) {
        std::fprintf(stderr, "usage: FolioFiveMerge <earlier.pdf> <new pages.pdf> <output.pdf>\n");
        return 2;
    }
    try {
        KestBMSMergePDF::clsMerge merge;
        std::vector<std::string> files = {argv[1], argv[2]};
        merge.Merge(files, argv[3], nullptr);
        return 0;
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "FolioFiveMerge: %s\n", e.description.c_str());
        return 1;
    }
}
