#include "desk/mainwin/detail_buttons.h"

#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QLocalSocket>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "desk/core/client_database.h"
#include "desk/mainwin/dde_revise.h"
#include "desk/mainwin/interest_rate_form.h"
#include "desk/mainwin/schedule_grid.h"
#include "desk/mainwin/sub_screen.h"
#include "desk/mainwin/schedule_grid_test_keys.h"
#include "desk/mainwin/window_test_fixture.h"
#include "engine/framework/output/testing_options_dialog.h"

namespace desk {
namespace {

using testing::press;

QLineEdit* field_box(const SubwindowForm& form, rt::Integer field) {
    return qobject_cast<QLineEdit*>(form.screens().control_of(field));
}

void type_field(QLineEdit* box, const QString& text) {
    box->setFocus();
    QApplication::processEvents();
    box->setText(text);
}

// Acts on the next modal window once it is open (the caller's exec waits for it); another
// modal window is closed.
template <class Form>
void when_open(std::function<void(Form&)> act, int tries = 250) {
    QTimer::singleShot(20, [act, tries] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (auto* f = dynamic_cast<Form*>(form)) return act(*f);
        if (form) form->reject();
        else if (tries > 0) when_open<Form>(act, tries - 1);
    });
}

class DetailTest : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        reset_detail_buttons();
    }
    void TearDown() override {
        reset_detail_buttons();
        DemoWindow::TearDown();
    }
};

TEST_F(DetailTest, EscapeRestoresEveryFieldEvenAfterAConfirmedNestedSubScreen) {
    const std::string name = g_aryData(1), face = g_aryData(6);
    SubwindowForm outer(2, window.get());
    outer.show();
    type_field(field_box(outer, 1), "Changed, Name");
    SubwindowForm nested(3, &outer);
    nested.show();
    QApplication::processEvents();
    type_field(field_box(nested, 6), "999999");
    nested.Save_Click();
    EXPECT_EQ(g_aryData(6), "999999");
    EXPECT_EQ(g_aryData(1), "Changed, Name");
    field_box(outer, 1)->setFocus();
    field_box(outer, 1)->setText("Typed, Not Left");
    outer.grab().save(QString::fromStdString(testing::artefact_folder() + "/sub-screen.png"), "PNG");
    press(&outer, Qt::Key_Escape);
    EXPECT_FALSE(outer.isVisible());
    EXPECT_TRUE(outer.l_blnCancelled);
    EXPECT_EQ(g_aryData(1), name);
    EXPECT_EQ(g_aryData(6), face);
}

TEST_F(DetailTest, ChangedFieldListKeepsEachFieldOnce) {
    g_aryChangedFields.clear();
    for (rt::Integer field : {6, 43, 6, 10}) SubwindowForm::UpdateFieldList(field);
    EXPECT_EQ(g_aryChangedFields(0), 3);
    EXPECT_EQ(g_aryChangedFields(1), 6);
    EXPECT_EQ(g_aryChangedFields(3), 10);
    for (rt::Integer field = 100; field < 140; ++field) SubwindowForm::UpdateFieldList(field);
    EXPECT_EQ(g_aryChangedFields(0), 30);
}

TEST_F(DetailTest, DetailCodeOpensTheScheduleGridAndOkKeepsTheEntries) {
    for (int y = 1; y <= 120; ++y) g_aryValues(4, y) = 0;
    when_open<Spread2>([](Spread2& grid) {
        grid.DuplicateEntry(2500, 3, 4);
        grid.Save_Click();
    });
    ButtonCmd_Click(*window, 2004);
    EXPECT_TRUE(g_blnScheduleAccepted);
    EXPECT_FLOAT_EQ(g_aryValues(4, 3), 2500);
    EXPECT_TRUE(g_blnClientChanged);
}

