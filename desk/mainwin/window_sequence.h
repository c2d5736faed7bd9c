#pragma once
// The main window walked as a user walks it: the commands of a table run on the real window
// (its tabs, dialogs and message boxes, the latter answered through the message facade) in a
// fixed or a seeded random order. After every step the window must hold the model's client,
// a save must leave the model's file, and a calculation must write the bridge file the
// interchange batch writes for the same fields. A failure names the seed and the steps.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QMouseEvent>
#include <cctype>
#include <random>
#include <set>

#include "desk/core/company_rules.h"
#include "desk/core/control_file_load.h"
#include "desk/core/run_components.h"
#include "desk/core/run_preparation.h"
#include "desk/mainwin/calc_request.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "platform/class_factory.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/dialogs/load_client.h"
#include "desk/dialogs/name_form.h"
#include "desk/funds/allocation_tab.h"
#include "desk/funds/prem_all_form.h"
#include "desk/mainwin/schedule_grid.h"
#include "desk/reports/fixed_report.h"
#include "desk/reports/ledger_selection.h"
#include "desk/mainwin/window_sequence_model.h"
#include "desk/mainwin/window_test_fixture.h"
#include "desk/screens/flex_grid.h"
#include "desk/screens/form_utilities.h"
#include "engine/framework/core/control_file.h"

namespace desk::sequence {

inline constexpr int kClientTab = 0, kPlanTab = 1, kRidersTab = 2, kAssumptionsTab = 3, kAllocationTab = 4;

// A field a user edits on a tab: its values to choose from (lists and boxes offer their own).
struct Input {
    int tab;
    int field;
    std::vector<std::string> values;
};

// The fields the random walk edits, by tab.
inline const std::vector<Input>& inputs() {
    static const std::vector<Input> all = {
        {kClientTab, 2, {"25", "35", "40", "45", "55", "60"}},
        {kClientTab, 3, {}},
        {kClientTab, 4, {"Preferred", "Non-Tobacco", "Tobacco"}},
        {kClientTab, 5, {"OH", "PA", "IN"}},
        {kPlanTab, 8, {}},
        {kPlanTab, 6, {"100000", "250000", "400000", "750000"}},
        {kPlanTab, 43, {}},
        {kPlanTab, 44, {}},
        {kPlanTab, 9, {"Specified", "Target", "Minimum"}},
        {kPlanTab, 10, {}},
        {kPlanTab, 37, {"1500", "2500", "3000", "6000", "9000"}},
        {kPlanTab, 38, {"A65", "A70", "Y10", "Y20", "A20"}},
        {kPlanTab, 17, {}},
        {kPlanTab, 101, {"1000", "3000", "5000"}},
        {kRidersTab, 18, {}},
        {kRidersTab, 45, {"50000", "100000"}},
        {kRidersTab, 26, {}},
        {kRidersTab, 20, {}},
        {kRidersTab, 35, {"2", "5"}},
        {kRidersTab, 81, {"5", "10"}},
        {kAssumptionsTab, 32, {}},
        {kAssumptionsTab, 11, {}},
        {kAssumptionsTab, 61, {}},
        {kAssumptionsTab, 13, {}},
        {kAssumptionsTab, 422, {"0", "20", "50", "80", "100"}},
        {kAssumptionsTab, 424, {"0", "20", "50", "80", "100"}},
    };
    return all;
}

// The products each plan of the demo carrier sells, its first the one a new plan takes.
inline std::vector<std::string> products_of(const std::string& plan) {
    if (rt::UCase(plan) == "EQUITY INDEX UL") return {"Larkspur Index UL"};
    return {"Larkspur Flex UL", "Larkspur Flex UL II"};
}

// The focus given as a click or the tab key gives it, with what taking it queues.
inline void give_focus(QWidget* widget) {
    widget->activateWindow();
    widget->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// A key pressed and let go on the widget.
inline void key(QWidget* widget, Qt::Key k, const QString& text = {}, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, k, m, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, k, m, text);
    QApplication::sendEvent(widget, &up);
}

// A click with the left button at the right end of a box.
inline void click_at_end(QWidget* box) {
    const QPoint end(box->width() - 2, box->height() / 2);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, end, box->mapToGlobal(end), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box, &click);
    }
}

// The text typed on the widget, character by character.
inline void keys(QWidget* widget, const std::string& text) {
    for (const char c : text) key(widget, static_cast<Qt::Key>(QChar(c).toUpper().unicode()), QString(QChar::fromLatin1(c)));
}

class WindowWalk {
public:
    using Rng = std::mt19937_64;

    WindowWalk(MainMenu& window, plat::ScriptedMessageHandler& messages, BatchRoad& batch)
        : window_(&window), messages_(messages), batch_(batch) {}

    // The demo clients as on file, the window showing `first` of them, unchanged: whatever
    // the window held before is not kept.
    void begin(std::uint64_t seed, const std::string& first) {
        if (LedgerOpt* w = ledger_selection_window()) w->Cancel_Click();
        // The session's calculation lines go, as the line menu's Delete All takes them.
        if (g_intCalcLine > 0) {
            messages_.clear();
            messages_.answer_msg_box(plat::vbYes);
            window_->run_command("CalcLineDeleteAll");
        }
        seed_ = seed;
        steps_.clear();
        failure_.clear();
        model_.saved.clear();
        for (int n = 1; n <= g_intClientCount; ++n) {
            const Record r = read_record(client_file_path(n));
            model_.saved[key_of(r.fields(cf::ClientName))] = r;
        }
        open(first, plat::vbNo);
    }

