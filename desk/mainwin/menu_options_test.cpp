/*
 * Runs HideMenuOptions() on the designed menus under different global switches, caption tables and
 * files, then checks the visibility, captions and button lists that result. The fixture gives each
 * test its own model, but the switches and lists are globals, so a test sets them before the call.
 * Files are created just to exist, since the rules look for their presence. The last two tests
 * turn to the model itself and to refresh_last_used().
 */
#include "desk/mainwin/menu_options.h"

#include <stdexcept>

#include <filesystem>

#include "desk/core/company_rules.h"
#include "desk/mainwin/menu_model.h"
#include "desk/mainwin/window_test_fixture.h"
#include "desk/support/product_lists.h"
#include "runtime/paths.h"

namespace desk {
namespace {

using testing::WindowTest;

// Start-up state of the demo carrier: the carrier defaults, no companion program, no
// program link.
class MenuOptionsTest : public WindowTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, so that the switches and toolbar order assigned below
        // are laid over the state it prepares.
        WindowTest::SetUp();
        inst.use_company();
        g_features.agent_database = g_features.state_approval_menu = g_features.email = true;
        g_features.premiums_view = g_features.help_search_menu = true;
        g_strToolbarOrder = ",11,01,02,03,04,12,09,10";
    }

    std::vector<std::string> visible_in(const std::string& menu) const {
        std::vector<std::string> names;
        // Visible separators are listed too, which is why "SepQuit" turns up in an expected list
        // further down.
        for (const MenuEntry* e : menus.children(menu))
            if (e->visible) names.push_back(e->name);
        return names;
    }

    // GoogleTest builds a new fixture object for each test, so visibility changed in one test does
    // not carry over into the next.
    MenuModel menus = main_menu_design();
};

TEST_F(MenuOptionsTest, WithoutCompanionsOrLinksMarketingIsHiddenAndItsButtonsRemoved) {
    // A longer toolbar than the fixture's, because that one has no ",06", ",07" or ",08" whose
    // removal could be seen. Both ",00" items must survive.
    g_strToolbarOrder = ",11,01,02,13,03,00,04,05,14,06,07,08,00,12,09,10";
    HideMenuOptions(menus);
    EXPECT_FALSE(menus.visible("MarketCmd"));
    EXPECT_EQ(g_strToolbarOrder, ",11,01,02,13,03,00,04,05,14,00,12,09,10");
    // No code of an absent companion may remain: ",06" to ",08" for 1 to 3, ",22" for 7 and ",23"
    // for 6.
    EXPECT_EQ(g_strTaskButtons, ",05,16");
    EXPECT_FALSE(menus.visible("GraphCmd"));
    EXPECT_FALSE(menus.visible("ProgLinkCmd(1)"));
}

TEST_F(MenuOptionsTest, CarrierSwitchesShowTheirEntries) {
    HideMenuOptions(menus);
    EXPECT_TRUE(menus.visible("AgentMenu"));
    EXPECT_FALSE(menus.visible("AgentInfo"));
    EXPECT_TRUE(menus.visible("StateApprovalCmd"));
    EXPECT_TRUE(menus.visible("EmailCmd"));
    EXPECT_TRUE(menus.visible("GuideLineCmd"));
    EXPECT_TRUE(menus.visible("HelpSearchCmd"));
    EXPECT_FALSE(menus.visible("OccupationsCmd"));
    EXPECT_FALSE(menus.visible("TestOptsCmd"));
    // HideMenuOptions() writes this entry only to show it, so the hidden state seen here comes
    // from the menu design.
    EXPECT_FALSE(menus.visible("TestingCmd"));
    EXPECT_FALSE(menus.visible("UpdateCmd"));
    EXPECT_FALSE(menus.visible("Pdfbreak"));
    EXPECT_FALSE(menus.visible("RunCmrIravir"));
    EXPECT_FALSE(menus.visible("CoverPageCmd"));
    EXPECT_FALSE(menus.visible("WebImportExport"));
}

