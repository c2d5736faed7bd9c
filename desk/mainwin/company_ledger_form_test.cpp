// "Other companies...": the carrier's ledger programs of its list file, on the demo
// installation seen from drive C (the program folder C:\Alma), with stand-in ledger programs
// that note how they were started.
#include "desk/mainwin/company_ledger_form.h"

#include <QListWidget>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <thread>

#include "desk/mainwin/partner_links.h"
#include "desk/mainwin/window_test_fixture.h"
#include "runtime/paths.h"
#include "runtime/text_lines.h"

namespace desk::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class CompanyLedgers : public DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        open_client(1);
        drive = fs::path(prog).parent_path().string();
        rt::set_drive_root('c', drive);
        ProgDir = "C:\\Alma";
        fs::create_directories(drive + "/Ledgers");
        for (const char* program : {"LEDGER.EXE", "LEDGER2.EXE", "LEDGER3.EXE", "LEDGER4.EXE"}) stand_in(program);
        rt::write_file(prog + "/OWN.EXE", "");
    }
    void TearDown() override {
        rt::set_drive_root('c', {});
        reset_partner_links();
        DemoWindow::TearDown();
    }
    // A ledger program that notes its arguments and its folder, then ends. The note is
    // written aside and renamed into place, so that it is whole once it is there.
    void stand_in(const std::string& name, bool executable = true) const {
        const std::string path = drive + "/Ledgers/" + name, note = drive + "/" + name + ".ran";
        rt::write_file(path, "#!/bin/sh\n{ pwd; printf '%s\\n' \"$#\" \"$@\"; } > \"" + note + ".part\" && mv \"" + note +
                                 ".part\" \"" + note + "\"\n");
        fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    }
    void company_list(const std::string& text) const {
        fs::create_directories(drive + "/Kest");
        rt::write_file(drive + "/Kest/company.lst", text);
    }
    std::vector<std::string> listed(const RunCompanyLedger& form) const {
        std::vector<std::string> names;
        for (int i = 0; i < form.List1().count(); ++i) names.push_back(form.List1().item(i)->text().toStdString());
        return names;
    }
    std::vector<std::string> ran(const std::string& program) const {
        const std::string path = drive + "/" + program + ".ran";
        for (int i = 0; i < 1500 && !rt::file_exists(path); ++i) std::this_thread::sleep_for(20ms);
        return rt::file_exists(path) ? rt::file_lines(path) : std::vector<std::string>{};
    }
    std::string drive;
};

const char* const kList =
    "\"A1\",\"Ledger One\",\"\\Ledgers\",\"LEDGER.EXE\"\r\n"
    "\"A2\",\"Lower case\",\"\\Ledgers\",\"ledger.exe\"\r\n"
    "\"A3\",\"Our own folder\",\"\\alma\",\"OWN.EXE\"\r\n"
    "\"A4\",\"Rates on the web\",\"http://ledgers.example/rates\",\"\"\r\n"
    "\"A5\",\"Not installed\",\"\\Ledgers\",\"GONE.EXE\"\r\n"
    "A6,Ledger Two,\\Ledgers,LEDGER2.EXE\r\n"
    "\"A7\",\"Ledger Three\",\"\\Ledgers\",\"LEDGER3.EXE\"\r\n"
    "\"A8\",\"Ledger Four\",\"\\Ledgers\",\"LEDGER4.EXE\"\r\n";

// Lower-case "exe" entries, this program's own folder and missing programs never reach the
// list; the fifth entry that can run is listed too.
TEST_F(CompanyLedgers, TheListHoldsWhatCanRun) {
    company_list(kList);
    RunCompanyLedger form;
    EXPECT_EQ(form.windowTitle().toStdString(), "Run company ledger");
    EXPECT_EQ(listed(form), (std::vector<std::string>{"Ledger One", "Rates on the web", "Ledger Two", "Ledger Three",
                                                      "Ledger Four"}));
    EXPECT_EQ(form.entries()(4, 1), "LEDGER.EXE");
    EXPECT_EQ(form.entries()(3, 2), "http://ledgers.example/rates");
    EXPECT_EQ(form.entries()(2, 2), "") << "a web entry keeps its address only";
    EXPECT_EQ(form.entries()(2, 5), "Ledger Four");
    form.grab().save(QString::fromStdString(artefact_folder() + "/run-company-ledger.png"));
}

