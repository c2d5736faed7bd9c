#include "presentation/gallery/shell/program_end.h"

#include "platform/message_box.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace gallery {

void EndProgram(int exit_code) { throw ProgramEnd{exit_code}; }

void AbortProgram(const std::string& message) {
    plat::MsgBox(message, plat::vbInformation);
    EndProgram(1);
}

// here: the path is shown as the file system spells it, not lower-cased. Linux names are
// case-sensitive: a lower-cased path may name another file or none, so it would send the
// user looking for the wrong file; the file system's own spelling names the file that the
// lower-cased name names where case does not count.
void AbortMissingFile(const std::string& path) { AbortProgram(AbortMessage + rt::shown_path(path)); }

void AbortDamagedFile(const std::string& path, const std::string& detail) {
    AbortProgram("Program aborted." + ParagraphBreak + "Damaged file: " + LineBreak + rt::shown_path(path) + LineBreak +
                 detail);
}

}  // namespace gallery
