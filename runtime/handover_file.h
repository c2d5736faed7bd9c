#pragma once
// Files that only carry a case from one process to the next (the control, bridge and error
// files, the presentation bridge and the companions' job files) and the copies of a client
// that a run works on: replaced as replace_file does, whole or not at all, but without
// flushing them to disk, which a batch would otherwise wait for at every hand-over. Any run
// makes them again. The client's own files (client file, index, database) keep replace_file.
#include <string_view>

namespace rt {

void replace_handover_file(std::string_view name, std::string_view bytes);

}  // namespace rt
