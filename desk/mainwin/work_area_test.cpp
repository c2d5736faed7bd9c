// The calculation road from the window, on the demo carrier's runnable tree with the real
// edits and engine: a line per calculation, the lines' own clients, the views, a stuck engine.
#include "desk/mainwin/work_area.h"

#include <QKeyEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <cmath>
#include <functional>
#include <filesystem>

#include "desk/core/control_file_load.h"
#include "desk/core/engine_runs.h"
#include "desk/core/run_driver.h"
#include "desk/core/run_preparation.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/dialogs/name_form.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/guideline_window.h"
#include "desk/mainwin/policy_summary.h"
#include "desk/mainwin/window_test_fixture.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/number_format.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent event(type, at, target->mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void click(QWidget* target) {
    const QPoint centre = target->rect().center();
    mouse(target, QEvent::MouseButtonPress, centre);
    mouse(target, QEvent::MouseButtonRelease, centre);
}

// Press, release, then the double click and its release, as the system sends them.
void double_click(QWidget* target, QPoint at) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease})
        mouse(target, type, at);
}

std::string money(double value) { return engine::FormatByCompany(value, "$###,###,###,##0.00"); }

class WorkAreaWindow : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        ASSERT_TRUE(rt::file_exists(prog + "/FolioOne"));
        open_client(1);
    }
    void TearDown() override {
        reset_calc_request();
        reset_engine_runs();
        DemoWindow::TearDown();
    }
    void type_face(const std::string& amount) {
        auto* face = qobject_cast<QLineEdit*>(window->screens().control_of(6));
        face->setFocus();
        face->selectAll();
        face->insert(QString::fromStdString(amount));
        Q_EMIT face->editingFinished();
    }
    QToolButton* calculate_button() const {
        for (QToolButton* b : window->action_boxes())
            if (b->isVisible() && b->toolTip() == "Calculate") return b;
        return nullptr;
    }
    void calculate_with_face(const std::string& amount) {
        type_face(amount);
        click(calculate_button());
        QApplication::processEvents();
    }
    QTableWidget* lines() const { return window->calc_area(0); }
    std::string cell(int row, int column) const {
        const QTableWidgetItem* item = lines()->item(row, column);
        return item ? item->text().toStdString() : std::string();
    }
    std::string temp_file(int n) const { return client_folder() + "Temp" + std::to_string(n) + ".ACD"; }
    std::string shown_prompts() const {
        std::string all;
        for (const auto& s : messages->shown()) all += s.prompt + " | ";
        return all;
    }
};

TEST_F(WorkAreaWindow, CalculateAddsOneLineOfTheCaseAsCalculated) {
    calculate_with_face("300000");
    EXPECT_TRUE(messages->shown().empty()) << shown_prompts();
    ASSERT_EQ(g_intCalcLine, 1);
    EXPECT_EQ(cell(0, 0), "Larkspur Flex UL   ");
    EXPECT_EQ(cell(0, 1), "        $3,000");
    EXPECT_EQ(cell(0, 2), "    $300,000, Opt Leve, No Riders");
    EXPECT_TRUE(rt::file_exists(temp_file(0)));
    EXPECT_FALSE(g_blnCalcBusy);
    screenshot("work_area_one_line");

    // Two quick clicks: the second arrives while the first waits for the engine and is
    // passed over. It is sent when the run shows its hourglass, so it finds the first
    // request running whatever the engine's speed (a click posted ahead is not always
    // delivered inside the run's nested event loop).
    type_face("350000");
    const auto pointer = g_runDriverHooks.mouse_pointer;
    int clicked_meanwhile = 0;
    g_runDriverHooks.mouse_pointer = [&](rt::Integer shape) {
        if (shape == kPointerHourglass && clicked_meanwhile++ == 0) click(calculate_button());
        pointer(shape);
    };
    click(calculate_button());
    g_runDriverHooks.mouse_pointer = pointer;
    QApplication::processEvents();
    EXPECT_EQ(clicked_meanwhile, 1);
    EXPECT_EQ(g_intCalcLine, 2);
    EXPECT_EQ(cell(1, 2), "    $350,000, Opt Leve, No Riders");
    EXPECT_EQ(cell(2, 0), "");
}

