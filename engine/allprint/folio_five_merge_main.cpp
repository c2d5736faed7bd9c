// FolioFiveMerge: joins PDF documents in order into another, which appears only complete; or
// checks that a file reads as a PDF document (see merge_program.h). The print engine starts it
// to append a run's pages to an earlier document, the workbench to join a batch's documents.
#include <cstdio>
#include <string>
#include <vector>

#include "libs/pdf/merge/cls_merge.h"
#include "libs/pdf/merge/merge_program.h"
#include "libs/pdf/merge/pdf_files.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    plat::end_with_starter();
    const bool check = argc == 3 && std::string(argv[1]) == KestBMSMergePDF::kCheckSwitch;
    if (!check && argc < 4) {
        std::fprintf(stderr, "usage: %s <input.pdf>... <output.pdf> | %s <file.pdf>\n", KestBMSMergePDF::kMergeProgram,
                     KestBMSMergePDF::kCheckSwitch);
        return 2;
    }
    try {
        if (check) {
            KestBMSMergePDF::pdf_page_count(argv[2]);
            return 0;
        }
        KestBMSMergePDF::clsMerge merge;
        std::vector<std::string> files(argv + 1, argv + argc - 1);
        merge.Merge(files, argv[argc - 1], nullptr);
        return 0;
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "%s%s\n", KestBMSMergePDF::kReasonPrefix, e.description.c_str());
        return e.number == rt::err::disk_full ? KestBMSMergePDF::kDiskFullExit : 1;
    }
}
