#pragma once
// The workstation's preferences in BaseDir\System.dat: a reserved integer, five flag
// characters, the OLifE choice, the scroll-ledger flag and, when the company has an
// allocation screen, the allocation tab's flag. The engines read the scroll flag alone, at
// offset 9. A user who cannot write the base folder keeps a copy of the user's own in the
// user's configuration folder, which is then read instead.
#include <string>

#include "runtime/basic_types.h"

namespace desk {

extern std::string g_strSystemFlags;        // five "Y"/"N", "YYYYY" without the file
extern rt::Integer g_intOLifeUse;           // 0 always, 1 ask, 2 never
extern rt::Integer g_blnScrollLedger;       // -1: the engines' preview scrolls the headings too
extern rt::Integer g_blnShowAllocationTab;  // -1 when the file has none

inline constexpr std::size_t kScrollLedgerOffset = 9;

// Reads the file over the defaults; a missing or short file keeps what it lacks.
void read_system_settings();
// Writes the fields in place from offset 0: the allocation flag only when `with_allocation`,
// and bytes an earlier save left past the fields stay. Raises when the file cannot be written.
void write_system_settings(bool with_allocation);

// The file the preferences are written to.
std::string system_settings_file();

void reset_system_settings();

}  // namespace desk