TEST_F(CompanyLedgers, OkWithoutAChoiceAsksForOne) {
    company_list(kList);
    RunCompanyLedger form;
    form.List1().clearSelection();
    form.List1().setCurrentRow(-1);
    form.ViewCmd_Click();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Please select a ledger system first.");
    EXPECT_EQ(messages->shown()[0].style, plat::vbCritical);
    EXPECT_EQ(messages->shown()[0].title, "Message");
}

// OK writes the link file of the client on the screen, starts the program in its folder
// with no arguments, and the workbench ends with exit code 0.
TEST_F(CompanyLedgers, OkHandsTheClientToTheProgramAndTheWorkbenchEnds) {
    company_list(kList);
    RunCompanyLedger form;
    form.List1().setCurrentRow(0);
    QTimer::singleShot(0, [&form] { form.ViewCmd_Click(); });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(ran("LEDGER.EXE"), (std::vector<std::string>{fs::canonical(drive + "/Ledgers").string(), "0"}));
    const std::vector<std::string> link = rt::file_lines(drive + "/Kestapps.dat");
    ASSERT_GT(link.size(), 2u);
    EXPECT_EQ(link[1], "FileCreatedBy=LARKSPUR");
    EXPECT_NE(std::find(link.begin(), link.end(), "ClientFirstName=Alice"), link.end());
}

TEST_F(CompanyLedgers, AProgramThatCannotStartStillEndsTheWorkbenchAndSaysNothing) {
    stand_in("LEDGER.EXE", false);
    company_list(kList);
    int ended = 0;
    g_endProgramNow = [&ended] { ++ended; };
    RunCompanyLedger form;
    form.List1().setCurrentRow(0);
    form.ViewCmd_Click();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(messages->shown().empty());
}

// The main window's command asks first whether the changed client is to be saved; Cancel
// opens nothing.
TEST_F(CompanyLedgers, TheCommandAsksToSaveTheClientThenOpensTheListModal) {
    company_list(kList);
    std::string shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->windowTitle().toStdString();
            modal->close();
        }
    });
    closer.start(50);
    g_blnClientChanged = true;
    messages->answer_msg_box(plat::vbCancel);
    window->run_command("RunCmrIravir");
    EXPECT_EQ(shown, "");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].style, plat::vbQuestion + plat::vbYesNoCancel);
    g_blnClientChanged = false;
    window->run_command("RunCmrIravir");
    EXPECT_EQ(shown, "Run company ledger");
}

// One carrier lists external programs of its INI file: no link file, and the workbench stays.
TEST_F(CompanyLedgers, ExternalProgramsOfTheCarriersIniFileStartWithoutALinkFile) {
    g_strCompanyID = "VELORUSA";
    fs::create_directories(drive + "/Windows");
    rt::write_file(drive + "/Windows/VELORUSA.INI",
                   "[LINK1]\r\nNAME=Rate sheets\r\nPATH=https://rates.example\r\n"
                   "[LINK3]\r\nNAME=Term quotes\r\nPATH=\\Ledgers\r\nEXECUTABLE=LEDGER2.EXE\r\n");
    int ended = 0;
    g_endProgramNow = [&ended] { ++ended; };
    RunCompanyLedger form;
    EXPECT_EQ(form.windowTitle().toStdString(), "Run external program");
    EXPECT_EQ(listed(form), (std::vector<std::string>{"Rate sheets", "Term quotes"}));
    form.ViewCmd_Click();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Please select a program first.");
    form.List1().setCurrentRow(1);
    form.ViewCmd_Click();
    EXPECT_EQ(ran("LEDGER2.EXE").size(), 2u);
    EXPECT_FALSE(rt::file_exists(drive + "/Kestapps.dat"));
    EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace desk::testing