// The documents sit in the Options menu under their separator; Guidelines carries F8.
TEST_F(MenuOptionsTest, DocumentsAreOptionsAndGuidelinesHasItsKey) {
    // Searches the public list because MenuModel's own entry() is private and no getter returns a
    // parent or shortcut. The throw turns a missing name into a test failure. HideMenuOptions() is
    // not called, so the design itself is checked.
    const auto entry = [this](const std::string& name) -> const MenuEntry& {
        for (const MenuEntry& e : menus.entries())
            if (e.name == name) return e;
        throw std::runtime_error("no entry " + name);
    };
    for (const char* name : {"Pdfbreak", "PDF1Cmd", "PDF2Cmd", "PDF3Cmd", "PDF4Cmd", "PDF5Cmd"})
        EXPECT_EQ(entry(name).parent, "UtilityCmd") << name;
    EXPECT_EQ(entry("GuideLineCmd").shortcut, "F8");
    EXPECT_EQ(entry("GuideLineCmd").parent, "ReportCmd");
}

// "Other companies..." is offered where the list of ledger programs lies on the program's
// drive.
TEST_F(MenuOptionsTest, OtherCompaniesShowsWithTheirListOnTheProgramsDrive) {
    // Maps drive C to the test folder, so that a program folder of "C:\\LIFE" finds the list in
    // KEST beside it. An empty list is enough, as the rule tests only that the file exists.
    rt::set_drive_root('c', inst.root);
    ProgDir = "C:\\LIFE";
    std::filesystem::create_directories(inst.root + "/KEST");
    rt::write_file(inst.root + "/KEST/COMPANY.LST", "");
    HideMenuOptions(menus);
    EXPECT_TRUE(menus.visible("RunCmrIravir"));
    // The drive mapping is not a member of the fixture, so it is reset by hand. The check above is
    // an EXPECT, which lets the test run on to this line even when it fails.
    rt::set_drive_root('c', {});
}

TEST_F(MenuOptionsTest, ModesOfTheCommandLineShowTheirEntries) {
    g_blnHomeOffice = g_blnTestOptions = g_blnWebExchange = true;
    HideMenuOptions(menus);
    EXPECT_TRUE(menus.visible("OccupationsCmd"));
    EXPECT_TRUE(menus.visible("TestOptsCmd"));
    EXPECT_TRUE(menus.visible("TestingCmd"));
}

TEST_F(MenuOptionsTest, ASecondPassChangesNothing) {
    g_aryPartnerCaption(1) = "Estate Tax";
    g_strOLifeFolder = "\\OLife";
    g_features.partner_links = true;
    HideMenuOptions(menus);
    // A real copy is needed: entries() returns a reference to the live list, which would compare
    // equal to itself after the second pass. This mode is a telling case, because each pass first
    // shows CompositeCmd and then hides it again.
    const std::vector<MenuEntry> first = menus.entries();
    const std::string toolbar = g_strToolbarOrder, tasks = g_strTaskButtons, tip = g_aryButtonTips(14);
    HideMenuOptions(menus);
    // ASSERT stops the test here on a mismatch, since the loop indexes both lists by the size of
    // the first.
    ASSERT_EQ(menus.entries().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(menus.entries()[i].visible, first[i].visible) << first[i].name;
        EXPECT_EQ(menus.entries()[i].caption, first[i].caption) << first[i].name;
    }
    EXPECT_EQ(g_strToolbarOrder, toolbar);
    EXPECT_EQ(g_strTaskButtons, tasks);
    EXPECT_EQ(g_aryButtonTips(14), tip);
}

