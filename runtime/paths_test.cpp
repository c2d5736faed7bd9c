#include "runtime/paths.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/expect_error.h"
#include "runtime/test_scratch.h"

using namespace rt;
namespace fs = std::filesystem;

namespace {
void touch(const std::string& p, const std::string& bytes = "x") { std::ofstream(p, std::ios::binary) << bytes; }
}  // namespace

using Paths = ScratchFolder;

TEST_F(Paths, ExistingComponentsAreFoundCaseInsensitively) {
    fs::create_directories(at("Data/Clients"));
    touch(at("Data/Clients/Control.err"));
    EXPECT_EQ(resolve_path(dir + "/data/clients/CONTROL.ERR"), at("Data/Clients/Control.err"));
    EXPECT_EQ(resolve_path(dir + "\\DATA\\clients\\control.Err"), at("Data/Clients/Control.err"));
    // A missing component keeps the caller's spelling, and so does everything below it.
    EXPECT_EQ(resolve_path(dir + "/data/NewDir/New.TXT"), at("Data/NewDir/New.TXT"));
    EXPECT_EQ(resolve_path(dir + "/data/clients/New.dat"), at("Data/Clients/New.dat"));
    // An exact match wins over another spelling of the same name.
    touch(at("Data/Clients/CONTROL.ERR"));
    EXPECT_EQ(resolve_path(dir + "/data/clients/CONTROL.ERR"), at("Data/Clients/CONTROL.ERR"));
    EXPECT_TRUE(file_exists(dir + "/DATA/CLIENTS/control.err"));
    EXPECT_TRUE(dir_exists(dir + "/data"));
    EXPECT_FALSE(file_exists(dir + "/data"));
}

TEST_F(Paths, DriveLettersMapToTheirRoots) {
    set_drive_root('c', at("cdrive"));
    fs::create_directories(at("cdrive/KestDev"));
    EXPECT_EQ(resolve_path("c:\\kestdev\\kestdev.ini"), at("cdrive/KestDev/kestdev.ini"));
    EXPECT_EQ(resolve_path("C:/KESTDEV"), at("cdrive/KestDev"));
    EXPECT_EQ(resolve_path("c:kestdev.ini"), at("cdrive/kestdev.ini"));
    set_drive_root('D', at("d"));
    EXPECT_EQ(drive_root('d'), at("d"));
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(drive_root('Q'), "/xdg/kest/drives/q");
}

TEST_F(Paths, KillDeletesMatchesOnly) {
    touch(at("A.TMP"));
    touch(at("b.tmp"));
    touch(at("keep.dat"));
    fs::create_directory(at("sub.tmp"));
    kill(dir + "/*.tmp");
    EXPECT_EQ(dir_list(dir + "/*"), (std::vector<std::string>{"keep.dat"}));
    EXPECT_TRUE(dir_exists(at("sub.tmp")));  // folders are not files
    EXPECT_BASIC_ERROR(err::file_not_found, kill(dir + "/*.tmp"));
    kill(dir + "/KEEP.DAT");
    EXPECT_FALSE(file_exists(at("keep.dat")));
}

