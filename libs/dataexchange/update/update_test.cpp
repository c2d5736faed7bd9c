#include "libs/dataexchange/update/cls_update.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <chrono>
#include <random>
#include <thread>

#include "platform/http/http_client.h"
#include "platform/output/tool_run.h"
#include "platform/test_scratch.h"
#include "platform/test_users.h"
#include "runtime/dates.h"
#include "runtime/expect_error.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "tests/support/test_server.h"

namespace {

namespace fs = std::filesystem;
using KestUIMSUpdate::clsUpdate;
using plat::testing::read_all;
using rt::testing::error_of;

struct Captions : KestUIMSUpdate::Display {
    std::vector<std::string> seen;
    void Caption(const std::string& text) override { seen.push_back(text); }
    std::string last() const { return seen.empty() ? std::string() : seen.back(); }
};

struct Update : ::testing::Test {
    plat::testing::ScratchFolder dir;
    std::string pub = dir.file("pub"), prog = dir.file("prog");
    clsUpdate update;
    Captions status, file;

    Update() {
        plat::RegisterClasses();
        msxml::RegisterClasses();
        msxml::RegisterHttpClasses();
        fs::create_directories(pub);
        fs::create_directories(prog);
        update.BasePath(prog);
        update.LogPathName(dir.file("update.log"));
    }
    void put(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        dir.write(fs::relative(path, dir.path()).string(), bytes);
    }
    std::unique_ptr<kest::testing::TestServer> serve(std::vector<std::string> args) {
        auto server = std::make_unique<kest::testing::TestServer>(args, dir.file("server.log"));
        update.Host("127.0.0.1:" + std::to_string(server->port()));
        update.Location("/update.asp");
        return server;
    }
    std::string log() { return read_all(dir.file("update.log")); }
    bool same(const std::string& a, const std::string& b) {
        return plat::run_tool("cmp '" + a + "' '" + b + "'").rc == 0;
    }
};

std::string random_bytes(std::size_t n, unsigned seed) {
    std::mt19937 g(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(g());
    return s;
}

TEST_F(Update, TheCrcIsZlibs) {
    EXPECT_EQ(update.calculateCRC("123456789"), -873187034);
    for (const std::size_t size : {std::size_t{1}, std::size_t{49}, std::size_t{50}, std::size_t{100000}}) {
        const std::string bytes = random_bytes(size, static_cast<unsigned>(size));
        const auto zlib = static_cast<std::int32_t>(
            crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
        EXPECT_EQ(update.calculateCRC(bytes), zlib) << size << " bytes";
    }
    EXPECT_EQ(update.calculateCRC(""), 0);
    put(prog + "/empty.dll", "");
    EXPECT_EQ(update.getLocalFileCRC("\\empty.dll"), 0);
    EXPECT_EQ(update.getLocalFileCRC("\\missing.dll"), 0);
    put(prog + "/locked.dll", "locked");
    ::chmod((prog + "/locked.dll").c_str(), 0);
    if (::geteuid() != 0) {
        EXPECT_EQ(update.getLocalFileCRC("\\locked.dll"), 0) << "a file locked against reading";
    }
}

TEST_F(Update, SettingsAndPaths) {
    clsUpdate u;
    u.Host("updates.example");
    u.Location("/kest/update.asp");
    EXPECT_EQ(u.URL(), "http://updates.example/kest/update.asp");
    u.URL("http://other/");
    EXPECT_EQ(u.URL(), "http://other/");
    u.BasePath("C:\\Program");
    EXPECT_EQ(u.getRelativePath("c:\\program\\Forms\\A.dll"), "\\Forms\\A.dll");
    EXPECT_EQ(u.getAbsolutePath("\\Forms\\A.dll"), "C:\\Program\\Forms\\A.dll");
    EXPECT_EQ(u.getAbsolutePath("C:\\Program\\A.dll"), "C:\\Program\\A.dll");
    EXPECT_FALSE(clsUpdate().log("nothing")) << "no log file, no line";
}

// A path from the protocol is resolved as the absolute form makes it (a path holding the base
// folder as it stands, any other joined to it), found as the file system spells it, and refused
// only when the file it names lies outside the program folder.
TEST_F(Update, PathsFromTheServerAreResolvedInsideTheProgramFolder) {
    fs::create_directories(dir.file("outside"));
    fs::create_directory_symlink(dir.file("outside"), prog + "/Escape");
    put(prog + "/Forms/B.dll", "b");
    put(prog + "/real.dll", "r");
    fs::create_symlink("real.dll", prog + "/Inside.dll");
    rt::set_drive_root('q', dir.path());
    const std::string root = fs::canonical(prog).string();
    const struct {
        const char* name;
        std::string base, path;
        std::string local;  // "" when refused
    } cases[] = {
        {"relative", prog, "\\A.dll", root + "/A.dll"},
        {"subfolder", prog, "\\Forms\\B.dll", root + "/Forms/B.dll"},
        {"slashes", prog, "Forms/B.dll", root + "/Forms/B.dll"},
        {"case folded to the file", prog, "\\forms\\b.DLL", root + "/Forms/B.dll"},
        {"a step that stays inside", prog, "\\Forms\\..\\A.dll", root + "/A.dll"},
        {"absolute, joined", prog, "/etc/passwd", root + "/etc/passwd"},
        {"holding the base folder", prog, prog + "/A.dll", root + "/A.dll"},
        {"a link inside", prog, "\\Inside.dll", root + "/real.dll"},
        {"a drive holding the base folder", "q:\\prog", "q:\\prog\\Forms\\B.dll", root + "/Forms/B.dll"},
        {"the same, relative", "q:\\prog", "\\Forms\\B.dll", root + "/Forms/B.dll"},
        {"the drive, another case", "q:\\prog", "Q:\\PROG\\A.dll", root + "/A.dll"},
        {"climbing out", prog, "\\..\\other.txt", ""},
        {"climbing out twice", prog, "..\\..\\x", ""},
        {"climbing out of a subfolder", prog, "\\Forms\\..\\..\\x", ""},
        {"another drive", prog, "C:\\Windows\\x.dll", ""},
        {"a folder beside, on the drive", "q:\\prog", "q:\\prog2\\x.dll", ""},
        {"a network share", prog, "\\\\server\\share\\x", ""},
        {"a link out", prog, "\\Escape\\x.dll", ""},
        {"the folder itself", prog, "\\", ""},
    };
    for (const auto& c : cases) {
        std::string taken;
        try {
            taken = KestUIMSUpdate::contained_path(c.base, c.path);
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, 75) << c.name;
        }
        EXPECT_EQ(taken, c.local) << c.name << ": " << c.path;
    }
    EXPECT_EQ(error_of([&] { KestUIMSUpdate::contained_path(prog, std::string("\\A\0.dll", 7)); }).number, 75);
    // The local CRC reads the same file by either name.
    update.BasePath("q:\\prog");
    EXPECT_EQ(update.getLocalFileCRC("q:\\prog\\Forms\\B.dll"), update.calculateCRC("b"));
    EXPECT_EQ(update.getLocalFileCRC("\\Forms\\B.dll"), update.calculateCRC("b"));
}

// A system object that cannot be created is logged, and the operation fails to its caller.
TEST_F(Update, AnObjectThatCannotBeCreatedIsLoggedAndRaised) {
    plat::UnregisterClass(msxml::kXMLHTTPClass);
    EXPECT_NE(error_of([&] { update.getRemoteFileListing(); }).number, 0);
    EXPECT_EQ(log(), "Cannot load:  Msxml2.XMLHTTP\r\n");
    plat::UnregisterClass(msxml::kDocumentClass);
    EXPECT_NE(error_of([&] { update.getResponseDocument("File CRC"); }).number, 0);
    msxml::RegisterClasses();
    msxml::RegisterHttpClasses();
    EXPECT_NE(log().find("Cannot load:  Msxml2.XMLHTTP\r\n"
                         "In order to use the more advanced features of KEST applications \r\n"
                         "(ie. Web Update / Import - Export clients) we require an installation \r\n"
                         "of Microsoft's XML parser.  The XML parser requires that you have \r\n"
                         "Internet Explorer 4.0 SP1 or higher.  We have detected that the XML \r\n"
                         "parser is not correctly installed on your computer.  Please visit the \r\n"
                         "Microsoft Website ("),
              std::string::npos)
        << log();
    EXPECT_TRUE(log().ends_with(") to obtain the Microsoft XML \r\nparser and its required programs / files.\r\n")) << log();
}

TEST_F(Update, TheServerListsThePublishedFolder) {
    update.BasePath(pub);
    put(pub + "/A.dll", "a");
    put(pub + "/Forms/B.dll", "bb");
    put(pub + "/Empty.dll", "");
    put(dir.file("other.txt"), "not published");
    msxml::DOMDocument request;
    ASSERT_TRUE(request.loadXML("<KestUpdate><Request><Type>FILE LISTING</Type><Data/><Error/></Request></KestUpdate>"));
    const auto listing = update.getResponse(request);
    ASSERT_TRUE(listing);
    std::vector<std::string> names, crcs;
    for (const msxml::Node& f : listing->documentElement().selectNodes("//File")) {
        names.push_back(f.selectSingleNode("PathName").text());
        crcs.push_back(f.selectSingleNode("CRC").text());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"\\A.dll", "\\Empty.dll", "\\Forms\\B.dll"}));
    EXPECT_EQ(crcs[1], "0") << "an empty file is never fetched";
    EXPECT_EQ(crcs[0], std::to_string(update.calculateCRC("a")));
    // A path out of the folder is a file that is not there; so is a missing one.
    for (const char* type : {"file crc", "File Contents"})
        for (const char* path : {"\\..\\other.txt", "\\Missing.dll"}) {
            ASSERT_TRUE(request.loadXML(std::string("<KestUpdate><Request><Type>") + type + "</Type><Data><PathName>" +
                                        path + "</PathName></Data></Request></KestUpdate>"));
            EXPECT_EQ(error_of([&] { update.getResponse(request); }).number, 53) << type << " " << path;
        }
    ASSERT_TRUE(request.loadXML("<KestUpdate><Request><Type>File Contents</Type><Data><PathName>\\Forms</PathName>"
                                "</Data></Request></KestUpdate>"));
    EXPECT_EQ(error_of([&] { update.getResponse(request); }).number, 70) << "what cannot be read is no empty file";
    // A file the server may not read fails the answer: sent as no bytes, it would empty the
    // client's program file.
    put(pub + "/Locked.dll", "locked");
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(pub.c_str(), 0755);
    ::chmod((pub + "/Locked.dll").c_str(), 0);
    ASSERT_TRUE(request.loadXML("<KestUpdate><Request><Type>File Contents</Type><Data><PathName>\\Locked.dll</PathName>"
                                "</Data></Request></KestUpdate>"));
    EXPECT_TRUE(plat::testing::as_other_user([&] {
        try {
            update.getResponse(request);
        } catch (const rt::Error& e) {
            return e.number == 70;
        }
        return false;
    }));
    fs::remove(pub + "/Locked.dll");
    ASSERT_TRUE(request.loadXML("<KestUpdate><Request><Type>File Delete</Type></Request></KestUpdate>"));
    EXPECT_FALSE(update.getResponse(request));
    // A request must carry its type, and a question about one file its path.
    for (const char* missing : {"<KestUpdate><Request><Data/></Request></KestUpdate>",
                                "<KestUpdate><Request><Type>File CRC</Type><Data/></Request></KestUpdate>",
                                "<KestUpdate><Request><Type>File Contents</Type></Request></KestUpdate>"}) {
        ASSERT_TRUE(request.loadXML(missing));
        EXPECT_EQ(error_of([&] { update.getResponse(request); }).number, 91) << missing;
    }
}