// The work area is the session's history: a new client's calculation goes under the
// earlier lines, which keep their texts and their saved clients.
TEST_F(WorkAreaWindow, TheSessionsLinesStayWhenTheClientChanges) {
    calculate_with_face("300000");
    ASSERT_EQ(g_intCalcLine, 1);
    const std::string first = cell(0, 2);
    messages->answer_msg_box(plat::vbNo);  // the face typed is not kept
    testing::when_shown<NameForm>([](NameForm* form) {
        testing::focus(form->ClientName());
        testing::type("Lines, Kept");
        testing::press(Qt::Key_Return);
    });
    window->run_command("NewClient");
    ASSERT_EQ(g_aryData(1), "Lines, Kept");
    EXPECT_EQ(cell(0, 2), first);
    EXPECT_FALSE(lines()->isRowHidden(0)) << "Alice's line under the new client";
    messages->clear();
    calculate_with_face("275000");
    EXPECT_TRUE(messages->shown().empty()) << shown_prompts();
    ASSERT_EQ(g_intCalcLine, 2);
    EXPECT_EQ(cell(0, 2), first);
    EXPECT_EQ(cell(1, 2), "    $275,000, Opt Leve, No Riders");
    EXPECT_EQ(cell(2, 0), "");
    // The first line still opens the client it calculated.
    lines()->setCurrentCell(0, 0);
    messages->answer_msg_box(plat::vbNo);  // the new client is not kept
    window->run_command("CalcLineOpen");
    EXPECT_EQ(g_aryData(1), "Demo, Alice");
    screenshot("work_area_two_clients");
}

TEST_F(WorkAreaWindow, TheLineMenuIsEnabledOnlyWithLines) {
    QMenu* menu = window->action("CalcLineMenu")->menu();
    ASSERT_TRUE(menu);
    window->findChild<QPushButton*>("CalcMenu")->click();
    std::vector<std::string> captions;
    for (QAction* a : menu->actions()) {
        captions.push_back(a->text().toStdString());
        EXPECT_FALSE(a->isEnabled()) << captions.back();
    }
    menu->hide();
    EXPECT_EQ(captions, (std::vector<std::string>{"Open", "View Ledger", "Print Ledger", "Save As", "Delete Item",
                                                  "Delete All"}));
    calculate_with_face("300000");
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(20, 20), lines()->viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(lines()->viewport(), &right);
    EXPECT_TRUE(menu->isVisible());
    for (QAction* a : menu->actions()) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    menu->hide();
}

// A solve sends the case back: the input shows the face amount the engine solved, and so
// does the line.
TEST_F(WorkAreaWindow, ASolvedFaceShowsOnTheInputAfterTheRun) {
    auto* solve = qobject_cast<QComboBox*>(window->screens().control_of(14));
    ASSERT_NE(solve, nullptr);
    const int face_solve = solve->findText("Face");
    ASSERT_GE(face_solve, 0);
    solve->setCurrentIndex(face_solve);
    Q_EMIT solve->activated(face_solve);
    ASSERT_EQ(g_aryData(14), "Face");
    calculate_with_face("300000");
    ASSERT_EQ(g_intCalcLine, 1) << shown_prompts();
    const std::string line = cell(0, 2);  // "    $<face>, Opt ..."
    const double solved = rt::Val(rt::Replace(rt::Replace(line.substr(0, line.find(", Opt")), "$", ""), ",", ""));
    EXPECT_GT(solved, 0);
    EXPECT_NE(std::lround(solved), 300000) << line;
    EXPECT_EQ(std::lround(rt::Val(g_aryData(6))), std::lround(solved)) << line;
    const auto* face = qobject_cast<QLineEdit*>(window->screens().control_of(6));
    EXPECT_EQ(std::lround(rt::Val(rt::Replace(rt::Replace(face->text().toStdString(), "$", ""), ",", ""))),
              std::lround(solved));
}

TEST_F(WorkAreaWindow, AnEditErrorLeavesTheLinesAsTheyWere) {
    calculate_with_face("300000");
    ASSERT_EQ(g_intCalcLine, 1);
    const int rows = lines()->rowCount();
    calculate_with_face("1000");
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ(messages->shown()[0].style & 0x70, plat::vbCritical) << shown_prompts();
    EXPECT_TRUE(g_blnLastRequestFailed);
    EXPECT_EQ(g_intCalcLine, 1);
    EXPECT_EQ(lines()->rowCount(), rows);
    EXPECT_EQ(cell(0, 2), "    $300,000, Opt Leve, No Riders");
    EXPECT_EQ(cell(1, 0), "");
}