TEST_F(Paths, WildcardsMatchAsOnTheOriginalFileSystem) {
    struct Case { const char* name; const char* pattern; bool match; };
    const Case cases[] = {
        {"Client01.CLI", "*.cli", true}, {"Client01.CLI", "client??.*", true}, {"README", "*.*", true},
        {"a.b.c", "*.c", true},          {"abc", "a?", false},                 {"abc", "*", true},
        {"abc", "?c*", false},           {"x.dat", "*.da", false},
    };
    for (const Case& c : cases) EXPECT_EQ(wildcard_match(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST_F(Paths, FileOperationsRaiseBasicErrors) {
    write_file(at("one.txt"), "hello");
    EXPECT_EQ(file_len(dir + "/ONE.TXT"), 5);
    EXPECT_EQ(read_file(dir + "/One.Txt"), "hello");
    EXPECT_BASIC_ERROR(err::file_not_found, read_file(at("none.txt")));
    EXPECT_BASIC_ERROR(err::path_not_found, read_file(at("nodir/none.txt")));
    EXPECT_BASIC_ERROR(err::path_not_found, write_file(at("nodir/new.txt"), "x"));
    EXPECT_BASIC_ERROR(err::file_not_found, file_len(at("none.txt")));

    file_copy(dir + "/ONE.txt", at("two.txt"));
    EXPECT_EQ(read_file(at("two.txt")), "hello");
    EXPECT_BASIC_ERROR(err::file_exists, name_as(at("one.txt"), at("TWO.TXT")));
    name_as(at("one.txt"), at("three.txt"));
    EXPECT_FALSE(file_exists(at("one.txt")));
    name_as(at("three.txt"), at("Three.txt"));  // only the case changes
    EXPECT_EQ(dir_list(dir + "/t*"), (std::vector<std::string>{"Three.txt", "two.txt"}));
    EXPECT_BASIC_ERROR(err::file_not_found, name_as(at("gone.txt"), at("x.txt")));
    // A namesake in another case is another file here: it is not renamed over.
    touch(at("Case.dat"), "lower");
    touch(at("CASE.DAT"), "upper");
    EXPECT_BASIC_ERROR(err::file_exists, name_as(at("Case.dat"), at("CASE.DAT")));
    EXPECT_EQ(read_file(at("Case.dat")), "lower");
    EXPECT_EQ(read_file(at("CASE.DAT")), "upper");

    mkdir(at("Sub"));
    EXPECT_BASIC_ERROR(err::path_file_access, mkdir(dir + "/SUB"));
    write_file(at("Sub/f"), "");
    EXPECT_BASIC_ERROR(err::path_file_access, rmdir(at("sub")));
    kill(at("sub/F"));
    rmdir(at("sub"));
    EXPECT_BASIC_ERROR(err::path_not_found, rmdir(at("sub")));
    mkdir_all(at("a/b/c"));
    EXPECT_TRUE(dir_exists(at("A/B/C")));
    EXPECT_EQ(dir_list(dir + "/*", true), (std::vector<std::string>{"a"}));
    EXPECT_GT(file_datetime(at("two.txt")), 45000);
}

TEST_F(Paths, ReplaceFileSwapsWholeFilesAndKeepsPermissions) {
    std::string p = at("Settings.ini");
    replace_file(p, "first");
    EXPECT_EQ(read_file(p), "first");
    ::chmod(p.c_str(), 0640);
    replace_file(dir + "/SETTINGS.INI", "second version");
    EXPECT_EQ(read_file(p), "second version");
    struct stat st;
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(dir_list(dir + "/*"), (std::vector<std::string>{"Settings.ini"}));  // no temporary left
    EXPECT_BASIC_ERROR(err::path_not_found, replace_file(at("nodir/x"), "x"));
}

TEST_F(Paths, ReplaceFileRemovesTemporariesThatAKilledWriterLeft) {
    const std::string p = at("Control.Prt");
    touch(p, "old");
    const auto left = [&](const std::string& name, std::chrono::minutes minutes) {
        touch(at(name), std::string(85 * 1024, 'x'));
        fs::last_write_time(at(name), fs::file_time_type::clock::now() - minutes);
    };
    left(".Control.Prt.a1B2c3", std::chrono::minutes(60));  // left by a run killed an hour ago
    left(".Control.Prt.q7R8s9", std::chrono::minutes(0));   // left by a run killed a moment ago
    left(".Control.Prt.Zz9Yy8", std::chrono::minutes(60));  // another writer's, still being written
    left(".Control.Prt.bak", std::chrono::minutes(60));     // not a temporary of ours
    left(".Other.Prt.a1B2c3", std::chrono::minutes(60));    // another file's
    // A writer holds its temporary locked until it is renamed; the lock ends with its process.
    const int writing = ::open(at(".Control.Prt.Zz9Yy8").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(writing, LOCK_EX), 0);
    replace_file(p, "new");
    EXPECT_EQ(read_file(p), "new");
    for (const char* gone : {".Control.Prt.a1B2c3", ".Control.Prt.q7R8s9"}) EXPECT_FALSE(fs::exists(at(gone))) << gone;
    for (const char* kept : {".Control.Prt.Zz9Yy8", ".Control.Prt.bak", ".Other.Prt.a1B2c3"})
        EXPECT_TRUE(fs::exists(at(kept))) << kept;
    ::close(writing);
}

TEST_F(Paths, ReplaceFileWritesThroughLinksAndCleansUpOnFailure) {
    fs::create_directories(at("shared"));
    touch(at("shared/Company.ini"), "old");
    fs::create_symlink(at("shared/Company.ini"), at("Company.ini"));
    replace_file(at("company.ini"), "new");
    EXPECT_TRUE(fs::is_symlink(at("Company.ini")));
    EXPECT_EQ(read_file(at("shared/Company.ini")), "new");
    EXPECT_EQ(dir_list(at("shared/*")), (std::vector<std::string>{"Company.ini"}));

    // A folder in the file's place: the rename fails and the temporary goes.
    fs::create_directories(at("Blocked.ini"));
    EXPECT_BASIC_ERROR(err::path_file_access, replace_file(at("Blocked.ini"), "x"));
    EXPECT_EQ(dir_list(dir + "/*"), (std::vector<std::string>{"Company.ini"}));
}

TEST_F(Paths, SafeNamesAndProgramFolder) {
    for (const char* ok : {"Session_01", "client-7", "A"}) EXPECT_TRUE(is_safe_name(ok)) << ok;
    for (const char* bad : {"", "..", "a/b", "a\\b", "a b", "c:", "x.ini", "\xE9", "a\nb"})
        EXPECT_FALSE(is_safe_name(bad)) << bad;
    EXPECT_TRUE(dir_exists(app_path()));
    EXPECT_EQ(parent_path("/a/b/c.txt"), "/a/b");
    EXPECT_EQ(file_name("/a/b/c.txt"), "c.txt");
    EXPECT_EQ(file_name("a\\b\\c.txt"), "c.txt");
}

// A folder's listing is kept between look-ups, yet a file made, renamed or removed right
// after a look-up (within the file system's time stamp) is seen by the next one.
TEST_F(Paths, LookUpsSeeEveryChangeMadeRightAfterThem) {
    fs::create_directories(at("Busy"));
    for (int i = 0; i < 200; ++i) {
        const std::string name = "File" + std::to_string(i) + ".Dat", asked = dir + "/busy/FILE" + std::to_string(i) + ".DAT";
        EXPECT_FALSE(file_exists(asked)) << i;
        touch(at("Busy/" + name));
        EXPECT_TRUE(file_exists(asked)) << i;
        EXPECT_EQ(resolve_path(asked), at("Busy/" + name));
        fs::rename(at("Busy/" + name), at("Busy/Moved" + std::to_string(i)));
        EXPECT_FALSE(file_exists(asked)) << i;
        EXPECT_TRUE(file_exists(dir + "/BUSY/moved" + std::to_string(i))) << i;
    }
}

// A folder that has not changed for a while answers from its listing, and a change to it
// is still seen.
TEST_F(Paths, ASettledFolderStillSeesItsChanges) {
    fs::create_directories(at("Quiet"));
    touch(at("Quiet/Known.txt"));
    fs::last_write_time(at("Quiet"), fs::file_time_type::clock::now() - std::chrono::minutes(5));
    EXPECT_FALSE(file_exists(dir + "/quiet/NEW.TXT"));
    EXPECT_TRUE(file_exists(dir + "/quiet/KNOWN.TXT"));
    touch(at("Quiet/New.txt"));
    EXPECT_TRUE(file_exists(dir + "/quiet/NEW.TXT"));
}

// A folder followed through the kernel's notices stays right however it changes: names in
// several spellings, a rename over a name, the folder itself replaced under its name, and a
// forked process, which shares the notices of its parent unless it takes its own.
TEST_F(Paths, AFollowedFolderSeesEveryChangeInEveryProcess) {
    fs::create_directories(at("Kept"));
    const std::string asked = dir + "/kept/NOTE.TXT";
    for (int i = 0; i < 3; ++i) {  // looked into again after each change: followed
        EXPECT_FALSE(file_exists(asked));
        touch(at("Kept/Other" + std::to_string(i)));
    }
    touch(at("Kept/note.txt"));
    touch(at("Kept/Note.txt"));
    EXPECT_EQ(resolve_path(asked), at("Kept/Note.txt"));  // the first in sort order
    fs::remove(at("Kept/Note.txt"));
    EXPECT_EQ(resolve_path(asked), at("Kept/note.txt"));
    touch(at("Kept/Fresh"));
    fs::rename(at("Kept/Fresh"), at("Kept/note.txt"));
    EXPECT_EQ(dir_list(dir + "/kept/note.*"), std::vector<std::string>{"note.txt"});

    const pid_t child = ::fork();
    if (child == 0) {
        const bool seen = file_exists(asked) && !file_exists(dir + "/kept/CHILD.TXT");
        touch(at("Kept/Child.txt"));
        const bool own = file_exists(dir + "/kept/child.txt");
        ::_exit(seen && own ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(file_exists(dir + "/KEPT/child.TXT"));  // the child took none of the parent's notices
    fs::remove(at("Kept/Child.txt"));
    EXPECT_FALSE(file_exists(dir + "/KEPT/child.TXT"));

    fs::rename(at("Kept"), at("Gone"));
    fs::create_directories(at("Kept"));
    touch(at("Kept/NewOne"));
    EXPECT_FALSE(file_exists(asked));
    EXPECT_TRUE(file_exists(dir + "/kept/newone"));
}
