// The demo carrier's own cases keyed in from the screens as an agent keys them: every input
// the sample clients and their solves need has a control on the demo's screens.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <cmath>
#include <set>

#include "desk/core/client_database.h"
#include "desk/core/client_defaults.h"
#include "desk/core/desk_data_files.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/dialogs/name_form.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/detail_buttons.h"
#include "desk/mainwin/schedule_grid.h"
#include "desk/mainwin/window_test_fixture.h"
#include "engine/framework/core/client_file.h"
#include "runtime/convert.h"
#include "runtime/paths.h"

namespace desk {
namespace {

constexpr int kClientTab = 0, kPlanTab = 1, kRidersTab = 2, kAssumptionsTab = 3, kAllocationTab = 4;
constexpr int kScheduleYears = 100;

// A client file's fields and yearly schedules as the engines read them.
struct ClientFile {
    rt::Array<std::string> fields{0, 0};
    rt::Array2<rt::Single> schedules{0, 0, 0, 120};
    rt::Integer count = 0;
};

ClientFile read_client(const std::string& path) {
    ClientFile c;
    rt::Integer rows = 0;
    EXPECT_EQ(engine::read_client_data(path, rows, c.count, c.fields, c.schedules), 0) << path;
    return c;
}

class DemoKeying : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        reset_detail_buttons();
        // The window's own calculation, as the detail buttons run it.
        window->show();
    }

    template <class Control>
    Control* control(rt::Integer field) const {
        auto* c = qobject_cast<Control*>(window->screens().control_of(field));
        EXPECT_NE(c, nullptr) << "no control of field " << field << " on the screens";
        return c;
    }
    void tab(int t) const {
        window->input_tab()->setCurrentIndex(t);
        QApplication::processEvents();
    }
    // Types into a text box as a user does: focus, the keys, Enter.
    void type(rt::Integer field, const std::string& text) const {
        QLineEdit* box = control<QLineEdit>(field);
        ASSERT_NE(box, nullptr);
        ASSERT_FALSE(box->isHidden()) << "field " << field << " is hidden by its screen's rules";
        testing::focus(box);
        box->selectAll();
        testing::type(text);
        testing::press(Qt::Key_Return);
    }
    void tick(rt::Integer field) const {
        QCheckBox* box = control<QCheckBox>(field);
        ASSERT_NE(box, nullptr);
        if (!box->isChecked()) box->click();
        QApplication::processEvents();
    }
    void choose(rt::Integer field, const std::string& entry) const {
        QComboBox* list = control<QComboBox>(field);
        ASSERT_NE(list, nullptr);
        const int i = list->findText(QString::fromStdString(entry));
        ASSERT_GE(i, 0) << entry << " is not in the list of field " << field;
        testing::focus(list);
        list->setCurrentIndex(i);
        Q_EMIT list->activated(i);  // as the user's choice in the drop-down raises it
        QApplication::processEvents();
    }
    // The detail button with this caption, on the tab shown.
    QPushButton* detail_button(const std::string& caption) const {
        const QWidget* page = window->input_tab()->currentWidget();
        for (QPushButton* b : page->findChildren<QPushButton*>())
            if (b->text().toStdString() == caption && !b->isHidden()) return b;
        ADD_FAILURE() << "no detail button '" << caption << "' on the tab shown";
        return nullptr;
    }
    // Opens a yearly schedule from its button and types the entries: each year's amount fills
    // that year and every later one, as the grid's "All" option does.
    struct Entry {
        int year;
        int column;  // 1 the grid's first box, 2 its second
        std::string text;
    };
    void key_schedule(const std::string& button_caption, const std::vector<Entry>& entries) const {
        QPushButton* button = detail_button(button_caption);
        ASSERT_NE(button, nullptr);
        bool opened = false;
        const std::string name = button_caption;
        testing::when_shown<Spread2>([&entries, &opened, name](Spread2* grid) {
            opened = true;
            for (const Entry& e : entries) {
                grid->scroll()->setValue(e.year);
                QLineEdit* box = e.column == 1 ? grid->amount(0) : grid->amount2(0);
                testing::focus(box);
                box->selectAll();
                testing::type(e.text);
                testing::press(Qt::Key_Return);
            }
            testing::keep_screenshot(grid, "schedule-" + name);
            grid->Save_Click();
        });
        button->click();
        QApplication::processEvents();
        EXPECT_TRUE(opened) << name;
    }
    void new_client(const std::string& name) {
        testing::when_shown<NameForm>([name](NameForm* form) {
            testing::focus(form->ClientName());
            testing::type(name);
            testing::press(Qt::Key_Return);
        });
        window->run_command("NewClient");
        ASSERT_EQ(g_aryData(1), name);
    }

