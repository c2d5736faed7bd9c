#pragma once
// The application flags of the client import/export libraries: which product the client
// being exchanged belongs to. Each build keeps its own set per calling thread.
#include <string>

namespace importexport {

struct ApplicationFlags {
    std::string g_strApplicationID;
    bool g_blnAlma = false, g_blnWayfarn = false, g_blnMarrowby = false, g_blnWeftwork = false,
         g_blnPaperlyn = false, g_blnFernhollow = false;
};

// The user-interface build knows MARROWBY, the business build FERNHOLLOW.
enum class Build { user_interface, business };

// The id trimmed and upper-cased; every flag of the build cleared, then the one whose id it
// is set. An id the build does not know leaves them all cleared.
void SetApplicationFlags(ApplicationFlags& flags, Build build, const std::string& id);

}  // namespace importexport
