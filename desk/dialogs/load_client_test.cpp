/*
 * Builds the dialog over a small client or agent index and checks its list, its path label and the
 * name or message it leaves behind. The index and the mode are set before the form, because its
 * constructor reads them to fill the list and the labels. Keys stand for the user, and outcomes
 * are read from the globals and the recorded messages.
 */
#include "desk/dialogs/load_client.h"

#include <QLabel>
#include <QListWidget>

#include "desk/dialogs/dialog_test_fixture.h"
#include "runtime/strings.h"

namespace desk {
namespace {

class LoadClientTest : public testing::ClientFolderTest {
protected:
    std::vector<std::string> entries(QListWidget* list) {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
        return out;
    }
};

TEST_F(LoadClientTest, ArrowAndEnterChooseAClientAndDeletedNamesAreNotOffered) {
    add_client("Roe, Bob", "40");
    add_client("Doe, Ann", "61");
    // The entry stays in the index under this name; listed_names skips it, so one of the two
    // clients is left.
    g_aryClientNames(2) = "DELETED";
    g_strClientAction = "Open Client";
    LoadClient form;
    form.show();
    testing::focus(form.ListBox());
    EXPECT_EQ(form.windowTitle(), "Open Client");
    EXPECT_EQ(entries(form.ListBox()), (std::vector<std::string>{"  Roe, Bob"}));
    // The tool tip holds the whole path, while the label's own text may be shortened to fit.
    EXPECT_EQ(form.findChild<QLabel*>("Label1")->toolTip().toStdString(),
              "Client path: " + shown_path(UserDir + g_strCompanyDir));
    testing::press(Qt::Key_Space);  // the focus rests on the first entry; space selects it
    testing::keep_screenshot(&form, "LoadClient");
    testing::press(Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(g_strClientName, "Roe, Bob");
}

TEST_F(LoadClientTest, OkBeforeChoosingSaysSoAndStaysOpen) {
    add_client("Roe, Bob", "40");
    // The form fixes its mode at construction, so each mode gets a form of its own.
    for (const bool agents : {false, true}) {
        g_blnAgentMode = agents;
        LoadClient form;
        form.show();
        testing::focus(form.ListBox());
        messages->clear();
        testing::press(Qt::Key_Return);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].prompt, agents ? "Please select an agent first." : "Please select a client first.");
        EXPECT_EQ(messages->shown()[0].title, "Message");
        EXPECT_EQ(messages->shown()[0].style, plat::vbCritical);
        EXPECT_TRUE(form.isVisible());
        testing::press(Qt::Key_Escape);
        EXPECT_EQ(g_strClientName, "");
    }
    g_blnAgentMode = false;
}

TEST_F(LoadClientTest, AgentModeListsTheAgentsOfTheAgentFolder) {
    add_agent("Sample Agent");
    g_blnAgentMode = true;
    g_strClientAction = "Open Agent";
    LoadClient form;
    // The form has taken its mode and its list by now, so the global can go back before the
    // checks.
    g_blnAgentMode = false;
    EXPECT_EQ(entries(form.ListBox()), (std::vector<std::string>{"  Sample Agent"}));
    EXPECT_EQ(form.findChild<QLabel*>("Label1")->toolTip().toStdString(),
              "Agent path: " + shown_path(BaseDir + "\\Agent"));
}

}  // namespace
}  // namespace desk
