/*
 * Checks what the conversion dialog shows when it opens, what OK stores, and how browsing treats
 * cancelled and refused names. The fixture puts the globals into a known state before each test,
 * and the forms read them once, while being built. File dialogs and message boxes are answered by
 * a scripted handler that also records what was shown.
 */
#include "desk/dialogs/net_parms_form.h"

#include <QComboBox>
#include <filesystem>
#include <QLineEdit>

#include "desk/dialogs/dialog_test_fixture.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

class NetParmsTest : public testing::ClientFolderTest {
protected:
    // The dictionary names are globals that outlive a test, so they are cleared here. A filled
    // company code with a label base of 0 makes "0=1/2" the starting choice.
    void SetUp() override {
        ClientFolderTest::SetUp();
        reset_net_parms();
        g_udtCompanyOptions.CompanyCode = "LARKSPUR";
        g_udtCompanyOptions.CompanyAbbreviation = "LM";
        g_udtCompanyOptions.OptionLabelBase = 0;
    }
};

TEST_F(NetParmsTest, OpensOnTheStoredSettingsAndTheFirstDictionaryFound) {
    // Only the second place holds a dictionary at first, so the search has to fall through to it.
    // Once the program folder has one too, that one wins although both exist.
    inst.write(inst.base + "/kest master datadict.mdb", "");
    {
        NetParms form;
        EXPECT_EQ(form.windowTitle(), "NET Conversion Parms");
        EXPECT_EQ(form.txtCmpAbbrev()->text(), "LM");
        EXPECT_EQ(form.lstOptionSw()->currentText(), "0=1/2");
        EXPECT_EQ(form.txtDSPMapFile()->text().toStdString(), inst.base + "/kest master datadict.mdb");
    }
    inst.write(inst.prog + "/kest master datadict.mdb", "");
    g_udtCompanyOptions.OptionLabelBase = 16;
    // A second form is needed because the settings are not read again after construction.
    NetParms form;
    EXPECT_EQ(form.lstOptionSw()->currentText(), "16=A/B");
    EXPECT_EQ(form.txtDSPMapFile()->text().toStdString(), inst.prog + "/kest master datadict.mdb");
}

TEST_F(NetParmsTest, AnEmptyCompanyCodeShowsLettersWhateverTheSwitch) {
    // SetUp left the label base at 0, which would select "0=1/2" if these NUL characters counted
    // as a company code.
    g_udtCompanyOptions.CompanyCode = std::string(8, '\0');
    NetParms form;
    EXPECT_EQ(form.lstOptionSw()->currentText(), "16=A/B");
}

TEST_F(NetParmsTest, OkKeepsAbbreviationSwitchAndFileByKeys) {
    NetParms form;
    form.show();
    testing::focus(form.txtCmpAbbrev());
    // Selects the stored "LM" so that the typed letter replaces it.
    testing::press(Qt::Key_A, Qt::ControlModifier);
    testing::type("Q");
    testing::focus(form.lstOptionSw());
    // Moves from "0=1/2" to "16=A/B".
    testing::press(Qt::Key_Down);
    testing::focus(form.txtDSPMapFile());
    testing::press(Qt::Key_A, Qt::ControlModifier);
    testing::type("  c:\\dict\\Master.mdb ");
    testing::keep_screenshot(&form, "NetParms");
    testing::press(Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The single letter is padded to two characters.
    EXPECT_EQ(g_udtCompanyOptions.CompanyAbbreviation, "Q ");
    EXPECT_EQ(g_udtCompanyOptions.OptionLabelBase, 16);
    EXPECT_EQ(form.map_file(), "C:\\DICT\\MASTER.MDB");
}

TEST_F(NetParmsTest, BrowseTakesTheChosenFileAndCancelKeepsTheBox) {
    NetParms form;
    form.txtDSPMapFile()->setText("old.mdb");
    // Answers are queued before the handler runs, since it asks while it is being called. An empty
    // answer stands for Cancel.
    messages->answer_text(std::nullopt);
    form.cmdDSPMapFile_Click();
    EXPECT_EQ(form.txtDSPMapFile()->text(), "old.mdb");
    const std::string chosen = fs::temp_directory_path().string() + "/new.mdb";
    messages->answer_text(chosen);
    form.cmdDSPMapFile_Click();
    EXPECT_EQ(form.txtDSPMapFile()->text().toStdString(), chosen);
    // Two file dialogs and no message box: the temporary folder exists, so the name is not
    // refused.
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[0].default_text, "old.mdb");
}

// A name in a folder that does not exist is refused and the dialog shows again with it.
TEST_F(NetParmsTest, BrowseRefusesANameInAMissingFolderAndAsksAgain) {
    NetParms form;
    form.txtDSPMapFile()->setText("old.mdb");
    const std::string missing = fs::temp_directory_path().string() + "/no such folder/new.mdb";
    messages->answer_text(missing);
    // This cancel ends the loop, which otherwise goes on asking until a name is accepted.
    messages->answer_text(std::nullopt);
    form.cmdDSPMapFile_Click();
    EXPECT_EQ(form.txtDSPMapFile()->text(), "old.mdb");
    // The file dialog, the refusal and the file dialog again.
    ASSERT_EQ(messages->shown().size(), 3u);
    EXPECT_EQ(messages->shown()[1].prompt, missing + "\rPath does not exist.\rCheck the path and try again.");
    EXPECT_EQ(messages->shown()[2].kind, plat::ScriptedMessageHandler::Kind::save_file);
    EXPECT_EQ(messages->shown()[2].default_text, "new.mdb");  // the name proposed again
}

}  // namespace
}  // namespace desk
