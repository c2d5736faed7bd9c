// Answers of a hostile or broken update server: nothing they hold replaces a file outside the
// program folder, an answer without contents replaces nothing; and a run killed in the middle
// leaves every file old or new, never half.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "libs/dataexchange/update/cls_update.h"
#include "platform/output/tool_run.h"
#include "platform/test_scratch.h"
#include "runtime/base64.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"
#include "runtime/fsync_failure.h"
#include "runtime/strings.h"
#include "tests/support/test_server.h"

namespace {

namespace fs = std::filesystem;
using KestUIMSUpdate::clsUpdate;
using plat::testing::read_all;

struct Captions : KestUIMSUpdate::Display {
    std::string last;
    void Caption(const std::string& text) override { last = text; }
};

struct HostileServer : ::testing::Test {
    plat::testing::ScratchFolder dir;
    std::string prog = dir.file("prog");
    clsUpdate update;
    std::string listing, rules;

    HostileServer() {
        plat::RegisterClasses();
        msxml::RegisterClasses();
        msxml::RegisterHttpClasses();
        fs::create_directories(prog);
        update.BasePath(prog);
        update.LogPathName(dir.file("update.log"));
    }
    static std::string entry(const std::string& path, rt::Long crc) {
        return "<File><PathName>" + path + "</PathName><CRC>" + std::to_string(crc) +
               "</CRC><ModifiedDate>2024-01-02 03:04:05</ModifiedDate></File>";
    }
    // The listing names the path with the CRC of `promised`; the contents answer for it
    // carries `answer_path` and `contents` (Base64 text as it goes out).
    void offer(const std::string& path, const std::string& promised, const std::string& answer_path,
               const std::string& contents, const std::string& options = "") {
        listing += entry(path, update.calculateCRC(promised));
        const std::string file = "answer" + std::to_string(++answers_) + ".xml";
        // The promised CRC stands in the answer too, so that a single-file run reads it there.
        dir.write(file, "<KestUpdate><Response><Type>File Contents</Type><Data><CRC>" +
                            std::to_string(update.calculateCRC(promised)) + "</CRC><File><PathName>" + answer_path +
                            "</PathName><ModifiedDate>2024-01-02 03:04:05</ModifiedDate><Contents>" + contents +
                            "</Contents></File></Data><Error/></Response></KestUpdate>");
        rules += "POST\t*\t200\tOK\t@" + dir.file(file) + "\twhen=<PathName>" + path + "</PathName>" + options + "\n";
    }
    std::unique_ptr<kest::testing::TestServer> serve() {
        dir.write("listing.xml", "<KestUpdate><Response><Type>File Listing</Type><Data>" + listing +
                                     "</Data><Error/></Response></KestUpdate>");
        dir.write("rules.txt", "POST\t*\t200\tOK\t@" + dir.file("listing.xml") + "\twhen=File Listing\n" + rules);
        auto server = std::make_unique<kest::testing::TestServer>(
            std::vector<std::string>{"--script", dir.file("rules.txt")}, dir.file("server.log"));
        update.Host("127.0.0.1:" + std::to_string(server->port()));
        update.Location("/update.asp");
        return server;
    }

private:
    int answers_ = 0;
};

// Each answer is taken as the server sent it, inside the program folder: what is refused is a
// path whose file lies outside, an answer that carries no contents, no bytes for a file the
// listing gives a CRC, and a file that may not be written; every attempt counts as transferred.
TEST_F(HostileServer, AnswersAreWrittenInsideTheProgramFolderOnly) {
    const struct {
        const char* path;
        const char* local;   // the program file it concerns, written "old" first (none: outside)
        const char* after;   // its content after the run
        const char* logged;  // the run's line for it
    } files[] = {
        {"\\Republished.dll", "Republished.dll", "evil", "   File: "},
        {"\\Empty.dll", "Empty.dll", "old", "## File: \\Empty.dll - Error - 75\r\n"},
        {"\\Other.dll", "Other.dll", "good", "   File: "},
        {"\\Bad64.dll", "Bad64.dll", "old", "## File: \\Bad64.dll - Error - 5\r\n"},
        {"\\ReadOnly.dll", "ReadOnly.dll", "old",
         "## File: \\ReadOnly.dll - Error - File is in use and cannot be overwritten.\r\n"},
        {"\\NoContents.dll", "NoContents.dll", "old", "## File: \\NoContents.dll - Error - 75\r\n"},
        {"\\Inside.dll", "real.dll", "good", "   File: "},
        {"/tmp/x.dll", "tmp/x.dll", "good", "   File: "},
        {"..\\..\\x.dll", nullptr, nullptr, "## File: ..\\..\\x.dll - Error - 75\r\n"},
        {"C:\\x.dll", nullptr, nullptr, "## File: C:\\x.dll - Error - 75\r\n"},
        {"\\\\server\\share\\x.dll", nullptr, nullptr, "## File: \\\\server\\share\\x.dll - Error - 75\r\n"},
        {"\\Link.dll", nullptr, nullptr, "## File: \\Link.dll - Error - 75\r\n"},
    };
    for (const auto& f : files)
        if (f.local && std::string(f.local).find('/') == std::string::npos) dir.write("prog/" + std::string(f.local), "old");
    ::chmod(dir.file("prog/ReadOnly.dll").c_str(), 0444);
    dir.write("outside.dll", "old");
    fs::create_symlink(dir.file("outside.dll"), dir.file("prog/Link.dll"));
    fs::create_symlink("real.dll", dir.file("prog/Inside.dll"));
    const std::string good = rt::base64_encode("good");
    offer("\\Republished.dll", "good", "\\Republished.dll", rt::base64_encode("evil"));
    offer("\\Empty.dll", "good", "\\Empty.dll", "");
    offer("\\Other.dll", "good", "\\Else.dll", good);
    offer("\\Bad64.dll", "good", "\\Bad64.dll", "Z29vZA=!");
    offer("\\ReadOnly.dll", "good", "\\ReadOnly.dll", good);
    listing += entry("\\NoContents.dll", update.calculateCRC("good"));
    dir.write("bare.xml", "<KestUpdate><Response><Type>File Contents</Type><Data><CRC>" +
                              std::to_string(update.calculateCRC("good")) + "</CRC><File><PathName>\\NoContents.dll"
                          "</PathName><ModifiedDate>2024-01-02 03:04:05</ModifiedDate></File></Data><Error/></Response>"
                          "</KestUpdate>");
    rules += "POST\t*\t200\tOK\t@" + dir.file("bare.xml") + "\twhen=<PathName>\\NoContents.dll</PathName>\n";
    offer("\\Inside.dll", "good", "\\Inside.dll", good);
    offer("/tmp/x.dll", "good", "/tmp/x.dll", good);
    offer("..\\..\\x.dll", "good", "..\\..\\x.dll", good);
    offer("C:\\x.dll", "good", "C:\\x.dll", good);
    offer("\\\\server\\share\\x.dll", "good", "\\\\server\\share\\x.dll", good);
    offer("\\Link.dll", "good", "\\Link.dll", good);
    auto server = serve();
    Captions status, file;
    update.checkLocalFiles(status, file);
    const std::string log = read_all(dir.file("update.log"));
    for (const auto& f : files) {
        SCOPED_TRACE(f.path);
        if (std::string(f.logged) == "   File: ")
            EXPECT_NE(log.find("   File: " + rt::shown_path(update.getAbsolutePath(f.path))), std::string::npos) << log;
        else
            EXPECT_NE(log.find(f.logged), std::string::npos) << log;
        if (f.local) {
            EXPECT_EQ(read_all(dir.file("prog/" + std::string(f.local))), f.after);
        }
    }
    EXPECT_EQ(read_all(dir.file("outside.dll")), "old");
    EXPECT_TRUE(fs::is_symlink(dir.file("prog/Link.dll")));
    EXPECT_TRUE(fs::is_symlink(dir.file("prog/Inside.dll"))) << "a link inside is written through";
    EXPECT_FALSE(fs::exists(dir.file("x.dll")));
    EXPECT_NE(log.find("Files Examined: 12, Files Transfered: 12,"), std::string::npos) << log;
    const std::string requests = server->log();
    EXPECT_EQ(requests.find("..\\..\\x.dll"), std::string::npos) << "a path out of the folder is never even asked for";
    EXPECT_EQ(requests.find("File CRC"), std::string::npos) << "a run asks for the contents alone";
    // The error a refusal raises says why.
    const struct {
        const char* path;
        rt::Long number;
        const char* description;
    } why[] = {
        {"\\Empty.dll", 75, "The download of \\Empty.dll was refused: the answer holds no bytes of it"},
        {"\\NoContents.dll", 75, "The download of \\NoContents.dll was refused: the answer holds no contents"},
        {"..\\..\\x.dll", 75, "Path/File access error: a step out of its folder: ..\\..\\x.dll"},
        {"C:\\x.dll", 75, "Path/File access error: another drive: C:\\x.dll"},
        {"\\Link.dll", 75, "Path/File access error: a link out of the program folder: \\Link.dll"},
    };
    for (const auto& w : why) {
        Captions one, name;
        try {
            update.checkLocalFile(w.path, one, name);
            ADD_FAILURE() << w.path << " was taken";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, w.number) << w.path;
            EXPECT_EQ(e.description, w.description) << w.path;
        }
    }
}

