// The interchange road end to end: an outside program leaves KestApps.dat beside a copy of
// the runnable tree and starts AlmaDesk, which runs the batch with no window and leaves its
// log, the ledger files and a marked interchange file; and a client handed over without an
// action gets its values written back into the file when the program quits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/data_file_checks.h"
#include "runtime/full_disk.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/runnable_tree_copy.h"

namespace {

namespace fs = std::filesystem;

class InterchangeRoad : public kest_testing::RunnableTreeCopy {
protected:
    void SetUp() override {
        RunnableTreeCopy::SetUp();
        fs::remove(base + "/Road.pdf");
    }

    void interchange(const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        rt::write_file(base + "/KestApps.dat", text);
    }
    std::string interchange() const { return rt::read_file(base + "/KestApps.dat"); }

    // Starts the workbench as an outside program does and waits for its end.
    int run_desk() const { return run(prog + "/AlmaDesk"); }

    // The same under strace, which notes each flush to disk of every process of the batch with
    // its file in `trace`: the engines are linked whole, so nothing preloaded would see theirs.
    int run_desk_traced(const std::string& trace) const {
        plat::ChildProcess p;
        EXPECT_TRUE(p.start("strace", {"-f", "-qq", "-y", "-e", "trace=fsync,fdatasync", "-o", trace, prog + "/AlmaDesk"},
                            prog))
            << p.error_message();
        EXPECT_EQ(p.wait(std::chrono::minutes(3)), plat::ChildProcess::WaitResult::exited);
        return p.exit_code();
    }

    std::vector<std::string> log() const { return lines_of(base + "/KestApps.log"); }
};

const std::regex kHeading(R"(\*\*\*\*\* Batch processed on \d\d-\d\d-\d{4} at \d\d:\d\d:\d\d \*\*\*\*\*)");

TEST_F(InterchangeRoad, TwoDemoClientsAndAnActionRunWithNoWindow) {
    const std::string pdf = base + "/Road.pdf";
    interchange({"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", "Action=PDF", "OutputFile=" + pdf,
                 "[CLIENT]", "ClientFirstName=Alice", "ClientLastName=Demo", "", "[CLIENT]",
                 "ClientFirstName=Brian", "ClientLastName=Demo"});
    const auto index_size = fs::file_size(company + "/Client.KEY");
    const int status = run_desk();

    const std::vector<std::string> lines = log();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_TRUE(std::regex_match(lines[0], kHeading)) << lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_FALSE(std::regex_match(lines[i], kHeading)) << i;
    EXPECT_EQ(lines[1], "'Demo, Alice' - client updated.");
    EXPECT_EQ(lines[2], "'Demo, Brian' - client updated.");
    // Known clients are updated in place, never added a second time.
    EXPECT_EQ(fs::file_size(company + "/Client.KEY"), index_size);

    // Each client's run: its messages, then its result, Alice before Brian.
    std::size_t at = 3;
    for (const std::string name : {"'Demo, Alice' - ", "'Demo, Brian' - "}) {
        while (at + 1 < lines.size() && lines[at].rfind(name + "**ERROR** - ", 0) == 0 &&
               lines[at].find("ledger NOT printed.") == std::string::npos)
            ++at;
        ASSERT_LT(at, lines.size()) << name;
#ifdef HAVE_PRINT_ENGINE
        EXPECT_EQ(lines[at], name + "ledger printed.");
#else
        EXPECT_EQ(lines[at], name + "**ERROR** - ledger NOT printed.");
#endif
        ++at;
    }
    EXPECT_EQ(at, lines.size());

    // A ledger printed is a PDF that a standard tool accepts; a bridge file left by the
    // calculation is one the print engine can open.
    const bool printed = lines.back().find("ledger printed.") != std::string::npos;
    EXPECT_EQ(status, printed ? 0 : 1);
    EXPECT_EQ(fs::exists(pdf), printed);
    if (printed) { EXPECT_EQ(std::system(("qpdf --check '" + pdf + "' > /dev/null").c_str()), 0); }
    if (fs::exists(company + "/Control.Prt") && fs::file_size(company + "/Control.Prt") > 0) {
        EXPECT_EQ(engine::file_header_error(company + "/Control.Prt", engine::kBridgeFileId, 125), 0);
    }

    // The file is marked as the program's own, so a second start runs nothing.
    EXPECT_EQ(interchange().rfind("[SYSTEM]\r\nFileCreatedBy=Kest\r\nCompanyNumber=9\r\nAction=PDF\r\n", 0), 0u)
        << interchange();
    ASSERT_EQ(run_desk(), 0);
    EXPECT_EQ(log(), lines);
}

// A client the batch could not print ends the program with a failure, whatever the clients
// before and after it did; the log says which one.
TEST_F(InterchangeRoad, ABatchWithAClientNotPrintedEndsWithAFailure) {
    interchange({"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", "Action=PDF",
                 "OutputFile=" + base + "/Road.pdf", "[CLIENT]", "ClientFirstName=Alice", "ClientLastName=Demo",
                 "", "[CLIENT]", "ClientFirstName=Brian", "ClientLastName=Demo", "FaceAmount=5"});
    EXPECT_EQ(run_desk(), 1);
    const std::vector<std::string> lines = log();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "'Demo, Brian' - **ERROR** - ledger NOT printed.");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "'Demo, Alice' - ledger printed."), lines.end());

    // The same batch with every client printed ends with 0.
    interchange({"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", "Action=PDF",
                 "OutputFile=" + base + "/Road.pdf", "[CLIENT]", "ClientFirstName=Alice", "ClientLastName=Demo"});
    EXPECT_EQ(run_desk(), 0);
}