TEST_F(WorkAreaWindow, EachLineKeepsItsClientAndDeletingRenumbersTheFiles) {
    for (const char* face : {"200000", "300000", "400000"}) calculate_with_face(face);
    ASSERT_EQ(g_intCalcLine, 3) << shown_prompts();
    lines()->setCurrentCell(1, 0);
    messages->answer_msg_box(plat::vbYes);
    window->run_command("CalcLineDelete");
    EXPECT_EQ(messages->shown().back().title, "Delete Calc Line");
    EXPECT_EQ(g_intCalcLine, 2);
    EXPECT_EQ(cell(1, 2), "    $400,000, Opt Leve, No Riders");
    // The third file moved down into the second and stays itself, for the next run to overwrite.
    EXPECT_EQ(rt::read_file(temp_file(1)), rt::read_file(temp_file(2)));

    // Opening the old third line (now the second) by a double click loads its client.
    type_face("999999");
    g_blnClientChanged = false;
    lines()->setCurrentCell(1, 0);
    const QRect second = lines()->visualItemRect(lines()->item(1, 0));
    double_click(lines()->viewport(), second.center());
    EXPECT_EQ(g_aryData(6), "400000");
    EXPECT_EQ(g_intCalcLine, 2);

    // The next calculation writes the third line and its own file Temp2.ACD.
    calculate_with_face("500000");
    EXPECT_EQ(g_intCalcLine, 3);
    EXPECT_EQ(cell(2, 2), "    $500,000, Opt Leve, No Riders");
    EXPECT_TRUE(rt::file_exists(temp_file(2)));

    messages->answer_msg_box(plat::vbYes);
    window->run_command("CalcLineDeleteAll");
    EXPECT_EQ(g_intCalcLine, 0);
    EXPECT_EQ(cell(0, 0), "");
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(rt::file_exists(temp_file(n))) << "Temp" << n << ".ACD";
    calculate_with_face("250000");
    EXPECT_EQ(g_intCalcLine, 1);
    EXPECT_EQ(cell(0, 2), "    $250,000, Opt Leve, No Riders");

    // Deleting the only line empties the list; its file stays and the next line writes it again.
    const std::string only_line = rt::read_file(temp_file(0));
    messages->answer_msg_box(plat::vbYes);
    window->run_command("CalcLineDelete");
    EXPECT_EQ(g_intCalcLine, 0);
    EXPECT_EQ(cell(0, 0), "");
    EXPECT_EQ(rt::read_file(temp_file(0)), only_line);
    calculate_with_face("350000");
    EXPECT_EQ(g_intCalcLine, 1);
    EXPECT_EQ(cell(0, 2), "    $350,000, Opt Leve, No Riders");
    EXPECT_NE(rt::read_file(temp_file(0)), only_line);
}

TEST_F(WorkAreaWindow, ViewingALinesLedgerRunsItsClientAndAddsNoLine) {
    calculate_with_face("250000");
    calculate_with_face("300000");
    ASSERT_EQ(g_intCalcLine, 2);
    lines()->setCurrentCell(0, 0);
    window->run_command("CalcLineView");
    EXPECT_TRUE(messages->shown().empty()) << shown_prompts();
    EXPECT_EQ(g_intCalcLine, 2);
    EXPECT_EQ(cell(2, 0), "");
    engine::ControlFileData d;
    ASSERT_EQ(engine::read_control_data(control_file_path(), d), 0);
    EXPECT_EQ(d.text(3), "Larkspur\\Temp0.ACD");
    EXPECT_TRUE(g_udtLastEngineExit.started);
    EXPECT_EQ(g_udtLastEngineExit.exit_code, 0);  // the print engine's run of that case
    EXPECT_EQ(g_udtRunRequest.print_calc_line, 0);
    EXPECT_EQ(g_udtRunRequest.print_flag, 0);

    window->action("ViewCmd")->trigger();
    EXPECT_EQ(g_intCalcLine, 3);
    EXPECT_EQ(cell(2, 2), "    $300,000, Opt Leve, No Riders");
}

TEST_F(WorkAreaWindow, PrintWithoutAPrinterIsRefusedAndTheFlagGoesBack) {
    // A printer list without even the PDF printer.
    g_runDriverHooks.default_printer = [] { return std::string(); };
    window->action("PrintCmd")->trigger();
    g_runDriverHooks.default_printer = nullptr;
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt.rfind("No printer selected!", 0), 0u);
    EXPECT_EQ(g_udtRunRequest.print_flag, 0);
    EXPECT_EQ(g_intCalcLine, 0);
}

