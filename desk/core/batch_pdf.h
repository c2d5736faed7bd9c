#pragma once
// One PDF for a whole batch: each client's pages are printed into a part of their own, and the
// parts are joined after what the output file already held once, when the batch ends, instead
// of the whole document being merged again for every client. The document is the one the
// clients' appends would have made: the same pages in the same order, and the outline of a
// document printed whole when it is one client's alone.
#include <string>

#include "runtime/basic_types.h"

namespace desk {

class BatchPdf {
public:
    // Parts are used when the batch prints to a PDF file it names, and that file is missing,
    // empty or a PDF that can be read; otherwise each client's run appends to the file itself,
    // and the print engine refuses or reports what it cannot join as it always did.
    BatchPdf();
    BatchPdf(const BatchPdf&) = delete;
    BatchPdf& operator=(const BatchPdf&) = delete;
    ~BatchPdf();

    bool in_parts() const { return !parts_.empty(); }
    // The file the client at a batch position prints to ("" without parts).
    std::string part(rt::Integer position) const;
    // A position that runs again starts without the part its first run may have left.
    void drop_part(rt::Integer position) const;
    // The earlier document and the parts in position order, under the output file's name; the
    // parts go. A failure leaves the earlier document as it was and is noted in the batch log.
    // The batch log, held while the parts are printed, is written then: the clients printed
    // into the parts are logged as printed when the document holds their pages, else as not
    // printed, and count as the batch's failures.
    void assemble(rt::Integer positions);
    // The held log written when the batch ends without assembling (an error ended it): its
    // clients' pages are in no document.
    void release_log() const;

private:
    bool join(rt::Integer positions) const;

    std::string output_;  // the PDF as the print engine names it, resolved
    std::string parts_;   // the folder of the parts, beside it
};

}  // namespace desk
