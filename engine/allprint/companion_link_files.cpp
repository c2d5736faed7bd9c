#include "engine/allprint/companion_link_files.h"

#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "runtime/handover_file.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {
namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

void WriteGraphJobFile(const std::string& data_folder) {
    rt::replace_handover_file(data_folder + "\\Grprint.txt", "3,1,\"\",-30,\"Library\",\"Bridge.\"\r\n");
}

void WritePresentationJobFile(const std::string& data_folder, const std::string& program_folder,
                              const std::string& library_name) {
    // conflict: the job and its bridge file go to the presentation program's data folder, not
    // its program folder: the program reads its job from its data folder (the user's own on a
    // shared installation), so that reader holds; on a single-user installation they are one.
    // The last two numbers carry a blank on each side: the reader's layout expects them so.
    const std::string line = "2,0,\"\",-30," +
                             quoted(data_folder + "\\" + rt::Trim(ControlText(ctl_text::PresentationBridge))) + "," +
                             quoted(program_folder + "\\" + library_name) + ", 0 , 0 ";
    rt::replace_handover_file(data_folder + "\\CHPRINT.TXT", line);
}

}  // namespace engine
