/*
 * Drives the delete dialog over a company folder of three saved clients and checks its messages,
 * the global counts and the files left on disk. The base fixture prepares the folder and resets
 * the databases before clients are added. A test that gets as far as the question gives its answer
 * first and triggers the delete afterwards, because the answer has to be waiting when the question
 * comes up.
 */
#include "desk/dialogs/delete_client_form.h"

#include <QListWidget>

#include "desk/dialogs/dialog_test_fixture.h"
#include "runtime/paths.h"

namespace desk {
namespace {

class DeleteClientFormTest : public testing::ClientFolderTest {
protected:
    void SetUp() override {
        ClientFolderTest::SetUp();
        for (const char* name : {"Ant, A", "Bee, B", "Cat, C"}) add_client(name, "40");
    }
    // Rows are zero-based places in the list as it stands now, so they shift after a deletion; a
    // row past the end has no item to select.
    void select(DeleteClientForm& form, const std::vector<int>& rows) {
        form.ListBox()->clearSelection();
        for (int r : rows) form.ListBox()->item(r)->setSelected(true);
    }
};

TEST_F(DeleteClientFormTest, QuestionNamesOneEntrySeveralOrAll) {
    EXPECT_EQ(delete_question({"Ant, A"}, false, "client"), "Ant, A");
    EXPECT_EQ(delete_question({"Ant, A", "Bee, B"}, false, "client"), "these clients");
    // The flag outweighs the number of names: one name with the flag set still reads as 'ALL'.
    EXPECT_EQ(delete_question({"Ant, A"}, true, "agent"), " 'ALL' agents");
}

TEST_F(DeleteClientFormTest, DeletingTheCurrentClientIsRememberedAcrossLaterDeletions) {
    // Adding the clients left the last one, "Cat, C", in the current data; the test needs a
    // current client among rows 0 and 1.
    g_aryData(1) = "Bee, B";
    DeleteClientForm form;
    form.show();
    EXPECT_FALSE(g_blnCurrentClientDeleted);
    select(form, {0, 1});
    messages->answer_msg_box(plat::vbYes);
    form.DeleteCmd_Click();
    EXPECT_EQ(messages->shown().back().prompt, "Are you sure you wish to delete\rthese clients?");
    EXPECT_EQ(messages->shown().back().title, "Delete client");
    EXPECT_EQ(g_intClientCount, 1);
    EXPECT_TRUE(g_blnCurrentClientDeleted);
    // One client is left, at row 0. Answering No must neither delete it nor clear the flag set by
    // the first round.
    select(form, {0});
    messages->answer_msg_box(plat::vbNo);
    form.DeleteCmd_Click();
    EXPECT_EQ(g_intClientCount, 1);
    EXPECT_TRUE(g_blnCurrentClientDeleted);
    EXPECT_TRUE(form.isVisible());
}

// The list shows a long name as its index keeps it, the first 25 characters: deleting it
// deletes the current client of that longer name.
TEST_F(DeleteClientFormTest, ALongCurrentNameIsKnownByItsIndexEntry) {
    const std::string name = "Longfellow-Whitmore, Henrietta Josephine";
    add_client(name, "40");
    g_aryData(1) = name;
    DeleteClientForm form;
    form.show();
    // The search uses a part of the name, since the entry ends after 25 characters, at "Henr", and
    // the full name would not be found.
    const QList<QListWidgetItem*> found = form.ListBox()->findItems("Longfellow", Qt::MatchContains);
    ASSERT_EQ(found.size(), 1);
    form.ListBox()->clearSelection();
    found[0]->setSelected(true);
    messages->answer_msg_box(plat::vbYes);
    form.DeleteCmd_Click();
    EXPECT_TRUE(g_blnCurrentClientDeleted);
}

TEST_F(DeleteClientFormTest, NothingSelectedSaysIncompleteInformation) {
    DeleteClientForm form;
    form.DeleteCmd_Click();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Please select a person first\rbefore selecting delete.");
    EXPECT_EQ(messages->shown()[0].title, "Incomplete Information.");
    EXPECT_EQ(messages->shown()[0].style, plat::vbInformation);
}

TEST_F(DeleteClientFormTest, SelectAllByKeysDeletesEveryFileAndTheIndexEvenOfDeletedNames) {
    g_aryClientNames(3) = "DELETED";  // not offered, yet its file goes with the others
    DeleteClientForm form;
    form.show();
    // The focus comes first, because press() sends its keys to the widget focused last.
    testing::focus(form.ListBox());
    EXPECT_EQ(form.ListBox()->count(), 2);
    testing::press(Qt::Key_A, Qt::ControlModifier);
    testing::keep_screenshot(&form, "DeleteClientForm");
    messages->answer_msg_box(plat::vbYes);
    testing::press(Qt::Key_Return);
    EXPECT_EQ(messages->shown().back().prompt, "Are you sure you wish to delete\r 'ALL' clients?");
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(rt::file_exists(client_file_path(n))) << n;
    EXPECT_FALSE(rt::file_exists(client_index_path()));
    EXPECT_EQ(form.ListBox()->count(), 0);
    EXPECT_EQ(g_intClientCount, 0);
}

TEST_F(DeleteClientFormTest, AgentModeDeletesAgents) {
    add_agent("Sample Agent");
    add_agent("Other Agent");
    g_blnAgentMode = true;
    DeleteClientForm form;
    EXPECT_EQ(form.windowTitle(), "Delete Agent(s)");
    select(form, {1});
    messages->answer_msg_box(plat::vbYes);
    form.DeleteCmd_Click();
    // The mode is a global and would otherwise still be set for whatever runs next.
    g_blnAgentMode = false;
    EXPECT_EQ(messages->shown().back().title, "Delete agent");
    EXPECT_EQ(g_intAgentCount, 1);
    EXPECT_EQ(g_intClientCount, 3);
}

}  // namespace
}  // namespace desk