    // Demo, Brian as the demo carrier's source describes him (data/demo/carrier/clients.ini).
    void key_brian() {
        new_client("Demo, Brian");
        tab(kClientTab);
        type(2, "40");
        choose(4, "Preferred");
        tab(kPlanTab);
        choose(10, "Monthly");
        type(6, "400000");
        tick(44);
        key_schedule("Face and option by year", {{1, 1, "400000"}, {6, 1, "500000"}});
        type(37, "6000");
        type(38, "A65");
        // His 6,000 a year shown as 500 a payment, for 25 years.
        key_schedule("Premiums by year", {{1, 2, "500"}, {26, 2, "0"}});
        tick(17);
        type(101, "5000");
        tab(kRidersTab);
        tick(18);
        type(45, "100000");
        tick(26);
        tick(20);
        type(35, "5");
        type(81, "10");
        tab(kAssumptionsTab);
        choose(11, "Loan");
        tick(13);
        key_schedule("Loans and withdrawals by year", {{21, 1, "10000"}, {26, 1, "0"}});
        type(422, "50");
        type(424, "50");
        window->agent_name()->setEditText("Sample Agent");
        window->AgentName_LostFocus();
        tab(kClientTab);
    }
};

// Fields the workbench writes itself on every save or load, whatever the screens hold, and
// the concept (799) it names when it lays the screens out for the plan.
// The allocation tab keeps its view in the client too: the page (347), the entry mode, the
// current allocation as shown and the model its list shows.
const std::set<int> kStampedByTheWorkbench = {247, 338, 347, 371, 372, 373, 417, 529, 530,
                                              531, 532, 533, 534, 560, 799, 999};

// Brian keyed into a new client through the screens and saved from the toolbar is the
// demo's Brian: every field the sample file holds, the company default where it holds
// none, and his face, option, premium, loan and withdrawal schedules year by year. His
// edits pass, riders included, and he calculates.
TEST_F(DemoKeying, BrianKeyedFromTheScreensIsTheDemosBrian) {
    const ClientFile sample = read_client(client_file_path(2));
    ASSERT_EQ(sample.fields(1), "Demo, Brian");
    // The company's default client, as a new client starts.
    ResetClientFields();
    const rt::Array<std::string> defaults = g_aryData;
    std::string name = "Demo, Brian";
    DeleteClientFiles(name);
    LoadClientIndex();

    key_brian();
    for (int t : {kClientTab, kPlanTab, kRidersTab, kAssumptionsTab, kAllocationTab}) {
        tab(t);
        screenshot("keyed-brian-tab" + std::to_string(t));
    }
    click_button("Save Client");
    ASSERT_GT(g_intCurrentClient, 0);
    EXPECT_FALSE(g_blnClientChanged);
    const ClientFile keyed = read_client(client_file_path(g_intCurrentClient));
    for (int f = 1; f <= 998; ++f) {
        if (kStampedByTheWorkbench.count(f)) continue;
        const std::string& want = sample.fields(f).empty() ? defaults(f) : sample.fields(f);
        EXPECT_EQ(keyed.fields(f), want) << "field " << f;
    }
    for (int column = 1; column <= 5; ++column)
        for (int year = 1; year <= kScheduleYears; ++year)
            EXPECT_EQ(keyed.schedules(column, year), sample.schedules(column, year))
                << "schedule " << column << " year " << year;

    messages->clear();
    click_button("Calculate");
    EXPECT_FALSE(g_blnLastRequestFailed) << (messages->shown().empty() ? "" : messages->shown()[0].prompt);
    EXPECT_EQ(g_intCalcLine, 1);
}

