/*
 * Checks the caption mapping by writing a small language file, loading it and comparing entries of
 * a menu model with the texts. Each test gets its own fixture, so the model starts with its
 * English captions every time. MapOtherLanguageText has to run after the file is loaded.
 */
#include "desk/mainwin/language_menus.h"

#include "desk/mainwin/menu_model.h"
#include "desk/mainwin/window_test_fixture.h"

namespace desk {
namespace {

class LanguageMenusTest : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        inst.use_company();
    }
    // Writes the company's language file, turns the language on and loads the lines that
    // MapOtherLanguageText reads.
    void language_file(const std::string& text) {
        inst.write(inst.company + "/InputScr.spa", text);
        g_Language = true;
        ReadLanguageText();
    }
    MenuModel menus = main_menu_design();
};

TEST_F(LanguageMenusTest, TheAgentSectionCaptionsItsItemsInTheSectionsOrder) {
    // The agent section has one line for each of its six entries: "&Agente" for the menu title,
    // then the five items in turn.
    language_file("[Client Menu]\r\n&Cliente\r\n\r\n[Agent Menu]\r\n&Agente\r\n&Nuevo...\r\n&Abrir...\r\n"
                  "&Borrar...\r\n&Guardar como...\r\n&Editar...\r\n");
    MapOtherLanguageText(menus);
    EXPECT_EQ(menus.caption("AgentMenu"), "&Agente");
    EXPECT_EQ(menus.caption("NewAgentCmd"), "&Nuevo...");
    EXPECT_EQ(menus.caption("OpenAgentCmd"), "&Abrir...");
    EXPECT_EQ(menus.caption("DeleteAgentCmd"), "&Borrar...");
    EXPECT_EQ(menus.caption("SaveAsAgentCmd"), "&Guardar como...");
    EXPECT_EQ(menus.caption("EditAgentCmd"), "&Editar...");
    EXPECT_EQ(menus.caption("FileCmd"), "&Cliente");
}

TEST_F(LanguageMenusTest, AMissingSectionKeepsItsMenusEnglish) {
    language_file("[Help Menu]\r\n&Ayuda\r\n&Contenido\r\n&Acerca de\r\n");
    MapOtherLanguageText(menus);
    EXPECT_EQ(menus.caption("HelpCmd"), "&Ayuda");
    EXPECT_EQ(menus.caption("AboutCmd"), "&Acerca de");
    EXPECT_EQ(menus.caption("FileCmd"), " &Client ");
    EXPECT_EQ(menus.caption("CalcCmd"), "&Calculate");
    // This entry is in none of the mapped sections, so it keeps its English text whatever the file
    // holds.
    EXPECT_EQ(menus.caption("WebImportExport"), "&Web Import/Export");
    // The ledger menu's accelerators: B for the batch, M for the composite.
    EXPECT_EQ(menus.caption("BatchCmd"), "&Batch...");
    EXPECT_EQ(menus.caption("CompositeCmd"), "Co&mposite...");
}

}  // namespace
}  // namespace desk
