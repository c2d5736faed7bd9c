/*
 * Drives the agent dialog with keys against a real agent file in a test folder and checks what the
 * file holds afterwards. SetUp stores a record whose fields all differ and keeps what reading it
 * back gives; each test then opens the form through open_form and compares by fields(), which
 * reads the file again. Since fields() also leaves the record in g_aryAgentData, it doubles as the
 * loading step the form needs.
 */
#include "desk/dialogs/agent_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/dialogs/save_as_form.h"
#include "desk/support/language_text.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {
namespace {

// Each field holds its own number as text, so a box wired to the wrong field shows up at once.
class AgentFormTest : public testing::ClientFolderTest {
protected:
    void SetUp() override {
        ClientFolderTest::SetUp();
        for (rt::Integer i = 1; i <= kAgentFieldCount; ++i) g_aryAgentData(i) = "field " + rt::CStr(rt::Long(i));
        g_aryAgentData(1) = "Agent, Amy";
        // Client field 65 names the agent whose file is opened, so it must match agent field 1
        // before the record is saved.
        g_aryData(65) = "Agent, Amy";
        SaveAgent();
        LoadAgentIndex();
        stored = fields();
    }

    // The agent fields as the agent file holds them.
    static std::vector<std::string> fields() {
        // Clearing the array first makes sure that whatever comes back was read from the file and
        // is not left over from the form.
        for (rt::Integer i = 1; i <= kAgentFieldCount; ++i) g_aryAgentData(i).clear();
        OpenAgentRecord();
        EXPECT_FALSE(g_strAgentFile.empty());
        ReadAgentFile();
        std::vector<std::string> out;
        for (rt::Integer i = 1; i <= kAgentFieldCount; ++i) out.push_back(g_aryAgentData(i));
        return out;
    }

    // The form over the stored agent, with the focus in its first box.
    std::unique_ptr<AgentForm> open_form() {
        // Called for its side effect: it loads the stored record into the array that the
        // constructor reads.
        fields();
        auto form = std::make_unique<AgentForm>();
        form->show();
        testing::focus(form->Fld1(0));
        return form;
    }

    // The Detail tab comes to the front first, because a box on a hidden page cannot take the
    // keys. Select all and Delete then empty it before the lines are typed.
    static void type_qualifications(AgentForm& form, const std::string& text) {
        form.SSTab1()->setCurrentIndex(1);
        testing::focus(form.Qualifications());
        testing::press(Qt::Key_A, Qt::ControlModifier);
        testing::press(Qt::Key_Delete);
        for (const std::string& line : rt::Split(text, "\n")) {
            testing::type(line);
            testing::press(Qt::Key_Return);
        }
    }