    bool failed() const { return !failure_.empty(); }
    // True once the walk saved a client: the files are the demo's no more.
    bool saved_any() const { return saved_any_; }
    MainMenu& window() const { return *window_; }
    const Model& model() const { return model_; }
    std::string steps() const {
        std::string all = "seed " + std::to_string(seed_) + "\n";
        for (std::size_t i = 0; i < steps_.size(); ++i) all += "  " + std::to_string(i) + ". " + steps_[i] + "\n";
        return all;
    }

    // ---- the commands ----

    // Client > Open, answering the save question (when it comes) with `answer`.
    void open(const std::string& name, int answer) {
        step("open '" + name + "', answering " + answer_text(answer));
        const bool asked = run_asking(answer, [&] {
            answer_with<LoadClient>([name](LoadClient* form) {
                QListWidget* list = form->ListBox();
                for (int i = 0; i < list->count(); ++i)
                    if (rt::Trim(list->item(i)->text().toStdString()) == name) list->setCurrentRow(i);
                form->Save_Click();
            });
            window_->run_command("ListCmd");
        });
        if (!answered(asked, answer)) return;
        model_.open(name);
        last_on_file_ = name;
        check();
    }

    // Client > New, answering the save question with `answer`, then naming the client.
    void new_client(const std::string& name, int answer) {
        step("new client '" + name + "', answering " + answer_text(answer));
        const bool asked = run_asking(answer, [&] {
            answer_with<NameForm>([name](NameForm* form) {
                form->ClientName()->setText(QString::fromStdString(name));
                form->Save_Click();
            });
            window_->run_command("NewClient");
        });
        if (!answered(asked, answer)) return;
        started_in_model(name);
        check();
    }

    // Keyboard alone from Ctrl+N to a calculated client: the name typed into the dialog of
    // the entry's shortcut, then the keys go wherever the focus is: the age one Tab after the
    // name, Ctrl+Tab to the Plan tab, the face two Tabs on, F4, then the Policy Summary's
    // refresh as calculate() has it.
    void keyboard_client(const std::string& name, const std::string& age, const std::string& face, int answer) {
        step("keyboard only: Ctrl+N '" + name + "', answering " + answer_text(answer) + ", age " + age + ", face " +
             face + ", F4");
        const bool asked = run_asking(answer, [&] {
            answer_with<NameForm>([name](NameForm* form) {
                keys(form->ClientName(), name);
                key(form->ClientName(), Qt::Key_Return);
            });
            window_->action("NewClient")->trigger();
        });
        if (!answered(asked, answer)) return;
        started_in_model(name);
        // The desktop gives the window its activation back once the dialog has closed.
        window_->activateWindow();
        QApplication::processEvents();
        check();
        if (!keys_in(cf::ClientName, "after Ctrl+N")) return;
        if (!typed_by_keys(cf::IssueAge, age)) return;
        press_on_focus(Qt::Key_Tab, Qt::ControlModifier);
        if (!keys_in(cf::PlanType, "after Ctrl+Tab")) return;
        press_on_focus(Qt::Key_Tab);  // the product
        if (!typed_by_keys(cf::FaceAmount, face)) return;
        messages_.clear();
        const std::string bridge = bridge_path();
        std::filesystem::remove(bridge);
        window_->action("CalcCmd")->trigger();
        QApplication::processEvents();
        edited_by_the_run();
        summary_of_the_calculation(bridge);
    }

    void tab(int t) {
        step("tab " + tab_name(t));
        show_tab(t);
        check();
    }

    // Types `value` into the field's text box and leaves it with Enter, or stays in it.
    void type(int field, const std::string& value, bool leave = true) {
        QLineEdit* box = control<QLineEdit>(field);
        step("type '" + value + "' into field " + std::to_string(field) + (leave ? "" : " (staying in it)"));
        if (!box) return fail("no text box of field " + std::to_string(field) + " is shown");
        const std::string age_before = model_.working.fields(cf::IssueAge);
        give_focus(box);
        box->selectAll();
        keys(box, value);
        if (leave) key(box, Qt::Key_Return);
        QApplication::processEvents();
        typed_into_model(field, value, age_before);
        check();
    }

    void choose(int field, const std::string& entry) {
        QWidget* c = control<QWidget>(field);
        step("choose '" + entry + "' for field " + std::to_string(field));
        if (!c) return fail("no list of field " + std::to_string(field) + " is shown");
        if (auto* list = qobject_cast<QComboBox*>(c)) {
            const int i = list->findText(QString::fromStdString(entry));
            if (i < 0) return fail("'" + entry + "' is not in the list");
            give_focus(list);
            list->setCurrentIndex(i);
            Q_EMIT list->activated(i);
        } else if (auto* box = qobject_cast<QListWidget*>(c)) {
            const auto found = box->findItems(QString::fromStdString(entry), Qt::MatchExactly);
            if (found.isEmpty()) return fail("'" + entry + "' is not in the list");
            give_focus(box);
            box->setCurrentItem(found.front());
        } else {
            for (QRadioButton* b : c->findChildren<QRadioButton*>())
                if (rt::Trim(b->text().toStdString()) == entry) b->click();
        }
        QApplication::processEvents();
        chosen_into_model(field, entry);
        check();
    }

    void tick(int field) {
        auto* box = control<QCheckBox>(field);
        step("click the box of field " + std::to_string(field));
        if (!box) return fail("no box of field " + std::to_string(field) + " is shown");
        box->click();
        QApplication::processEvents();
        model_.set(field, box->isChecked() ? "Yes" : "No");
        check();
    }

