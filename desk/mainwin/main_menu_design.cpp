// The menus of the main window as they are designed: names, captions, shortcuts and the
// entries that start hidden. The menu rules and the language texts change them later.
#include <string>
#include <vector>

#include "desk/mainwin/menu_model.h"

namespace desk {

namespace {

// Collects menu entries in call order. `menu` names the menu that the next item goes under, so
// where an entry lands depends on the last `open`, `sub` or `close` before it. The main window
// looks an entry's parent up while it walks the list, which is why a menu has to be added before
// its own items.
struct Builder {
    std::vector<MenuEntry> entries;
    std::string menu;

    // Begins a menu at the top level, or a pop-up kept off the menu bar, and makes it current. No
    // closing call is needed before the next `open`, since that simply replaces the current menu.
    void open(const std::string& name, const std::string& caption, bool popup = false,
              const std::string& parent = {}) {
        entries.push_back({name, parent, caption, {}, true, false, popup});
        menu = name;
    }
    void item(const std::string& name, const std::string& caption, const std::string& shortcut = {},
              bool visible = true) {
        entries.push_back({name, menu, caption, shortcut, visible, false, false});
    }
    // A hidden entry still gets its place in the list and its own action, so showing it later is a
    // matter of changing its visibility and nothing has to be inserted.
    void hidden(const std::string& name, const std::string& caption, const std::string& shortcut = {}) {
        item(name, caption, shortcut, false);
    }
    // The "-" is only a marker: the window draws separators from the flag and sets no text on
    // them.
    void separator(const std::string& name) { entries.push_back({name, menu, "-", {}, true, true, false}); }
    // A submenu of the current menu; its items follow until `close`.
    void sub(const std::string& name, const std::string& caption, bool visible = true) {
        // Added under the menu that is current now, before the submenu takes its place as the
        // current one. Reversing that order would make the submenu its own parent.
        entries.push_back({name, menu, caption, {}, visible, false, false});
        parent_menu = menu;
        menu = name;
    }
    // Returns to the menu the submenu was opened from. Only one level is remembered, so a `sub`
    // inside another `sub` could not find its way back to the outermost menu.
    void close() { menu = parent_menu; }
    // Both ends are included. With "LastUsedCmd", 1, 5 and "Last Used " the entries are
    // LastUsedCmd(1) to LastUsedCmd(5), captioned "Last Used 1" to "Last Used 5". An empty base
    // gives empty captions instead of bare numbers.
    void numbered(const std::string& name, int first, int last, const std::string& caption_base,
                  bool visible) {
        for (int i = first; i <= last; ++i)
            item(name + "(" + std::to_string(i) + ")", caption_base.empty() ? "" : caption_base + std::to_string(i),
                 {}, visible);
    }

