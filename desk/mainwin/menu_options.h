#pragma once
// Which menu entries and buttons an installation shows: companion programs, files in the
// program and base folders, the carrier's switches and the start modes decide.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

class MenuModel;

// Set by the start-up checks; nothing raises it in this system, so the update entries stay
// hidden.
extern bool g_blnInternetUpdate;
// The fund-allocation flag: False from the start, so "Fund Allocation" stays hidden; the
// "Account Options" entry, hidden as well, runs the command with it off.
extern bool g_blnFundAllocation;

// The company-library entries 1 to 3: caption and concept file. Nothing fills them.
extern rt::Array<std::string> g_aryCompanyLibCaption;  // 0 to 3
extern rt::Array<std::string> g_aryCompanyLibFile;     // 0 to 3

// The five document entries of the Ledger menu: shown, caption and path. Nothing fills
// them, so they stay hidden.
struct PdfDocument {
    bool show = false;
    std::string caption;
    std::string path;
};
extern rt::Array<PdfDocument> g_aryPdfDocuments;  // 1 to 5

// Shows and hides the entries, fills the table-driven captions, removes buttons from the
// toolbar and task lists and renames picture 14. A Marketing menu left without an entry
// is hidden.
void HideMenuOptions(MenuModel& menus);

void reset_menu_options();

}  // namespace desk