    void save() {
        step("save");
        messages_.clear();
        window_->run_command("SaveCmd");
        if (rt::Trim(model_.name()).empty()) {
            // The start after a new client left unsaved shows none: a client without a name
            // is not saved, and stays as it is.
            QApplication::processEvents();
            if (shown_messages().rfind("A client without a name cannot be saved.", 0) != 0)
                return fail("a client without a name: the save said '" + shown_messages() + "'");
            return check();
        }
        saved_as_model();
    }

    void save_as(const std::string& name) {
        step("save as '" + name + "'");
        messages_.clear();
        answer_with<NameForm>([name](NameForm* form) {
            form->ClientName()->setText(QString::fromStdString(name));
            form->Save_Click();
        });
        window_->run_command("SaveAsCmd");
        if (unanswered() > 0) return fail("Save As ended before its name dialog showed");
        model_.working.fields(cf::ClientName) = name;
        saved_as_model();
    }

    // Calculate (F4), then the year-by-year values of the Policy Summary, whose refresh runs
    // the case for its bridge file; or View, which runs it for the print engine.
    void calculate(bool view = false) {
        step(view ? "view" : "calculate, then the Policy Summary");
        messages_.clear();
        const std::string bridge = bridge_path();
        std::filesystem::remove(bridge);
        if (view) {
            window_->run_command("ViewCmd");
            QApplication::processEvents();
            edited_by_the_run();
            compare_with_batch(bridge_at(bridge, shown_messages(), rt::resolve_path(ProgDir)));
            check();
            return;
        }
        window_->run_command("CalcCmd");
        QApplication::processEvents();
        edited_by_the_run();
        summary_of_the_calculation(bridge);
    }

    // Text typed at the end of the Notes tab.
    void notes(const std::string& text) {
        step("notes: '" + text + "'");
        auto* box = window_->findChild<QPlainTextEdit*>("NotesField");
        if (!box || !window_->input_tab()->isTabVisible(kNotesTab)) return fail("no Notes tab");
        show_tab(kNotesTab);
        give_focus(box);
        keys(box, text);
        QApplication::processEvents();
        // Typed after the last note; a double quote is stored as an apostrophe.
        model_.set(cf::Notes, model_.working.fields(cf::Notes) + rt::Replace(text, "\"", "'"));
        check();
    }

    // A yearly schedule from its detail button: `amount` typed into box `box` (1 or 2) at
    // `year`, every later year taking it, then OK; with `click` the box is first clicked at
    // its right end, as a user clicks into it.
    void schedule(const std::string& button, int box, int year, const std::string& amount, bool click = false) {
        step("schedule '" + button + "': " + amount + " from year " + std::to_string(year) + " in box " +
             std::to_string(box) + (click ? ", clicked into first" : ""));
        QPushButton* b = detail_button(button);
        if (!b) return fail("no button '" + button + "' is shown");
        answer_with<Spread2>([box, year, amount, click](Spread2* grid) {
            grid->scroll()->setValue(year);
            QLineEdit* entry = box == 1 ? grid->amount(0) : grid->amount2(0);
            give_focus(entry);
            if (click) click_at_end(entry);
            else entry->selectAll();
            keys(entry, amount);
            key(entry, Qt::Key_Return);
            grid->Save_Click();
        });
        b->click();
        QApplication::processEvents();
        if (unanswered() > 0) return fail("the schedule did not open");
        const int column = button == "Premiums by year" ? 3 : button == "Face and option by year" ? 1 : 3 + box;
        const double per_year = column == 3 ? payments_a_year(model_.working.fields(cf::PremiumMode)) : 1;
        // An amount the year holds already changes nothing, the later years included.
        const rt::Single value = rt::Single(rt::Val(amount) * per_year);
        if (model_.working.schedules(column, year) != value) model_.set_schedule(column, year, value);
        check();
    }

    // Calc, the work area's refresh of the view shown.
    void recalc() {
        step("Calc");
        messages_.clear();
        window_->run_command("RecalcCmd");
        QApplication::processEvents();
        edited_by_the_run();
        check();
    }
    // The messages of the last step.
    std::string said() const { return shown_messages(); }

    // F4, the Calculate entry's key, on the window.
    void calculate_key() {
        step("F4");
        messages_.clear();
        window_->action("CalcCmd")->trigger();
        QApplication::processEvents();
        edited_by_the_run();
        check();
    }

    // F4 with the Policy Summary showing: the request refreshes the summary of no carrier
    // but BELTRANO, so it stays as it was, refused or not; Calc then shows the case.
    void calculate_with_summary() {
        step("F4 with the Policy Summary showing");
        messages_.clear();
        show_summary_view();
        const std::vector<std::string> before = summary_rows();
        window_->action("CalcCmd")->trigger();
        QApplication::processEvents();
        edited_by_the_run();
        if (summary_rows() != before) return fail("F4 changed the Policy Summary shown");
        if (g_blnLastRequestFailed && shown_messages().empty()) return fail("F4 refused the case without a word");
        check();
    }

