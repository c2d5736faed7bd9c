// A batch whose clients run side by side leaves what a run of one client after the other
// leaves: the same batch run once on one processor and once on all of them, in the same
// folder, gives the same files byte for byte once the moments they were written are masked.
// And a batch's PDF is the document the clients' prints make: their pages in the batch's
// order after what the file held before, and a single client's outline kept.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/output/tool_run.h"
#include "runtime/full_disk.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/runnable_tree_copy.h"
#include "tests/support/processor_pin.h"
#include "tests/support/tree_copy.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Digits of the moments a file holds ("12-18-2026", "12/18/2026", "5:24:02", "05:24") become
// '#': each run writes its own.
std::string masked(std::string bytes) {
    static const std::regex moment(R"(\d{1,2}:\d\d(:\d\d)?|\d{1,2}([-/])\d{1,2}\2\d{4})");
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), moment); it != std::sregex_iterator(); ++it)
        spans.emplace_back(static_cast<std::size_t>(it->position()), static_cast<std::size_t>(it->length()));
    for (const auto& [at, length] : spans)
        for (std::size_t i = at; i < at + length; ++i)
            if (std::isdigit(static_cast<unsigned char>(bytes[i]))) bytes[i] = '#';
    return bytes;
}

// What a PDF shows: each page's text, and its outline. Two prints of the same pages differ in
// their bytes (the file identifier, the names and numbering of embedded font subsets).
std::string shown(const std::string& pdf) {
    std::string out;
    for (const std::string& page : plat::pdf_page_texts(pdf)) out += masked(page) + "\f";
    return out + plat::tool_output("qpdf --json=2 --json-key=outlines '" + pdf + "'");
}

// Every file below a folder, by its path inside it. The programs are the build's own, linked
// into the copy and never written by a run: only their names are kept.
std::map<std::string, std::string> files_below(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const bool program = (e.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
        files[fs::relative(e.path(), folder).string()] = program ? std::string() : rt::read_file(e.path().string());
    }
    return files;
}

int outline_entries(const std::string& pdf) {
    QPDF doc;
    doc.processFile(pdf.c_str());
    return static_cast<int>(QPDFOutlineDocumentHelper(doc).getTopLevelOutlines().size());
}

class ParallelBatch : public kest_testing::RunnableTreeCopy {
protected:

    // The batch file: PDF and bridge files for each client, the demo clients by first name;
    // a new client, Dora, asks a face amount the edits refuse.
    void write_batch(const std::vector<std::string>& clients, const std::string& output) const {
        std::string text = "[SYSTEM]\r\nFileCreatedBy=LaneTest\r\nCompanyNumber=9\r\nAction=PDF\r\nCreateBridge=YES\r\n"
                           "OutputFile=" + output + "\r\n";
        for (const std::string& name : clients) {
            text += "[CLIENT]\r\nClientFirstName=" + name + "\r\nClientLastName=Demo\r\n";
            if (name == "Dora") text += "FaceAmount=100\r\n";
        }
        rt::write_file(base + "/KestApps.dat", text);
    }

