#pragma once
// The preview's pages: the reports composed as the output run composes them for a PDF
// document, on a document painted as pictures, so the preview paginates, numbers and
// places the page foots as the PDF does.
#include <vector>

#include "engine/framework/output/report_preview.h"

namespace engine {

// Every report of the list once (a report printed several times is shown once), at `dpi`
// pixels per inch; the composer's state is as it was afterwards. A page's columns carry
// no commands: the caller knows which reports link to the workbench.
std::vector<PreviewPage> ComposePreviewPages(double dpi);

}  // namespace engine