TEST_F(WorkAreaWindow, ALineSavedAsANewClientLeavesTheCurrentClientAsItWas) {
    calculate_with_face("200000");
    calculate_with_face("300000");
    const rt::Integer current = g_intCurrentClient;
    const rt::Integer clients = g_intClientCount;
    lines()->setCurrentCell(0, 0);
    // The client-name form, captioned for the command; an empty name (Cancel) stops.
    const auto save_as = [&](const char* typed) {
        std::string caption;
        testing::when_shown<NameForm>([&](NameForm* form) {
            caption = form->windowTitle().toStdString();
            form->ClientName()->clear();
            testing::focus(form->ClientName());
            testing::type(typed);
            testing::press(*typed ? Qt::Key_Return : Qt::Key_Escape);
        });
        window->run_command("CalcLineSaveAs");
        EXPECT_EQ(caption, "Save Client As");
    };
    const std::size_t before = messages->shown().size();
    const std::string name_before = g_strClientName;
    save_as("");
    EXPECT_EQ(messages->shown().size(), before);
    EXPECT_EQ(g_intClientCount, clients);
    EXPECT_EQ(g_strClientName, name_before);

    save_as("Demo, Brian");  // taken
    EXPECT_EQ(messages->shown().back().prompt, "Client already exists");
    EXPECT_EQ(g_intClientCount, clients);
    EXPECT_EQ(g_intCurrentClient, current) << "Save would store Alice as a new client";

    // The form keeps the name to the index's 30 characters.
    save_as("Line, One With A Name Too Long For The Index");
    EXPECT_EQ(messages->shown().back().prompt, "New client, 'Line, One With A Name Too Long', created!");
    EXPECT_EQ(g_intClientCount, clients + 1);

    // The name as the form leaves it: leading blanks go, trailing ones stay.
    save_as("  Line, One ");
    EXPECT_EQ(messages->shown().back().prompt, "New client, 'Line, One ', created!");
    EXPECT_EQ(messages->shown().back().title, "Message");
    EXPECT_EQ(g_intClientCount, clients + 2);
    EXPECT_EQ(g_intCurrentClient, current);
    EXPECT_EQ(g_aryData(1), "Demo, Alice");
    EXPECT_EQ(g_aryData(6), "300000");
    EXPECT_FALSE(rt::file_exists(client_folder() + "TempBkup.ACD"));
    // The new client holds the first line's case.
    const rt::Integer saved = g_intClientCount;
    g_intCurrentClient = saved;
    rt::Integer mode = 0;
    LoadClientFile(mode);
    EXPECT_EQ(g_aryData(1), "Line, One ");
    EXPECT_EQ(g_aryData(6), "200000");
}

TEST_F(WorkAreaWindow, ReportSwitchesAreOnOnlyForTheirRequest) {
    window->run_command("SummaryLedger");
    EXPECT_EQ(g_aryData(302), "NO");
    EXPECT_EQ(g_intCalcLine, 1) << shown_prompts();
    EXPECT_EQ(g_udtRunRequest.print_flag, 0);

    // Refused for another plan: no request, and the switch stays off.
    window->run_command("FactorsRptCmd");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "The Factors Report is only available for the 'Cordavin Plus' Plan Type.");
    EXPECT_EQ(g_intCalcLine, 1);

    // A request refused while another runs still puts its switch back.
    g_blnCalcBusy = true;
    window->run_command("SummaryLedger");
    g_blnCalcBusy = false;
    EXPECT_EQ(g_aryData(302), "NO");
    EXPECT_EQ(g_intCalcLine, 1);

    // The break-even and premium matrix reports: each a request of its own with its switch
    // off afterwards, also after a request that raised.
    for (const auto& [command, field] : {std::pair{"BreakEvenReport", 375}, std::pair{"PremMatrixReport", 376}}) {
        const rt::Integer lines = g_intCalcLine;
        window->run_command(command);
        EXPECT_EQ(g_aryData(field), "NO") << command;
        EXPECT_EQ(g_intCalcLine, lines + 1) << command << shown_prompts();
        const std::string session = g_strSession;
        g_strSession = "not a name";
        window->run_command(command);
        g_strSession = session;
        EXPECT_EQ(g_aryData(field), "NO") << command << " after a raised request";
        EXPECT_EQ(g_intCalcLine, lines + 1) << command;
    }
}