    // Ledger > Composite: the clients named selected, then View; the report lists and adds up
    // the clients it ran, each refused one said so and left out.
    void composite(const std::vector<std::string>& names) {
        std::string all;
        for (const std::string& n : names) all += (all.empty() ? "" : ", ") + n;
        step("composite of " + all);
        messages_.clear();
        if (LedgerOpt* w = ledger_selection_window()) w->Cancel_Click();
        window_->run_command("CompositeCmd");
        QApplication::processEvents();
        LedgerOpt* w = ledger_selection_window();
        if (!w) return fail("no composite options window");
        QListWidget& list = w->Insured();
        for (int i = 0; i < list.count(); ++i)
            for (const std::string& n : names)
                if (rt::Trim(list.item(i)->text().toStdString()) == n) list.item(i)->setSelected(true);
        w->ViewCmd_Click();
        QApplication::processEvents();
        std::vector<std::string> listed;
        for (rt::Integer k = 1; k <= g_intRunCount; ++k) listed.push_back(g_aryClientNames(g_aryRunClients(k)));
        for (const std::string& n : listed)
            if (std::find(names.begin(), names.end(), rt::Trim(n)) == names.end())
                return fail("the composite lists '" + n + "', not selected");
        composite_listed_ = listed;
        // A client left out was refused: its run said so, and the composite names it.
        const std::string said = messages_.shown().empty() ? std::string() : messages_.shown().back().prompt;
        for (const std::string& n : names)
            if (std::find(listed.begin(), listed.end(), n) == listed.end() && said.find("'" + n + "': ") == std::string::npos)
                return fail("the composite left out '" + n + "' without a word");
        // A composite that could add up none of them is the ledger of no policies.
        FixedReport* report = fixed_report_window();
        if (!report) return fail("no composite report");
        report->close();
        QApplication::processEvents();
        check();
    }
    // The clients the last composite listed.
    const std::vector<std::string>& composite_listed() const { return composite_listed_; }

    // The premium allocation form of the Assumptions tab: `first` per cent to the fund of its
    // first row, the rest to the second, then Save. Every product lists the fixed account
    // first, the funds in the file's order.
    void fund_allocation(int first) {
        step("fund allocation " + std::to_string(first) + "/" + std::to_string(100 - first));
        QPushButton* b = detail_button("Fund allocation");
        if (!b) return fail("no fund allocation button is shown");
        answer_with<PremAllForm>([first](PremAllForm* form) {
            QWidget* grid = form->grdPremAlloc();
            give_focus(grid);
            keys(grid, std::to_string(first));
            key(grid, Qt::Key_Down);
            keys(grid, std::to_string(100 - first));
            form->Save_Click();
        });
        b->click();
        QApplication::processEvents();
        if (unanswered() > 0) return fail("the premium allocation form did not open");
        split_into_model({{1, first}, {2, 100 - first}});
        model_.set(cf::AllocationMode, "Percent");
        check();
    }

    // A model of the Allocation tab's list.
    void choose_model(const std::string& name) {
        step("allocation model '" + name + "'");
        if (!window_->input_tab()->isTabVisible(kAllocationTab)) return;
        show_tab(kAllocationTab);
        AllocationTab* tab = AllocationTab::of(window_->show_box(kAllocationTab));
        if (!tab) return fail("no allocation tab");
        QComboBox* models = tab->InvestRisk();
        const int i = models->findText(QString::fromStdString(name));
        if (i < 0) return fail("no model '" + name + "' in the list");
        models->setCurrentIndex(i);
        Q_EMIT models->activated(i);
        QApplication::processEvents();
        static const std::map<std::string, int> fixed = {{"Conservative", 80}, {"Moderately Conservative", 65},
                                                         {"Moderate", 50}, {"Moderately Aggressive", 35},
                                                         {"Aggressive", 20}};
        clear_pairs();
        set_pairs({{1, fixed.at(name)}, {2, 100 - fixed.at(name)}});
        model_.set(cf::ChosenModel, name);
        check();
    }

    // Ledger > Composite... or Batch...: the options window opens and stays open.
    void options_window(bool composite) {
        step(composite ? "open the composite options" : "open the batch options");
        window_->run_command(composite ? "CompositeCmd" : "BatchCmd");
        QApplication::processEvents();
        if (!ledger_selection_window()) fail("no options window");
        check();
    }
    void close_options_window() {
        step("close the options window");
        if (LedgerOpt* w = ledger_selection_window()) w->Cancel_Click();
        QApplication::processEvents();
        check();
    }

    // Marketing > Estate Tax: the program link of the demo carrier, whose program is not
    // installed. The link file and the client document are written for the partner first,
    // then the missing program is said; the window's client stays as it was.
    void partner_link() {
        step("Marketing > Estate Tax, its program missing");
        messages_.clear();
        window_->run_command("ProgLinkCmd(1)");
        QApplication::processEvents();
        const std::string said = shown_messages();
        if (said.rfind("Estate Tax option not available", 0) != 0)
            return fail("the link to a missing program said '" + said + "'");
        check();
    }

    // Client > Exit, answering the save question (when it comes) with `answer`, and the
    // program started again on the same installation: the client on file the window showed
    // last, as saved, with no edit left over and no file of a partner's link read back (after
    // a new client left unsaved, the client on file before it).
    void exit_and_restart(int answer) {
        step("exit, answering " + answer_text(answer) + ", and start again");
        if (LedgerOpt* w = ledger_selection_window()) w->Cancel_Click();
        bool asked = false;
        MainMenu* next = nullptr;
        asked = run_asking(answer, [&] { next = restart_(); });
        if (!next) return fail("the program did not start again");
        window_ = next;
        if (!answered(asked, answer)) return;
        const std::string reopened = model_.on_file ? model_.name() : last_on_file_;
        model_.open(reopened);
        last_on_file_ = reopened;
        check();
        if (rt::Trim(window_->agent_name()->currentText().toStdString()) != rt::Trim(model_.working.fields(cf::AgentName)))
            fail("the new start shows another agent");
    }

