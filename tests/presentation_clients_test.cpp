// Each demo client, and a client keyed in from the screens, presented from the workbench:
// Marketing > Presentations calculates the client with the engine, the print engine hands
// the client's own presentation bridge and job to the presentation program, and the program,
// driven as a user drives it (every concept chosen, Print, OK), prints its sheets; the web
// output prints the same concepts from the same bridge into one document. Both are read with
// pdftotext: the client's name, face amount and premium, and every value the kit's pages
// quote, are those of the client's calculated ledger (the engine's bridge file, read here
// with the engine's bridge reader). The Index UL (Demo, Carla) has no presentations: neither
// the menu nor the print engine serves its plan's class letter, and neither hands anything on.
//
// Each sheet is read on its own, and so is each page of the web output: a figure is looked
// for on the sheet that shows it, not in the text of all sheets together.
//
// The reference, worked out here from the client's ledger (the engine's bridge file, read
// with the engine's reader) and not from the presentation's value table or its code:
// - An age's figure is the ledger's row of the policy year at whose end the insured reaches
//   that age (the kit's status file shows ages as the ledger does).
// - The net outlay to an age is the premium outlay (4P) of the years up to it less the loans
//   (1L) and withdrawals (2L) taken in them: money the client put in and has not had back.
// - The gain at an age is the cash surrender value (1S) less that net outlay. The account
//   value (1C) is not the client's to take: it still holds what he has borrowed, which the
//   net outlay has already counted as given back.
// - The rate of return at a year is the yearly rate r at which the net outlays, each paid at
//   the start of its year, grow to the year's cash surrender value by its end; it is found by
//   halving [-100%, 1000%] down to 1e-10 in double precision. Both roads step the rate graph
//   through the bridge's rows as the graph template asks: the years 5, 10, ... to the year of
//   age 85, or, when the rows end sooner, to the last row in steps of 1 to 5 as the number of
//   rows asks, with no year added after the steps. Their scale is the template's: -20% at the
//   bottom, whatever lies below it, and 5% at the top when a year gains, so 0 is a labelled
//   level.
// - The pies of 65 and 85 show the net outlay and the gain, labelled without a dollar sign,
//   on both roads alike: a pie stands at each of the template's first two years within the
//   bridge's rows (65 and 85, or, when the rows end sooner, the first year and the next step
//   the number of rows asks), titled with its own age, and a value below 0 counts as 0. A pie
//   with nothing above 0 is a notice: "Piechart not applicable" and "for negative values" on
//   the web output, "Piechart not available" on the presentation program's sheets. A pie of
//   one value above 0 is a whole circle: the web output labels it with that value, the
//   sheets leave it without a label.
// - The table of retirement ages shows the premiums (4P), loans (1L) and withdrawals (2L)
//   taken from issue to each age, its cash value, and the loan interest rate (case value 176).
// - The face at issue is the client's (field 6); the death benefit of a year is its 1W.
// - Every page that quotes non-guaranteed values carries the ledger footnotes' statement.
// Numbers print as whole dollars with commas, halves up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <vector>

#include "desk/core/client_database.h"
#include "desk/core/run_driver.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/dialogs/name_form.h"
#include "desk/mainwin/window_test_fixture.h"
#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/ledger_columns.h"
#include "libs/pdf/web/cls_web_output.h"
#include "platform/output/tool_run.h"
#include "presentation/components/read/bridge_file.h"
#include "presentation/components/read/concept_new.h"
#include "presentation/gallery/viewer/windows.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/gallery_user.h"

namespace desk::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct PresentedClient {
    const char* name;
    rt::Integer number;  // the demo client's number; 0: keyed in as a new client
    // Neither the menu nor the print engine presents the plan: its class letter ("E" of
    // EQUITY INDEX UL) has no concept library. The request the menu would have made is put
    // to the run driver all the same, to show that the print engine refuses it too.
    bool menu_refuses = false;
    // The [CLIENT] lines of an interchange file that an outside program hands the workbench
    // for the client: it adds the client, which is then opened and presented as the others.
    const char* interchange = nullptr;
};
void PrintTo(const PresentedClient& c, std::ostream* os) { *os << c.name; }