// F8 on a case typed but not calculated calculates it first: the premiums shown are those of
// the face amount typed, not of the case calculated before.
TEST_F(WorkAreaWindow, TheTaxViewCalculatesTheCaseAsTypedFirst) {
    g_features.premiums_view = true;
    calculate_with_face("300000");
    const double level_before = g_aryControlValues(engine::ctl_value::GuidelineLevelPremium);
    type_face("600000");
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &f8);
    QApplication::processEvents();
    EXPECT_TRUE(messages->shown().empty()) << shown_prompts();
    const double level = g_aryControlValues(engine::ctl_value::GuidelineLevelPremium);
    EXPECT_GT(level, level_before);
    QTableWidget* tax = window->calc_area(1);
    ASSERT_NE(tax->item(1, 4), nullptr);
    EXPECT_EQ(tax->item(1, 4)->text().toStdString(), money(level));
}

TEST_F(WorkAreaWindow, TheTaxViewShowsTheGuidelinePremiumsTheEngineComputed) {
    g_features.premiums_view = true;
    calculate_with_face("300000");
    ASSERT_EQ(g_intCalcLine, 1);
    // What the engine left among the control numbers: target, minimum, the guideline premiums.
    const double target = g_aryControlValues(engine::ctl_value::TargetPremium), minimum = g_aryControlValues(engine::ctl_value::MinimumPremium);
    const double single = g_aryControlValues(engine::ctl_value::GuidelineSinglePremium), level = g_aryControlValues(engine::ctl_value::GuidelineLevelPremium);
    EXPECT_GT(target, 0);
    EXPECT_GT(minimum, 0);
    EXPECT_GT(single, level);
    EXPECT_GT(level, 0);
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &f8);
    QApplication::processEvents();
    EXPECT_TRUE(window->calc_area_radio(2)->isChecked());
    QTableWidget* tax = window->calc_area(1);
    EXPECT_TRUE(tax->isVisible());
    EXPECT_FALSE(lines()->isVisible());
    EXPECT_EQ(tax->horizontalHeaderItem(0)->text(), "Description");
    EXPECT_EQ(tax->item(1, 0)->text(), "Guideline Single");
    EXPECT_EQ(tax->item(1, 1)->text().toStdString(), money(single));
    EXPECT_EQ(tax->item(1, 3)->text(), "Guideline Level");
    EXPECT_EQ(tax->item(1, 4)->text().toStdString(), money(level));
    EXPECT_EQ(tax->item(0, 0)->text(), "Target");
    EXPECT_EQ(tax->item(0, 1)->text().toStdString(), money(target));
    EXPECT_EQ(tax->item(0, 3)->text(), "Minimum");
    EXPECT_EQ(tax->item(0, 4)->text().toStdString(), money(minimum));
    EXPECT_EQ(tax->verticalScrollBar()->value(), tax->verticalScrollBar()->minimum()) << "opens at its first row";
    screenshot("work_area_tax_info");

    // The lines were shown first while the window loaded: their current line is highlighted
    // only while the grid has the focus.
    const auto inactive = [this](QPalette::ColorRole role) { return lines()->palette().color(QPalette::Inactive, role); };
    EXPECT_EQ(inactive(QPalette::Highlight), inactive(QPalette::Base));

    // Back on the lines: they are kept, and the switch with the window shown calculates.
    window->calc_area_radio(1)->setChecked(true);
    EXPECT_EQ(g_intCalcLine, 2);
    EXPECT_EQ(cell(0, 2), "    $300,000, Opt Leve, No Riders");
    // Now always highlighted.
    EXPECT_EQ(inactive(QPalette::Highlight), lines()->palette().color(QPalette::Active, QPalette::Highlight));

    GuidelineMsg message(window.get());
    EXPECT_EQ(message.limit_desc(3)->text(), "Guideline Single");
    EXPECT_EQ(message.solve_val(3)->text().toStdString(), money(single));
    EXPECT_EQ(message.limit_desc(6)->text(), "");
    EXPECT_EQ(message.windowTitle(), "Annual Premiums");
}

// A summary whose run the edits refuse leaves the client in its own file: the next Save
// writes it there, not into the run's copy.
TEST_F(WorkAreaWindow, ARefusedSummaryRunLeavesTheClientsOwnFileForTheNextSave) {
    type_face("1");
    window->calc_area_radio(0)->setChecked(true);
    EXPECT_FALSE(messages->shown().empty());
    EXPECT_EQ(g_intTempClient, 0);
}

