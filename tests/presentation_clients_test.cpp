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
// Independent of the presentation readers: each expected value is worked out here from the
// ledger's columns, as the kit's pages name them (data/demo/presentation/gallery/library/
// frames.txt): premium outlay (4P), account value (1C), cash surrender value (1S) and death
// benefit (1W) by policy year, the premiums paid to an age their sum, the net outlay that sum
// less loans and withdrawals (1L, 2L) and the gain the account value less it; an age's row is the
// policy year at whose end the insured reaches it (the kit's status file shows ages as the
// ledger does). Numbers print as whole dollars with commas, halves up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QThread>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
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
};
void PrintTo(const PresentedClient& c, std::ostream* os) { *os << c.name; }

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

    // The client presented through the menu; the presentation program the print engine
    // started, once seen running in its folder, is ended: this test drives its own.
    void present() {
        const PresentedClient& c = GetParam();
        fs::remove(concepts() + "/Bridge.");
        fs::remove(concepts() + "/CHPRINT.TXT");
        if (c.number > 0) {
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

    // What the kit's pages quote, worked out from the ledger.
    std::vector<Quote> quotes() const {
        std::vector<Quote> q = {{"name", client_name()},
                                {"face", "Face amount: " + dollars(rt::Val(engine::ClientData(6)))},
                                {"death benefit", "Death benefit of " + dollars(at_year("1W", 1))},
                                {"first premium", "Premium in year 1: " + dollars(at_year("4P", 1))},
                                {"cash value at 65", "Cash value at age 65: " + dollars(at_year("1S", year_of_age(65)))},
                                {"account value in year 10", "Account value in year 10: " + dollars(at_year("1C", 10))}};
        // The pie of age 65: the net outlay (premiums less loans and withdrawals) and the
        // account's gain over it, labelled without a dollar sign; a gain at or below 0 has no
        // slice.
        const double outlay = premiums_to_age(65) - sum_to_age("1L", 65) - sum_to_age("2L", 65);
        const double gain = at_year("1C", year_of_age(65)) - outlay;
        q.push_back({"net outlay to 65", rt::Mid(dollars(outlay), 2)});
        if (gain > 0.5) q.push_back({"account gain at 65", rt::Mid(dollars(gain), 2)});
        for (int age : {65, 70, 75}) {
            q.push_back({"premiums to " + std::to_string(age), dollars(premiums_to_age(age))});
            q.push_back({"cash value at " + std::to_string(age), dollars(at_year("1S", year_of_age(age)))});
        }
        return q;
    }
    void expect_quotes(const std::string& text, const std::string& road) const {
        for (const Quote& q : quotes())
            EXPECT_NE(text.find(q.text), std::string::npos) << road << ": " << q.what << " \"" << q.text << "\"\n" << text;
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
        EXPECT_EQ(plat::run_tool("pdftoppm -r 40 -png '" + pdf + "' '" + folder + "/" + name + "'").rc, 0);
    }

    int issue_age = 0;
    pid_t gallery_pid = 0;
};

TEST_P(ClientPresentation, TheProgramAndTheWebOutputPrintTheClientsOwnValues) {
    ASSERT_NO_FATAL_FAILURE(present());
    if (GetParam().menu_refuses) return;
    const std::string who = GetParam().name;
    if (GetParam().number == 0) {
        EXPECT_EQ(engine::ClientData(26), "Yes") << "the waiver keyed in is calculated";
    }

    const std::vector<std::string> sheets = print_with_the_presentation_program();
    ASSERT_EQ(sheets.size(), 7u) << "nine pages on seven sheets";
    std::string all;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        EXPECT_EQ(plat::run_tool("qpdf --check '" + sheets[k] + "'").rc, 0) << sheets[k];
        all += plat::tool_output("pdftotext -layout '" + sheets[k] + "' -") + "\f";
        keep_pictures(sheets[k], who + "-sheet" + std::to_string(k + 1));
    }
    expect_quotes(all, "presentation program");

    const std::string web = print_with_the_web_output();
    EXPECT_EQ(plat::run_tool("qpdf --check '" + web + "'").rc, 0);
    expect_quotes(plat::tool_output("pdftotext -layout '" + web + "' -"), "web output");
    keep_pictures(web, who + "-web");
}

INSTANTIATE_TEST_SUITE_P(Clients, ClientPresentation,
                         ::testing::Values(PresentedClient{"Alice", 1}, PresentedClient{"Brian", 2},
                                           PresentedClient{"Carla", 3, true}, PresentedClient{"Keyed", 0}),
                         [](const ::testing::TestParamInfo<PresentedClient>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace desk::testing