// The client's own reading of an answer: a CRC text is its numeric value, a file fetched alone
// is written as it came (an empty one too), and a date that is no date fails after the write.
TEST_F(HostileServer, TheRemoteOperationsTakeWhatTheServerSent) {
    const struct {
        const char* text;
        rt::Long crc;
    } crcs[] = {{"", 0}, {"12abc", 12}, {"abc", 0}, {"-873187034", -873187034}, {" 7", 7}};
    int n = 0;
    for (const auto& c : crcs) {
        const std::string file = "crc" + std::to_string(++n) + ".xml";
        dir.write(file, "<KestUpdate><Response><Type>File CRC</Type><Data><PathName>\\C" + std::to_string(n) +
                            ".dll</PathName><CRC>" + c.text + "</CRC></Data><Error/></Response></KestUpdate>");
        rules += "POST\t*\t200\tOK\t@" + dir.file(file) + "\twhen=<PathName>\\C" + std::to_string(n) + ".dll</PathName>\n";
    }
    offer("\\Empty.dll", "", "\\Empty.dll", "");
    dir.write("nodate.xml", "<KestUpdate><Response><Type>File Contents</Type><Data><File><PathName>\\NoDate.dll"
                            "</PathName><Contents>" + rt::base64_encode("new") +
                            "</Contents></File></Data><Error/></Response></KestUpdate>");
    rules += "POST\t*\t200\tOK\t@" + dir.file("nodate.xml") + "\twhen=<PathName>\\NoDate.dll</PathName>\n";
    auto server = serve();
    n = 0;
    for (const auto& c : crcs) EXPECT_EQ(update.getRemoteFileCRC("\\C" + std::to_string(++n) + ".dll"), c.crc) << "'" << c.text << "'";
    dir.write("prog/Empty.dll", "old");
    EXPECT_EQ(update.getRemoteFile("\\Empty.dll"), 0);
    EXPECT_EQ(read_all(dir.file("prog/Empty.dll")), "");
    dir.write("prog/NoDate.dll", "old");
    EXPECT_EQ(rt::testing::error_of([&] { update.getRemoteFile("\\NoDate.dll"); }).number, 13);
    EXPECT_EQ(read_all(dir.file("prog/NoDate.dll")), "new");
}