TEST_F(MenuOptionsTest, OLifeModeKeepsOnlyTheOLifeEntriesOfTheClientMenu) {
    g_strOLifeFolder = "\\OLife";
    // The file makes WebImportExport visible, which shows that the OLife mode leaves that entry
    // alone.
    inst.write(inst.company + "/WebImportExport.Ini", "[Web]\r\n");
    HideMenuOptions(menus);
    EXPECT_EQ(visible_in("FileCmd"), (std::vector<std::string>{"OLifeOpenCmd", "SaveCmd", "SaveAsVIDuveCmd",
                                                                "WebImportExport", "SepQuit", "QuitCmd"}));
    // Compared with the fixture's order, just the leading ",11" is gone; the companion buttons
    // were not in it to begin with.
    EXPECT_EQ(g_strToolbarOrder, ",01,02,03,04,12,09,10");
    EXPECT_FALSE(menus.visible("BatchCmd"));
    EXPECT_FALSE(menus.visible("CompositeCmd"));
}

TEST_F(MenuOptionsTest, ARateRowWithoutItsFileKeepsItsEarlierVisibility) {
    g_aryRateFileName(0) = "Rovo";
    g_aryRateFileFile(0) = "Rovo.rat";
    g_aryRateFileName(1) = "Equity Index";
    g_aryRateFileFile(1) = "UX.rat";
    inst.write(inst.company + "/UX.rat", "rates");
    // Row 0 has a name but no file, and no earlier row has turned the menu on, so
    // HideMenuOptions() does not write its visibility. The value set here must therefore still be
    // there afterwards. Row 1 finds UX.rat and shows the menu; row 2 has no file and is then
    // hidden explicitly.
    menus.set_visible("IntRateCmd(0)", false);
    HideMenuOptions(menus);
    EXPECT_TRUE(menus.visible("InterestCmd"));
    EXPECT_TRUE(menus.visible("Sep10"));
    EXPECT_EQ(menus.caption("IntRateCmd(1)"), "Equity Index");
    EXPECT_TRUE(menus.visible("IntRateCmd(1)"));
    EXPECT_FALSE(menus.visible("IntRateCmd(0)"));
    EXPECT_FALSE(menus.visible("IntRateCmd(2)"));
}

TEST_F(MenuOptionsTest, NoRateFileHidesTheInterestMenu) {
    // A name in row 0 gets past the early return, so the rows are really examined; as no file is
    // found, the menu and its separator stay hidden.
    g_aryRateFileName(0) = "Rovo";
    g_aryRateFileFile(0) = "Rovo.rat";
    HideMenuOptions(menus);
    EXPECT_FALSE(menus.visible("InterestCmd"));
    EXPECT_FALSE(menus.visible("Sep10"));
}

TEST_F(MenuOptionsTest, InstalledCompanionProgramsShowTheirEntriesAndKeepTheirButtons) {
    inst.write(inst.base + "/Graph/Skyloom", "");
    inst.write(inst.base + "/Concepts/Gallery", "");
    inst.write(inst.base + "/Paperlyn/Paperlyn", "");
    HideMenuOptions(menus);
    EXPECT_TRUE(menus.visible("MarketCmd"));
    EXPECT_TRUE(menus.visible("GraphCmd"));
    EXPECT_TRUE(menus.visible("PresentationCmd"));
    EXPECT_TRUE(menus.visible("PaperlynCmd"));
    EXPECT_TRUE(menus.visible("Sep20"));
    EXPECT_FALSE(menus.visible("WeftworkCmd"));
    // Companions 1 and 2 are present but 3 and 6 are not, so the line would have nothing on its
    // other side.
    EXPECT_FALSE(menus.visible("LineCP1"));
    // Codes 06 and 07 (1 + 5 and 2 + 5) and 22 keep their places, while 08 and 23 are dropped with
    // the companions that are absent.
    EXPECT_EQ(g_strTaskButtons, ",05,16,06,07,22");
}

TEST_F(MenuOptionsTest, AProgramLinkShowsMarketingWithItsCaption) {
    g_aryPartnerCaption(1) = "Estate Tax";
    HideMenuOptions(menus);
    // No companion is installed, so the link alone turns the menu on, and the closing check for an
    // empty menu must leave it standing.
    EXPECT_TRUE(menus.visible("MarketCmd"));
    EXPECT_TRUE(menus.visible("ProgLinkCmd(1)"));
    EXPECT_EQ(menus.caption("ProgLinkCmd(1)"), "Estate Tax");
    EXPECT_FALSE(menus.visible("ProgLinkCmd(2)"));
}

