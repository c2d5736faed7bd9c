#pragma once
// The ledger text file (Disk.Asc) printed by page range, or one of its pages drawn in the
// ledger viewer's page picture. Printing and viewing page the file by one rule
// (ledger_pages.h). The viewer's page numbers, its page index and the page range are the
// callers' globals.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace plat {
class OutputDevice;
}

namespace desk {

// True: PrintAsciiLedger prints the page range; false: it draws a page in the viewer.
extern bool g_blnToPrinter;
// The pages to print; 0 to 99 means every page of the file.
extern rt::Integer g_intPrintFromPage, g_intPrintToPage;
// -1 when the user cancelled the print dialog or the printing.
extern rt::Integer g_blnPrintCancelled;
// The viewer's font size in points: 8.25, 9.75 or 12.
extern double g_varLedgerFontSize;
// Start (1-based byte position) of each page the viewer has reached, entry 1 first; grows
// with the pages reached. Entry 0 is unused.
extern std::vector<rt::Long> g_aryLedgerPageStarts;
// The viewer's last page: 99 until the end of the file has been reached.
extern rt::Integer g_intLedgerPageCount;

inline constexpr rt::Integer kAllPagesFrom = 0;
inline constexpr rt::Integer kAllPagesTo = 99;

// <UserDir><company folder>\Disk.Asc
std::string ledger_text_path();

// The devices: the viewer's page picture (set by the viewer while it is open) and the
// printer a print job goes to (the default printer unless a caller sets another).
extern plat::OutputDevice* g_ledgerViewArea;
extern std::function<std::unique_ptr<plat::OutputDevice>()> g_makeLedgerPrinter;

// The six style codes of the printer (underline on/off, bold on/off, italic on/off); empty
// texts for carriers that use none, and for a printer without a record.
using LedgerStyleCodes = std::array<std::string, 6>;
LedgerStyleCodes ledger_style_codes();

// Prints the range on the printer (`page` is not used) or draws `page` in the viewer, which
// may move it to the last page when the file has fewer. A missing file raises 53.
void PrintAsciiLedger(rt::Integer& page);

void reset_ledger_text_printing();

}  // namespace desk