std::string two_decimals(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// Runs of blanks as one: pdftotext lays a table's cells out with as many as their places ask.
std::string one_blank(const std::string& text) {
    return std::regex_replace(text, std::regex("[ \\t]+"), " ");
}

std::string dollars(double v) {
    long long whole = std::llround(std::floor(v + 0.5));
    std::string digits = std::to_string(std::llabs(whole));
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(std::size_t(i), ",");
    return (whole < 0 ? "-$" : "$") + digits;
}

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 60s) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limit.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return done();
}

// The texts a page must show, each with what it stands for.
struct Quote {
    std::string what, text;
};

// A man of 45 with a face of 400,000 and 6,000 a year to 65 who takes a loan of 25,000 in
// year 12, as an outside program keys him.
const char* const kLoanClient =
    "ClientFirstName=Lee\r\nClientLastName=Loan\r\nClientAge=45\r\nClientSex=Male\r\nFaceAmount=400000\r\n"
    "FIELD(37)=6000\r\nPremiumDetail=6000,20\r\nFIELD(38)=A65\r\nFIELD(11)=Loan\r\nFIELD(13)=Yes\r\n"
    "LoanDetail=0,11,25000,1\r\nFIELD(65)=Sample Agent\r\n";

class ClientPresentation : public DemoWindow, public ::testing::WithParamInterface<PresentedClient> {
protected:
    void TearDown() override {
        if (gallery_pid > 0) ::kill(gallery_pid, SIGTERM);
        window.reset();  // before the presentation program closes every window as its own
        gallery::reset_viewer_state();
        gallery::reset_gallery_state();
        unsetenv("KEST_PRINTER_PDF");
        DemoWindow::TearDown();
    }
    std::string base() const { return fs::path(prog).parent_path().string(); }
    std::string concepts() const { return base() + "/concepts"; }