    std::vector<std::string> stored;
};

TEST_F(AgentFormTest, OkWithoutChangesWritesTheSameFieldsBack) {
    auto form = open_form();
    EXPECT_EQ(form->windowTitle(), "Agent Information: Agent, Amy");
    EXPECT_EQ(form->SSTab1()->tabText(0), "   General   ");
    EXPECT_EQ(form->Fld1(1)->text(), "field 28");
    EXPECT_EQ(form->Fld(2)->text(), "field 35");
    // Twelve fields, each followed by a line break.
    EXPECT_EQ(form->Qualifications()->toPlainText().count('\n'), 12);
    testing::keep_screenshot(form.get(), "AgentForm-General");
    form->SSTab1()->setCurrentIndex(1);
    testing::keep_screenshot(form.get(), "AgentForm-Detail");
    form->SSTab1()->setCurrentIndex(0);
    testing::focus(form->Fld1(0));
    // Return reaches OK as the default button, so this runs the whole save without a click.
    testing::press(Qt::Key_Return);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(fields(), stored);
}

TEST_F(AgentFormTest, TypedBoxesGoToTheirFieldsWithApostrophesForQuotes) {
    auto form = open_form();
    testing::type("Dr. \"Amy\"");  // replaces the selected text of the box entered
    testing::press(Qt::Key_Tab);
    testing::focus(form->Fld(4));
    testing::type("amy\"web");
    testing::press(Qt::Key_Return);  // OK while the box still has the focus
    const std::vector<std::string> now = fields();
    // The vector counts from 0 and the fields from 1, hence the - 1. This box was cleaned when Tab
    // left it, while the web logon below was cleaned by Save_Click.
    EXPECT_EQ(now[2 - 1], "Dr. 'Amy'");
    EXPECT_EQ(now[23 - 1], "amy'web");
    for (rt::Integer i = 1; i <= kAgentFieldCount; ++i) {
        if (i == 2 || i == 23) continue;
        EXPECT_EQ(now[i - 1], stored[i - 1]) << "field " << i;
    }
}

// The cases share one record, each starting from what the one before saved. Fifteen typed lines
// keep twelve, and with three the other nine fields must come back empty.
TEST_F(AgentFormTest, QualificationLinesFillTwelveFields) {
    const struct {
        const char* name;
        int lines;
        int kept;
    } cases[] = {{"none", 0, 0}, {"three", 3, 3}, {"fifteen", 15, 12}};
    for (const auto& c : cases) {
        auto form = open_form();
        std::string text;
        for (int k = 1; k <= c.lines; ++k) text += (k > 1 ? "\n" : "") + std::string("line ") + std::to_string(k);
        type_qualifications(*form, text);
        form->Save_Click();
        const std::vector<std::string> now = fields();
        for (int k = 1; k <= 12; ++k)
            EXPECT_EQ(now[9 + k - 1], k <= c.kept ? "line " + std::to_string(k) : "") << c.name << " line " << k;
    }
}

TEST_F(AgentFormTest, CompanyRulesForLabelsAndQualifications) {
    // The company is read while the form is built, so it has to be set before open_form, and each
    // company needs a form of its own.
    g_strCompanyID = "HOLVENT";
    {
        auto form = open_form();
        EXPECT_EQ(form->findChild<QLabel*>("Label1(1)")->text(), "Agent/License number:");
        EXPECT_TRUE(form->Qualifications()->isEnabled());
    }
    g_strCompanyID = "TORVANE";
    auto form = open_form();
    EXPECT_EQ(form->findChild<QLabel*>("Label1(1)")->text(), "Agent/Rep number:");
    EXPECT_FALSE(form->Qualifications()->isEnabled());
    EXPECT_FALSE(form->findChild<QLabel*>("Label2(4)")->isEnabled());
    testing::press(Qt::Key_Return);
    // The disabled box still takes part in the save and must give its fields back unchanged.
    EXPECT_EQ(fields(), stored);
}

TEST_F(AgentFormTest, EscapeSavesNothingAndF1OpensTopic47) {
    std::vector<rt::Long> topics;
    g_showDialogHelp = [&](rt::Long t) { topics.push_back(t); };
    auto form = open_form();
    testing::type("Changed");
    testing::press(Qt::Key_F1);
    EXPECT_TRUE(form->isVisible());
    testing::press(Qt::Key_Escape);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(topics, (std::vector<rt::Long>{47}));
    // The typed text stayed in the box: after Escape the file still holds the stored record.
    EXPECT_EQ(fields(), stored);
}

TEST_F(AgentFormTest, LanguageTextsNameBothAgentDialogs) {
    std::string spa = "[Messages]\r\nMensaje\r\n[Agent]\r\n";
    // Text k reads "Ak", so every caption shows the offset it was looked up with: the title 5, the
    // second tab 7, Label1(5) 8 + 5 = 13 and Label2(4) 14 + 4 = 18.
    for (int k = 0; k <= 18; ++k) spa += "A" + std::to_string(k) + "\r\n";
    inst.write(inst.company + "/InputScr.spa", spa);
    g_Language = true;
    ASSERT_TRUE(ReadLanguageText());
    {
        auto form = open_form();
        EXPECT_EQ(form->windowTitle(), "A5: Agent, Amy");
        EXPECT_EQ(form->SSTab1()->tabText(1), "   A7   ");
        EXPECT_EQ(form->findChild<QLabel*>("Label1(5)")->text(), "A13");
        EXPECT_EQ(form->findChild<QLabel*>("Label2(4)")->text(), "A18");
        EXPECT_EQ(form->findChild<QLabel*>("Label2(5)")->text(), "Agent Web Logon:");
    }
    // The second dialog draws on the same section, at offsets 0, 2 and 3, while the title of its
    // message comes from the Messages section.
    SaveAsForm save_as;
    save_as.show();
    EXPECT_EQ(save_as.windowTitle(), "A0");
    EXPECT_EQ(save_as.findChild<QLabel*>("Label2")->text(), "A2");
    save_as.Save_Click();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "A3");
    EXPECT_EQ(messages->shown()[0].title, "Mensaje");
}

}  // namespace
}  // namespace desk
