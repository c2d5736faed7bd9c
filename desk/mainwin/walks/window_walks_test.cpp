// The main window walked as users walk it: seeded random orders of the user commands over
// the demo clients and new ones, and the sequences that once showed a fault, each checked
// after every step against the model and the interchange batch (window_sequence.h).
#include "desk/mainwin/window_sequence.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>
#include <cstdlib>

#include "desk/core/client_defaults.h"
#include "desk/core/run_preparation.h"
#include "desk/core/startup_files.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/window_commands.h"
#include "runtime/dates.h"

namespace desk::sequence {
namespace {

namespace fs = std::filesystem;

// One window, one demo tree and the batch's lanes for the whole test program: every
// sequence starts from the demo clients as built.
class WalkEnvironment {
public:
    static WalkEnvironment& get() {
        // Created on first use and not deleted, so no static destructor takes down the window or
        // its messages while the program exits.
        static WalkEnvironment* env = new WalkEnvironment;
        return *env;
    }

    // The demo clients as built, the working client none, a fresh walk.
    WindowWalk& fresh_walk() {
        // The folder is put back before the first walk, when walk_ is still null, and after a walk
        // that saved something; a walk that saved nothing leaves it as it was. This has to be
        // asked before the next line replaces the walk that knows the answer.
        if (!walk_ || walk_->saved_any()) restore_clients();
        walk_ = std::make_unique<WindowWalk>(*window_, *messages_, *batch_);
        walk_->set_defaults(defaults_);
        // The old window is moved into restart_demo_window and window_ then holds the one that
        // comes back, so the walk must go on with the returned pointer.
        walk_->set_restart([this] {
            window_ = testing::restart_demo_window(std::move(window_), prog_);
            return window_.get();
        });
        return *walk_;
    }
    // Handles the events still waiting, so that those of this walk are dealt with before the next
    // one begins.
    void end_walk() { QApplication::processEvents(); }
    // The batch's results still to come.
    void collect() { batch_->collect(); }

private:
    // The order counts: the application comes before any window, and the scripted messages, the
    // fixed clock and the copied tree are in place before the window starts. The client files are
    // set aside after that start and before any walk can change them.
    WalkEnvironment() {
        testing::qt_app();
        testing::reset_window();
        messages_ = plat::use_scripted_messages();
        ::unsetenv("KEST");
        ::setenv(rt::kFixedClockVariable, kClock, 1);
        root_ = fs::current_path().string() + "/walk";
        fs::remove_all(root_);
        prog_ = testing::copy_demo_tree(root_ + "/window");
        AllocationTab::answer_pause_ms = 0;
        window_ = testing::start_demo_window(prog_);
        EXPECT_TRUE(window_);
        // The clients as built, put back before each sequence.
        pristine_ = root_ + "/clients";
        fs::create_directories(pristine_);
        for (const auto& entry : fs::directory_iterator(clients())) copy_if_client(entry.path(), pristine_);
        ResetClientFields();
        // Taken straight after the reset, while the global arrays hold nothing but the defaults;
        // fresh_walk hands this record to each walk.
        defaults_ = record_of(g_aryData, g_aryValues);
        batch_ = std::make_unique<BatchRoad>(root_, 2);
    }

    static std::string clients() { return rt::resolve_path(client_folder()); }

    // Names are compared in upper case, so "demo.acd" passes as ".ACD". restore_clients removes
    // files by the same three tests, and the two must change together: a kind of file copied but
    // not removed, or removed but not copied, would leave the folder different from the one built.
    // Overwriting lets a file already there be replaced.
    static void copy_if_client(const fs::path& file, const fs::path& to) {
        const std::string name = rt::UCase(file.filename().string());
        if (rt::Right(name, 4) == ".ACD" || name == "CLIENT.KEY" || name == "TEMPPROP.DAT")
            fs::copy_file(file, to / file.filename(), fs::copy_options::overwrite_existing);
    }

    // The client files go first, so that clients a walk added disappear as well as those it
    // changed; copying alone would leave the added ones. The index is loaded last, once the folder
    // is complete again.
    void restore_clients() {
        for (const auto& entry : fs::directory_iterator(clients())) {
            const std::string name = rt::UCase(entry.path().filename().string());
            if (rt::Right(name, 4) == ".ACD" || name == "CLIENT.KEY" || name == "TEMPPROP.DAT") fs::remove(entry.path());
        }
        for (const auto& entry : fs::directory_iterator(pristine_)) copy_if_client(entry.path(), clients());
        LoadClientIndex();
    }