// The engine's bridge file on a disk without room for it: the batch log gives the disk error
// naming the file, not a message of the carrier's table under the system error's number, and
// the batch ends with a failure.
TEST_F(InterchangeRoad, ABridgeFileTheDiskHasNoRoomForIsSaidAsADiskError) {
    const std::vector<std::string> batch = {"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", "Action=NONE",
                                            "CreateBridge=YES", "[CLIENT]", "ClientFirstName=Alice",
                                            "ClientLastName=Demo"};
    interchange(batch);
    ASSERT_EQ(run_desk(), 0);
    const std::uintmax_t bridge = fs::file_size(company + "/Control.Prt");
    // The company folder on a disk of its own, with room for the run's smaller files only.
    const std::string kept = base + "/company-kept";
    fs::copy(company, kept, fs::copy_options::recursive);
    std::uintmax_t used = 0;
    for (const auto& e : fs::recursive_directory_iterator(kept))
        if (e.is_regular_file()) used += (e.file_size() / 4096 + 1) * 4096;
    SmallDisk disk(company, used + 4 * bridge + 1024 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    fs::copy(kept, company, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(company + "/Control.Prt");  // the run removes it before the engine starts
    disk.leave_free(16 * 1024);
    fs::remove(base + "/KestApps.log");
    interchange(batch);
    EXPECT_EQ(run_desk(), 1);
    const std::vector<std::string> lines = log();
    const std::string all = rt::Join(lines, "\n");
    const std::string said = "Disk full: " + company + "/Control.Prt (No space left on device)";
    EXPECT_NE(all.find(said), std::string::npos) << all;
    EXPECT_EQ(all.find("outlay analysis"), std::string::npos) << all;
    EXPECT_NE(all.find("'Bridge.' file NOT created."), std::string::npos) << all;
}

// Each demo client alone, so that the control file of its run can be read: the edits pass
// it and hand the engine its product number and face limits.
// What a batch waits for the disk to hold: each new file of the client database it changed,
// before it takes its name (the index once for each client), and their folder once; then the mark on the interchange file and
// its folder; never the work files of its runs (control, bridge and temporary client files,
// the presentation bridge, the PDF).
TEST_F(InterchangeRoad, ABatchFlushesTheClientsItAddsOnceAndNoTemporary) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the leak sanitizer cannot run under the tracer";
#endif
    const std::string flushed = base + "/flushed.txt";
    for (const char* action : {"NONE", "PDF"}) {
        fs::remove(flushed);
        interchange({"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", std::string("Action=") + action,
                     "CreateBridge=YES", "OutputFile=" + base + "/Road.pdf", "[CLIENT]", "ClientFirstName=Alice",
                     "ClientLastName=Demo", "[CLIENT]", "ClientFirstName=Brian", "ClientLastName=Demo", "[CLIENT]",
                     "ClientFirstName=Carla", "ClientLastName=Demo"});
        const int status = run_desk_traced(flushed);
        ASSERT_EQ(status, 0) << action;
        std::map<std::string, int> times;
        for (const std::string& line : rt::Split(fs::exists(flushed) ? rt::read_file(flushed) : "", "\n")) {
            // "fsync(3</path>)", or "fsync(3</path> <unfinished ...>" when another process's
            // call comes between; its "<... fsync resumed>" line names no file.
            static const std::regex flush_call(R"(f(?:data)?sync\(\d+<([^>]+)>)");
            std::smatch m;
            if (!std::regex_search(line, m, flush_call)) continue;
            fs::path path = m[1].str();
            // A new file is flushed under its temporary name: ".<name>.<six characters>".
            const std::string name = path.filename().string();
            if (name.size() > 8 && name[0] == '.' && name[name.size() - 7] == '.')
                path.replace_filename(name.substr(1, name.size() - 8));
            ++times[path.lexically_relative(fs::canonical(base)).string()];
        }
        const std::map<std::string, int> expected = {
            {"Alma/Larkspur/Prop1.ACD", 1}, {"Alma/Larkspur/Prop2.ACD", 1}, {"Alma/Larkspur/Prop3.ACD", 1},
            {"Alma/Larkspur/Client.KEY", 3}, {"Alma/Larkspur", 1},        {"KestApps.dat", 1},
            {".", 1}};
        EXPECT_EQ(times, expected) << action;
    }
}

TEST_F(InterchangeRoad, TheDemoClientsPassTheEdits) {
    struct Client {
        const char* first_name;
        double product_number, minimum_face;
    };
    for (const Client& c : {Client{"Alice", 2, 20000}, Client{"Brian", 2, 20000}, Client{"Carla", 48, 50000}}) {
        fs::remove(base + "/KestApps.log");
        interchange({"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", "Action=PDF", "[CLIENT]",
                     std::string("ClientFirstName=") + c.first_name, "ClientLastName=Demo"});
        ASSERT_EQ(run_desk(), 0);
        for (const std::string& line : log())
            EXPECT_EQ(line.find("policy cannot be illustrated"), std::string::npos) << line;
        engine::ControlFileData d;
        ASSERT_EQ(engine::read_control_data(prog + "/Control.txt", d), 0) << c.first_name;
        EXPECT_EQ(d.values(7), c.product_number) << c.first_name;
        EXPECT_EQ(d.minimum_face, c.minimum_face) << c.first_name;
        EXPECT_EQ(d.maximum_face, 100000000) << c.first_name;  // 99,999,999 held as a single
    }
}

TEST_F(InterchangeRoad, AClientHandedOverWithoutActionIsWrittenBackAtQuit) {
    interchange({"[SYSTEM]", "FileCreatedBy=RoadTest", "[CLIENT]", "ClientFirstName=Brian", "ClientLastName=Demo",
                 "FaceAmount=", "Field(37)=", "PaymentMode=", "AddressStreet=1 Main Street"});
    ASSERT_EQ(run_desk(), 0);
    EXPECT_EQ(interchange(),
              "[SYSTEM]\r\nFileCreatedBy=KEST\r\n[CLIENT]\r\nClientFirstName=Brian\r\nClientLastName=Demo\r\n"
              "FaceAmount=400000\r\nField(37)=6000\r\nPaymentMode=Monthly\r\nAddressStreet=1 Main Street\r\n");
    const std::vector<std::string> lines = log();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "'Demo, Brian' - client updated.");
}