    // Runs the workbench on one processor, or on all, and notes the sessions its engines ran under.
    // Only the workbench is pinned (its engines inherit the pin): the watching loop below must
    // not take the one processor from the run it watches.
    void run_batch(bool one_processor, int expected_status = 0) {
        plat::ChildProcess desk;
        {
            std::optional<kest_testing::OneProcessor> pin;
            if (one_processor) {
                pin.emplace();
                ASSERT_TRUE(pin->pinned());
            }
            ASSERT_TRUE(desk.start(prog + "/AlmaDesk", {}, prog)) << desk.error_message();
        }
        while (desk.running()) {
            note_engine_sessions();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(desk.exit_code(), expected_status);
    }

    void note_engine_sessions() {
        for (const auto& e : fs::directory_iterator("/proc")) {
            std::error_code ec;
            if (fs::read_symlink(e.path() / "exe", ec).string().rfind(prog + "/Folio", 0) != 0) continue;
            std::string line;
            try {
                line = rt::read_file((e.path() / "cmdline").string());
            } catch (const rt::Error&) {
                continue;  // ended meanwhile
            }
            const std::size_t at = line.find("SessionID=");
            if (at != std::string::npos) sessions.insert(line.substr(at + 10, line.find('\0', at) - at - 10));
        }
    }

    static bool several_processors() { return kest_testing::processors_allowed() > 1; }

    std::set<std::string> sessions;
};

TEST_F(ParallelBatch, ClientsSideBySideLeaveTheFilesOfAClientAfterTheOther) {
    if (!several_processors()) GTEST_SKIP() << "one processor: the batch has no lanes to use";
    const std::vector<std::string> clients = {"Alice", "Brian", "Carla", "Dora", "Brian", "Alice", "Carla", "Brian"};
    const std::string pdf = base + "/Batch.pdf";
    write_batch(clients, pdf);
    // Dora's face is refused, in a lane or not: the batch ends with a failure.
    run_batch(true, 1);
    EXPECT_EQ(sessions, std::set<std::string>{"Control"});
    const std::map<std::string, std::string> serial = files_below(base);
    const std::vector<std::string> log = lines_of(base + "/KestApps.log");
    const std::string serial_pdf = shown(pdf);

    fs::remove_all(base);
    kest_testing::copy_runnable_tree(KEST_BASE_DIR, base);
    for (const std::string& stale : {company + "/Control.Prt", prog + "/Control.ERR"}) fs::remove(stale);
    write_batch(clients, pdf);
    sessions.clear();
    run_batch(false, 1);
    const std::map<std::string, std::string> side_by_side = files_below(base);

    // The engines ran in lanes of their own, and the last client under the session itself.
    EXPECT_GE(sessions.size(), 2u);
    EXPECT_EQ(sessions.count("Control"), 1u);
    for (const std::string& s : sessions) EXPECT_TRUE(s == "Control" || s.rfind("Contro-", 0) == 0) << s;

    std::set<std::string> serial_names, lane_names;
    for (const auto& [name, bytes] : serial) serial_names.insert(name);
    for (const auto& [name, bytes] : side_by_side) lane_names.insert(name);
    EXPECT_EQ(lane_names, serial_names);
    for (const auto& [name, bytes] : serial) {
        auto other = side_by_side.find(name);
        if (other == side_by_side.end() || name.ends_with(".pdf")) continue;
        EXPECT_TRUE(other->second == bytes || masked(other->second) == masked(bytes)) << name << " differs";
    }
    EXPECT_EQ(shown(pdf), serial_pdf);

    // The log in the clients' order: each one's bridge line, then its result, Dora refused.
    std::vector<std::string> results;
    for (const std::string& line : log)
        if (line.find("ledger") != std::string::npos) results.push_back(line);
    std::vector<std::string> expected;
    for (const std::string& name : clients)
        expected.push_back("'Demo, " + name + "' - " + (name == "Dora" ? "**ERROR** - ledger NOT printed." : "ledger printed."));
    EXPECT_EQ(results, expected);
}

TEST_F(ParallelBatch, TheBatchPdfHoldsTheEarlierPagesThenEachClientsInOrder) {
    // Each client printed alone: its own document, its outline entries with it.
    std::map<std::string, std::vector<std::string>> alone;
    for (const std::string name : {"Alice", "Brian", "Carla"}) {
        const std::string own = base + "/" + name + ".pdf";
        write_batch({name}, own);
        run_batch(false);
        alone[name] = plat::pdf_page_texts(own);
        ASSERT_FALSE(alone[name].empty()) << name;
        EXPECT_GT(outline_entries(own), 0) << name;
    }
    // Carla's document is there first; the batch adds Alice, Brian, Alice.
    const std::string pdf = base + "/Batch.pdf";
    fs::copy_file(base + "/Carla.pdf", pdf);
    write_batch({"Alice", "Brian", "Alice"}, pdf);
    run_batch(false);
    std::vector<std::string> expected = alone["Carla"];
    for (const std::string name : {"Alice", "Brian", "Alice"})
        expected.insert(expected.end(), alone[name].begin(), alone[name].end());
    const std::vector<std::string> got = plat::pdf_page_texts(pdf);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t p = 0; p < got.size(); ++p) EXPECT_EQ(masked(got[p]), masked(expected[p])) << "page " << p + 1;
    EXPECT_EQ(plat::run_tool("qpdf --check '" + pdf + "'").rc, 0);
    // Nothing of the parts is left beside the document.
    for (const auto& e : fs::directory_iterator(base))
        EXPECT_EQ(e.path().filename().string().rfind("Batch.pdf.", 0), std::string::npos) << e.path();
}