// Demo, Brian pays 6,000 a year monthly for 25 years.
TEST_F(DetailTest, PremiumScheduleOfADemoClientShowsMonthlyAmountsAndStoresAnnualOnes) {
    g_intCurrentClient = 2;
    rt::Integer mode = 0;
    LoadClientFile(mode);
    window->SetupInput();
    std::string shown, heading, title;
    when_open<Spread2>([&](Spread2& grid) {
        title = grid.windowTitle().toStdString();
        heading = grid.second_heading()->text().toStdString();
        shown = grid.amount2(0)->text().toStdString();
        grid.DuplicateEntry(0.05, 3, 3);  // 5% growth from year 3 on
        grid.year_option(1)->setChecked(true);  // "5" years
        grid.DuplicateEntry(800, 30, 3);
        grid.Save_Click();
    });
    ButtonCmd_Click(*window, 2002);
    EXPECT_EQ(title, "Specified Premiums");
    EXPECT_EQ(heading, "Monthly Premium");
    EXPECT_EQ(shown, "500.00");
    EXPECT_FLOAT_EQ(g_aryValues(3, 2), 6000);
    EXPECT_FLOAT_EQ(g_aryValues(3, 3), 525 * 12);
    EXPECT_FLOAT_EQ(g_aryValues(3, 4), 551 * 12);  // 500 x 1.05 x 1.05, whole dollars
    EXPECT_FLOAT_EQ(g_aryValues(3, 30), 9600);
    EXPECT_FLOAT_EQ(g_aryValues(3, 34), 9600);
    EXPECT_NE(g_aryValues(3, 35), 9600);  // the growth goes on after the run of five

    const float year3 = g_aryValues(3, 3);
    when_open<Spread2>([](Spread2& grid) {
        grid.DuplicateEntry(1, 1, 3);
        grid.Cancel_Click();
    });
    ButtonCmd_Click(*window, 2002);
    EXPECT_FLOAT_EQ(g_aryValues(3, 1), 6000);
    EXPECT_FLOAT_EQ(g_aryValues(3, 3), year3);
}

TEST_F(DetailTest, DemoPlanTabCarriesTheScheduleButtonAndItsClickOpensTheGrid) {
    g_intCurrentClient = 2;
    rt::Integer mode = 0;
    LoadClientFile(mode);
    window->SetupInput();
    QTabWidget* tabs = window->input_tab();
    QPushButton* button = nullptr;
    for (int t = 0; t < tabs->count() && !button; ++t)
        for (QPushButton* b : tabs->widget(t)->findChildren<QPushButton*>())
            if (b->text() == "Premiums by year") button = b, tabs->setCurrentIndex(t);
    ASSERT_NE(button, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->objectName(), "ButtonCmd(0)");
    const float year1 = g_aryValues(3, 1);
    std::string title;
    when_open<Spread2>([&title](Spread2& grid) {
        title = grid.windowTitle().toStdString();
        grid.DuplicateEntry(1, 1, 3);
        press(&grid, Qt::Key_Escape);
    });
    button->click();
    EXPECT_EQ(title, "Specified Premiums");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FLOAT_EQ(g_aryValues(3, 1), year1);
    EXPECT_EQ(g_intCurrentScreen, 2002);
}

TEST_F(DetailTest, ADetailButtonOnASubScreenOpensTheGrid) {
    SubwindowForm form(3, window.get());
    form.show();
    QApplication::processEvents();
    QPushButton* button = nullptr;
    for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == "Premiums by year") button = b;
    ASSERT_NE(button, nullptr);
    bool opened = false;
    when_open<Spread2>([&opened](Spread2& grid) {
        opened = true;
        press(&grid, Qt::Key_Escape);
    });
    button->click();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(DetailTest, MissingListFilesAreReportedAndUnknownCodesDoNothing) {
    ButtonCmd_Click(*window, 2082);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->shown()[0].prompt.find("Occeng.txt', does not exist."), std::string::npos);
    EXPECT_NE(messages->shown()[0].prompt.find("Occupational list cannot be shown."), std::string::npos);
    ButtonCmd_Click(*window, 2050);
    EXPECT_EQ(messages->shown().size(), 1u);
}

TEST_F(DetailTest, SubScreenListCodesCheckTheirFilesAndTheCollateralFieldIsEnteredAgain) {
    SubwindowForm form(2, window.get());
    form.ButtonCmd_Click(2086);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "Industry file '" + ProgDir + "\\Indeng.txt', does not exist." + g_strLineBreak + "Industry list cannot be shown.");
    EXPECT_EQ(messages->shown()[0].title, "Message");
    form.ButtonCmd_Click(2083);
    EXPECT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(g_aryChangedFields(0), 0);

    rt::write_file(prog + "/Occeng.txt", "Baker 2\r\n");
    form.ButtonCmd_Click(2083);
    EXPECT_EQ(g_aryData(370), "358");
    form.ButtonCmd_Click(2082);
    EXPECT_EQ(g_aryData(370), "352");
    form.ButtonCmd_Click(4001);
    form.ButtonCmd_Click(4001);
    const std::vector<rt::Integer> changed = {g_aryChangedFields(1), g_aryChangedFields(2), g_aryChangedFields(3),
                                              g_aryChangedFields(4)};
    EXPECT_EQ(changed, (std::vector<rt::Integer>{358, 352, 372, 372}));
    EXPECT_EQ(g_aryChangedFields(0), 4);
    for (int i = 0; i < 40; ++i) form.ButtonCmd_Click(4001);
    EXPECT_EQ(g_aryChangedFields(0), 30);
}