TEST_F(WorkAreaWindow, PolicySummaryShowsTheYearsUpToTheLastWithAValue) {
    type_face("300000");
    window->calc_area_radio(0)->setChecked(true);
    EXPECT_TRUE(messages->shown().empty()) << shown_prompts();
    QTableWidget* summary = window->calc_area(1);
    EXPECT_TRUE(summary->isVisible());
    EXPECT_FALSE(window->findChild<QPushButton*>("CalcMenu")->isEnabled());
    EXPECT_EQ(summary->horizontalHeaderItem(4)->text(), "Cash Value");
    const auto text = [summary](int row, int column) {
        const QTableWidgetItem* item = summary->item(row, column);
        return item ? item->text().toStdString() : std::string();
    };
    EXPECT_EQ(text(0, 0), "1");
    EXPECT_EQ(std::stoi(text(1, 1)), std::stoi(text(0, 1)) + 1);
    EXPECT_EQ(text(0, 2), "6,000");   // the planned premium and the lump sum at issue
    EXPECT_EQ(text(1, 2), "3,000");
    EXPECT_EQ(text(0, 5), "300,000");  // level death benefit: the face amount
    // The amounts stand under their right-aligned captions.
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(summary->item(0, column)->textAlignment(), summary->horizontalHeaderItem(column)->textAlignment())
            << summary->horizontalHeaderItem(column)->text().toStdString();
    EXPECT_TRUE(summary->item(0, 2)->textAlignment() & Qt::AlignRight);
    int last = 0;
    while (!text(last + 1, 0).empty()) ++last;
    EXPECT_GE(last + 1, 20);
    EXPECT_EQ(text(last, 0), std::to_string(last + 1));
    EXPECT_TRUE(text(last, 3) != "0" || text(last, 4) != "0" || text(last, 5) != "0") << "year " << last + 1;
    EXPECT_EQ(g_intCalcLine, 0);  // the summary adds no line
    screenshot("work_area_policy_summary");
}

// F4 with the Policy Summary showing runs the case once: the engine's warning is said once,
// the request adds its one line, and the summary stays as it was until Calc refreshes it
// (only BELTRANO's is refreshed by the request). The engine here warns on every run (a
// wrapper adds a warning record to the real engine's results).
TEST_F(WorkAreaWindow, F4WithThePolicySummaryShowingSaysTheEnginesWarningOnce) {
    fs::rename(prog + "/FolioOne", prog + "/FolioOne.real");
    rt::write_file(prog + "/FolioOne",
                   "#!/bin/sh\nhere='" + prog + "'\nunset KEST_STARTER\n\"$here/FolioOne.real\" \"$@\" || exit $?\n"
                   "printf '\"Error records\"\\r\\n-101,12,0,0,0,\"\"\\r\\n' > \"$here/Control.er2\"\n");
    fs::permissions(prog + "/FolioOne", fs::perms::owner_all);
    window->calc_area_radio(0)->setChecked(true);
    ASSERT_EQ(messages->shown().size(), 1u) << "the summary's own run warns once: " << shown_prompts();
    messages->clear();
    type_face("300000");
    window->action("CalcCmd")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(messages->shown().size(), 1u) << shown_prompts();
    EXPECT_EQ(messages->shown()[0].title.rfind("Warning - policy information incorrect '", 0), 0u)
        << messages->shown()[0].title << ": " << shown_prompts();
    EXPECT_EQ(g_intCalcLine, 1);
    EXPECT_EQ(cell(0, 2), "    $300,000, Opt Leve, No Riders");
    QTableWidget* summary = window->calc_area(1);
    ASSERT_NE(summary->item(0, 5), nullptr);
    EXPECT_EQ(summary->item(0, 5)->text(), "250,000") << "the summary as it was before F4";
    messages->clear();
    window->run_command("RecalcCmd");
    ASSERT_NE(summary->item(0, 5), nullptr);
    EXPECT_EQ(summary->item(0, 5)->text(), "300,000") << "Calc shows the case typed";
}

