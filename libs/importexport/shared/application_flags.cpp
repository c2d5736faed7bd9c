/*
 * Turns an application id into one complete set of flags. Any earlier state is dropped, and two of
 * the ids count only in the build that knows them.
 */
#include "libs/importexport/shared/application_flags.h"

#include "runtime/strings.h"

namespace importexport {

void SetApplicationFlags(ApplicationFlags& flags, Build build, const std::string& id) {
    // Copied before the reset, so the call also works when id is the g_strApplicationID of these
    // same flags.
    const std::string kept = rt::UCase(rt::Trim(id));
    flags = {};
    flags.g_strApplicationID = kept;
    flags.g_blnAlma = kept == "ALMA";
    flags.g_blnWayfarn = kept == "WAYFARN";
    flags.g_blnWeftwork = kept == "WEFTWORK";
    flags.g_blnPaperlyn = kept == "PAPERLYN";
    flags.g_blnMarrowby = build == Build::user_interface && kept == "MARROWBY";
    flags.g_blnFernhollow = build == Build::business && kept == "FERNHOLLOW";
}

}  // namespace importexport