    std::shared_ptr<plat::ScriptedMessageHandler> messages_;
    std::string root_, prog_, pristine_;
    std::unique_ptr<MainMenu> window_;
    std::unique_ptr<BatchRoad> batch_;
    // Built on the window, the messages and the batch above, which it is given by reference, so
    // they have to exist before it.
    std::unique_ptr<WindowWalk> walk_;
    Record defaults_;
};

// An unset or empty variable gives the fallback. Text that is no number gives 0 through atoi, so
// KEST_WALKS=abc runs no walks at all.
int setting(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// The random walk picks from these with % 3; a name added here is not chosen until that number is
// changed too.
const char* const kDemoClients[] = {"Demo, Alice", "Demo, Brian", "Demo, Carla"};

// KEST_WALKS sequences of KEST_WALK_STEPS steps from seed KEST_WALK_SEED: CI runs four
// shares of 50 from seeds 1, 51, 101 and 151 side by side (CMakeLists.txt), and
// scripts/window-walks any number.
// The random walk of one seed; false once it failed.
bool random_walk(WalkEnvironment& env, int seed, int steps) {
    WindowWalk& walk = env.fresh_walk();
    // The seed goes both to this generator and to begin, so a seed that failed can be walked again
    // by its number. The first draw picks the client: 7 % 3 is 1, "Demo, Brian". An extra draw
    // anywhere would give each seed another walk, the ones listed as once failing included.
    WindowWalk::Rng rng(static_cast<std::uint64_t>(seed));
    walk.begin(static_cast<std::uint64_t>(seed), kDemoClients[rng() % 3]);
    for (int k = 0; k < steps && !walk.failed(); ++k) walk.random_step(rng);
    env.end_walk();
    // HasFailure covers the whole running test, so a failed check outside the walk's own
    // bookkeeping also stops the seeds that follow.
    return !walk.failed() && !::testing::Test::HasFailure();
}

TEST(WindowSequences, RandomOrdersOfUserCommandsKeepTheClientOnFile) {
    const int walks = setting("KEST_WALKS", 200);
    const int steps = setting("KEST_WALK_STEPS", 30);
    const int first = setting("KEST_WALK_SEED", 1);
    WalkEnvironment& env = WalkEnvironment::get();
    // The walk runs in the loop's condition, so the first failing seed ends the loop and the body
    // stays empty. The seeds run from first to first + walks - 1: 50 walks from 51 take 51 to 100,
    // which lets shares lie side by side without overlapping.
    for (int s = first; s < first + walks && random_walk(env, s, steps); ++s) {
    }
    // Reached after a failure too, so the batch results of the steps already walked are still
    // taken in.
    env.collect();
}

// The seeds of the long runs (scripts/window-walks) that once failed, walked again.
TEST(WindowSequences, TheSeedsThatShowedAFault) {
    WalkEnvironment& env = WalkEnvironment::get();
    // A premium schedule by payment rounded the years left as shown (2,500 a year to 2,499.96).
    for (int seed : {479, 2965, 5287, 7966}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The step count is fixed here rather than read from KEST_WALK_STEPS, so a shorter setting
        // cannot stop a seed before the step it is listed for.
        if (!random_walk(env, seed, 30)) break;
    }
    env.collect();
}

// The sequences that once showed a fault, each a fixed row of the same walk: its steps are
// checked as the random walk's are, and `then` checks what the row is about.
struct FaultRow {
    const char* name;
    std::function<void(WindowWalk&)> steps;
    // An empty function, not a null one, so a row without checks of its own can still be called.
    // It runs after the batch results are in, and only when the walk has not failed.
    std::function<void(WindowWalk&)> then = [](WindowWalk&) {};
};

// A null widget or one that is no line edit gives an empty text, so a control that is not there
// fails the comparison instead of being dereferenced.
std::string shown_text(QWidget* w) {
    if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text().toStdString();
    return {};
}

// The slot of a dynamic item is kept in its format member. The cast is unchecked and relies on
// such items being built as labels; a slot that is not on the screen gives null.
QLabel* dynamic_label(MainMenu& window, rt::Long slot) {
    for (const BoundControl& c : window.screens().controls())
        if (c.item.kind == kItemDynamic && c.item.format == slot) return static_cast<QLabel*>(c.widget);
    return nullptr;
}

void keep_screenshot(QWidget& window, const std::string& name) {
    EXPECT_TRUE(plat::qt::keep_screenshot(&window, testing::artefact_folder(), name)) << name;
}

// Hidden rows and rows without an item in column 2 are left out, so the size of the result is the
// number of history lines a user can see.
std::vector<std::string> visible_history(MainMenu& window) {
    std::vector<std::string> rows;
    QTableWidget* grid = window.calc_area(0);
    for (int r = 0; r < grid->rowCount(); ++r)
        if (!grid->isRowHidden(r) && grid->item(r, 2)) rows.push_back(grid->item(r, 2)->text().toStdString());
    return rows;
}

// Hidden menus are left out and blanks around a title are trimmed, but the mnemonic mark stays:
// Help comes back as "&Help".
std::vector<std::string> menu_bar(MainMenu& window) {
    std::vector<std::string> titles;
    for (QAction* a : window.menuBar()->actions())
        if (a->isVisible()) titles.push_back(rt::Trim(a->text().toStdString()));
    return titles;
}

// Rows run from top to bottom, each on a fresh walk begun with "Demo, Alice", so a row must not
// count on what an earlier one did. A row's name is also its trace in the failure output.
const FaultRow kFaultRows[] = {
    {"ANewClientsAgeIsNotCarriedIntoAliceOpenedWithoutSaving",
     [](WindowWalk& w) {
         w.new_client("Walk, Unsaved", plat::vbNo);
         w.type(2, "35");
         w.open("Demo, Alice", plat::vbNo);
         w.calculate(true);
     },
     [](WindowWalk&) { EXPECT_EQ(g_aryData(2), "45"); }},
    {"BriansAgeIsHisOwnWhenOpenedFromAlicesPlanTab",
     [](WindowWalk& w) {
         w.tab(kPlanTab);
         w.open("Demo, Brian", plat::vbNo);
         w.calculate(true);
     },
     [](WindowWalk& w) { EXPECT_EQ(shown_text(w.window().screens().control_of(2)), "40"); }},
    {"AliceOpenedFromBriansAllocationTabKeepsHerSplitAndAge",
     [](WindowWalk& w) {
         w.open("Demo, Brian", plat::vbNo);
         w.choose_model("Aggressive");
         w.save();
         w.tab(kAllocationTab);
         w.open("Demo, Alice", plat::vbNo);
         w.tab(kAssumptionsTab);
         w.save();
     },
     [](WindowWalk&) {
         // Brian's Aggressive model puts 20 in field 422 and its name in field 560, as a later row
         // shows. Either of them in Alice's saved record would have come from him; hers must stay
         // 100 and empty.
         const Record alice = read_record(client_file_path(1));
         EXPECT_EQ(alice.fields(2), "45");
         EXPECT_EQ(alice.fields(422), "100");
         EXPECT_EQ(alice.fields(560), "");
     }},
    {"AliceAtZeroHundredIllustratesTheIndexFundAlone",
     [](WindowWalk& w) {
         w.open("Demo, Alice", plat::vbNo);
         w.fund_allocation(0);
         w.save();
         w.calculate();
     },
     [](WindowWalk& w) {
         // One pair holds the index fund at 100: the Assumptions tab names it and shows no
         // second pair.
         EXPECT_EQ(g_aryData(421), "2");
         EXPECT_EQ(g_aryData(422), "100");
         EXPECT_EQ(dynamic_label(w.window(), 10)->text().toStdString(), "Index-Linked Account");
         EXPECT_TRUE(w.window().screens().control_of(424)->isHidden());
         w.tab(kAssumptionsTab);
         keep_screenshot(w.window(), "walk-alice-0-100-assumptions");
         // The engine credits the fixed account nothing and the index-linked account all.
         engine::g_intEngineError = 0;
         engine::LoadBridgeFile(rt::resolve_path(ProgDir + g_strCompanyDir + "\\Control.Prt"));
         // Stops the row when the file did not load, since the shares read below would then say
         // nothing about this case.
         ASSERT_EQ(engine::g_intEngineError, 0);
         EXPECT_EQ(engine::CaseValues(215), 0) << "the fixed account's share";
         EXPECT_EQ(engine::CaseValues(211), 100) << "the index-linked account's share";
     }},
    {"AModelChosenOnTheAllocationTabIsTheOneSaved",
     [](WindowWalk& w) {
         w.open("Demo, Brian", plat::vbNo);
         w.choose_model("Aggressive");
         w.save();
     },
     [](WindowWalk& w) {
         // The fields go in pairs of fund and percentage: fund 1 at 20 and fund 2 at 80, together
         // 100. The file keeps the bare "20", while the box on the screen shows "20%".
         const Record brian = read_record(client_file_path(2));
         EXPECT_EQ(brian.fields(421), "1");
         EXPECT_EQ(brian.fields(422), "20");
         EXPECT_EQ(brian.fields(423), "2");
         EXPECT_EQ(brian.fields(424), "80");
         EXPECT_EQ(brian.fields(560), "Aggressive");
         EXPECT_EQ(shown_text(w.window().screens().control_of(422)), "20%");
     }},
    {"TheViewIsTheClientsWhileTheOptionsWindowsAreOpen",
     [](WindowWalk& w) {
         w.open("Demo, Alice", plat::vbNo);
         w.options_window(true);
         w.calculate(true);
         w.close_options_window();
         // This second window is left open for the checks, which need it on the screen and close
         // it themselves when they are done.
         w.options_window(false);
         w.calculate(true);
     },
     [](WindowWalk& w) {
         // The options window stays above the main window: it is the main window's own.
         ASSERT_NE(ledger_selection_window(), nullptr);
         EXPECT_EQ(ledger_selection_window()->parentWidget(), &w.window());
         keep_screenshot(*ledger_selection_window(), "walk-batch-options");
         w.close_options_window();
     }},
    {"ANewClientStartsWithTheDefaultsAgent",
     [](WindowWalk& w) {
         w.new_client("Walk, Agent Of Defaults", plat::vbNo);
         w.calculate(true);
     },
     [](WindowWalk& w) {
         EXPECT_EQ(g_aryData(65), "");
         EXPECT_EQ(w.window().agent_name()->currentText().toStdString(), "");
         // The illustration's "Prepared by" is the agent field of the client the engine read.
         const std::string program = rt::resolve_path(ProgDir);
         const Bridge b = bridge_at(rt::resolve_path(ProgDir + g_strCompanyDir + "\\Control.Prt"), "", program);
         ASSERT_TRUE(b.written) << "the new client illustrates";
         // read_record works on a file, so the input that bridge_at hands back as text is written
         // out before its agent field can be read.
         rt::write_file(program + "/walk-engine-input.acd", b.input);
         EXPECT_EQ(read_record(program + "/walk-engine-input.acd").fields(65), "");
     }},
    {"LettersTypedInAgesAndAmountsGoInAndTheNumbersStay",
     [](WindowWalk& w) {
         w.type(2, "4x5");
         // The o's are letters, not zeros, so only the leading 3 counts, just as "4x5" leaves 4.
         w.type(6, "3ooooo");
     },
     [](WindowWalk&) {
         EXPECT_EQ(g_aryData(2), "4") << "the age the text starts with";
         EXPECT_EQ(g_aryData(6), "3");
     }},
    {"TenThousandTypedIntoALoanCellAfterAClickIsTenThousand",
     [](WindowWalk& w) {
         w.open("Demo, Brian", plat::vbNo);
         w.schedule("Loans and withdrawals by year", 1, 5, "10000", true);
     },
     [](WindowWalk&) { EXPECT_EQ(g_aryValues(4, 5), 10000); }},
    {"AScheduleByPaymentKeepsTheYearlyAmountOfEachYearLeftAsShown",
     [](WindowWalk& w) {
         w.open("Demo, Brian", plat::vbNo);
         w.type(37, "2500");  // monthly: 2,500 a year is 208.33 a payment
         w.schedule("Premiums by year", 2, 11, "2500");
     },
     [](WindowWalk&) {
         // Years 1 and 10 were not typed in and must keep the exact 2,500. The 2,500 typed for
         // year 11 is a monthly payment, so that year holds 12 x 2,500 = 30,000.
         EXPECT_EQ(g_aryValues(3, 1), 2500);
         EXPECT_EQ(g_aryValues(3, 10), 2500);
         EXPECT_EQ(g_aryValues(3, 11), 30000);
     }},
    {"TheSummaryShowsNoValuesOfAnotherClient",
     [](WindowWalk& w) {
         w.open("Demo, Alice", plat::vbNo);
         w.calculate();
         w.new_client("Walk, No Values Yet", plat::vbNo);
     },
     [](WindowWalk& w) {
         QTableWidget* values = w.window().calc_area(1);
         // A row counts as filled when its first cell holds an item. The grid is read anew at each
         // call, so the same count serves before and after the clients change.
         const auto filled = [values] {
             int n = 0;
             for (int r = 0; r < values->rowCount(); ++r) n += values->item(r, 0) != nullptr;
             return n;
         };
         EXPECT_EQ(filled(), 0) << "Alice's values under the new client";
         w.open("Demo, Brian", plat::vbNo);
         w.calculate();
         // Brian's values have to be there first, or finding none under Alice afterwards would
         // prove nothing.
         ASSERT_GT(filled(), 0);
         EXPECT_EQ(values->item(0, 5)->text().toStdString(), "400,000") << "Brian's death benefit";
         w.open("Demo, Alice", plat::vbNo);
         EXPECT_EQ(filled(), 0) << "Brian's values under Alice";
     }},
    {"APlannedPremiumChangedIsThePremiumOfEachYear",
     [](WindowWalk& w) {
         w.new_client("Walk, Premium", plat::vbNo);
         w.type(37, "3000");
         w.calculate();
     },
     [](WindowWalk&) {
         EXPECT_EQ(g_aryValues(3, 1), 3000);
         EXPECT_EQ(g_aryValues(3, 30), 3000);
         // The year after the last one paid must be 0, which tells a premium laid out over 30
         // years from one written across the whole schedule.
         EXPECT_EQ(g_aryValues(3, 31), 0);
     }},
    {"ARefusedCalculateShowsTheCaseTheEditsChangedFromItsFirstTab",
     [](WindowWalk& w) {
         w.open("Demo, Carla", plat::vbNo);
         w.tick(20);  // the children's rider without its units: refused
         // Leaves a tab other than the first one showing, so that the client tab found afterwards
         // can be told from a tab that never changed.
         w.tab(kPlanTab);
         w.calculate_key();
     },
     [](WindowWalk& w) {
         EXPECT_TRUE(g_blnLastRequestFailed);
         EXPECT_EQ(w.window().input_tab()->currentIndex(), kClientTab) << "the input built anew";
     }},
    {"ClientHistoryListsEveryLineOfTheSessionAndOpenLoadsTheLineShown",
     [](WindowWalk& w) {
         w.open("Demo, Alice", plat::vbNo);
         w.calculate();
         w.open("Demo, Brian", plat::vbNo);
         w.calculate();
     },
     [](WindowWalk& w) {
         const auto holds = [](const std::vector<std::string>& lines, const char* face) {
             return std::any_of(lines.begin(), lines.end(),
                                [face](const std::string& l) { return l.find(face) != std::string::npos; });
         };
         const std::vector<std::string> shown = visible_history(w.window());
         EXPECT_EQ(shown.size(), static_cast<std::size_t>(g_intCalcLine)) << "every line of the session shows";
         EXPECT_TRUE(holds(shown, "$250,000")) << "Alice's line under Brian";
         EXPECT_TRUE(holds(shown, "$400,000")) << "Brian's line";
         // The first line shown is Alice's; Open loads her case as it was calculated.
         QTableWidget* grid = w.window().calc_area(0);
         grid->setCurrentCell(0, 0);
         // Makes sure the line about to be opened is Alice's; otherwise the checks on name and
         // face would be judging some other line.
         ASSERT_NE(grid->item(0, 2)->text().indexOf("$250,000"), -1);
         // Marks the working client as unchanged, so that opening the line does not meet edits
         // waiting to be saved.
         g_blnClientChanged = false;
         w.window().run_command("CalcLineOpen");
         EXPECT_EQ(g_aryData(cf::ClientName), "Demo, Alice");
         EXPECT_EQ(g_aryData(cf::FaceAmount), "250000");
     }},
    {"GlobalDefaultsLeaveHelpAndTheSaveButton",
     [](WindowWalk& w) { w.open("Demo, Alice", plat::vbNo); },
     [](WindowWalk& w) {
         // The file's text is taken before the defaults are edited, so the last check can compare
         // it whole and show that the 300000 did not reach it.
         const std::string defaults = rt::read_file(ProgDir + g_strCompanyDir + "\\" + g_strCompanyID + ".DEF");
         w.window().run_command("GlobalCmd");
         keep_screenshot(w.window(), "walk-global-defaults");
         EXPECT_EQ(menu_bar(w.window()), (std::vector<std::string>{"&Help"}));
         // Guards the index 2 used on the next line.
         ASSERT_GT(w.window().action_boxes().size(), 2u);
         EXPECT_TRUE(w.window().action_boxes()[2]->isVisible()) << "Save, the way back";
         g_aryData(6) = "300000";  // a default changed
         // The value above is put straight into the data instead of being typed, so the mark of a
         // change has to be set by hand for leaving to count as leaving an edit.
         g_blnClientChanged = true;
         w.open("Demo, Brian", plat::vbNo);  // the defaults as they were
         EXPECT_FALSE(g_blnEditingDefaults);
         EXPECT_EQ(menu_bar(w.window()).size(), 7u);
         EXPECT_TRUE(w.window().action("SaveAsCmd")->isVisible());
         EXPECT_EQ(rt::read_file(ProgDir + g_strCompanyDir + "\\" + g_strCompanyID + ".DEF"), defaults);
     }},
    {"SaveAsKeepsTheNotesJustTyped",
     [](WindowWalk& w) {
         w.open("Demo, Alice", plat::vbNo);
         w.notes("Met on Monday. ");
         w.save_as("Walk, Noted");
     },
     [](WindowWalk&) { EXPECT_EQ(g_aryData(66), "Met on Monday. "); }},
    {"ARefusedSummaryLeavesSaveOnTheClientsOwnFile",
     [](WindowWalk& w) {
         w.open("Demo, Carla", plat::vbNo);
         w.tick(20);
         w.calculate();
         w.type(2, "56");
         w.save();
     },
     [](WindowWalk&) { EXPECT_EQ(read_record(client_file_path(3)).fields(2), "56"); }},
    {"ANewClientStartsWithoutTheLastClientsFundSlots",
     [](WindowWalk& w) {
         w.open("Demo, Carla", plat::vbNo);
         w.new_client("Walk, Fresh", plat::vbNo);
     },
     [](WindowWalk&) { EXPECT_EQ(g_aryValues(21, 2), 0); }},
    {"ANewClientOfTheCarriersDefaultsIllustrates",
     [](WindowWalk& w) {
         w.new_client("Walk, Defaults", plat::vbNo);
         w.calculate(true);
     },
     [](WindowWalk& w) {
         const std::string program = rt::resolve_path(ProgDir);
         const Bridge b = bridge_at(rt::resolve_path(ProgDir + g_strCompanyDir + "\\Control.Prt"), "", program);
         EXPECT_TRUE(b.written) << "the defaults illustrate";
         EXPECT_FALSE(g_blnLastRequestFailed);
         // The walk's own model is asked as well: the client it takes to be the working one must
         // be the new one.
         EXPECT_EQ(w.model().working.fields(cf::ClientName), "Walk, Defaults");
     }},
    {"ARefusedCaseSaysWhatToChangeOnItsSummary",
     [](WindowWalk& w) {
         w.new_client("Walk, No Units", plat::vbNo);
         w.tick(20);  // the children's rider without its units: refused
         w.calculate_with_summary();
         w.recalc();
     },
     [](WindowWalk& w) {
         EXPECT_FALSE(w.said().empty()) << "the summary's run said why";
         // The cell must hold no item at all; an earlier run's figures left in the grid would show
         // up here.
         EXPECT_EQ(w.window().calc_area(1)->item(0, 0), nullptr) << "a refused case shows no figures";
     }},
    {"F4LeavesThePolicySummaryShownToCalc",
     [](WindowWalk& w) {
         w.open("Demo, Alice", plat::vbNo);
         w.calculate();
         // From here the typed face is 300,000 while the summary was made for 250,000, so the
         // checks can tell which of the two runs the grid is showing.
         w.type(6, "300000");
         w.calculate_with_summary();
     },
     [](WindowWalk& w) {
         QTableWidget* values = w.window().calc_area(1);
         ASSERT_NE(values->item(0, 5), nullptr);
         EXPECT_EQ(values->item(0, 5)->text().toStdString(), "250,000") << "the summary before F4";
         EXPECT_EQ(visible_history(w.window()).size(), 2u) << "one line for each calculation";
         // Only this command may bring the summary up to date; the calculation before it added its
         // line to the history and left the grid alone.
         w.window().run_command("RecalcCmd");
         ASSERT_NE(values->item(0, 5), nullptr);
         EXPECT_EQ(values->item(0, 5)->text().toStdString(), "300,000") << "Calc shows the face just typed";
     }},
    {"TheFaceTypedIsTheFaceOfEachYear",
     [](WindowWalk& w) {
         w.open("Demo, Alice", plat::vbNo);
         w.type(6, "300000");
         // Box 44 is the one for face changes by year, so the typed face has to reach the yearly
         // schedule and not just its own field.
         w.tick(44);
         w.calculate(true);
     },
     [](WindowWalk&) {
         // The years are samples from the start, the middle and the far end of the schedule, so a
         // fill that stops early is noticed.
         for (int y : {1, 2, 50, 100}) EXPECT_EQ(g_aryValues(1, y), 300000) << "year " << y;
         // The engine read the face of the Plan tab in its yearly schedule.
         const std::string program = rt::resolve_path(ProgDir);
         const Bridge b = bridge_at(rt::resolve_path(ProgDir + g_strCompanyDir + "\\Control.Prt"), "", program);
         ASSERT_TRUE(b.written);
         rt::write_file(program + "/walk-face-input.acd", b.input);
         const Record input = read_record(program + "/walk-face-input.acd");
         EXPECT_EQ(input.fields(cf::FaceAmount), "300000");
         EXPECT_EQ(input.schedules(1, 1), 300000);
         EXPECT_EQ(input.schedules(1, 30), 300000);
     }},
    {"ACompositeNamesNoPolicyItLeftOut",
     [](WindowWalk& w) {
         w.open("Demo, Carla", plat::vbNo);
         w.tick(20);  // the children's rider without its units: refused
         // Puts the refused case into Carla's file before the composite asks for her by name.
         w.save();
         w.composite({"Demo, Alice", "Demo, Carla"});
     },
     [](WindowWalk& w) {
         EXPECT_EQ(w.composite_listed(), std::vector<std::string>{"Demo, Alice"});
         // Two clients were asked for and one was refused, so the count must follow the list and
         // stand at 1, not 2.
         EXPECT_EQ(g_intRunCount, 1);
     }},
    {"KeyboardOnlyFromCtrlNToACalculatedClient",
     [](WindowWalk& w) {
         w.open("Demo, Alice", plat::vbNo);
         w.keyboard_client("Walk, Keyboard", "40", "250000", plat::vbNo);
     },
     [](WindowWalk& w) {
         EXPECT_EQ(g_aryData(cf::ClientName), "Walk, Keyboard");
         EXPECT_EQ(g_aryData(cf::IssueAge), "40");
         EXPECT_EQ(g_aryData(cf::FaceAmount), "250000");
         // Alice was opened but not calculated, so the one line of the history can only be the
         // keyboard client's.
         EXPECT_EQ(g_intCalcLine, 1) << "F4 calculated the client";
         QTableWidget* summary = w.window().calc_area(1);
         ASSERT_NE(summary->item(0, 1), nullptr) << "the Policy Summary of the client";
         // The first row stands one year after issue: an issue age of 40 shows as 41.
         EXPECT_EQ(summary->item(0, 1)->text(), "41");
     }},
    {"ACompositeOfRefusedClientsOnlyListsNone",
     [](WindowWalk& w) {
         w.open("Demo, Carla", plat::vbNo);
         w.tick(20);  // the children's rider without its units: refused
         w.save();
         w.composite({"Demo, Carla"});
     },
     [](WindowWalk& w) {
         EXPECT_TRUE(w.composite_listed().empty());
         // With no client left the count must be 0; one kept from an earlier composite would show
         // here.
         EXPECT_EQ(g_intRunCount, 0);
     }},
    {"EditsDeclinedAfterALinkToAMissingProgramStayOutOfTheClientsFile",
     [](WindowWalk& w) {
         w.open("Demo, Carla", plat::vbNo);
         w.type(6, "555000");
         w.partner_link();
         w.exit_and_restart(plat::vbNo);
     },
     [](WindowWalk&) {
         EXPECT_EQ(g_aryData(cf::ClientName), "Demo, Carla");
         // The link was tried while the edit was unsaved, so a 555000 in the file would mean that
         // it had been stored in spite of the No at the exit.
         EXPECT_NE(read_record(client_file_path(3)).fields(cf::FaceAmount), "555000");
         // The log's text is read only when the check fails, to put the reason in the failure
         // message.
         EXPECT_FALSE(rt::file_exists(BaseDir + "\\KestApps.log")) << rt::read_file(BaseDir + "\\KestApps.log");
     }},
    {"ANewClientQuitUnsavedIsNoLastUsedClientAtTheNextStart",
     [](WindowWalk& w) {
         w.open("Demo, Brian", plat::vbNo);
         w.new_client("Walk, Unsaved", plat::vbNo);
         w.type(2, "35");
         w.exit_and_restart(plat::vbNo);
         w.open("Demo, Alice", plat::vbNo);
     },
     [](WindowWalk&) {
         // The whole list is searched, since the name could stand at any place once Alice has been
         // opened after the restart.
         for (rt::Long i = 1; i <= 5; ++i) EXPECT_NE(g_aryLastUsed(i), "Walk, Unsaved") << "entry " << i;
     }},
    {"APayToAgePassedPaysToMaturityAndTheAgeTypedBackIllustrates",
     [](WindowWalk& w) {
         w.open("Demo, Alice", plat::vbNo);
         w.type(38, "A20");  // Alice is 45: the view says it pays to maturity
         w.calculate(true);
         w.type(38, "A65");
         w.calculate();
         w.type(37, "3000");
         w.calculate();
     },
     [](WindowWalk& w) {
         EXPECT_FALSE(g_blnLastRequestFailed) << "the case is refused";
         EXPECT_EQ(g_aryData(38), "A65");
         // Alice is 45, so paying to age 65 makes 65 - 45 = 20 premiums: year 20 still holds 3,000
         // and year 21 holds 0. A schedule left from the passed age would still pay in year 21.
         EXPECT_EQ(g_aryValues(3, 1), 3000);
         EXPECT_EQ(g_aryValues(3, 20), 3000);
         EXPECT_EQ(g_aryValues(3, 21), 0);
         EXPECT_EQ(w.window().calc_area(1)->item(0, 5) != nullptr, true) << "the summary shows the case";
     }},
    {"TheEditsNormalisationOfACaseIsShownOnItsTab",
     [](WindowWalk& w) {
         w.open("Demo, Carla", plat::vbNo);
         w.tick(44);  // the Index UL takes no face changes by year
         w.calculate(true);
     },
     [](WindowWalk& w) { EXPECT_FALSE(static_cast<QCheckBox*>(w.window().screens().control_of(44))->isChecked()); }},
};

TEST(WindowSequences, TheSequencesThatShowedAFault) {
    WalkEnvironment& env = WalkEnvironment::get();
    for (const FaultRow& row : kFaultRows) {
        SCOPED_TRACE(row.name);
        // A failing row does not end the loop as a failing seed does: the next one starts afresh.
        // An ASSERT inside a row's checks leaves only that function, so the lines after it here
        // still run.
        WindowWalk& walk = env.fresh_walk();
        walk.begin(0, "Demo, Alice");
        row.steps(walk);
        // The batch results come in before the walk is asked whether it failed, so that a
        // difference they show also keeps the row's own checks from running on a walk that went
        // wrong.
        env.collect();
        if (!walk.failed()) row.then(walk);
        env.end_walk();
    }
}

}  // namespace
}  // namespace desk::sequence