    template <class Control>
    Control* control(rt::Integer field) const {
        return qobject_cast<Control*>(window->screens().control_of(field));
    }
    void type(rt::Integer field, const std::string& text) const {
        QLineEdit* box = control<QLineEdit>(field);
        ASSERT_NE(box, nullptr) << field;
        testing::focus(box);
        box->selectAll();
        testing::type(text);
        testing::press(Qt::Key_Return);
    }
    void choose(rt::Integer field, const std::string& entry) const {
        QComboBox* list = control<QComboBox>(field);
        ASSERT_NE(list, nullptr) << field;
        const int i = list->findText(QString::fromStdString(entry));
        ASSERT_GE(i, 0) << entry;
        testing::focus(list);
        list->setCurrentIndex(i);
        Q_EMIT list->activated(i);
        QApplication::processEvents();
    }
    // The option button of that caption, among the field's.
    void pick(rt::Integer field, const std::string& caption) const {
        QWidget* panel = window->screens().control_of(field);
        ASSERT_NE(panel, nullptr) << field;
        for (QRadioButton* b : panel->findChildren<QRadioButton*>())
            if (b->text().toStdString() == caption) {
                b->click();
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no option " << caption << " of field " << field;
    }
    void tick(rt::Integer field) const {
        QCheckBox* box = control<QCheckBox>(field);
        ASSERT_NE(box, nullptr) << field;
        if (!box->isChecked()) box->click();
        QApplication::processEvents();
    }
    void tab(int t) const {
        window->input_tab()->setCurrentIndex(t);
        QApplication::processEvents();
    }

    // A new client, keyed in as an agent keys one: the company's defaults, then a woman of
    // 50 with a face of 300,000, the target premium to 65 with a lump sum of 10,000 at issue
    // (the surrender charge of the first years exceeds a year's premium), and the waiver of
    // premium.
    void key_new_client() {
        testing::when_shown<NameForm>([](NameForm* form) {
            testing::focus(form->ClientName());
            testing::type("Keyed, Erin");
            testing::press(Qt::Key_Return);
        });
        window->run_command("NewClient");
        ASSERT_EQ(g_aryData(1), "Keyed, Erin");
        tab(0);
        type(2, "50");
        pick(3, "Female");
        tab(1);
        type(6, "300000");
        choose(9, "Target");
        type(38, "A65");
        tick(17);
        type(101, "10000");
        tab(2);
        tick(26);
        tab(0);
    }

    // The workbench run as the outside program runs it, on the same installation: the
    // interchange file adds the client and runs nothing; the window then reads the index
    // again and opens the client.
    void add_by_interchange(const std::string& lines) {
        rt::write_file(base() + "/KestApps.dat", "[SYSTEM]\r\nFileCreatedBy=ClientPresentation\r\nCompanyNumber=9\r\n"
                                                 "Action=NONE\r\n[CLIENT]\r\n" +
                                                     lines);
        ASSERT_EQ(plat::run_tool("cd '" + base() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u KEST '" +
                                 prog + "/AlmaDesk'")
                      .rc,
                  0);
        LoadClientIndex();
        rt::Integer added = 0;
        for (rt::Integer k = 1; k <= g_intClientCount; ++k)
            if (rt::Trim(g_aryClientNames(k)) == "Loan, Lee") added = k;
        ASSERT_GT(added, 3) << rt::read_file(base() + "/KestApps.log");
        open_client(added);
        window->SetupInput();
    }

    // The client presented through the menu; the presentation program the print engine
    // started, once seen running in its folder, is ended: this test drives its own.
    void present() {
        const PresentedClient& c = GetParam();
        fs::remove(concepts() + "/Bridge.");
        fs::remove(concepts() + "/CHPRINT.TXT");
        if (c.interchange) {
            ASSERT_NO_FATAL_FAILURE(add_by_interchange(c.interchange));
        } else if (c.number > 0) {
            open_client(c.number);
            window->SetupInput();
        } else {
            key_new_client();
        }
        messages->clear();
        window->run_command("PresentationCmd");
        if (c.menu_refuses) {
            ASSERT_EQ(messages->shown().size(), 1u);
            EXPECT_EQ(messages->shown()[0].prompt, "Presentations not available with EQUITY INDEX UL products.");
            messages->clear();
            window->UpdateDSP();
            g_intTempClient = 1000;
            rt::Integer action = 10, failed = 0, save_mode = 0;
            RunIllustration(action, failed, save_mode, 0, 0, 0);
            g_intTempClient = 0;
            // The print engine refuses the plan too (it warns on its own screen): no job,
            // no bridge for the presentation program.
            EXPECT_FALSE(fs::exists(concepts() + "/CHPRINT.TXT"));
            EXPECT_FALSE(fs::exists(concepts() + "/Bridge."));
            return;
        }
        ASSERT_TRUE(messages->shown().empty()) << messages->shown()[0].prompt;
        ASSERT_TRUE(fs::exists(concepts() + "/CHPRINT.TXT"));
        ASSERT_TRUE(fs::exists(concepts() + "/Bridge."));
        ASSERT_TRUE(wait_until([&] { return (gallery_pid = running_gallery()) != 0; }, 30s));
        ::kill(gallery_pid, SIGTERM);
        gallery_pid = 0;
        load_ledger();
        rows = bridge_rows();
        // The presentation program, run in this process, closes every window at its end as
        // its own: the workbench's is done with.
        window.reset();
        QApplication::processEvents();
    }
    pid_t running_gallery() const {
        const fs::path program = fs::canonical(concepts() + "/Gallery");
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::error_code ec;
            if (fs::read_symlink(entry.path() / "exe", ec) == program) return std::stoi(entry.path().filename().string());
        }
        return 0;
    }

