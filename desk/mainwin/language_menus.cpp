/*
 * Replaces the captions of the menus with texts from the loaded language lines. A fixed table
 * pairs each section name with menu entries, and the one function walks it, handing out
 * consecutive lines by position. The language lines must therefore be loaded before the call.
 */
#include "desk/mainwin/language_menus.h"

#include <initializer_list>

#include "desk/mainwin/menu_model.h"
#include "desk/support/language_text.h"

namespace desk {

namespace {

// The list refers to an array that lives as long as the table itself, so entries can be kept here
// without a copy.
struct SectionMenus {
    const char* section;
    std::initializer_list<const char*> entries;  // the menu title first
};

// The order inside each list is the order of the lines in the section: an entry added in the
// middle shifts the captions of those after it.
const SectionMenus kSections[] = {
    {"Client Menu", {"FileCmd", "NewClient", "ListCmd", "SaveCmd", "SaveAsCmd", "SearchCmd", "DeleteClientCmd",
                     "ImportExportCmd", "LastUsedMenu", "QuitCmd"}},
    {"Ledger Menu", {"ReportCmd", "CalcCmd", "ViewCmd", "PrintCmd", "BatchCmd", "CompositeCmd", "SummaryLedger"}},
    {"Compare Menu", {"CompareMenu", "CompareCmd", "RunCmrIravir"}},
    {"Marketing Menu", {"MarketCmd", "GraphCmd", "PresentationCmd", "WeftworkCmd", "TanglewixCmd", "QuorvexCmd",
                        "ApplicationCmd", "PaperlynCmd"}},
    {"Agent Menu", {"AgentMenu", "NewAgentCmd", "OpenAgentCmd", "DeleteAgentCmd", "SaveAsAgentCmd", "EditAgentCmd"}},
    {"Options Menu", {"UtilityCmd", "InterestCmd", "GlobalCmd", "RebuildCmd", "RebuildClient", "RebuildAgent",
                      "StateApprovalCmd", "CoverPageCmd", "PreferCmd", "PrinterSetupCmd", "TestOptsCmd"}},
    {"Help Menu", {"HelpCmd", "IndexCmd", "AboutCmd"}},
    {"CalcLine", {"CalcLineOpen", "CalcLineView", "CalcLinePrint", "CalcLineSaveAs", "CalcLineDelete",
                  "CalcLineDeleteAll"}},
};

}  // namespace

void MapOtherLanguageText(MenuModel& menus) {
    for (const SectionMenus& s : kSections) {
        rt::Integer start = 0;
        FindTextSection(s.section, start);
        // Without the section its texts would be the file's first lines: keep English.
        if (start <= 0) continue;
        rt::Long n = start;
        for (const char* entry : s.entries) {
            // A last section shorter than its list ends with the array; the entries left over keep
            // their captions.
            if (n > g_aryLanguageLines.ubound()) break;
            menus.set_caption(entry, g_aryLanguageLines(n++));
        }
    }
}

}  // namespace desk
