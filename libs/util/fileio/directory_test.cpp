#include "libs/util/fileio/directory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/event_pump.h"

#include "libs/util/fileio/scratch_tree_test_support.h"

namespace KestBMSFileIO {
namespace {

using kest_test::raised;

class DirectoryTest : public kest_test::ScratchTree {};

TEST_F(DirectoryTest, AddAndDelete) {
    clsDirectory dir;
    EXPECT_TRUE(dir.Add(" C:\\made "));
    EXPECT_TRUE(std::filesystem::is_directory(on_c("made")));
    const rt::Error again = raised([&] { dir.Add("C:\\made"); });
    EXPECT_EQ(again.number, 75);
    EXPECT_TRUE(again.description.ends_with(" Directory=C:\\made"));
    EXPECT_EQ(logged(), 1);
    EXPECT_EQ(raised([&] { dir.Add(""); }).number, 50036);

    write("made/f.txt", "x");
    EXPECT_EQ(raised([&] { dir.Delete("C:\\made"); }).number, 75);
    EXPECT_FALSE(dir.Delete("  "));
    std::filesystem::remove(on_c("made/f.txt"));
    EXPECT_TRUE(dir.Delete("C:\\MADE"));
    EXPECT_FALSE(exists("made"));
}

TEST_F(DirectoryTest, ChangeEntersTheFolder) {
    write("here/f.txt", "x");
    write("here/sub/g.txt", "x");
    clsDirectory dir;
    EXPECT_TRUE(dir.Change("C:\\here"));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(on_c("here")));
    EXPECT_TRUE(dir.Change("sub"));  // a relative path is taken from the current folder
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(on_c("here/sub")));
    EXPECT_FALSE(dir.Change(""));
    EXPECT_FALSE(dir.Change("C:\\gone"));
    // The drive became current, its root entered, before the folder was not found.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(on_c("")).parent_path());
    EXPECT_EQ(logged(), 0);
    EXPECT_FALSE(dir.Change("C:\\gone", true));
    EXPECT_EQ(logged(), 1);
    const rt::Error gone = raised([&] { dir.Change("C:\\gone", true, true); });
    EXPECT_EQ(gone.number, 76);
    EXPECT_TRUE(gone.description.ends_with(" Directory=C:\\gone"));
    EXPECT_EQ(raised([&] { dir.Change("C:\\here\\f.txt", false, true); }).number, 76);
    // A network path is only tested: never raised, logged with no error number when asked.
    std::filesystem::current_path(on_c("here"));
    EXPECT_FALSE(dir.Change("\\\\nohost\\share\\x", true, true));
    EXPECT_EQ(logged(), 3);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(on_c("here")));
    // A drive that is not there is raised whatever the flags say.
    EXPECT_EQ(raised([&] { dir.Change("Q:\\work"); }).number, 68);
}

TEST_F(DirectoryTest, ParseStructure) {
    using Levels = std::vector<std::string>;
    const std::pair<const char*, Levels> cases[] = {
        {"C:\\a\\b", {"", "a", "b"}},
        {"C:a\\b", {"", "a", "b"}},
        {"\\a\\b\\", {"", "a", "b"}},
        {"a\\b", {"", "a", "b"}},
        {" a/b/c ", {"", "a/b/c"}},  // only back-slashes part levels
        {"\\\\server\\share\\", {"", "", "server", "share"}},
        {"C:\\", {"untouched"}},
        {"\\", {"untouched"}},
    };
    clsDirectory dir;
    for (const auto& [path, expected] : cases) {
        Levels levels{"untouched"};
        EXPECT_TRUE(dir.ParseStructure(path, levels));
        EXPECT_EQ(levels, expected) << path;
    }
    Levels levels;
    EXPECT_EQ(raised([&] { dir.ParseStructure(" ", levels); }).number, 50037);
}

TEST_F(DirectoryTest, StructuresLetTheCallersWindowsRunOncePerLevel) {
    int turns = 0;
    plat::set_event_pump([&] { ++turns; });
    std::vector<std::string> levels;
    clsDirectory dir;
    EXPECT_TRUE(dir.ParseStructure("C:\\a\\b\\c", levels));
    const int parse_turns = turns;
    turns = 0;
    EXPECT_TRUE(dir.CreateStructure("C:\\a\\b\\c"));
    plat::set_event_pump({});
    EXPECT_EQ(parse_turns, 3);
    EXPECT_EQ(turns, 3 + 3);  // its own parse, then one turn per level made
}

TEST_F(DirectoryTest, CreateStructureMakesTheMissingLevels) {
    write("a/keep.txt", "x");
    clsDirectory dir;
    EXPECT_TRUE(dir.CreateStructure("C:\\a\\b\\c\\"));
    EXPECT_TRUE(std::filesystem::is_directory(on_c("a/b/c")));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(on_c("a/b/c")));
    // One record: the existing level a, named as Add was given it.
    EXPECT_EQ(logged(), 1);
    std::ifstream log(plat::central_log_path());
    std::string record;
    std::getline(log, record);
    EXPECT_NE(record.find("Source=>> Error Occurred Here <<KestBMSFileIO.clsDirectory.Add() "
                          "Description=Path/File access error"),
              std::string::npos)
        << record;
    EXPECT_NE(record.find(" Directory=a Method="), std::string::npos) << record;

    EXPECT_TRUE(dir.CreateStructure("C:\\"));
    EXPECT_EQ(raised([&] { dir.CreateStructure(""); }).number, 50037);
}

