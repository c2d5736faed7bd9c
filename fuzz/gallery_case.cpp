/*
 * Clears the presentation program's state and points three of its folder globals at one newly
 * emptied folder, with ParentDir at the scratch root; the reset comes first so that the
 * assignments after it stand.
 */
#include "fuzz/gallery_case.h"

#include "platform/message_box.h"
#include "presentation/gallery/shell/data_folders.h"
#include "presentation/gallery/shell/gallery_state.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/start_up.h"

namespace fuzz {

std::string gallery_case() {
    plat::use_scripted_messages();
    gallery::reset_gallery_state();
    const std::string folder = fresh_folder("gallery");
    gallery::ProgramDir = gallery::DataDir = gallery::ConceptDir = folder;
    gallery::ParentDir = scratch();
    gallery::AbortMessage = "Program aborted.\r\n\r\nCannot locate: \r\n";
    return folder;
}

}  // namespace fuzz
