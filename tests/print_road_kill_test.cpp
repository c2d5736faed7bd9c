// Killed at any moment, the print road loses nothing: an appended PDF is the complete old
// document or the complete new one, never a part, and what a killed run left beside it goes
// with the next run. Killing the workbench mid-batch ends the engines it started.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/framework/core/control_file.h"
#include "platform/output/tool_run.h"
#include "runtime/paths.h"
#include "tests/runnable_tree_copy.h"
#include "tests/support/kill_test.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The number of pages of a PDF that qpdf reads without a warning; -1 for anything else.
int clean_pages(const std::string& path) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(path.c_str());
        const int pages = static_cast<int>(QPDFPageDocumentHelper(pdf).getAllPages().size());
        return pdf.anyWarnings() ? -1 : pages;
    } catch (const std::exception&) {
        return -1;
    }
}

// The processes running a program of the given folder, by their executable's path.
std::vector<pid_t> programs_running_from(const std::string& folder) {
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code ec;
        const fs::path exe = fs::read_symlink(entry.path() / "exe", ec);
        if (!ec && exe.string().rfind(folder + "/", 0) == 0) found.push_back(std::stoi(name));
    }
    return found;
}

class KilledPrintRoad : public kest_testing::RunnableTreeCopy {
protected:
    void SetUp() override {
        RunnableTreeCopy::SetUp();
        // Orphans come to the test, which reaps them: a killed program's children are seen to end.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    void TearDown() override {
        for (const pid_t pid : programs_running_from(base)) ::kill(pid, SIGKILL);
        reap_orphans();
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
        if (!HasFailure()) fs::remove_all(base);
    }
    static void reap_orphans() {
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
    }
    // Waits for every program of the tree to end, the orphans of a killed one too, and
    // returns those still running at the limit.
    std::vector<pid_t> wait_for_the_tree(std::chrono::seconds limit) const {
        std::vector<pid_t> left = programs_running_from(base);
        for (const auto until = Clock::now() + limit; !left.empty() && Clock::now() < until;) {
            std::this_thread::sleep_for(2ms);
            reap_orphans();
            left = programs_running_from(base);
        }
        reap_orphans();
        return left;
    }
    void write_batch(const std::string& output, int clients) const {
        std::string text = "[SYSTEM]\r\nFileCreatedBy=KillTest\r\nCompanyNumber=9\r\nAction=PDF\r\nOutputFile=" + output + "\r\n";
        for (int i = 0; i < clients; ++i) text += "[CLIENT]\r\nClientFirstName=Alice\r\nClientLastName=Demo\r\n";
        rt::write_file(base + "/KestApps.dat", text);
    }
    // One run started by `print` and killed after `delay`: true when `pdf` kept `old_bytes`,
    // false when it holds the whole new document of `new_pages` pages; anything else fails.
    // Once the killed program is seen to end, nothing it started changes the document any
    // more; the document is judged when the whole tree has ended.
    bool killed_run_kept_old(const std::function<void(plat::ChildProcess&)>& print, const std::string& pdf,
                             const std::string& old_bytes, int new_pages, std::chrono::microseconds delay) const {
        plat::ChildProcess p;
        print(p);
        std::this_thread::sleep_for(delay);
        ::kill(p.pid(), SIGKILL);
        EXPECT_EQ(p.wait(30s), plat::ChildProcess::WaitResult::exited);
        const std::string at_end = rt::read_file(pdf);
        EXPECT_TRUE(wait_for_the_tree(30s).empty()) << "a program of the killed run still runs";
        EXPECT_EQ(rt::read_file(pdf), at_end) << "the document changed after the program ended";
        if (at_end == old_bytes) return true;
        EXPECT_EQ(clean_pages(pdf), new_pages) << "neither the old nor the new document";
        return false;
    }
    // Files beside the document other than the document itself.
    std::set<std::string> beside(const std::string& document) const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(fs::path(document).parent_path()))
            if (e.path().filename().string().rfind(fs::path(document).filename().string() + ".", 0) == 0)
                names.insert(e.path().filename().string());
        return names;
    }
};

TEST_F(KilledPrintRoad, AnAppendedPdfIsTheWholeOldOrTheWholeNewDocument) {
    const std::string pdf = base + "/Batch.pdf";
    write_batch(pdf, 1);
    ASSERT_EQ(run(prog + "/AlmaDesk"), 0);
    const std::string old_bytes = rt::read_file(pdf);
    const int old_pages = clean_pages(pdf);
    ASSERT_GT(old_pages, 0);
    // The print engine alone, appending the same session to the document.
    engine::ControlFileData d;
    ASSERT_EQ(engine::read_control_data(prog + "/Control.txt", d), 0);
    d.text(6) = pdf;
    d.text(18) = "1";
    engine::write_control_data(prog + "/Control.txt", d);
    const auto print = [&](plat::ChildProcess& p) {
        rt::write_file(pdf, old_bytes);
        ASSERT_TRUE(p.start(prog + "/FolioFive", {"SessionID=Control"}, prog)) << p.error_message();
    };
    auto started = Clock::now();
    {
        plat::ChildProcess p;
        print(p);
        ASSERT_EQ(p.wait(2min), plat::ChildProcess::WaitResult::exited);
        ASSERT_EQ(p.exit_code(), 0);
    }
    const auto whole_run = Clock::now() - started;
    const int new_pages = clean_pages(pdf);
    ASSERT_EQ(new_pages, 2 * old_pages);
    EXPECT_TRUE(beside(pdf).empty());

    // Kills spread over the run, most of them late, where the pages are joined and renamed.
    std::mt19937 random(54);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(whole_run);
    std::uniform_int_distribution<long long> moment(span.count() / 4, span.count() * 11 / 10);
    int kept_old = 0, got_new = 0;
    constexpr int kKills = 100;
    for (int k = 1; k <= kKills && !HasFailure(); ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        if (killed_run_kept_old(print, pdf, old_bytes, new_pages, std::chrono::microseconds(moment(random))))
            ++kept_old;
        else
            ++got_new;
        if (k % 10 != 0) continue;
        // A run that follows leaves nothing of the killed ones behind.
        plat::ChildProcess next;
        print(next);
        ASSERT_EQ(next.wait(2min), plat::ChildProcess::WaitResult::exited);
        EXPECT_EQ(clean_pages(pdf), new_pages);
        const std::set<std::string> left = beside(pdf);
        EXPECT_TRUE(left.empty()) << *left.begin();
    }
    std::cout << "[ kills    ] " << kKills << " kills: " << kept_old << " kept the old document, " << got_new
              << " the new one\n";
}