    // The client's calculated ledger: the bridge file the engine left for the print engine.
    void load_ledger() {
        engine::ControlText.redim(1, engine::kMinControlTexts);
        engine::g_intEngineError = 0;
        engine::LoadBridgeFile(prog + "/Larkspur/Control.Prt");
        ASSERT_EQ(engine::g_intEngineError, 0) << engine::ReportText(231);
        issue_age = int(rt::Val(engine::ReportText(2)));
    }
    double at_year(const char* code, int year) const {
        return engine::LedgerMatrix(engine::ColumnByCode(code), issue_age + year - 1);
    }
    int year_of_age(int age) const { return age - issue_age; }
    double sum_to_age(const char* code, int age) const {
        double sum = 0;
        for (int y = 1; y <= year_of_age(age); ++y) sum += at_year(code, y);
        return sum;
    }
    double premiums_to_age(int age) const { return sum_to_age("4P", age); }
    // "Alice Demo" of "Demo, Alice".
    std::string client_name() const {
        const std::vector<std::string> parts = rt::Split(engine::ClientData(1), ",");
        return parts.size() == 2 ? rt::Trim(parts[1]) + " " + rt::Trim(parts[0]) : engine::ClientData(1);
    }

    // The rows of the bridge the presentation program reads (its third field in the one-line
    // form the print engine writes).
    int bridge_rows() const {
        rt::Array2<rt::Double> values;
        rt::Array<std::string> key_value, key_id;
        rt::Array<rt::Integer> key_order;
        KestBSKRead::clsBridge bridge;
        EXPECT_TRUE(bridge.ReadBridgeFile(concepts() + "/Bridge.", values, key_value, key_id, key_order));
        return values.allocated() ? int(values.ubound(2)) : 0;
    }
    double net_outlay(int year) const {
        double sum = 0;
        for (int y = 1; y <= year; ++y) sum += at_year("4P", y) - at_year("1L", y) - at_year("2L", y);
        return sum;
    }
    double gain_at_age(int age) const { return at_year("1S", year_of_age(age)) - net_outlay(year_of_age(age)); }
    // The rate at which the year's net outlays grow to its cash surrender value; nullopt when
    // an outlay is below 0, where the rate need not be one.
    std::optional<double> rate_of_return(int year) const {
        std::vector<double> outlays;
        for (int y = 1; y <= year; ++y) {
            outlays.push_back(at_year("4P", y) - at_year("1L", y) - at_year("2L", y));
            if (outlays.back() < 0) return std::nullopt;
        }
        const double target = at_year("1S", year);
        auto grown = [&](double r) {
            double acc = 0;
            for (double n : outlays) acc = (acc + n) * (1 + r);
            return acc;
        };
        double low = -1, high = 10;
        while (high - low > 1e-10) {
            const double mid = (low + high) / 2;
            (grown(mid) < target ? low : high) = mid;
        }
        return 100 * low;
    }
    // The years the rate graph draws: its points on both roads.
    std::vector<int> rate_graph_years() const {
        int last = year_of_age(85), step = 5;
        if (last > rows) last = rows, step = 1 + (last > 20) + (last > 30) + 2 * (last > 40);
        std::vector<int> years;
        for (int y = 5; y <= last; y += step) years.push_back(y);
        return years;
    }