    // An age to pay premiums to that the insured has passed, a view, then a valid one: the
    // view says it pays to maturity, and the schedule follows the valid one.
    void passed_pay_to_then_valid(const std::string& valid) {
        if (!control<QLineEdit>(cf::PayPremiumsTo)) return tab(kPlanTab);
        type(cf::PayPremiumsTo, "A20");
        calculate(true);
        type(cf::PayPremiumsTo, valid);
    }

    // Sets the program's new start for exit_and_restart.
    void set_restart(std::function<MainMenu*()> restart) { restart_ = std::move(restart); }

    // ---- the random walk ----

    // One command of the table, drawn by its weight (per thousand steps). The calculations
    // and the layouts of a new client are the dearest steps: they come often enough to be
    // seen in every few sequences, no more.
    void random_step(Rng& rng) {
        const int roll = int(rng() % 1000);
        if (roll < 30) return open(pick(rng, saved_names()), pick(rng, {plat::vbYes, plat::vbNo, plat::vbCancel}));
        if (roll < 45) return new_client("Walk, Client " + std::to_string(++clients_), pick(rng, {plat::vbYes, plat::vbNo}));
        if (roll < 130) return tab(int(rng() % 5));
        if (roll < 770) return random_edit(rng);
        if (roll < 810) return random_schedule(rng);
        if (roll < 840) return fund_allocation(pick(rng, std::vector<int>{0, 20, 50, 100}));
        if (roll < 870)
            return choose_model(pick(rng, std::vector<std::string>{"Conservative", "Moderately Conservative", "Moderate",
                                                                    "Moderately Aggressive", "Aggressive"}));
        if (roll < 920) return save();
        if (roll < 935) return save_as("Walk, Copy " + std::to_string(++clients_));
        if (roll < 947) return calculate(false);
        if (roll < 959) return calculate(true);
        if (roll < 978) return ledger_selection_window() ? close_options_window() : options_window(rng() % 2 == 0);
        if (roll < 981) return calculate_with_summary();
        if (roll < 984) {
            const std::string other = pick(rng, saved_names());
            return composite(key_of(other) == key_of("Demo, Alice") ? std::vector<std::string>{other}
                                                                    : std::vector<std::string>{"Demo, Alice", other});
        }
        if (roll < 986) return partner_link();
        if (roll < 988) return exit_and_restart(pick(rng, {plat::vbYes, plat::vbNo, plat::vbCancel}));
        if (roll < 990) return passed_pay_to_then_valid(pick(rng, std::vector<std::string>{"A65", "A70", "Y20"}));
        if (roll < 993) {
            const std::string age = pick(rng, std::vector<std::string>{"25", "40", "55"});
            const std::string face = pick(rng, std::vector<std::string>{"100000", "250000", "400000"});
            return keyboard_client("Walk, Keys " + std::to_string(++clients_), age, face, pick(rng, {plat::vbYes, plat::vbNo}));
        }
        return notes(pick(rng, std::vector<std::string>{"Met on Monday. ", "Wants \"level\" cover. "}));
    }

    void random_schedule(Rng& rng) {
        switch (rng() % 4) {
            case 0: return schedule("Face and option by year", 1, 1 + int(rng() % 20), pick(rng, std::vector<std::string>{"250000", "300000"}));
            case 1: return schedule("Premiums by year", 2, 1 + int(rng() % 20), pick(rng, std::vector<std::string>{"0", "1000", "2500"}));
            default: return schedule("Loans and withdrawals by year", 1 + int(rng() % 2), 5 + int(rng() % 20),
                                     pick(rng, std::vector<std::string>{"0", "1000", "5000"}));
        }
    }

    // A field of the tab shown, mostly, as users edit a tab before they go on to the next.
    void random_edit(Rng& rng) {
        std::vector<const Input*> here;
        for (const Input& in : inputs())
            if (in.tab == window_->input_tab()->currentIndex()) here.push_back(&in);
        const Input& in = !here.empty() && rng() % 4 != 0 ? *here[rng() % here.size()] : inputs()[rng() % inputs().size()];
        QWidget* c = shown_on(in.tab, in.field);
        if (!c) return tab(in.tab);
        if (qobject_cast<QCheckBox*>(c)) return tick(in.field);
        if (qobject_cast<QLineEdit*>(c)) return type(in.field, pick(rng, in.values), rng() % 5 != 0);
        std::vector<std::string> entries = in.values;
        if (entries.empty()) entries = entries_of(c);
        if (!entries.empty()) choose(in.field, pick(rng, entries));
    }

    // The company's default client as a new client starts, the window's stamps applied.
    void set_defaults(const Record& r) { defaults_ = r; }

private:
    template <class T>
    static const T& pick(Rng& rng, const std::vector<T>& from) {
        return from[rng() % from.size()];
    }
    static int pick(Rng& rng, std::initializer_list<int> from) { return *(from.begin() + rng() % from.size()); }

    static std::string answer_text(int answer) {
        return answer == plat::vbYes ? "Yes" : answer == plat::vbNo ? "No" : "Cancel";
    }
    static std::string tab_name(int t) {
        static const char* names[] = {"Client", "Plan", "Riders", "Assumptions", "Allocation"};
        return t >= 0 && t < 5 ? names[t] : std::to_string(t);
    }

    std::vector<std::string> saved_names() const {
        std::vector<std::string> names;
        for (const auto& [key, r] : model_.saved) names.push_back(r.fields(cf::ClientName));
        return names;
    }

