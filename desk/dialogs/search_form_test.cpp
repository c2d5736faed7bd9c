/*
 * Checks the comparison rules directly and the dialog through keys and clicks, on three clients
 * whose ages are a high number, a low number and a date of birth. One of them has no agent, which
 * separates filled fields from empty ones. Results are compared as the list shows them, with two
 * leading spaces, while the answer in g_strClientName has none.
 */
#include "desk/dialogs/search_form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "desk/dialogs/dialog_test_fixture.h"

namespace desk {
namespace {

class SearchFormTest : public testing::ClientFolderTest {
protected:
    void SetUp() override {
        ClientFolderTest::SetUp();
        // Name, age and agent; the clients get the numbers 1, 2 and 3 in this order.
        add_client("Old, Olga", "62", "Sample Agent");
        add_client("Young, Yan", "30", "");
        add_client("Dated, Dee", "03/15/1960", "Other");
    }
    std::vector<std::string> results(const SearchForm& form) {
        std::vector<std::string> out;
        for (int i = 0; i < form.ListBox()->count(); ++i) out.push_back(form.ListBox()->item(i)->text().toStdString());
        return out;
    }
};

// Each row gives value, search text, relation and expected answer, and its name is printed when it
// fails. The rows cover the edges: an empty search text, equal numbers, a date read as its month
// (3 is greater than 2) and a text without digits read as 0.
TEST_F(SearchFormTest, RelationsCompareTextsOrLeadingNumbers) {
    struct Case {
        const char* name;
        const char* value;
        const char* search;
        Relation relation;
        bool match;
    };
    const Case cases[] = {
        {"ContainsPart", "SAMPLE AGENT", "AGENT", Relation::contains, true},
        {"ContainsEmptyInText", "X", "", Relation::contains, true},
        {"ContainsEmptyInEmpty", "", "", Relation::contains, false},
        {"EqualEmpty", "", "", Relation::equal, true},
        {"EqualDiffers", "AB", "A", Relation::equal, false},
        {"GreaterByNumber", "62", "50", Relation::greater, true},
        {"GreaterNotEqual", "50", "50", Relation::greater, false},
        {"GreaterOrEqual", "50", "50", Relation::greater_or_equal, true},
        {"DateByItsMonth", "03/15/1960", "2", Relation::greater, true},
        {"TextReadsAsZero", "ABC", "1", Relation::less, true},
        {"LessOrEqual", "30", "30", Relation::less_or_equal, true},
    };
    for (const Case& c : cases) EXPECT_EQ(search_matches(c.value, c.search, c.relation), c.match) << c.name;
}

TEST_F(SearchFormTest, TopicsListAgentNameLastButForOneCarrier) {
    EXPECT_EQ(search_topics().front().caption, "Client Name");
    EXPECT_EQ(search_topics().back().field, 65);
    g_strCompanyID = "BELTRANO";
    EXPECT_EQ(search_topics().front().caption, "Agent Name");
    // Without the rotation the fields run 65, 1, 2, so Client Age stands third.
    EXPECT_EQ(search_topics()[2].field, 2);
}

TEST_F(SearchFormTest, AgeGreaterThanFiftyByKeysThenOpenTheResult) {
    SearchForm form;
    form.show();
    testing::focus(form.FindType());
    EXPECT_FALSE(form.findChild<QPushButton*>("OpenCmd")->isEnabled());
    // The list opens on Client Name, so one step down is Client Age.
    testing::press(Qt::Key_Down);  // Client Age
    EXPECT_EQ(form.FindType()->currentText(), "Client Age");
    testing::focus(form.Condition());
    testing::press(Qt::Key_Down);
    testing::press(Qt::Key_Down);  // Greater than
    EXPECT_EQ(form.Condition()->currentText(), "Greater than");
    testing::focus(form.SearchText());
    testing::type("50");
    // Enter in the search text starts the search instead of closing the dialog. Of the ages 62, 30
    // and 3, just 62 is above 50.
    testing::press(Qt::Key_Return);
    // The date of birth compares by its month, 3.
    EXPECT_EQ(results(form), (std::vector<std::string>{"  Old, Olga"}));
    EXPECT_TRUE(form.findChild<QPushButton*>("OpenCmd")->isEnabled());
    testing::focus(form.ListBox());
    testing::press(Qt::Key_Space);  // the focus rests on the first entry; space selects it
    testing::keep_screenshot(&form, "SearchForm");
    testing::press(Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(g_strClientName, "Old, Olga");
}

// Enter on a button presses that button: on Cancel the dialog closes without a search.
TEST_F(SearchFormTest, EnterOnAButtonPressesThatButton) {
    SearchForm form;
    form.show();
    testing::focus(form.findChild<QPushButton*>("Cancel"));
    testing::press(Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(results(form).empty());
}

TEST_F(SearchFormTest, EmptyTextContainsEveryFilledFieldAndEqualsTheEmptyOnes) {
    SearchForm form;
    form.show();
    // Agent Name is the last of the nine topics, as the default carrier's order puts it at the
    // end.
    form.FindType()->setCurrentIndex(8);  // Agent Name
    form.Save_Click();
    // Contains with an empty text skips the client without an agent. Dated, Dee comes first
    // although it was added last.
    EXPECT_EQ(results(form), (std::vector<std::string>{"  Dated, Dee", "  Old, Olga"}));
    form.Condition()->setCurrentIndex(1);
    form.Save_Click();
    // Equal to an empty text is the opposite case and leaves the one client without an agent.
    EXPECT_EQ(results(form), (std::vector<std::string>{"  Young, Yan"}));
}

TEST_F(SearchFormTest, AMissingOrDamagedClientFileTakesNoPart) {
    // Client 1 loses its file and client 2 gets one that cannot be read, so client 3 is the one
    // left.
    std::filesystem::remove(rt::resolve_path(client_file_path(1)));
    rt::write_file(rt::resolve_path(client_file_path(2)), "damaged");
    SearchForm form;
    // The opening state, Client Name contains an empty text, matches every client that can be
    // loaded, so the result depends on the files alone.
    form.Save_Click();
    EXPECT_EQ(results(form), (std::vector<std::string>{"  Dated, Dee"}));
}

TEST_F(SearchFormTest, OpenBeforeChoosingSaysSoAndCancelEmptiesTheAnswer) {
    SearchForm form;
    form.show();
    form.Save_Click();
    // The list has entries but none has been chosen, so a message appears and the dialog stays
    // open.
    form.OpenCmd_Click();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Please select a client first");
    EXPECT_TRUE(form.isVisible());
    // The search has already emptied the name; a value is put in so that the last check shows
    // Cancel clearing it.
    g_strClientName = "x";
    testing::focus(form.SearchText());
    testing::press(Qt::Key_Escape);
    EXPECT_EQ(g_strClientName, "");
}

}  // namespace
}  // namespace desk