// The solves run from the window on Alice: the engine's solved premium and income come
// back into the screens, and a line of the work area records each run.
TEST_F(DemoKeying, PremiumAndIncomeSolvesRunFromTheWindowOnAlice) {
    g_intCurrentClient = 1;
    rt::Integer mode = 0;
    LoadClientFile(mode);
    window->SetupInput();
    ASSERT_EQ(g_aryData(1), "Demo, Alice");

    // Her level premium to 100, with her lump sum at issue.
    tab(kPlanTab);
    type(38, "A100");
    choose(14, "Premium");
    EXPECT_TRUE(control<QLineEdit>(37)->isHidden());  // a solved premium is not typed
    click_button("Calculate");
    ASSERT_FALSE(g_blnLastRequestFailed) << (messages->shown().empty() ? "" : messages->shown()[0].prompt);
    const double premium = rt::Val(g_aryData(37));
    EXPECT_GT(premium, 100);
    EXPECT_LT(premium, 3000);
    tab(kPlanTab);
    screenshot("alice-premium-solved");

    // The income her own 3,000 a year to 65 carries by loans from 65 for ten years, with her
    // policy in force to 85.
    choose(14, "None");
    type(37, "3000");
    type(38, "A65");
    key_schedule("Premiums by year", {{1, 2, "3000"}, {21, 2, "0"}});
    tab(kAssumptionsTab);
    choose(11, "Loan");
    tick(13);
    tab(kPlanTab);  // the solve targets
    type(34, "A85");
    type(40, "0");
    type(41, "65");
    type(42, "10");
    tab(kPlanTab);
    choose(14, "Income");
    messages->clear();
    click_button("Calculate");
    ASSERT_FALSE(g_blnLastRequestFailed) << (messages->shown().empty() ? "" : messages->shown()[0].prompt);
    EXPECT_TRUE(messages->shown().empty()) << messages->shown()[0].prompt;
    const double income = rt::Val(g_aryData(40));
    EXPECT_GE(income, 250);  // the company's smallest income
    EXPECT_LT(income, 3000);
    tab(kPlanTab);  // the solve targets
    EXPECT_EQ(rt::Val(control<QLineEdit>(40)->text().remove(',').toStdString()), income);
    screenshot("alice-income-solved");
    EXPECT_EQ(g_intCalcLine, 2);
}

// Carla's Index UL: its engine charges none of these riders and refuses a case that ticks
// one, so nothing is calculated, rather than illustrated as if it were not there.
TEST_F(DemoKeying, ARiderCarlasEngineDoesNotChargeIsRefusedByItsEngine) {
    open_client(3);
    ASSERT_EQ(g_aryData(8), "Larkspur Index UL");
    for (const auto& [field, rider] : {std::pair{18, "Accidental Death Benefit"}, std::pair{26, "Waiver of Premium"}}) {
        tab(kRidersTab);
        tick(field);
        if (field == 18) type(45, "100000");
        type(field == 18 ? 49 : 47, "1");  // the rating multiple its own edit asks for
        messages->clear();
        click_button("Calculate");
        EXPECT_TRUE(g_blnLastRequestFailed) << rider;
        ASSERT_EQ(messages->shown().size(), 1u) << rider;
        EXPECT_NE(messages->shown()[0].prompt.find(" is not available in this UL engine."), std::string::npos)
            << messages->shown()[0].prompt;
        screenshot(std::string("carla-refused-") + std::to_string(field));
        tab(kRidersTab);
        control<QCheckBox>(field)->click();  // ticked off again
        QApplication::processEvents();
    }
    EXPECT_EQ(g_intCalcLine, 0);
    messages->clear();
    click_button("Calculate");
    EXPECT_FALSE(g_blnLastRequestFailed) << (messages->shown().empty() ? "" : messages->shown()[0].prompt);
    EXPECT_EQ(g_intCalcLine, 1);
}

}  // namespace
}  // namespace desk