    static std::vector<std::string> entries_of(QWidget* c) {
        std::vector<std::string> out;
        if (auto* list = qobject_cast<QComboBox*>(c))
            for (int i = 0; i < list->count(); ++i) out.push_back(list->itemText(i).toStdString());
        if (auto* box = qobject_cast<QListWidget*>(c))
            for (int i = 0; i < box->count(); ++i) out.push_back(box->item(i)->text().toStdString());
        for (QRadioButton* b : c->findChildren<QRadioButton*>()) out.push_back(rt::Trim(b->text().toStdString()));
        return out;
    }

    static std::string bridge_path() { return rt::resolve_path(ProgDir + g_strCompanyDir + "\\Control.Prt"); }

    // The batch's illustration of the model's client is compared with the window's when it
    // comes; a difference fails the walk that made it.
    void compare_with_batch(const Bridge& shown) {
        // A batch runs only clients its file names.
        if (rt::Trim(model_.name()).empty()) return;
        const std::string when = steps();
        const std::string scratch = batch_.scratch();
        batch_.submit(model_.working, [shown, when, scratch](const Bridge& batch) {
            const std::string d = bridge_difference(shown, batch, scratch);
            if (!d.empty()) ADD_FAILURE() << "the window's calculation is not the batch's: " << d << "\nafter " << when;
        });
    }

    // The detail button of that caption, on whichever tab holds it, that tab brought up.
    QPushButton* detail_button(const std::string& caption) {
        for (int t = 0; t < 5; ++t)
            for (QPushButton* b : window_->show_box(t)->findChildren<QPushButton*>())
                if (b->text().toStdString() == caption && b->isVisibleTo(window_->show_box(t))) {
                    if (window_->input_tab()->currentIndex() != t) show_tab(t);
                    return b;
                }
        return nullptr;
    }

    static double payments_a_year(const std::string& mode) {
        const std::string m = rt::UCase(mode);
        return m == "MONTHLY" ? 12 : m == "QUARTERLY" ? 4 : m == "SEMI-ANNUAL" ? 2 : 1;
    }

    static int pair_field(int k) { return cf::fund_number_field(k); }
    void clear_pairs() {
        for (int k = 1; k <= 100; ++k) {
            model_.set(pair_field(k), "");
            model_.set(pair_field(k) + 1, "");
        }
    }
    // The funds with a share, in their order, as the client's pairs.
    void set_pairs(const std::vector<std::pair<int, int>>& split) {
        int k = 0;
        for (const auto& [fund, share] : split) {
            if (share <= 0) continue;
            ++k;
            model_.set(pair_field(k), std::to_string(fund));
            model_.set(pair_field(k) + 1, std::to_string(share));
        }
    }
    // The premium allocation form's save: the pairs, and the fund slot table written anew.
    void split_into_model(const std::vector<std::pair<int, int>>& split) {
        clear_pairs();
        set_pairs(split);
        Record& r = model_.working;
        for (int y = 1; y <= kYears; ++y) r.schedules(20, y) = r.schedules(21, y) = r.schedules(22, y) = 0;
        int row = 0;
        for (const auto& [fund, share] : split)
            if (share > 0) {
                ++row;
                r.schedules(20, row) = rt::Single(fund);
                r.schedules(21, row) = rt::Single(share);
            }
    }

    void step(const std::string& what) { steps_.push_back(what); }

    void save_model() {
        model_.save();
        last_on_file_ = model_.name();
    }

    // Answers the dialog of class T that the next command shows. One that never shows is a
    // finding: the command ended before its dialog.
    template <class T>
    void answer_with(std::function<void(T*)> answer) {
        auto* timer = new QTimer(window_);
        timer->setInterval(2);
        QObject::connect(timer, &QTimer::timeout, [timer, answer] {
            auto* form = dynamic_cast<T*>(QApplication::activeModalWidget());
            if (!form || !form->isVisible()) return;
            timer->stop();
            answer(form);
        });
        timer->start();
        pending_.push_back(timer);
    }
    // After a command: the dialogs it was to show and did not.
    int unanswered() {
        int n = 0;
        for (QTimer* t : pending_) {
            n += t->isActive();
            t->stop();
            t->deleteLater();
        }
        pending_.clear();
        return n;
    }

    // The Policy Summary after a calculation, which runs the case for its bridge file: the
    // bridge is the batch's.
    void summary_of_the_calculation(const std::string& bridge) {
        if (!window_->calc_area_radio(0)->isChecked()) window_->calc_area_radio(0)->click();
        else window_->run_command("RecalcCmd");
        QApplication::processEvents();
        edited_by_the_run();
        compare_with_batch(bridge_at(bridge, shown_messages(), rt::resolve_path(ProgDir)));
        check();
    }

    // The model's client once a new client is named: the company's defaults.
    void started_in_model(const std::string& name) {
        model_.working = defaults_;
        model_.working.fields(cf::ClientName) = name;
        opened_by_the_workbench(model_.working, false);
        model_.dirty = true;
        model_.on_file = false;
    }