// Answers to a contents request that are no document the update can take: nothing is written,
// and each fails with its number in the log and what was wrong with it in the error (280 KB whose entities would read as hundreds of gigabytes,
// nesting deeper than the parser goes, a body that is no XML, bytes that are no HTTP answer,
// no answer at all, an answer cut short), the program file stays as it was, and the update
// goes on to its end.
TEST_F(HostileServer, AnAnswerThatIsNoDocumentIsRefusedSayingWhy) {
    std::string tens;
    for (int i = 0; i < 1000; ++i) tens += "&e;";
    std::string uses;
    while (uses.size() < 280000) uses += "&ten;";
    const std::string entities = "<?xml version='1.0'?><!DOCTYPE KestUpdate [<!ENTITY e '" + std::string(10000, 'Z') +
                                 "'><!ENTITY ten '" + tens + "'>]><KestUpdate><Response><Type>File Contents</Type>"
                                 "<Data><File><PathName>\\Entities.dll</PathName><Contents>" + uses +
                                 "</Contents></File></Data><Error/></Response></KestUpdate>";
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    const struct {
        const char* path;
        std::string body;
        const char* options;
        rt::Long number;
        const char* said;  // how the error's description begins
    } answers[] = {
        {"\\Entities.dll", entities, "", 13,
         "Type mismatch: the answer is no XML document: The document's entities would expand it past "},
        {"\\Deep.dll", "<KestUpdate>" + deep, "", 13, "Type mismatch: the answer is no XML document: "},
        {"\\Page.dll", "<html><body>Service unavailable<br></body></html>", "", 13,
         "Type mismatch: the answer is no XML document: "},
        {"\\Bare.dll", "<KestUpdate><Response><Data><File><PathName>\\Bare.dll</PathName></File></Data></Response>"
                         "</KestUpdate>", "", 13, "Type mismatch: the answer holds no date"},
        {"\\Garbage.dll", "SSH-2.0-OpenSSH_9.2\r\n", "\traw", -2147012744, "The server's answer is no HTTP answer ("},
        {"\\Nothing.dll", "", "\traw", -2147012744, "The server closed the connection without an answer"},
        {"\\Cut.dll", "<KestUpdate><Response>", "\ttruncate", -2147012744, "The server's answer was cut short ("},
    };
    for (const auto& a : answers) {
        const std::string path = a.path;
        listing += entry(path, update.calculateCRC("good"));
        const std::string file = "answer" + rt::Mid(path, 2) + ".xml";
        dir.write(file, a.body);
        rules += "POST\t*\t200\tOK\t@" + dir.file(file) + "\twhen=<PathName>" + path + "</PathName>" + a.options + "\n";
        dir.write("prog/" + rt::Mid(path, 2), "old");
    }
    auto server = serve();
    Captions status, file;
    update.checkLocalFiles(status, file);
    const std::string log = read_all(dir.file("update.log"));
    for (const auto& a : answers) {
        const std::string path = a.path;
        SCOPED_TRACE(path);
        EXPECT_EQ(read_all(dir.file("prog/" + rt::Mid(path, 2))), "old");
        EXPECT_NE(log.find("## File: " + path + " - Error - " + std::to_string(a.number) + "\r\n"), std::string::npos)
            << log;
        const rt::Error e = rt::testing::error_of([&] { update.getRemoteFile(path); });
        EXPECT_EQ(e.number, a.number);
        EXPECT_TRUE(e.description.starts_with(a.said)) << e.description;
        EXPECT_EQ(read_all(dir.file("prog/" + rt::Mid(path, 2))), "old");
    }
    EXPECT_NE(log.find("** Update Completed."), std::string::npos) << log;
}