TEST_F(DirectoryTest, CreateStructureOfANonDrivePathStartsAtTheCurrentFolder) {
    std::filesystem::current_path(on_c(""));
    clsDirectory dir;
    EXPECT_TRUE(dir.CreateStructure("rel\\x"));
    EXPECT_TRUE(std::filesystem::is_directory(on_c("rel/x")));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(on_c("rel/x")));
    // A path that begins with a back-slash is built there too.
    std::filesystem::current_path(on_c(""));
    EXPECT_TRUE(dir.CreateStructure("\\rooted\\y\\"));
    EXPECT_TRUE(std::filesystem::is_directory(on_c("rooted/y")));
    // Two back-slashes together make an empty level, which stays where it is.
    std::filesystem::current_path(on_c(""));
    EXPECT_TRUE(dir.CreateStructure("two\\\\z"));
    EXPECT_TRUE(std::filesystem::is_directory(on_c("two/z")));
}

TEST_F(DirectoryTest, CreateStructureStopsAtALevelItCannotMake) {
    write("a/b", "a file where a folder should be");
    std::filesystem::current_path(on_c(""));
    const rt::Error e = raised([] { clsDirectory().CreateStructure("C:\\a\\b\\c"); });
    EXPECT_EQ(e.number, 75);
    EXPECT_EQ(e.source, "KestBMSFileIO.clsDirectory.CreateStructure()");
    EXPECT_TRUE(e.description.ends_with(" Directory=C:\\a\\b\\c\\"));
    EXPECT_FALSE(exists("c"));
    EXPECT_FALSE(exists("a/c"));
    EXPECT_EQ(read("a/b"), "a file where a folder should be");
}

TEST_F(DirectoryTest, TemporaryFolderAndFiles) {
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    ::setenv("TMPDIR", on_c("").c_str(), 1);
    clsDirectory dir;
    EXPECT_EQ(dir.FindWindowsTempDirectory(), on_c(""));
    const std::string first = dir.CreateWindowsTempFile("abcdef");
    const std::string second = dir.CreateWindowsTempFile("abc");
    std::vector<std::string> plain;
    for (const char* prefix : {"a.b", "~tm", "x y", "$$$", "..x", ""}) plain.push_back(dir.CreateWindowsTempFile(prefix));
    const std::string outside = dir.CreateWindowsTempFile("../x");
    const std::string outside_back = dir.CreateWindowsTempFile("..\\x");
    old ? ::setenv("TMPDIR", saved.c_str(), 1) : ::unsetenv("TMPDIR");

    EXPECT_TRUE(first.starts_with(on_c("abc")));
    // The prefix is cut to three characters; six random ones and ".tmp" follow.
    EXPECT_EQ(first.size(), on_c("abc").size() + 10);
    EXPECT_TRUE(first.ends_with(".tmp"));
    EXPECT_NE(first, second);
    EXPECT_EQ(std::filesystem::file_size(first), 0u);
    for (const std::string& name : plain) {
        EXPECT_TRUE(name.starts_with(on_c(""))) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(name)) << name;
    }
    // A prefix that would leave the temporary folder makes no file.
    EXPECT_EQ(outside, "");
    EXPECT_EQ(outside_back, "");
    EXPECT_EQ(logged(), 0);
}

TEST_F(DirectoryTest, ListFiles) {
    write("dir/y.dat", "12345");
    write("dir/x.txt", "123");
    write("dir/.hidden", "h");
    write("dir/sub/z.txt", "z");
    write("dir/noext", "");
    clsDirectory dir;
    std::vector<FileEntry> files{{"stale", 1}};
    EXPECT_TRUE(dir.ListFiles("C:\\dir", files));
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].name, "");
    EXPECT_EQ(files[1].name, "C:\\dir\\noext");
    EXPECT_EQ(files[2].name, "C:\\dir\\x.txt");
    EXPECT_EQ(files[2].length, 3);
    EXPECT_EQ(files[3].name, "C:\\dir\\y.dat");
    EXPECT_EQ(files[3].length, 5);

    EXPECT_TRUE(dir.ListFiles("C:dir\\", files, " *.TXT ", false));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].name, "x.txt");
    EXPECT_TRUE(dir.ListFiles("C:\\dir", files, "*.none"));
    EXPECT_EQ(files.size(), 1u);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(on_c("dir")));

    // A folder written with forward slashes gets the closing back-slash as well.
    EXPECT_TRUE(dir.ListFiles(on_c("dir"), files, "x.txt"));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].name, on_c("dir") + "\\x.txt");

    EXPECT_EQ(raised([&] { dir.ListFiles(" ", files); }).number, 50036);
    const rt::Error missing = raised([&] { dir.ListFiles("C:\\nodir", files, "*.txt"); });
    EXPECT_EQ(missing.number, 76);
    EXPECT_TRUE(missing.description.ends_with(" Directory=C:\\nodir File Qualifier=*.txt"));
}

}  // namespace
}  // namespace KestBMSFileIO