TEST_F(DetailTest, SubScreenAboveThreeThousandCalculatesOnlyAfterOk) {
    int runs = 0;
    g_runDetailCalculation = [&runs] { ++runs; };
    when_open<SubwindowForm>([](SubwindowForm& form) { static_cast<QDialog&>(form).reject(); });
    ButtonCmd_Click(*window, 3005);
    EXPECT_EQ(runs, 0);
    when_open<SubwindowForm>([](SubwindowForm& form) { form.Save_Click(); });
    ButtonCmd_Click(*window, 3005);
    EXPECT_EQ(runs, 1);
}

class ReviseLinkTest : public DetailTest {
protected:
    void SetUp() override {
        DetailTest::SetUp();
        runtime = std::filesystem::current_path().string() + "/revise-runtime";
        std::filesystem::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        link = std::make_unique<ReviseLink>(*window);
        ASSERT_TRUE(link->listen());
        window->set_command("ViewCmd", [this] { ++views; });
    }
    void TearDown() override {
        link.reset();
        ::unsetenv("XDG_RUNTIME_DIR");
        DetailTest::TearDown();
    }
    // A peer as the report preview is: one line out, one line back.
    std::string request(const std::string& line) {
        QLocalSocket peer;
        peer.connectToServer(QString::fromStdString(ReviseLink::socket_path()));
        EXPECT_TRUE(peer.waitForConnected(2000));
        peer.write(QByteArray::fromStdString(line + "\n"));
        peer.flush();
        QElapsedTimer waited;
        waited.start();
        while (!peer.canReadLine() && waited.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
        return peer.readLine().trimmed().toStdString();
    }
    std::string runtime;
    std::unique_ptr<ReviseLink> link;
    int views = 0;
};

TEST_F(ReviseLinkTest, SocketIsTheUsersAloneUnderTheNameThePreviewOpens) {
    // The preview opens application "Alma", topic "MainMenuLink".
    EXPECT_EQ(ReviseLink::socket_path(), runtime + "/Alma|MainMenuLink");
    struct stat st {};
    ASSERT_EQ(::stat(ReviseLink::socket_path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(ReviseLinkTest, PremiumRequestSwitchesTheScheduleOnAndOpensTheGrid) {
    g_aryData(9) = "Level";
    g_aryData(14) = "None";
    std::string caption;
    when_open<Spread2>([&caption](Spread2& grid) {
        if (g_reviseForm) caption = g_reviseForm->windowTitle().toStdString();
        grid.Save_Click();
    });
    EXPECT_EQ(request("2003"), "ok");
    EXPECT_EQ(g_aryData(9), "Specified");
    EXPECT_EQ(g_intScheduleKind, 3);
    EXPECT_EQ(caption, "Generic Spreadsheet");
    EXPECT_EQ(views, 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(g_blnReviseRequest);
}

TEST_F(ReviseLinkTest, ALineOverTheLimitIsCutOffUnanswered) {
    QLocalSocket peer;
    peer.connectToServer(QString::fromStdString(ReviseLink::socket_path()));
    ASSERT_TRUE(peer.waitForConnected(2000));
    peer.write(QByteArray(4097, '7'));
    QElapsedTimer waited;
    waited.start();
    while (peer.state() == QLocalSocket::ConnectedState && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_NE(peer.state(), QLocalSocket::ConnectedState);
    EXPECT_FALSE(peer.canReadLine());
    EXPECT_EQ(request("150"), "refused");  // the link still serves others
}

TEST_F(ReviseLinkTest, UnknownRequestsAreRefused) {
    g_aryData(14) = "None";
    // 67536 and 65537 would be 2000 and 1 if they wrapped round to an Integer.
    for (const char* line : {"150", "2003; rm -rf ~", "", "99999999", "-5", "abc", "67536", "65537"}) {
        EXPECT_EQ(request(line), "refused") << line;
    }
    EXPECT_EQ(views, 0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(DetailTest, InterestRateMenuItemOpensTheDemoRates) {
    std::string title;
    when_open<RateChange>([&title](RateChange& form) {
        title = form.windowTitle().toStdString();
        form.grab().save(QString::fromStdString(testing::artefact_folder() + "/demo-rate-form.png"), "PNG");
        static_cast<QDialog&>(form).reject();
    });
    window->run_command("IntRateCmd(0)");
    EXPECT_EQ(title, "Rovo Interest Rate Update");
}

TEST_F(DetailTest, TestOptionsItemOpensTheTestersDialog) {
    bool opened = false;
    when_open<engine::TestOptionsForm>([&opened](engine::TestOptionsForm& form) {
        opened = true;
        form.reject();
    });
    window->run_command("TestOptsCmd");
    EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace desk