    // The years of the pies on both roads: the template's 65 to 85 in steps of 20, or to the
    // last row in a step of its length.
    std::vector<int> pie_years() const {
        int last = year_of_age(85), step = 20;
        if (last > rows) last = rows, step = 1 + (last > 20) + (last > 30) + 2 * (last > 40);
        std::vector<int> years;
        for (int y = year_of_age(65); y <= last && years.size() < 2; y += step) years.push_back(y);
        return years;
    }
    // What each frame of the kit quotes, worked out from the ledger; frames 1 to 9.
    std::vector<std::vector<Quote>> frame_quotes(bool sheet) const {
        std::vector<std::vector<Quote>> f(10);
        const std::vector<Quote> not_guaranteed = {
            {"not guaranteed",
             "Non-guaranteed values assume the current crediting rate and current charges; they are not guaranteed."},
            {"basic illustration", "This is a supplemental illustration. See the basic illustration for the guaranteed elements"}};
        auto with_statement = [&](std::vector<Quote> q) {
            q.insert(q.end(), not_guaranteed.begin(), not_guaranteed.end());
            return q;
        };
        f[1] = {{"name", client_name()}};
        f[2] = with_statement({{"face at issue", "Initial face amount: " + dollars(rt::Val(engine::ClientData(6)))},
                               {"death benefit in year 10", "Death benefit in year 10: " + dollars(at_year("1W", 10))},
                               {"first premium", "Premium in year 1: " + dollars(at_year("4P", 1))},
                               {"cash value at 65", "Cash value at age 65: " + dollars(at_year("1S", year_of_age(65)))}});
        f[3] = not_guaranteed;
        f[4] = with_statement({{"rate title", "Yearly Rate of Return on the Cash Value (percent)"},
                               {"rate legend", "Cash Value Rate of Return"}});
        std::vector<Quote> pies = {{"pie caption", "Net outlay and cash value gain at ages 65 and 85"}};
        for (int y : pie_years()) {
            const std::string at = " at " + std::to_string(y + issue_age);
            const double outlay = std::max(net_outlay(y), 0.0), gain = std::max(gain_at_age(y + issue_age), 0.0);
            if (outlay + gain <= 0) {
                if (sheet) {
                    pies.push_back({"nothing positive" + at, "Piechart not available"});
                } else {
                    pies.push_back({"nothing positive" + at, "Piechart not applicable"});
                    pies.push_back({"nothing positive, second line" + at, "for negative values"});
                }
                continue;
            }
            pies.push_back({"pie title" + at, "Age " + std::to_string(y + issue_age)});
            if (outlay >= 0.5 && gain >= 0.5) {
                pies.push_back({"net outlay" + at, rt::Mid(dollars(outlay), 2)});
                pies.push_back({"cash value gain" + at, rt::Mid(dollars(gain), 2)});
            } else if (!sheet && gain <= 0 && outlay >= 0.5) {
                pies.push_back({"the whole pie's net outlay" + at, rt::Mid(dollars(outlay), 2)});
            } else if (!sheet && outlay <= 0 && gain >= 0.5) {
                pies.push_back({"the whole pie's cash value gain" + at, rt::Mid(dollars(gain), 2)});
            }
        }
        f[5] = with_statement(pies);
        std::vector<Quote> table = {{"columns", "Premiums Paid"}, {"loans", "Loans"}, {"withdrawals", "Withdrawals"}};
        for (int age : {65, 70, 75}) {
            const std::string a = std::to_string(age);
            table.push_back({"row of " + a, a + " " + dollars(premiums_to_age(age)) + " " +
                                                dollars(sum_to_age("1L", age)) + " " + dollars(sum_to_age("2L", age)) +
                                                " " + dollars(at_year("1S", year_of_age(age)))});
        }
        table.push_back({"loan interest rate",
                         "interest at " + two_decimals(engine::CaseValues(176)) + "% a year; the cash value is what"});
        f[6] = with_statement(table);
        f[7] = {{"death benefit in year 1", "Death benefit of " + dollars(at_year("1W", 1)) + " in year 1"},
                {"death benefit in year 10", "and " + dollars(at_year("1W", 10)) + " in year 10"}};
        f[8] = with_statement({{"account value in year 10", "Account value in year 10: " + dollars(at_year("1C", 10))}});
        return f;
    }