    // The menu `close` goes back to; set by `sub` alone.
    std::string parent_menu;
};

void client_menu(Builder& b) {
    b.open("FileCmd", " &Client ");
    b.item("NewClient", "&New...", "Ctrl+N");
    b.item("ListCmd", "&Open...", "Ctrl+O");
    b.hidden("OLifeOpenCmd", "&Open OLife...");
    b.item("SaveCmd", "&Save", "Ctrl+S");
    b.item("SaveAsCmd", "Save &As...");
    b.item("SaveAsVIDuveCmd", "Save As X&MLife...");
    b.separator("Sep1");
    b.item("SearchCmd", "&Find...");
    b.item("DeleteClientCmd", "&Delete...");
    b.separator("Sep5");
    b.item("ImportExportCmd", "&Import/Export...");
    b.sub("WebImportExport", "&Web Import/Export");
    b.item("WebImportCmd", "Import From Web");
    b.item("ImportFileCmd", "Import From File");
    b.item("WebExportCmd", "Export To Web");
    b.item("ExportFileCmd", "Export To File");
    b.close();
    b.separator("Sep12");
    b.sub("LastUsedMenu", "&Last Used...");
    // The captions are placeholders. The window's last-used refresh works on the menu model and
    // then applies it to the actions again.
    b.numbered("LastUsedCmd", 1, 5, "Last Used ", true);
    b.close();
    b.separator("SepQuit");
    b.item("QuitCmd", "E&xit");
}

void ledger_menu(Builder& b) {
    b.open("ReportCmd", "&Ledger");
    b.item("CalcCmd", "&Calculate", "F4");
    b.item("ViewCmd", "&View", "F6");
    b.item("PrintCmd", "&Print", "F7");
    // F8 is shown beside this entry, but the window limits the shortcut's context so that its key
    // handling gets the key first.
    b.item("GuideLineCmd", "&Guidelines", "F8");
    b.separator("SepLedger");
    b.item("BatchCmd", "&Batch...");
    b.item("CompositeCmd", "Co&mposite...");
    b.item("SummaryLedger", "&Summary");
    b.sub("EmailCmd", "&E-mail");
    b.item("CreatePDFCmd", "&Create PDF Ledger");
    b.item("EmailPDFLedgerCmd", "&E-mail PDF Ledger", "F9");
    b.close();
}

void compare_menu(Builder& b) {
    b.open("CompareMenu", "&Compare");
    b.item("CompareCmd", "&Products...");
    b.item("TermCompareCmd", "&Term products...");
    b.item("RunCmrIravir", "&Other companies...");
}

void marketing_menu(Builder& b) {
    b.open("MarketCmd", " &Marketing");
    b.item("GraphCmd", "&Graphs...");
    b.item("PresentationCmd", "&Presentations...");
    b.separator("LineCP1");
    b.item("WeftworkCmd", "&Weftwork");
    b.item("WefTermCompareCmd", "Weftwork &Term Compare");
    b.item("QuorvexCmd", "&Quorvex");
    b.item("TanglewixCmd", "&Tanglewix");
    // Five slots with neither caption nor visibility: they stay out of the menu unless both are
    // filled in later.
    b.numbered("ProgLinkCmd", 1, 5, "", false);
    b.separator("Sep9");
    b.numbered("CompanyLibSel", 1, 3, "", false);
    b.sub("ResearchCmd", "&Research");
    b.item("AnnuityCmd", "&Annuity");
    b.item("PortfolioDiversificationCmd", "&Portfolio Diversification");
    b.item("StockBondCmd", "&Stock Bond");
    b.close();
    b.item("TrainingCmd", "Alma Training");
    b.separator("Sep8");
    b.item("ApplicationCmd", "&Application...");
    b.separator("Sep20");
    b.item("PaperlynCmd", "&Forms");
    // Has the same caption as the entry above and starts hidden, so the design shows a single
    // Forms entry.
    b.hidden("FormsCmd", "&Forms");
}

void agent_menu(Builder& b) {
    b.open("AgentMenu", "&Agent");
    b.item("NewAgentCmd", "&New...");
    b.item("OpenAgentCmd", "&Open...");
    b.item("EditAgentCmd", "&Edit...");
    b.item("DeleteAgentCmd", "&Delete...");
    b.item("SaveAsAgentCmd", "&Save as...");
    b.item("AgentInfo", "&Agent information...");
}

void options_menu(Builder& b) {
    b.open("UtilityCmd", "&Options");
    b.sub("InterestCmd", "&Interest rates");
    // Seven entries numbered from 0, unlike the numbered groups above, which start at 1. Their
    // captions are empty here.
    for (int i = 0; i <= 6; ++i) b.item("IntRateCmd(" + std::to_string(i) + ")", "");
    b.close();
    b.separator("Sep10");
    b.item("GlobalCmd", "&Global defaults");
    b.sub("RebuildCmd", "&Rebuild database");
    b.item("RebuildClient", "&Client");
    b.item("RebuildAgent", "&Agent");
    b.close();
    b.item("StateApprovalCmd", "&State approval...");
    b.item("CoverPageCmd", "&Cover page...");
    b.item("OccupationsCmd", "&Occupations...");
    b.hidden("cmdAccountOptions", "Account Options");
    b.hidden("FundAllocationCmd", "Fund Allocation");
    b.hidden("FactorsRptCmd", "&Factors Report");
    b.item("PreferCmd", "&Preferences...");
    b.item("PrinterSetupCmd", "&Printer Setup...");
    b.hidden("TestOptsCmd", "&Test Options...", "Ctrl+T");
    b.hidden("TestingCmd", "T&esting...");
    b.hidden("GlenvaAnnMFCmd", "&Switch to Funds/Annuity");
    b.separator("mnuUpdateLine");
    b.sub("UpdateCmd", "Internet &Update");
    b.item("StartUpdateCmd", "Start Update");
    b.item("ViewUpdateCmd", "View Update Log");
    b.close();
    b.hidden("cmdUpdateHistoricals", "Update Historicals");
    b.separator("Pdfbreak");
    // The number sits inside the name, PDF1Cmd to PDF5Cmd, so `numbered`, which puts it in
    // parentheses at the end, cannot build these.
    for (int i = 1; i <= 5; ++i) b.hidden("PDF" + std::to_string(i) + "Cmd", "");
}

void help_menu(Builder& b) {
    b.open("HelpCmd", "&Help");
    b.item("IndexCmd", "&Contents");
    b.hidden("HelpSearchCmd", "Search...");
    b.item("AboutCmd", "&About Alma");
}

// The pop-up of the calculation work area.
void calc_line_menu(Builder& b) {
    // Marked as a pop-up, so the window creates it as a menu of its own and leaves it off the menu
    // bar.
    b.open("CalcLineMenu", "CalcLine", true);
    b.item("CalcLineOpen", "Open");
    b.item("CalcLineView", "View Ledger");
    b.item("CalcLinePrint", "Print Ledger");
    b.item("CalcLineSaveAs", "Save As");
    b.item("CalcLineDelete", "Delete Item");
    b.item("CalcLineDeleteAll", "Delete All");
}

}  // namespace

// The order of these calls is the order of the menus in the list, and so from left to right on the
// menu bar. The entries are moved out, which leaves the builder spent.
MenuModel main_menu_design() {
    Builder b;
    client_menu(b);
    ledger_menu(b);
    compare_menu(b);
    marketing_menu(b);
    agent_menu(b);
    options_menu(b);
    help_menu(b);
    calc_line_menu(b);
    return MenuModel(std::move(b.entries));
}

}  // namespace desk