// The published folder is listed however its base folder is written (a drive, another case);
// a link leading out of it is left out, and a link back up is listed once.
TEST_F(Update, TheListingHoldsEveryPublishedFile) {
    put(pub + "/A.dll", "a");
    put(pub + "/Forms/B.dll", "bb");
    put(pub + "/.hidden.dll", "h");
    put(dir.file("secret.txt"), "not published");
    fs::create_symlink(dir.file("secret.txt"), pub + "/Out.dll");
    fs::create_directory_symlink(pub, pub + "/Forms/Up");
    rt::set_drive_root('q', dir.path());
    msxml::DOMDocument request;
    ASSERT_TRUE(request.loadXML("<KestUpdate><Request><Type>File Listing</Type><Data/><Error/></Request></KestUpdate>"));
    for (const char* base : {"q:\\pub", "Q:\\PUB"}) {
        update.BasePath(base);
        const auto listing = update.getResponse(request);
        ASSERT_TRUE(listing) << base;
        std::vector<std::string> names;
        for (const msxml::Node& f : listing->documentElement().selectNodes("//File"))
            names.push_back(f.selectSingleNode("PathName").text());
        EXPECT_EQ(names, (std::vector<std::string>{"\\.hidden.dll", "\\A.dll", "\\Forms\\B.dll"})) << base;
        EXPECT_EQ(listing->xml().find("not published"), std::string::npos);
    }
}

