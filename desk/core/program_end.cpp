#include "desk/core/program_end.h"

#include "platform/message_box.h"

namespace desk {

void end_program_with(const std::string& message) {
    plat::MsgBox(message, plat::vbCritical);
    throw ProgramEnd{1};
}

}  // namespace desk