// The interchange road passes a rider the Index UL's engine does not charge on to the engine,
// which refuses it by itself: the log says why and no ledger is printed.
TEST_F(InterchangeRoad, ARiderTheEngineDoesNotChargeIsRefusedByTheEngine) {
    const std::string pdf = base + "/Road.pdf";
    interchange({"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", "Action=PDF", "OutputFile=" + pdf,
                 "[CLIENT]", "ClientFirstName=Carla", "ClientLastName=Demo", "Field(12)=Yes", "Field(26)=Yes",
                 "Field(47)=1"});
    EXPECT_EQ(run_desk(), 1) << "the client was not printed";
    const std::vector<std::string> lines = log();
    const auto refused = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("The charge of ") != std::string::npos &&
               line.find(" is not available in this UL engine.") != std::string::npos;
    });
    ASSERT_NE(refused, lines.end()) << rt::Join(lines, "\n");
    EXPECT_EQ(refused->rfind("'Demo, Carla' - ", 0), 0u) << *refused;
    EXPECT_EQ(lines.back(), "'Demo, Carla' - **ERROR** - ledger NOT printed.");
    EXPECT_FALSE(fs::exists(pdf));
}

// The rider's own edit speaks before the check of what the engine charges: an accidental
// death benefit above its limit on the Index UL is refused with that limit.
TEST_F(InterchangeRoad, ARidersOwnEditIsReportedBeforeTheEnginesCharges) {
    interchange({"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", "Action=PDF", "[CLIENT]",
                 "ClientFirstName=Carla", "ClientLastName=Demo", "Field(12)=Yes", "Field(18)=Yes",
                 "Field(45)=130000", "Field(49)=1", "Field(6)=80000"});
    EXPECT_EQ(run_desk(), 1) << "the client was not printed";
    const std::vector<std::string> lines = log();
    const auto refused = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Accidental Death Benefit cannot exceed $120,000, which is 150% of the Face Amount.") !=
               std::string::npos;
    });
    EXPECT_NE(refused, lines.end()) << rt::Join(lines, "\n");
    EXPECT_EQ(lines.back(), "'Demo, Carla' - **ERROR** - ledger NOT printed.");
}