TEST_F(Update, ARunFetchesWhatDiffersAndSkipsTheUpdater) {
    const std::string big = random_bytes(10u << 20, 7);
    put(pub + "/A.dll", big);
    put(prog + "/A.dll", "old version");
    put(pub + "/Forms/B.dll", "new form");
    put(pub + "/C.dll", "same");
    put(prog + "/C.dll", "same");
    put(pub + "/D.dll", "ten bytes!");
    put(prog + "/D.dll", std::string(100, 'x'));
    put(pub + "/Update.exe", "new updater");
    put(prog + "/Update.exe", "old updater");
    auto server = serve({"--update-root", pub});
    // 10 MB each way through Base64 takes more than the tests' 2 s on a loaded machine.
    plat::http::set_time_limits(kest::testing::test_time_limits(2000, 30000));
    update.checkLocalFiles(status, file);
    EXPECT_TRUE(same(pub + "/A.dll", prog + "/A.dll")) << "the 10 MB file came whole";
    EXPECT_TRUE(same(pub + "/Forms/B.dll", prog + "/Forms/B.dll"));
    EXPECT_EQ(read_all(prog + "/D.dll"), "ten bytes!") << "a shorter version leaves nothing of the old";
    EXPECT_EQ(read_all(prog + "/Update.exe"), "old updater");
    const std::string text = log();
    EXPECT_TRUE(text.starts_with("** Update started - ")) << text;
    const std::string started = text.substr(20, text.find("\r\n") - 20);
    EXPECT_EQ(started, rt::FormatDate(rt::CDate(started), "General Date")) << "the start in the general date form";
    EXPECT_NE(text.find("   File: " + prog + "/A.dll ("), std::string::npos) << text;
    EXPECT_NE(text.find(") - Updated\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("   File: " + prog + "/Forms/B.dll ("), std::string::npos) << text;
    EXPECT_NE(text.find(") - New\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("** Update Completed.  Files Examined: 4, Files Transfered: 3, Total Time: "), std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with(" secs\r\n"));
    EXPECT_EQ(status.last(), "");
    EXPECT_NE(std::find(status.seen.begin(), status.seen.end(), "Downloading new updated file..."), status.seen.end());
    EXPECT_EQ(std::abs(rt::file_datetime(pub + "/A.dll") - rt::file_datetime(prog + "/A.dll")) < 2.0 / 86400, true)
        << "the file takes the server's date";

    update.checkLocalFile("\\Update.exe", status, file);
    EXPECT_EQ(read_all(prog + "/Update.exe"), "new updater") << "the updater comes on its own";
}

TEST_F(Update, AServerThatFailsEndsTheRunWithItsReason) {
    dir.write("rules.txt", "POST\t/wellformed.asp\t200\tOK\t<html><body>Service unavailable</body></html>\n"
                           "POST\t/status500.asp\t500\tError\t<KestUpdate><Response><Type>File Listing</Type><Data><File>"
                           "<PathName>\\Empty.dll</PathName><CRC>0</CRC></File></Data></Response></KestUpdate>\n"
                           "POST\t/contents500.asp\t200\tOK\t<KestUpdate><Response><Data><CRC>5</CRC></Data></Response>"
                           "</KestUpdate>\twhen=File CRC\n"
                           "POST\t/contents500.asp\t500\tServer Error\tbroken\twhen=File Contents\n"
                           "POST\t*\t200\tOK\t<!DOCTYPE html><html><body>Service unavailable<br></body></html>\twhen=File Listing\n"
                           "POST\t*\t404\tNot Found\tgone\twhen=File CRC\n");
    auto server = serve({"--script", dir.file("rules.txt")});
    update.checkLocalFiles(status, file);
    EXPECT_NE(server->log().find("File Listing"), std::string::npos) << "the listing was asked for";
    EXPECT_EQ(status.last(), "Problem, unable to retrieve remote file list.");
    EXPECT_NE(log().find("## Unable to connect to web server: " + update.URL() + "\r\n## Update process prematurely "
                         "terminated.  Files Examined: 0 Files Transfered: 0 Total Time: "),
              std::string::npos)
        << log();
    // A page that is XML is a listing of nothing, and a listing is one whatever the status.
    update.Location("/wellformed.asp");
    update.checkLocalFiles(status, file);
    EXPECT_EQ(status.last(), "");
    EXPECT_NE(log().find("** Update Completed.  Files Examined: 0, Files Transfered: 0, Total Time: "), std::string::npos)
        << log();
    update.Location("/status500.asp");
    update.checkLocalFiles(status, file);
    EXPECT_NE(log().find("** Update Completed.  Files Examined: 1, Files Transfered: 0, Total Time: "), std::string::npos)
        << log();
    update.Location("/update.asp");
    const rt::Error e = error_of([&] { update.checkLocalFile("\\A.dll", status, file); });
    EXPECT_EQ(e.number, 404);
    EXPECT_EQ(e.description, "GetRemote: 0:Not Found");
    EXPECT_NE(log().find("## Error - Problem connecting to update server. - " + update.URL() + " - 404:0"),
              std::string::npos)
        << log();
    // A download that fails says its number, in the status and in the log.
    update.Location("/contents500.asp");
    const rt::Error failed = error_of([&] { update.checkLocalFile("\\A.dll", status, file); });
    EXPECT_EQ(failed.number, 500);
    EXPECT_EQ(status.last(), "Error - 500");
    EXPECT_NE(log().find("## File: \\A.dll - Error - 500 - " + update.URL() + " - 500:0\r\n"), std::string::npos) << log();
}

// An installation for every user cannot be written by them: each file fails as one in use,
// the run goes on to its summary, and every file stays as it was.
TEST_F(Update, AProgramFolderTheUserCannotWriteFailsEachFileAsInUse) {
    put(pub + "/A.dll", "new");
    put(prog + "/A.dll", "old");
    auto server = serve({"--update-root", pub});
    dir.write("update.log", "");
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(dir.file("update.log").c_str(), 0666);
    ::chmod(prog.c_str(), 0555);
    EXPECT_TRUE(plat::testing::as_other_user([&] {
        Captions all, one;
        update.checkLocalFiles(all, file);
        bool raised = false;
        try {
            update.checkLocalFile("\\A.dll", one, file);
        } catch (const rt::Error& e) {
            raised = e.number == 70;
        }
        return all.last() == "" && one.last() == "Error - File is in use and cannot be overwritten." && raised;
    }));
    ::chmod(prog.c_str(), 0755);
    EXPECT_EQ(read_all(prog + "/A.dll"), "old");
    EXPECT_NE(log().find("## File: \\A.dll - Error - File is in use and cannot be overwritten.\r\n"), std::string::npos)
        << log();
    EXPECT_NE(log().find("** Update Completed.  Files Examined: 1, Files Transfered: 1, Total Time: "), std::string::npos)
        << log();
}

TEST_F(Update, TheLogOpensInTheDesktopsEditor) {
    ASSERT_TRUE(update.log("a line"));
    EXPECT_EQ(log(), "a line\r\n");
    fs::create_directory(dir.file("bin"));
    dir.write("bin/xdg-open", "#!/bin/sh\necho \"$1\" > '" + dir.file("opened.part") + "' && mv '" + dir.file("opened.part") +
                                 "' '" + dir.file("opened.txt") + "'\n");
    ::chmod(dir.file("bin/xdg-open").c_str(), 0755);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.file("bin") + ":" + path).c_str(), 1);
    EXPECT_FALSE(update.viewLog());
    ::setenv("PATH", path.c_str(), 1);
    for (int i = 0; i < 500 && !fs::exists(dir.file("opened.txt")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(read_all(dir.file("opened.txt")), dir.file("update.log") + "\n");
}

}  // namespace
