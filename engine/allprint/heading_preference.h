#pragma once
// The main program's preference "Scroll entire ledger (headings and numbers)", read from
// its settings file (system.dat) for the preview.
#include <string>

#include "runtime/basic_types.h"

namespace engine {

// 0 when the preference scrolls the headings with the numbers, else -1 (the headings keep
// their own pane): a missing or short file keeps them.
rt::Integer fixed_headings_preference(const std::string& system_dat);

}  // namespace engine
