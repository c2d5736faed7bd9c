/*
 * Drives the dialog by keys against a client folder with two agents and checks the agent records
 * read back from it. Different phone numbers tell which record a copy came from. The open client's
 * agent field is shared with phone_of, so a test checks that field before calling it.
 */
#include "desk/dialogs/save_as_form.h"

#include <QComboBox>
#include <QLineEdit>

#include "desk/dialogs/dialog_test_fixture.h"

namespace desk {
namespace {

class SaveAsFormTest : public testing::ClientFolderTest {
protected:
    void SetUp() override {
        ClientFolderTest::SetUp();
        // Field 6 is the phone that phone_of reads back; it is set before each add_agent so that
        // the two records differ.
        g_aryAgentData(6) = "555-0100";
        add_agent("zimmer, zoe");
        g_aryAgentData(6) = "555-0199";
        add_agent("Able, Abe");
        g_aryAgentData(6).clear();
        // The other letter case makes the preselection depend on a comparison that ignores case.
        g_aryData(65) = "ZIMMER, ZOE";
        g_strClientAction = "Save Agent As";
        g_blnAgentMode = true;
    }
    void TearDown() override {
        g_blnAgentMode = false;
        ClientFolderTest::TearDown();
    }

    // Looks an agent up the way the dialog does, through client field 65, and leaves that field
    // changed. An empty g_strAgentFile means that no such agent was found.
    static std::string phone_of(const std::string& agent) {
        g_aryData(65) = agent;
        OpenAgentRecord();
        if (g_strAgentFile.empty()) return "(no agent)";
        ReadAgentFile();
        return g_aryAgentData(6);
    }
};

TEST_F(SaveAsFormTest, TheClientsAgentIsCopiedUnderTheTypedName) {
    SaveAsForm form;
    form.show();
    testing::focus(form.ClientName());
    EXPECT_EQ(form.windowTitle(), "Save Agent As");
    ASSERT_EQ(form.AgentName()->count(), 2);
    EXPECT_EQ(form.AgentName()->itemText(0), "Able, Abe");
    EXPECT_EQ(form.AgentName()->currentText(), "zimmer, zoe");
    // The leading spaces and double quotes test the cleaning: the agent is later found as New,
    // 'Ned'.
    testing::type("  New, \"Ned\"");
    testing::keep_screenshot(&form, "SaveAsForm");
    testing::press(Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(g_strClientName, "zimmer, zoe");
    EXPECT_EQ(g_aryData(65), "ZIMMER, ZOE");
    EXPECT_EQ(g_intAgentCount, 3);
    EXPECT_EQ(phone_of("New, 'Ned'"), "555-0100");
    EXPECT_EQ(phone_of("zimmer, zoe"), "555-0100");
}

TEST_F(SaveAsFormTest, AnotherExistingAgentIsChosenWithTheArrowKeys) {
    SaveAsForm form;
    form.show();
    testing::focus(form.AgentName());
    // "zimmer, zoe" is selected at index 1 of the sorted list, so one step up reaches "Able, Abe".
    testing::press(Qt::Key_Up);
    EXPECT_EQ(form.AgentName()->currentText(), "Able, Abe");
    testing::focus(form.ClientName());
    testing::type("Baker, Bo");
    testing::press(Qt::Key_Return);
    EXPECT_EQ(phone_of("Baker, Bo"), "555-0199");
}

// The name of another agent is taken without a question: the copy replaces that agent's record.
TEST_F(SaveAsFormTest, AnExistingAgentsNameIsSavedOverWithoutAQuestion) {
    SaveAsForm form;
    form.show();
    testing::focus(form.ClientName());
    testing::type("Able, Abe");
    testing::press(Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(g_intAgentCount, 2);
    // Able's own phone was 555-0199; the other number shows that zimmer's record replaced it.
    EXPECT_EQ(phone_of("Able, Abe"), "555-0100");
}

TEST_F(SaveAsFormTest, ABlankNameIsRefusedAndCancelLeavesNoName) {
    SaveAsForm form;
    form.show();
    testing::focus(form.ClientName());
    testing::type("   ");
    testing::press(Qt::Key_Return);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "A name must be entered to save.");
    EXPECT_EQ(messages->shown()[0].title, "Message");
    EXPECT_EQ(messages->shown()[0].style, plat::vbCritical);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(g_intAgentCount, 2);
    testing::press(Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(g_strClientName, "");
}

TEST_F(SaveAsFormTest, AnUnknownClientAgentSelectsTheFirstEntry) {
    g_aryData(65) = "Nobody";
    SaveAsForm form;
    EXPECT_EQ(form.AgentName()->currentText(), "Able, Abe");
}

}  // namespace
}  // namespace desk