// A disk with room for the clients' parts but not for the document they join into (the
// earlier document made by this suite's writer, or by another program, which the PDF library
// joins): the earlier document keeps its pages, nothing is left beside it, no client is logged
// as printed, the log says why, and the batch ends with a failure.
TEST_F(ParallelBatch, OnAFullDiskTheBatchPdfKeepsTheEarlierDocumentAndNoClientIsPrinted) {
    {
        SmallDisk probe(base + "/probe", 64 * 1024);
        if (!probe.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    // Each client alone, for the room its part takes.
    std::uintmax_t parts = 0;
    for (const std::string name : {"Alice", "Brian", "Carla"}) {
        const std::string own = base + "/" + name + ".pdf";
        write_batch({name}, own);
        run_batch(false);
        if (name != "Carla") parts += (fs::file_size(own) / 4096 + 2) * 4096;
    }
    struct Earlier {
        const char* made_by;
        std::string command;  // makes the earlier document as %s
    };
    const std::string carla = base + "/Carla.pdf";
    const std::vector<Earlier> earlier = {
        {"this suite's writer", "cp '" + carla + "' '%s'"},
        {"another program", "qpdf --empty --pages '" + carla + "' '" + carla + "' '" + carla + "' -- '%s'"},
    };
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        SCOPED_TRACE(earlier[i].made_by);
        const std::string folder = base + "/full" + std::to_string(i), pdf = folder + "/Batch.pdf";
        SmallDisk disk(folder, 8 * 1024 * 1024);
        ASSERT_TRUE(disk.mounted());
        std::string command = earlier[i].command;
        command.replace(command.find("%s"), 2, pdf);
        ASSERT_EQ(plat::run_tool(command).rc, 0) << command;
        const std::string before = rt::read_file(pdf);
        disk.leave_free(parts + 8192);
        const std::size_t logged = fs::exists(base + "/KestApps.log") ? lines_of(base + "/KestApps.log").size() : 0;
        write_batch({"Alice", "Brian"}, pdf);
        run_batch(false, 1);
        EXPECT_EQ(rt::read_file(pdf), before);
        std::set<std::string> left;
        for (const auto& e : fs::directory_iterator(folder)) left.insert(e.path().filename().string());
        EXPECT_EQ(left, (std::set<std::string>{".filler", "Batch.pdf"}));
        const std::vector<std::string> all = lines_of(base + "/KestApps.log");
        const std::vector<std::string> lines(all.begin() + static_cast<long>(std::min(logged, all.size())), all.end());
        const std::string log = rt::Join(lines, "\n");
        int not_printed = 0, said_why = 0;
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("' - ledger printed."), std::string::npos) << log;
            not_printed += line.find("' - **ERROR** - ledger NOT printed.") != std::string::npos;
            said_why += line.find("No space left on device") != std::string::npos && line.find(pdf) != std::string::npos;
        }
        EXPECT_EQ(not_printed, 2) << log;
        EXPECT_EQ(said_why, 1) << log;
    }
}

// Two batches in one folder, started at once: the second copy waits for the first and runs
// after it, so that each one's clients are printed into its own document, as they would be
// alone, and no document holds the other batch's pages. With one interchange file the second
// copy finds it marked as read and runs nothing; with two, the second file is written as soon
// as the first batch has read its own. Many times over, for the moments the two meet at.
class TwoBatches : public ParallelBatch {
protected:
    struct Batch {
        std::string pdf;
        std::vector<std::pair<std::string, std::string>> clients;  // first name, face amount
    };

    std::string text_of(const Batch& b) const {
        std::string text = "[SYSTEM]\r\nFileCreatedBy=TwoBatches\r\nCompanyNumber=9\r\nAction=PDF\r\nOutputFile=" + b.pdf +
                           "\r\n";
        for (const auto& [name, face] : b.clients)
            text += "[CLIENT]\r\nClientFirstName=" + name + "\r\nClientLastName=Demo\r\nFaceAmount=" + face + "\r\n";
        return text;
    }

    std::vector<std::string> masked_pages(const std::string& pdf) const {
        std::vector<std::string> pages;
        for (const std::string& page : plat::pdf_page_texts(pdf)) pages.push_back(masked(page));
        return pages;
    }

    std::unique_ptr<plat::ChildProcess> start_desk() const {
        auto desk = std::make_unique<plat::ChildProcess>();
        EXPECT_TRUE(desk->start(prog + "/AlmaDesk", {}, prog)) << desk->error_message();
        return desk;
    }