// A program folder whose disk cannot flush (EIO): the new files never take their names, and
// each fails with the disk error naming the file and the system's reason; a folder alone that
// cannot be flushed fails nothing: the new files are in place.
TEST_F(HostileServer, AFlushTheDiskFailsKeepsTheOldFileAndSaysWhy) {
    const std::string good = rt::base64_encode("good");
    offer("\\A.dll", "good", "\\A.dll", good);
    offer("\\B.dll", "good", "\\B.dll", good);
    dir.write("prog/A.dll", "old");
    dir.write("prog/B.dll", "old");
    auto server = serve();
    const std::string folder = fs::canonical(prog).string();
    {
        kest_fsync_failure::FailingFlushes failing(folder);
        const rt::Error e = rt::testing::error_of([&] { update.getRemoteFile("\\A.dll"); });
        EXPECT_EQ(e.number, 57);
        EXPECT_EQ(e.description, "Device I/O error: " + folder + "/A.dll (Input/output error)");
        Captions status, file;
        update.checkLocalFiles(status, file);
    }
    EXPECT_EQ(read_all(dir.file("prog/A.dll")), "old");
    EXPECT_EQ(read_all(dir.file("prog/B.dll")), "old");
    std::string log = read_all(dir.file("update.log"));
    EXPECT_NE(log.find("## File: \\A.dll - Error - 57\r\n"), std::string::npos) << log;
    EXPECT_EQ(std::distance(fs::directory_iterator(prog), fs::directory_iterator()), 2) << "no temporary left";
    {
        kest_fsync_failure::FailingFlushes failing("folders:" + folder);
        Captions status, file;
        update.checkLocalFiles(status, file);
    }
    EXPECT_EQ(read_all(dir.file("prog/A.dll")), "good");
    EXPECT_EQ(read_all(dir.file("prog/B.dll")), "good");
    log = read_all(dir.file("update.log"));
    EXPECT_NE(log.find("   File: " + rt::shown_path(update.getAbsolutePath("\\B.dll")) + " ("), std::string::npos) << log;
    EXPECT_EQ(std::distance(fs::directory_iterator(prog), fs::directory_iterator()), 2) << "no temporary left";
}