// The carrier whose request refreshes the summary shown: F4 runs the case once, for the
// bridge file the refresh reads, so the summary is the case just run and the engine's
// warning is said once.
TEST_F(WorkAreaWindow, F4RefreshingThePolicySummaryRunsTheCaseOnce) {
    fs::rename(prog + "/FolioOne", prog + "/FolioOne.real");
    rt::write_file(prog + "/FolioOne",
                   "#!/bin/sh\nhere='" + prog + "'\nunset KEST_STARTER\n\"$here/FolioOne.real\" \"$@\" || exit $?\n"
                   "printf '\"Error records\"\\r\\n-101,12,0,0,0,\"\"\\r\\n' > \"$here/Control.er2\"\n");
    fs::permissions(prog + "/FolioOne", fs::perms::owner_all);
    window->calc_area_radio(0)->setChecked(true);
    messages->clear();
    g_strCompanyID = "BELTRANO";
    type_face("300000");
    window->action("CalcCmd")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(messages->shown().size(), 1u) << shown_prompts();
    EXPECT_EQ(g_intCalcLine, 1);
    QTableWidget* summary = window->calc_area(1);
    ASSERT_NE(summary->item(0, 5), nullptr);
    EXPECT_EQ(summary->item(0, 5)->text(), "300,000") << "the summary of the case just run";
}

// A refused case leaves the summary shown as it was, and adds no line.
TEST_F(WorkAreaWindow, ARefusedF4LeavesThePolicySummaryAsItWas) {
    window->calc_area_radio(0)->setChecked(true);
    QTableWidget* summary = window->calc_area(1);
    ASSERT_NE(summary->item(0, 5), nullptr) << shown_prompts();
    ASSERT_EQ(summary->item(0, 5)->text(), "250,000");
    type_face("1000");
    window->action("CalcCmd")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(g_blnLastRequestFailed);
    EXPECT_EQ(g_intCalcLine, 0);
    ASSERT_NE(summary->item(0, 5), nullptr);
    EXPECT_EQ(summary->item(0, 5)->text(), "250,000");
}

// A withdrawal shows in the summary with the fee the product takes with it (10,025 for
// 10,000), the cell holding the amount alone; the next client's summary starts from its first
// year, wherever the last one was scrolled.
TEST_F(WorkAreaWindow, TheSummaryShowsTheWithdrawalWithItsFeeAndStartsEachClientAtItsFirstYear) {
    g_aryData(13) = "Yes";
    g_aryValues(5, 5) = 10000;
    window->SetupInput();
    window->calc_area_radio(0)->setChecked(true);
    EXPECT_TRUE(messages->shown().empty()) << shown_prompts();
    QTableWidget* summary = window->calc_area(1);
    const QTableWidgetItem* year5 = summary->item(4, 3);
    ASSERT_NE(year5, nullptr);
    // 10,000 asked for: what the premiums paid allow is withdrawn, the rest is a loan, and the
    // fee comes with the withdrawal.
    EXPECT_EQ(year5->text(), "10,025");
    EXPECT_EQ(year5->toolTip(), "");

    summary->verticalScrollBar()->setValue(summary->verticalScrollBar()->maximum());
    ASSERT_GT(summary->verticalScrollBar()->value(), 0);
    open_client(2);
    window->run_command("RecalcCmd");
    ASSERT_NE(summary->item(0, 0), nullptr);
    EXPECT_EQ(summary->verticalScrollBar()->value(), 0) << "Brian's summary shows from his first year";
}

// The UL client (Demo, Carla: 9,000 a year for ten years) calculated by the UL engine: her
// line and her summary show the premium she pays, not 0.
TEST_F(WorkAreaWindow, TheUlClientsLineAndSummaryShowHerPremium) {
    open_client(3);
    ASSERT_EQ(g_aryData(1), "Demo, Carla");
    click(calculate_button());
    QApplication::processEvents();
    EXPECT_TRUE(messages->shown().empty()) << shown_prompts();
    ASSERT_EQ(g_intCalcLine, 1);
    EXPECT_EQ(cell(0, 0), "Larkspur Index UL  ");
    EXPECT_EQ(cell(0, 1), "        $9,000");
    window->calc_area_radio(0)->setChecked(true);
    QTableWidget* summary = window->calc_area(1);
    const auto text = [summary](int row, int column) {
        const QTableWidgetItem* item = summary->item(row, column);
        return item ? item->text().toStdString() : std::string();
    };
    EXPECT_EQ(text(0, 2), "9,000");
    EXPECT_EQ(text(9, 2), "9,000");
    EXPECT_EQ(text(10, 2), "0");  // the premiums end after ten years
    screenshot("work_area_ul_client");
}