    // A page (a sheet, or a page of the web output) showing the frames: their quotes, the
    // ages of its pies, and the lowest label of its rate graph.
    void expect_page(const std::string& text, const std::vector<int>& frames, const std::string& page) const {
        const bool sheet = page.rfind("sheet", 0) == 0;
        const std::vector<std::vector<Quote>> quotes = frame_quotes(sheet);
        const std::string flat = one_blank(text);
        for (int frame : frames)
            for (const Quote& q : quotes[std::size_t(frame)])
                EXPECT_NE(flat.find(one_blank(q.text)), std::string::npos)
                    << page << ": " << q.what << " \"" << q.text << "\"\n" << text;
        const auto shows = [&](int frame) { return std::find(frames.begin(), frames.end(), frame) != frames.end(); };
        if (shows(5)) {
            std::set<std::string> ages;
            for (int y : pie_years()) ages.insert(std::to_string(y + issue_age));
            const std::regex title("Age ([0-9]+)");
            for (auto it = std::sregex_iterator(text.begin(), text.end(), title); it != std::sregex_iterator(); ++it)
                EXPECT_TRUE(ages.count((*it)[1])) << page << ": a pie titled " << it->str();
        }
        if (shows(4)) {
            double highest_rate = 0;
            bool every_rate = true;
            for (int year : rate_graph_years()) {
                const std::optional<double> r = rate_of_return(year);
                if (r) highest_rate = std::max(highest_rate, *r);
                else every_rate = false;
            }
            std::vector<double> labels;
            const std::regex number("(^|\\s)(-?[0-9][0-9,]*\\.[0-9])(?=\\s|$)");
            for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
                std::string n = (*it)[2];
                n.erase(std::remove(n.begin(), n.end(), ','), n.end());
                labels.push_back(std::stod(n));
            }
            ASSERT_EQ(labels.size(), 6u) << page << ": the rate scale's six labels\n" << text;
            EXPECT_NEAR(labels.back(), -20, 0.1) << page << ": the template's bottom\n" << text;
            if (every_rate && highest_rate > 0.05) {
                EXPECT_EQ(labels.front(), 5) << page << ": a gain lies under the top\n" << text;
            }
            if (labels.front() >= 0) {
                EXPECT_NE(std::find(labels.begin(), labels.end(), 0.0), labels.end()) << page << ": 0 is labelled\n" << text;
            }
        }
    }

    // The presentation program as a user drives it, in its own folder as the print engine
    // starts it; each sheet a print job of its own.
    std::vector<std::string> print_with_the_presentation_program() {
        setenv("KEST_PRINTER_PDF", (base() + "/sheet.pdf").c_str(), 1);
        const fs::path remembered = fs::current_path();
        fs::current_path(concepts());
        EXPECT_EQ(kest_testing::print_every_concept(concepts()), 1);
        fs::current_path(remembered);
        EXPECT_EQ(gallery::ProgramExitCode, 0);
        for (const auto& m : messages->shown()) ADD_FAILURE() << "the presentation program said: " << m.prompt;
        std::vector<std::string> sheets;
        for (int k = 1;; ++k) {
            const std::string pdf = base() + (k == 1 ? "/sheet.pdf" : "/sheet-" + std::to_string(k) + ".pdf");
            if (!fs::exists(pdf)) break;
            sheets.push_back(pdf);
        }
        return sheets;
    }

    // The web output of every concept of the kit, from the bridge the print engine wrote.
    std::string print_with_the_web_output() {
        const std::string job = base() + "/web-job.txt";
        rt::Array<rt::Double> chosen(0, 4);
        for (int i = 1; i <= 4; ++i) chosen(i) = i;
        const std::string library = concepts() + "/Library";
        KestBSKRead::clsConceptNew().WriteChprintFile(job, 5, -5, library, concepts() + "/Bridge.", nullptr, 4, &chosen);
        KestBSKWeb::RegisterClasses();
        auto web = plat::CreateObjectAs<KestBSKWeb::clsWebOutput>("KestBSKWeb.clsWebOutput");
        rt::Integer printed = 0;
        rt::Array<rt::Double> numbers, bridges;
        KestBSKRead::ConceptInfoArray names;
        rt::Array<std::string> frames;
        bool multiple = false;
        std::string bridge, presentation;
        EXPECT_TRUE(web->GetPageInformation(job, printed, numbers, names, frames, multiple, bridges, bridge,
                                            presentation, "Web"));
        KestBSKWeb::WebOutputOptions o;
        o.p_strWebOutputType = "PDF";
        o.p_strBridgeFile = bridge;
        o.p_strCompanyName = "Larkspur Mutual Life";
        o.p_strGraphDirectory = library;
        o.p_strArtworkDirectory = concepts() + "/artwork";
        const std::string out = base() + "/web.pdf";
        EXPECT_TRUE(web->CreatePDFDocument(out, concepts(), presentation, frames, o));
        return out;
    }

    // Pictures of the pages a person can look at, kept with the build.
    void keep_pictures(const std::string& pdf, const std::string& name) const {
        const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/presentations";
        fs::create_directories(folder);
        EXPECT_EQ(plat::run_tool("pdftoppm -r 60 -png '" + pdf + "' '" + folder + "/" + name + "'").rc, 0);
    }

    int issue_age = 0, rows = 0;
    pid_t gallery_pid = 0;
};