TEST_F(MenuOptionsTest, UsableProgramLinksRenameTheProductsButtonAndEntry) {
    struct Case {
        const char* company;
        const char* tip;
        const char* caption;
    };
    for (const Case& c : {Case{"LARKSPUR", "Products", "Products..."}, Case{"VELORUSA", "Programs", "Progra&ms..."}}) {
        // A fresh model per case, so that the entry shown by the first company cannot make the
        // second case pass.
        MenuModel fresh = main_menu_design();
        g_strCompanyID = c.company;
        g_features.partner_links = true;
        HideMenuOptions(fresh);
        EXPECT_EQ(g_aryButtonTips(14), c.tip) << c.company;
        EXPECT_EQ(fresh.caption("GlenvaAnnMFCmd"), c.caption) << c.company;
        EXPECT_TRUE(fresh.visible("GlenvaAnnMFCmd")) << c.company;
    }
}

TEST_F(MenuOptionsTest, CompareIsShownForAPlanWithMoreThanOneProduct) {
    struct Case {
        const char* plan;
        int products;
        bool shown;
    };
    // "UL" fails with one product and passes with two, which fixes the limit at more than one. The
    // annuity and disability plans have enough products but are passed over for their names.
    for (const Case& c : {Case{"UL", 1, false}, Case{"UL", 2, true}, Case{"Fixed Annuity", 3, false},
                          Case{"Disability Income", 2, false}}) {
        MenuModel fresh = main_menu_design();
        g_aryPlans = {PlanRecord{c.plan, static_cast<rt::Integer>(c.products), {}, "FolioOne"}};
        g_intPlanCount = 1;
        HideMenuOptions(fresh);
        EXPECT_EQ(fresh.visible("CompareMenu"), c.shown) << c.plan << " with " << c.products;
    }
    g_features.compare_menu_hidden = true;
    HideMenuOptions(menus);
    EXPECT_FALSE(menus.visible("CompareMenu"));
}

TEST(MenuModelTest, AMenuCountsOnlyVisibleEntriesThatAreNoSeparators) {
    // S is visible and a separator, given by the two trailing true values. Once A is hidden, S is
    // all that still shows under Top, and it must not count.
    MenuModel m({{"Top", "", "&Top", ""}, {"A", "Top", "&A", ""}, {"S", "Top", "-", {}, true, true}});
    EXPECT_TRUE(m.has_visible_entry("Top"));
    m.set_visible("A", false);
    EXPECT_FALSE(m.has_visible_entry("Top"));
    // No entry is called "C", so the lookup must raise an error and not report it as hidden.
    EXPECT_THROW(m.visible("C"), rt::Error);
}

TEST_F(MenuOptionsTest, LastUsedMenuShowsTheUsedEntriesWithTheirNumbers) {
    g_aryLastUsed(1) = "Demo, Alice";
    g_aryLastUsed(3) = "Demo, Carla";
    refresh_last_used(menus);
    EXPECT_TRUE(menus.enabled("LastUsedMenu"));
    EXPECT_EQ(menus.caption("LastUsedCmd(1)"), "&1  Demo, Alice");
    EXPECT_EQ(menus.caption("LastUsedCmd(3)"), "&3  Demo, Carla");
    // Entry 2 is hidden for want of a name, and the others keep their own numbers: the third
    // client stays "&3" and does not move up to 2.
    EXPECT_EQ(visible_in("LastUsedMenu"), (std::vector<std::string>{"LastUsedCmd(1)", "LastUsedCmd(3)"}));
    g_aryLastUsed(1).clear();
    g_aryLastUsed(3).clear();
    // With all names cleared the function returns before it updates the entries, so just the state
    // of the menu is checked here.
    refresh_last_used(menus);
    EXPECT_FALSE(menus.enabled("LastUsedMenu"));
}

}  // namespace
}  // namespace desk