    // A key on the control that has the window's focus, and what it queues done.
    void press_on_focus(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        if (QWidget* focus = window_->focusWidget()) key(focus, k, {}, m);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // True when the window's focus is on the field's control; else the walk fails.
    bool keys_in(int field, const std::string& when) {
        QWidget* c = window_->screens().control_of(field);
        QWidget* focus = window_->focusWidget();
        if (c && focus && (focus == c || c->isAncestorOf(focus))) return true;
        fail(when + " the keys go to " + (focus ? focus->objectName().toStdString() : std::string("nothing")) +
             ", not to field " + std::to_string(field));
        return false;
    }
    // Tab into the field, its text typed over what the field holds, Tab out of it again.
    bool typed_by_keys(int field, const std::string& text) {
        press_on_focus(Qt::Key_Tab);
        if (!keys_in(field, "after Tab")) return false;
        const std::string before = model_.working.fields(cf::IssueAge);
        keys(window_->focusWidget(), text);
        press_on_focus(Qt::Key_Tab);
        typed_into_model(field, text, before);
        check();
        return !failed();
    }

    void show_summary_view() {
        if (window_->calc_area_radio(0)->isChecked()) return;
        window_->calc_area_radio(0)->click();
        QApplication::processEvents();
        edited_by_the_run();
    }
    // The Policy Summary's filled rows, as text.
    std::vector<std::string> summary_rows() const {
        std::vector<std::string> rows;
        QTableWidget* grid = window_->calc_area(1);
        for (int r = 0; r < grid->rowCount(); ++r) {
            std::string row;
            for (int c = 0; c < grid->columnCount(); ++c)
                if (QTableWidgetItem* item = grid->item(r, c)) row += item->text().toStdString() + "|";
            if (!row.empty()) rows.push_back(row);
        }
        return rows;
    }

    void show_tab(int t) {
        window_->input_tab()->setCurrentIndex(t);
        QApplication::processEvents();
    }

    // The field's control on its tab, brought into view, when the tab shows it.
    QWidget* shown_on(int t, int field) {
        QWidget* c = window_->screens().control_of(field);
        if (!c || !window_->show_box(t)->isAncestorOf(c) || !c->isVisibleTo(window_->show_box(t))) return nullptr;
        if (window_->input_tab()->currentIndex() != t) show_tab(t);
        return c;
    }
    template <class T>
    T* control(int field) {
        for (int t = 0; t < 5; ++t)
            if (QWidget* c = shown_on(t, field)) return qobject_cast<T*>(c);
        return nullptr;
    }

    // Runs a command that may ask to save the client first; true when it asked.
    bool run_asking(int answer, const std::function<void()>& command) {
        messages_.clear();
        messages_.answer_msg_box(answer);
        command();
        QApplication::processEvents();
        dialog_left_ = unanswered() > 0;
        for (const auto& m : messages_.shown())
            if (m.prompt == "Do you wish to save the current client's changes?") return true;
        return false;
    }

    // What the answer to the save question did; false when the command went no further.
    bool answered(bool asked, int answer) {
        if (dialog_left_ && !(asked && answer == plat::vbCancel)) {
            fail("the command ended before its dialog showed");
            return false;
        }
        if (model_.dirty && !asked) {
            fail("the client's changes were dropped without the save question");
            return false;
        }
        if (!asked) return true;
        if (answer == plat::vbCancel) {
            check();
            return false;
        }
        if (answer == plat::vbYes) {
            saved_any_ = true;
            save_model();
            check_file();
        }
        return true;
    }

    // The amounts the walk types into: a letter typed goes in, and the digits are kept when
    // the field is left.
    static bool amount_field(int field) {
        static const std::set<int> amounts = {6, 33, 35, 37, 40, 41, 42, 45, 47, 49, 81, 101, 422, 424};
        return amounts.count(field) > 0;
    }

    void typed_into_model(int field, std::string value, const std::string& age_before) {
        const Record before = model_.working;
        // An age keeps the number its text starts with.
        if (field == cf::IssueAge) value = std::to_string(rt::CInt(rt::Val(value)));
        if (amount_field(field)) value = CleanNumericText(value);
        model_.set(field, value);
        if (field == cf::IssueAge && value != age_before) model_.set(cf::BirthDate, "");
        if (field == cf::IssueAge || field == cf::AnnualPremium || field == cf::PayPremiumsTo)
            level_premiums_follow(before);
        if (field == cf::FaceAmount) faces_follow(before);
    }

    // The yearly faces that held the face before, from year 1 on, hold the face typed: the
    // face the engines illustrate by year is the face on the Plan tab.
    void faces_follow(const Record& before) {
        const rt::Single old = rt::Single(rt::Val(before.fields(cf::FaceAmount)));
        const rt::Single now = rt::Single(rt::Val(model_.working.fields(cf::FaceAmount)));
        if (old == now || old == 0) return;
        Record& r = model_.working;
        for (int y = 1; y <= 120 && r.schedules(1, y) == old; ++y) r.schedules(1, y) = now;
    }

    // The years a pay-to pays at an age: "A65" to age 65, "Y20" twenty years; an age the
    // insured has passed pays to age 100, as the edits make it.
    static int paid_years(const std::string& pay_to, const std::string& age) {
        const std::string t = rt::UCase(pay_to);
        const bool passed = t.size() >= 2 && t[0] == 'A' && rt::Val(age) > rt::Val(t.substr(1));
        const double n = t.empty() ? 0 : passed ? 100 - rt::Val(age) : t[0] == 'A' ? rt::Val(t.substr(1)) - rt::Val(age) : rt::Val(t.substr(t[0] == 'Y'));
        return std::clamp(int(std::lround(n)), 0, 120);
    }
    // A premium schedule that was level (the planned premium each year it was paid, nothing
    // after) is level again for the planned premium, pay-to and age now.
    void level_premiums_follow(const Record& before) {
        const auto level = [](const Record& r, rt::Single amount, int years) {
            for (int y = 1; y <= 120; ++y)
                if (r.schedules(3, y) != (y <= years ? amount : 0)) return false;
            return true;
        };
        if (!level(before, rt::Single(rt::Val(before.fields(cf::AnnualPremium))),
                   paid_years(before.fields(cf::PayPremiumsTo), before.fields(cf::IssueAge))))
            return;
        Record& r = model_.working;
        const int years = paid_years(r.fields(cf::PayPremiumsTo), r.fields(cf::IssueAge));
        for (int y = 1; y <= 120; ++y)
            r.schedules(3, y) = y <= years ? rt::Single(rt::Val(r.fields(cf::AnnualPremium))) : 0;
    }

    void chosen_into_model(int field, const std::string& entry) {
        model_.set(field, entry);
        if (field != cf::PlanType) return;
        const std::vector<std::string> products = products_of(entry);
        if (std::find(products.begin(), products.end(), model_.working.fields(cf::ProductName)) == products.end())
            model_.set(cf::ProductName, products.front());
    }

    // The edits hand every run's case back normalised for the engines, refused or not, and
    // the window holds it so afterwards.
    void edited_by_the_run() {
        std::unique_ptr<EditObject> edit = g_features.internal_edit
                                               ? CreateEditObject()
                                               : plat::CreateObjectAs<EditObject>("KESTBAL" + g_strCompanyID + "edit.clsedit");
        Record& r = model_.working;
        rt::Array<std::string> fields = g_aryData;
        rt::Array2<rt::Single> schedules = g_aryValues;
        for (int f = 1; f <= kFields; ++f) fields(f) = r.fields(f);
        for (int c = 1; c <= kColumns; ++c)
            for (int y = 1; y <= kYears; ++y) schedules(c, y) = r.schedules(c, y);
        const bool passed =
            edit->Edit(ProgDir, fields, schedules, g_intCompanyNumber, g_Language, g_features.internal_edit, 0, "", true);
        if (edit->WasDataChanged()) r = record_of(fields, schedules);
        // A case past the edits is saved for its engine, which writes its fund slot table.
        if (passed) merge_fund_slots(r);
    }

    void saved_as_model() {
        QApplication::processEvents();
        saved_any_ = true;
        save_model();
        check_file();
        check();
    }

    // ---- the checks ----

    // Where the window's client, as its next command would copy its screens into it, differs
    // from the model's; the copy is made on the side.
    std::string window_differences() {
        rt::Array<std::string> fields = g_aryData;
        rt::Array2<rt::Single> schedules = g_aryValues;
        const rt::Integer age = g_intIssueAge;
        window_->UpdateDSP();
        std::swap(fields, g_aryData);
        std::swap(schedules, g_aryValues);
        g_intIssueAge = age;
        // A double quote typed stays in its box, the notes' too, until the box is left; every
        // save stores it as an apostrophe, as the model holds it.
        for (rt::Long f = fields.lbound(); f <= fields.ubound(); ++f) CleanQuotes(fields(f));
        empty_amounts_left_as_zero(fields, model_.working);
        return differences(fields, schedules, model_.working);
    }

    // An amount box left empty stores 0, whichever step the focus left it in: to the model an
    // empty amount the window holds as 0 is that 0.
    void empty_amounts_left_as_zero(const rt::Array<std::string>& held, Record& model) const {
        for (const BoundControl& c : window_->screens().controls()) {
            const int f = int(c.item.field);
            if (c.item.kind != kItemAmount || f < 1 || f > kFields || f > held.ubound()) continue;
            if (held(f) == "0" && model.fields(f).empty()) model.fields(f) = "0";
        }
    }

    void check() {
        if (failed()) return;
        const std::string d = window_differences();
        if (!d.empty()) fail("the window holds another client than the model:\n" + d);
    }

    void check_file() {
        if (failed()) return;
        const std::string name = model_.name();
        FindClientIndexOf(name);
        const Record file = read_record(saved_path_);
        empty_amounts_left_as_zero(file.fields, model_.saved.at(key_of(name)));
        const std::string d = differences(file.fields, file.schedules, model_.saved.at(key_of(name)));
        if (!d.empty()) fail("the file of '" + name + "' is not the model's:\n" + d);
    }

    void FindClientIndexOf(const std::string& name) {
        saved_path_.clear();
        for (int n = 1; n <= g_intClientCount; ++n)
            if (same_client_name(g_aryClientNames(n), name)) saved_path_ = client_file_path(n);
    }

    std::string shown_messages() const {
        std::string all;
        for (const auto& m : messages_.shown()) all += (all.empty() ? "" : " | ") + m.prompt;
        return all;
    }

    void fail(const std::string& what) {
        if (failure_.empty()) report(what, steps());
    }
    void report(const std::string& what, const std::string& when) {
        failure_ = what;
        ADD_FAILURE() << what << "\nafter " << when << "messages: " << shown_messages();
    }

    MainMenu* window_;
    std::function<MainMenu*()> restart_;  // Exit has closed the window: the program started again
    std::string last_on_file_;            // the client on file the window showed last
    plat::ScriptedMessageHandler& messages_;
    BatchRoad& batch_;
    Model model_;
    Record defaults_;
    std::uint64_t seed_ = 0;
    std::vector<std::string> steps_;
    std::string failure_;
    std::string saved_path_;
    int clients_ = 0;
    std::vector<QTimer*> pending_;
    bool saved_any_ = false;
    bool dialog_left_ = false;  // the last command ended before the dialog it was to show
    std::vector<std::string> composite_listed_;
};

}  // namespace desk::sequence