// The presentation program's PDF: a print job into a file that already holds a document,
// killed at random moments, leaves that file as it was or the whole new document; what a
// killed run left beside it goes with the next run. 100 kills, or the soak's rounds.
TEST_F(KilledPrintRoad, APresentationsPdfIsTheWholeOldOrTheWholeNewDocument) {
    const std::string gallery = base + "/concepts", pdf = base + "/Presentation.pdf";
    std::string bridge = rt::read_file(gallery + "/Bridge.");
    const std::size_t at = bridge.find("ShowPrintDialog = yes");
    ASSERT_NE(at, std::string::npos);
    bridge.replace(at, 21, "ShowPrintDialog = no");
    rt::write_file(gallery + "/Bridge.", bridge);
    rt::write_file(gallery + "/Chprint.txt", "5,1,\"\",-5,Bridge.,Library,1,1\r\n");
    // The printer's stand-in writes the job's first document into the file.
    ::setenv("KEST_PRINTER_PDF", pdf.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const auto print = [&](plat::ChildProcess& p) {
        ASSERT_TRUE(p.start(gallery + "/Gallery", {}, gallery)) << p.error_message();
    };
    auto started = Clock::now();
    {
        plat::ChildProcess p;
        print(p);
        ASSERT_EQ(p.wait(2min), plat::ChildProcess::WaitResult::exited);
        ASSERT_EQ(p.exit_code(), 0);
    }
    const auto whole_run = Clock::now() - started;
    const int new_pages = clean_pages(pdf);
    ASSERT_GT(new_pages, 0);
    // The earlier document: another whole PDF, the run's first page twice.
    ASSERT_EQ(plat::run_tool("qpdf --empty --pages '" + pdf + "' 1,1 -- '" + base + "/earlier.pdf'").rc, 0);
    const std::string old_bytes = rt::read_file(base + "/earlier.pdf");

    std::mt19937 random(85);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(whole_run);
    std::uniform_int_distribution<long long> moment(span.count() / 10, span.count() * 11 / 10);
    const int kills = kest::testing::kill_rounds(100);
    int kept_old = 0, got_new = 0;
    for (int k = 1; k <= kills && !HasFailure(); ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        rt::write_file(pdf, old_bytes);
        if (killed_run_kept_old(print, pdf, old_bytes, new_pages, std::chrono::microseconds(moment(random))))
            ++kept_old;
        else
            ++got_new;
    }
    rt::write_file(pdf, old_bytes);
    plat::ChildProcess next;
    print(next);
    ASSERT_EQ(next.wait(2min), plat::ChildProcess::WaitResult::exited);
    EXPECT_EQ(clean_pages(pdf), new_pages);
    const std::set<std::string> left = beside(pdf);
    EXPECT_TRUE(left.empty()) << *left.begin();
    ::unsetenv("KEST_PRINTER_PDF");
    std::cout << "[ kills    ] " << kills << " kills: " << kept_old << " kept the old document, " << got_new
              << " the new one\n";
}

TEST_F(KilledPrintRoad, KillingTheWorkbenchEndsItsEngines) {
    for (const char* engine_name : {"FolioOne", "FolioFive"}) {
        SCOPED_TRACE(engine_name);
        write_batch(base + "/Batch.pdf", 20);
        plat::ChildProcess desk;
        ASSERT_TRUE(desk.start(prog + "/AlmaDesk", {}, prog)) << desk.error_message();
        // Wait for the engine to be at work for the workbench.
        bool engine_seen = false;
        for (const auto until = Clock::now() + 2min; !engine_seen && Clock::now() < until && desk.running();) {
            for (const pid_t pid : programs_running_from(prog)) {
                std::error_code ec;
                engine_seen |= fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).filename() == engine_name;
            }
            if (!engine_seen) std::this_thread::sleep_for(2ms);
        }
        ASSERT_TRUE(engine_seen) << "the batch never started " << engine_name;
        ::kill(desk.pid(), SIGKILL);
        ASSERT_EQ(desk.wait(30s), plat::ChildProcess::WaitResult::exited);
        const std::vector<pid_t> left = wait_for_the_tree(5s);
        EXPECT_TRUE(left.empty()) << left.size() << " program(s) of the tree still running, first pid " << left.front();
    }
}

}  // namespace
