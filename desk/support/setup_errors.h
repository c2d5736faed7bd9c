#pragma once
// How the main program's set-up readers report: the last failure stays in these globals
// until the next one; -1 in the number marks a set-up failure the start-up cannot survive.
#include <string>

#include "runtime/basic_types.h"

namespace rt {
class Error;
}

namespace desk {

extern std::string g_strRoutineName;
extern rt::Long g_lngErrorNumber;
extern std::string g_strErrorDescription;
extern std::string g_strErrorSource;

inline constexpr rt::Long kFatalSetupError = -1;

// Keeps a run-time error in the globals; a non-empty `step` is appended as ":" + step.
void record_setup_error(const rt::Error& e, const std::string& step = {});
// Keeps a failure of our own making.
void record_setup_error(rt::Long number, const std::string& description,
                        const std::string& source);

void reset_setup_errors();

}  // namespace desk