TEST_F(WorkAreaWindow, TheWindowKeepsAnsweringWhileAStuckEngineRunsUntilItsTimeOut) {
    const std::string engine = prog + "/FolioOne";
    fs::remove(engine);
    rt::write_file(engine, "#!/bin/sh\nexec sleep 60\n");
    fs::permissions(engine, fs::perms::owner_all);
    g_intCalculationTimeout = 1;
    int repaints = 0;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, [&] {
        if (!g_blnCalcBusy) return;
        window->grab();
        ++repaints;
        click(calculate_button());  // not run, and said: a request is running
    });
    during.start(100);
    calculate_with_face("300000");
    during.stop();
    // Painted again and again while the engine hung; how often depends on the machine's load.
    EXPECT_GT(repaints, 1);
    EXPECT_TRUE(g_udtLastEngineExit.timed_out);
    EXPECT_EQ(g_intCalcLine, 0);
    ASSERT_GE(messages->shown().size(), 2u) << shown_prompts();
    for (std::size_t i = 0; i + 1 < messages->shown().size(); ++i)
        EXPECT_EQ(messages->shown()[i].prompt.rfind("The request before this one has not ended", 0), 0u) << i;
    EXPECT_NE(messages->shown().back().prompt.find("Policy cannot be illustrated"), std::string::npos);
    EXPECT_FALSE(g_blnCalcBusy);
}

// A view waits for its print engine (the ledger preview, open until it is closed): a face
// typed meanwhile stays the client's when the view ends, and a view asked for meanwhile is
// said not to run. The next view illustrates the face typed.
TEST_F(WorkAreaWindow, WhileAViewWaitsTheFaceTypedStaysAndAnotherViewIsSaidNotToRun) {
    const std::function<void()> pump = g_doEvents;
    bool typed = false;
    g_doEvents = [&] {
        if (!typed && g_udtLastEngineExit.started) {
            typed = true;
            type_face("300000");
            window->action("ViewCmd")->trigger();
        }
        pump();
    };
    window->action("ViewCmd")->trigger();
    g_doEvents = pump;
    ASSERT_TRUE(typed);
    EXPECT_FALSE(g_blnCalcBusy);
    EXPECT_EQ(g_aryData(cf::FaceAmount), "300000") << "the face typed while the view waited";
    EXPECT_EQ(qobject_cast<QLineEdit*>(window->screens().control_of(6))->text().toStdString(), "300,000");
    ASSERT_EQ(messages->shown().size(), 1u) << shown_prompts();
    EXPECT_EQ(messages->shown()[0].prompt,
              "The request before this one has not ended: its ledger preview may still be open, showing the client "
              "as it was then. Close the preview, then ask again.");
    ASSERT_EQ(g_intCalcLine, 1);
    EXPECT_NE(cell(0, 2).find("$250,000"), std::string::npos) << "the line of the view that ran: " << cell(0, 2);
    messages->clear();
    window->action("ViewCmd")->trigger();
    ASSERT_EQ(g_intCalcLine, 2) << shown_prompts();
    EXPECT_NE(cell(1, 2).find("$300,000"), std::string::npos) << cell(1, 2);
}

// With a solve the engine writes the solved case back, and the request reads it in when it
// ends; a premium typed while the view waited stays, and the solved face shows on the line.
TEST_F(WorkAreaWindow, WhileASolvingViewWaitsThePremiumTypedStays) {
    auto* solve = qobject_cast<QComboBox*>(window->screens().control_of(14));
    const int face_solve = solve->findText("Face");
    ASSERT_GE(face_solve, 0);
    solve->setCurrentIndex(face_solve);
    Q_EMIT solve->activated(face_solve);
    const std::function<void()> pump = g_doEvents;
    bool typed = false;
    g_doEvents = [&] {
        if (!typed && g_udtLastEngineExit.started) {
            typed = true;
            auto* premium = qobject_cast<QLineEdit*>(window->screens().control_of(37));
            premium->setFocus();
            premium->selectAll();
            premium->insert("7777");
            Q_EMIT premium->editingFinished();
        }
        pump();
    };
    window->action("ViewCmd")->trigger();
    g_doEvents = pump;
    ASSERT_TRUE(typed);
    ASSERT_EQ(g_intCalcLine, 1) << shown_prompts();
    EXPECT_EQ(g_aryData(37), "7777") << "the premium typed while the view waited";
    EXPECT_EQ(qobject_cast<QLineEdit*>(window->screens().control_of(37))->text().toStdString(), "7,777.00");
    EXPECT_EQ(cell(0, 2).find("$250,000"), std::string::npos) << "the line shows the face solved: " << cell(0, 2);
}

}  // namespace
}  // namespace desk
