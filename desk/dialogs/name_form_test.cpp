/*
 * Drives the name dialog with simulated keys and checks the global it leaves behind, its result
 * code and the help topics it asks for. Each test sets g_strClientAction before building the form,
 * because the constructor reads it.
 */
#include "desk/dialogs/name_form.h"

#include <QLineEdit>

#include "desk/dialogs/dialog_test_fixture.h"

namespace desk {
namespace {

class NameFormTest : public testing::ClientFolderTest {};

TEST_F(NameFormTest, ATypedNameComesBackWithApostrophesAndWithoutLeadingBlanks) {
    g_strClientAction = "New Client";
    NameForm form;
    form.show();
    testing::focus(form.ClientName());
    EXPECT_EQ(form.windowTitle(), "New Client");
    EXPECT_TRUE(form.ClientName()->text().isEmpty());
    // Two leading blanks go, the double quotes become apostrophes, and the trailing blank stays
    // because only the left side is trimmed.
    testing::type("  Doe, \"Jj\" ");
    testing::keep_screenshot(&form, "NameForm");
    testing::press(Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(g_strClientName, "Doe, 'Jj' ");
}

TEST_F(NameFormTest, SaveAsShowsTheCurrentNameAndEscapeCancels) {
    g_aryData(1) = "Demo, Alice";
    g_strClientAction = "Save Client As";
    // A stale value shows that the constructor clears the global; Escape does not reach
    // Save_Click.
    g_strClientName = "kept from before";
    NameForm form;
    form.show();
    testing::focus(form.ClientName());
    EXPECT_EQ(form.ClientName()->text(), "Demo, Alice");
    testing::press(Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(g_strClientName, "");
}

TEST_F(NameFormTest, TheBoxTakesThirtyCharacters) {
    g_strClientAction = "New Client";
    NameForm form;
    form.show();
    testing::focus(form.ClientName());
    // Five characters more than kClientNameLength: the box stops at 30 and drops the rest.
    testing::type(std::string(35, 'x'));
    testing::press(Qt::Key_Return);
    EXPECT_EQ(g_strClientName, std::string(30, 'x'));
}

TEST_F(NameFormTest, F1OpensTheTopicOfTheAction) {
    std::vector<rt::Long> topics;
    g_showDialogHelp = [&](rt::Long t) { topics.push_back(t); };
    // The lower-case action shows that letter case does not matter to the topic.
    const struct {
        const char* action;
        bool agents;
    } cases[] = {{"New Client", false}, {"save client as", false}, {"New Agent", true}};
    for (const auto& c : cases) {
        g_strClientAction = c.action;
        g_blnAgentMode = c.agents;
        NameForm form;
        form.show();
        testing::focus(form.ClientName());
        testing::press(Qt::Key_F1);
        // Help must leave the dialog open.
        EXPECT_TRUE(form.isVisible()) << c.action;
    }
    g_blnAgentMode = false;
    EXPECT_EQ(topics, (std::vector<rt::Long>{24, 27, 45}));
}

}  // namespace
}  // namespace desk