    static int ended(plat::ChildProcess& desk) {
        EXPECT_EQ(desk.wait(std::chrono::minutes(3)), plat::ChildProcess::WaitResult::exited);
        return desk.exit_code();
    }

    bool marked() const {
        return fs::exists(base + "/KestApps.dat") &&
               rt::read_file(base + "/KestApps.dat").find("FileCreatedBy=Kest") != std::string::npos;
    }

    // The log's lines without its headings.
    std::vector<std::string> logged() const {
        std::vector<std::string> lines;
        for (const std::string& line : lines_of(base + "/KestApps.log"))
            if (line.rfind("*****", 0) != 0) lines.push_back(line);
        return lines;
    }

    static std::vector<std::string> lines_for(const Batch& b) {
        std::vector<std::string> lines;
        for (const auto& [name, face] : b.clients) lines.push_back("'Demo, " + name + "' - client updated.");
        for (const auto& [name, face] : b.clients) lines.push_back("'Demo, " + name + "' - ledger printed.");
        return lines;
    }
};

TEST_F(TwoBatches, AtOnceInOneFolderEachPrintsOnlyItsOwnClientsIntoItsOwnDocument) {
    const Batch a{base + "/A.pdf", {{"Alice", "350000"}, {"Brian", "400000"}}};
    const Batch b{base + "/B.pdf", {{"Brian", "444444"}, {"Carla", "500000"}}};
    // Each batch alone first: the pages its document must hold.
    std::map<std::string, std::vector<std::string>> alone;
    for (const Batch* batch : {&a, &b}) {
        rt::write_file(base + "/KestApps.dat", text_of(*batch));
        auto desk = start_desk();
        ASSERT_EQ(ended(*desk), 0);
        alone[batch->pdf] = masked_pages(batch->pdf);
        ASSERT_FALSE(alone[batch->pdf].empty());
    }
    ASSERT_NE(alone[a.pdf], alone[b.pdf]);
    const auto fresh = [&] {
        for (const std::string& f : {a.pdf, b.pdf, base + "/KestApps.log"}) fs::remove(f);
    };
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            SCOPED_TRACE("one interchange file");
            fresh();
            rt::write_file(base + "/KestApps.dat", text_of(a));
            auto first = start_desk(), second = start_desk();
            EXPECT_EQ(ended(*first), 0);
            EXPECT_EQ(ended(*second), 0);
            EXPECT_EQ(masked_pages(a.pdf), alone[a.pdf]) << "the batch's pages once, whole";
            EXPECT_EQ(logged(), lines_for(a));
        }
        {
            SCOPED_TRACE("two interchange files");
            fresh();
            rt::write_file(base + "/KestApps.dat", text_of(a));
            auto first = start_desk();
            while (!marked() && first->running()) std::this_thread::sleep_for(1ms);
            rt::write_file(base + "/KestApps.dat", text_of(b));
            auto second = start_desk();
            EXPECT_EQ(ended(*first), 0);
            EXPECT_EQ(ended(*second), 0);
            EXPECT_EQ(masked_pages(a.pdf), alone[a.pdf]);
            EXPECT_EQ(masked_pages(b.pdf), alone[b.pdf]);
            std::vector<std::string> expected = lines_for(a);
            for (const std::string& line : lines_for(b)) expected.push_back(line);
            EXPECT_EQ(logged(), expected);
            for (const auto& e : fs::directory_iterator(base))
                EXPECT_EQ(e.path().filename().string().find(".parts~"), std::string::npos) << e.path();
        }
    }
}

// While another batch holds the folder a batch does nothing, not even read its file; it runs
// once the folder is free.
TEST_F(TwoBatches, ABatchWaitsWhileAnotherHoldsTheFolder) {
    const Batch a{base + "/A.pdf", {{"Alice", "350000"}}};
    rt::write_file(base + "/KestApps.dat", text_of(a));
    const int other = ::open((base + "/KestApps.lck").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    auto desk = start_desk();
    EXPECT_EQ(desk->wait(std::chrono::seconds(2)), plat::ChildProcess::WaitResult::timed_out);
    EXPECT_FALSE(marked());
    EXPECT_TRUE(logged().empty());
    ::close(other);
    EXPECT_EQ(ended(*desk), 0);
    EXPECT_EQ(logged(), lines_for(a));
    EXPECT_TRUE(fs::exists(a.pdf));
}

}  // namespace