TEST_F(HostileServer, AKilledRunLeavesEveryFileOldOrNew) {
    std::string fresh(6u << 20, 'n');
    for (std::size_t i = 0; i < fresh.size(); i += 4096) fresh[i] = static_cast<char>(i / 4096);
    dir.write("new.dll", fresh);
    offer("\\A.dll", fresh, "\\A.dll", rt::base64_encode(fresh), "\tdelay=200");
    auto server = serve();
    // A run let finish must not fail on the tests' 2 s limit when the machine is loaded.
    plat::http::set_time_limits(kest::testing::test_time_limits(2000, 30000));
    const std::string old(3u << 20, 'o');
    dir.write("prog/A.dll", old);
    const auto settled = [&] {
        const std::string now = read_all(dir.file("prog/A.dll"));
        return now == old || now == fresh;
    };
    bool finished = false;
    for (int wait_ms = 50; !finished && wait_ms < 8000; wait_ms += 150) {
        const pid_t child = ::fork();
        if (child == 0) {
            Captions status, file;
            update.checkLocalFiles(status, file);
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
        ::kill(child, SIGKILL);
        int wstatus = 0;
        ::waitpid(child, &wstatus, 0);
        finished = WIFEXITED(wstatus);
        ASSERT_TRUE(settled()) << "killed after " << wait_ms << " ms";
        if (read_all(dir.file("prog/A.dll")) == fresh) break;
    }
    // A build too slow for any run to end within the kills' 8 s (the sanitised one) lets one finish.
    if (read_all(dir.file("prog/A.dll")) != fresh) {
        Captions status, file;
        update.checkLocalFiles(status, file);
    }
    EXPECT_EQ(read_all(dir.file("prog/A.dll")), fresh) << "a run that is let finish brings the new file";
}

}  // namespace