TEST_P(ClientPresentation, TheProgramAndTheWebOutputPrintTheClientsOwnValues) {
    ASSERT_NO_FATAL_FAILURE(present());
    if (GetParam().menu_refuses) return;
    const std::string who = GetParam().name;
    if (GetParam().number == 0 && !GetParam().interchange) {
        EXPECT_EQ(engine::ClientData(26), "Yes") << "the waiver keyed in is calculated";
    }

    const std::vector<std::string> sheets = print_with_the_presentation_program();
    ASSERT_EQ(sheets.size(), 7u) << "nine pages on seven sheets";
    // The frames of each sheet: the account growth and its rate of return share a sheet, as
    // do the two half pages.
    const std::vector<std::vector<int>> sheet_frames = {{1}, {2}, {3, 4}, {5}, {6}, {7, 8}, {9}};
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        EXPECT_EQ(plat::run_tool("qpdf --check '" + sheets[k] + "'").rc, 0) << sheets[k];
        expect_page(plat::tool_output("pdftotext -layout '" + sheets[k] + "' -"), sheet_frames[k],
                    "sheet " + std::to_string(k + 1));
        keep_pictures(sheets[k], who + "-sheet" + std::to_string(k + 1));
    }

    // The web output: a page for each frame but the half pages, which share one.
    const std::string web = print_with_the_web_output();
    EXPECT_EQ(plat::run_tool("qpdf --check '" + web + "'").rc, 0);
    const std::vector<std::string> pages = rt::Split(plat::tool_output("pdftotext -layout '" + web + "' -"), "\f");
    const std::vector<std::vector<int>> page_frames = {{1}, {2}, {3}, {4}, {5}, {6}, {7, 8}, {9}};
    ASSERT_GE(pages.size(), page_frames.size());
    for (std::size_t k = 0; k < page_frames.size(); ++k)
        expect_page(pages[k], page_frames[k], "web page " + std::to_string(k + 1));
    keep_pictures(web, who + "-web");
}

INSTANTIATE_TEST_SUITE_P(Clients, ClientPresentation,
                         ::testing::Values(PresentedClient{"Alice", 1}, PresentedClient{"Brian", 2},
                                           PresentedClient{"Carla", 3, true}, PresentedClient{"Keyed", 0},
                                           PresentedClient{"Loan", 0, false, kLoanClient}),
                         [](const ::testing::TestParamInfo<PresentedClient>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace desk::testing