// A client whose file is larger than the memory the workbench may use (a field of 128 MB under
// an address space of 512 MB): its read fails, which is logged under its name, and the batch
// goes on with the clients after it, ending with a failure instead of an abort.
TEST_F(InterchangeRoad, AClientFileTooLargeForTheMemoryIsLoggedAndTheBatchGoesOn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    // Brian's notes (field 66) made 128 MB long, written as they go so the test holds none of it.
    const std::string brian = company + "/Prop2.ACD";
    const std::string bytes = rt::read_file(brian);
    std::size_t at = bytes.find("\r\n") + 2;
    for (int item = 1; item < 66; ++item) at = bytes.find("\",", at + 1) + 2;
    const std::size_t end = bytes.find('"', at + 1);
    {
        std::ofstream out(brian, std::ios::binary | std::ios::trunc);
        out << bytes.substr(0, at + 1);
        const std::string block(1 << 20, 'x');
        for (int mb = 0; mb < 128; ++mb) out << block;
        out << bytes.substr(end);
    }
    interchange({"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", "Action=PDF", "OutputFile=" + base + "/Road.pdf",
                 "[CLIENT]", "ClientFirstName=Alice", "ClientLastName=Demo", "[CLIENT]", "ClientFirstName=Brian",
                 "ClientLastName=Demo", "[CLIENT]", "ClientFirstName=Carla", "ClientLastName=Demo"});
    plat::ChildProcess desk;
    ASSERT_TRUE(desk.start("/bin/sh", {"-c", "ulimit -v 524288 && exec ./AlmaDesk"}, prog)) << desk.error_message();
    ASSERT_EQ(desk.wait(std::chrono::minutes(3)), plat::ChildProcess::WaitResult::exited);
    EXPECT_EQ(desk.exit_code(), 1) << "no abort, a failure";
    std::vector<std::string> lines = log();
    ASSERT_FALSE(lines.empty());
    lines.erase(lines.begin());
    EXPECT_EQ(lines, (std::vector<std::string>{"'Demo, Alice' - client updated.",
                                               "'Demo, Brian' - **ERROR** - Run-time error '7': Out of memory",
                                               "'Demo, Brian' - **ERROR** - client NOT updated.",
                                               "'Demo, Carla' - client updated.", "'Demo, Alice' - ledger printed.",
                                               "'Demo, Carla' - ledger printed."}));
    EXPECT_GT(fs::file_size(brian), 128u << 20) << "the client's file is left as it was";
    fs::remove(brian);
}

// A name of a megabyte is logged as a readable prefix with its size, in every line of its
// client; the log stays small.
TEST_F(InterchangeRoad, ALongNameIsLoggedAsAPrefixWithItsSize) {
    const std::string last(1 << 20, 'L');
    interchange({"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", "Action=PDF", "OutputFile=" + base + "/Road.pdf",
                 "[CLIENT]", "ClientFirstName=Ann", "ClientLastName=" + last, "[CLIENT]", "ClientFirstName=Alice",
                 "ClientLastName=Demo"});
    run_desk();
    const std::string shown = "'" + std::string(60, 'L') + "... (" + std::to_string(last.size() + 5) + " characters)' - ";
    int lines_of_ann = 0;
    for (const std::string& line : log()) {
        // A line may name a file of the test's own folder, never the whole name.
        EXPECT_LT(line.size(), 200u + base.size()) << line.substr(0, 400);
        if (line.rfind(shown, 0) == 0) ++lines_of_ann;
    }
    EXPECT_GE(lines_of_ann, 2) << "added, then its result";
    EXPECT_LT(fs::file_size(base + "/KestApps.log"), 2000u);
}

// With a display a batch still shows no box: what would have waited for a user (a client
// index that counts more clients than an index holds, an empty client file, a disk without
// room for the clients, every client refused) goes to the log, and the program ends instead of
// opening its window.
TEST_F(InterchangeRoad, WithADisplayABatchWaitsOnNoBoxAndEnds) {
    const std::vector<std::string> batch = {"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", "Action=PDF",
                                            "OutputFile=" + base + "/Road.pdf", "[CLIENT]", "ClientFirstName=Alice",
                                            "ClientLastName=Demo", "[CLIENT]", "ClientFirstName=Zed",
                                            "ClientLastName=New"};
    struct Case {
        const char* name;
        std::function<bool()> set_up;  // false: cannot be set up here
        std::vector<std::string> file;
        int status;
        std::string logged;
    };
    std::unique_ptr<SmallDisk> disk;
    const std::string refused = "LongNameLongNameLongName-2";
    const Case cases[] = {
        {"an index counting 32767 clients",
         [&] {
             std::fstream index(company + "/Client.KEY", std::ios::binary | std::ios::in | std::ios::out);
             index.seekp(2);
             index << "32767";
             return true;
         },
         batch, 1, "'New, Zed' - **ERROR** - You have reached the maximum amount of clients."},
        {"an empty client file",
         [&] {
             std::ofstream(company + "/Prop1.ACD", std::ios::trunc);
             return true;
         },
         batch, 1,
         "'Demo, Alice' - **ERROR** - The client file '" + company + "/Prop1.ACD' (0 bytes) names no client; it is left as it is."},
        {"a full disk",
         [&] {
             const std::string kept = base + "/company-kept";
             fs::copy(company, kept, fs::copy_options::recursive);
             disk = std::make_unique<SmallDisk>(company, 2 * 1024 * 1024);
             if (!disk->mounted()) return false;
             fs::copy(kept, company, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
             disk->leave_free(0);
             return true;
         },
         batch, 1, "'New, Zed' - **ERROR** - Run-time error '61': Disk full: " + company + "/Prop4.ACD (No space left on device)"},
        {"every client refused",
         [&] {
             interchange({"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", "Action=NONE", "[CLIENT]",
                          "ClientLastName=LongNameLongNameLongName-1"});
             return run_desk() == 0;
         },
         {"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", "Action=PDF", "[CLIENT]", "ClientLastName=" + refused},
         1, "'" + refused + "' - **ERROR** - client NOT added: another client's name begins with the same 25 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        disk.reset();
        if (!c.set_up()) {
            std::cout << "skipped: " << c.name << " cannot be set up here" << std::endl;
            continue;
        }
        fs::remove(base + "/KestApps.log");
        interchange(c.file);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        plat::ChildProcess desk;
        ASSERT_TRUE(desk.start(prog + "/AlmaDesk", {}, prog)) << desk.error_message();
        const plat::ChildProcess::WaitResult ended = desk.wait(std::chrono::seconds(60));
        ::unsetenv("QT_QPA_PLATFORM");
        EXPECT_EQ(ended, plat::ChildProcess::WaitResult::exited) << "it waits for someone";
        if (ended != plat::ChildProcess::WaitResult::exited) continue;
        EXPECT_EQ(desk.exit_code(), c.status) << rt::Join(log(), "\n");
        const std::string all = rt::Join(log(), "\n");
        EXPECT_NE(all.find(c.logged), std::string::npos) << all;
        disk.reset();
    }
}

}  // namespace

// Every entry of the Plan screen's solve list for the Index UL client through the interchange
// road: the solve illustrates, or the UL engine refuses it naming the solve as the list does.
struct SolveListCase {
    const char* entry;
    const char* field183;  // empty: as the client has it (Premium)
    const char* refusal;   // empty: the ledger is printed
};

class SolveListRoad : public InterchangeRoad, public ::testing::WithParamInterface<SolveListCase> {};

TEST_P(SolveListRoad, IllustratesOrIsRefusedByName) {
    const SolveListCase& c = GetParam();
    const std::string pdf = base + "/Road.pdf";
    std::vector<std::string> lines = {"[SYSTEM]", "FileCreatedBy=RoadTest", "CompanyNumber=9", "Action=PDF",
                                      "OutputFile=" + pdf, "[CLIENT]", "ClientFirstName=Carla", "ClientLastName=Demo",
                                      std::string("Field(14)=") + c.entry};
    if (*c.field183) lines.push_back(std::string("Field(183)=") + c.field183);
    interchange(lines);
    const int status = run_desk();
    const std::vector<std::string> log_lines = log();
    const std::string all = rt::Join(log_lines, "\n");
    ASSERT_FALSE(log_lines.empty());
    if (!*c.refusal) {
#ifdef HAVE_PRINT_ENGINE
        EXPECT_EQ(log_lines.back(), "'Demo, Carla' - ledger printed.") << all;
        EXPECT_EQ(status, 0);
#endif
        EXPECT_EQ(all.find("cannot reach its target"), std::string::npos) << all;
        return;
    }
    EXPECT_NE(std::find(log_lines.begin(), log_lines.end(), std::string("'Demo, Carla' - **ERROR** - ") + c.refusal),
              log_lines.end())
        << all;
    EXPECT_EQ(log_lines.back(), "'Demo, Carla' - **ERROR** - ledger NOT printed.");
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(fs::exists(pdf));
}

// Carla pays 9,000 for ten years on a face of 500,000 and lapses at 81: no premium within the
// guideline single premium, no number of those payments and no income keeps her in force to
// 100, and the guideline test measure of the lump-sum premium solve never exceeds its target.
INSTANTIATE_TEST_SUITE_P(
    Carla, SolveListRoad,
    ::testing::Values(SolveListCase{"None", "", ""},
                      SolveListCase{"Premium", "", "Premium cannot reach its target of 1 by age 100."},
                      SolveListCase{"Face", "", ""},
                      SolveListCase{"# of Payments", "", "# of Payments cannot reach its target of 1 by age 100."},
                      SolveListCase{"Lump Sum", "", ""},
                      SolveListCase{"Income", "", "Income cannot reach its target of 1 by age 100."},
                      SolveListCase{"Income Duration", "", "Income Duration cannot reach its target of 1 by age 100."},
                      SolveListCase{"GSP", "", ""}, SolveListCase{"GAP", "", ""}, SolveListCase{"TLP", "", ""},
                      SolveListCase{"GAP with Lump Sum", "", "GAP with Lump Sum cannot reach its target of 1 by age 100."},
                      SolveListCase{"Max Face", "", ""},
                      SolveListCase{"Target & Excess", "", "Target & Excess is not available in this UL engine."},
                      SolveListCase{"Min Face/Max Income", "", ""}, SolveListCase{"Min Face/Max Income", "Face", ""}),
    [](const ::testing::TestParamInfo<SolveListCase>& info) {
        std::string name;
        for (const char* p = info.param.entry; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name + info.param.field183;
    });
