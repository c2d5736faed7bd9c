#include "libs/util/fileio/file_operations.h"

#include "libs/util/fileio/scratch_tree_test_support.h"

namespace KestBMSFileIO {
namespace {

using kest_test::raised;

class FileOperationsTest : public kest_test::ScratchTree {};

TEST_F(FileOperationsTest, DeleteOneFileAndItsFailures) {
    write("a.txt", "a");
    write("ro.txt", "r");
    make_read_only("ro.txt");
    clsDelete del;
    EXPECT_FALSE(del.Delete("   "));
    EXPECT_TRUE(del.Delete(" C:\\A.TXT "));
    EXPECT_FALSE(exists("a.txt"));

    EXPECT_FALSE(del.Delete("C:\\a.txt"));
    EXPECT_EQ(logged(), 0);
    EXPECT_FALSE(del.Delete("C:\\a.txt", true));
    EXPECT_EQ(logged(), 1);

    const rt::Error read_only = raised([&] { del.Delete("C:\\ro.txt"); });
    EXPECT_EQ(read_only.number, 75);
    EXPECT_EQ(read_only.source, "KestBMSFileIO.clsDelete.Delete()");
    EXPECT_TRUE(read_only.description.ends_with(" FileName=C:\\ro.txt"));
    EXPECT_EQ(logged(), 2);
    EXPECT_TRUE(exists("ro.txt"));
}

TEST_F(FileOperationsTest, DeletePatternTakesOnlyWhatItNames) {
    for (const char* name : {"dir/a.tmp", "dir/B.TMP", "dir/c.dat", "dir/.hidden.tmp",
                             "dir/a.tmpx", "dir/sub.tmp/keep.txt"})
        write(name, "x");
    EXPECT_TRUE(clsDelete().Delete("C:\\dir\\*.tmp"));
    EXPECT_FALSE(exists("dir/a.tmp"));
    EXPECT_FALSE(exists("dir/B.TMP"));
    for (const char* kept : {"dir/c.dat", "dir/.hidden.tmp", "dir/a.tmpx", "dir/sub.tmp/keep.txt"})
        EXPECT_TRUE(exists(kept)) << kept;
    EXPECT_FALSE(clsDelete().Delete("C:\\dir\\*.tmp"));  // nothing left to match: not found
}

TEST_F(FileOperationsTest, DeletePatternOfWildcardsAloneTakesEveryFile) {
    const struct {
        const char* name;
        const char* pattern;
    } cases[] = {{"star", "C:\\dir\\*"}, {"star_dot_star", "C:\\dir\\*.*"}, {"any_name", "C:\\dir\\?*"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("dir/c.dat", "x");
        write("dir/noext", "x");
        write("dir/sub/keep.txt", "x");
        EXPECT_TRUE(clsDelete().Delete(c.pattern));
        EXPECT_FALSE(exists("dir/c.dat"));
        EXPECT_FALSE(exists("dir/noext"));
        EXPECT_TRUE(exists("dir/sub/keep.txt")) << "folders are not files";
    }
    EXPECT_EQ(logged(), 0);
}

TEST_F(FileOperationsTest, DeleteTakesAWildcardAsAPatternEvenWhenSuchANameExists) {
    write("dir/a*b", "literal");
    write("dir/axb", "other");
    write("dir/ab.txt", "kept");
    EXPECT_TRUE(clsDelete().Delete("C:\\dir\\a*b"));
    EXPECT_FALSE(exists("dir/a*b"));
    EXPECT_FALSE(exists("dir/axb"));
    EXPECT_TRUE(exists("dir/ab.txt"));
}

TEST_F(FileOperationsTest, RenameChecksInOrderAndNeverOverwrites) {
    write("from.txt", "data");
    write("taken.txt", "old");
    clsRename ren;
    const rt::Error no_to = raised([&] { ren.Rename("C:\\missing.txt", " "); });
    EXPECT_EQ(no_to.number, 50022);
    EXPECT_TRUE(no_to.description.starts_with("No input file name was found. - No TO file."));
    EXPECT_TRUE(raised([&] { ren.Rename("", "x"); }).description.starts_with(
        "No input file name was found. - No FROM file."));
    const rt::Error missing = raised([&] { ren.Rename("C:\\missing.txt", "C:\\x.txt"); });
    EXPECT_EQ(missing.number, 50023);
    EXPECT_EQ(missing.description,
              "The file name was not found.=C:\\missing.txt p_strFromFileName=C:\\missing.txt "
              "p_strToFileName=C:\\x.txt");
    EXPECT_EQ(raised([&] { ren.Rename("C:\\from.txt", "C:\\taken.txt"); }).number, 58);
    EXPECT_EQ(read("taken.txt"), "old");

    EXPECT_TRUE(ren.Rename(" C:\\from.txt ", "C:\\TO.txt"));
    EXPECT_EQ(read("TO.txt"), "data");
    EXPECT_FALSE(exists("from.txt"));
}

TEST_F(FileOperationsTest, RenameStaysOnItsDrive) {
    std::filesystem::create_directories(root_ + "/d");
    rt::set_drive_root('d', root_ + "/d");
    write("sub/f.txt", "data");
    write("g.txt", "data");
    clsRename ren;
    const rt::Error across = raised([&] { ren.Rename("C:\\sub\\f.txt", "D:\\f.txt"); });
    EXPECT_EQ(across.number, 74);
    EXPECT_EQ(across.source, "KestBMSFileIO.clsRename.Rename()");
    EXPECT_TRUE(across.description.ends_with(" p_strFromFileName=C:\\sub\\f.txt p_strToFileName=D:\\f.txt"));
    EXPECT_TRUE(exists("sub/f.txt"));
    EXPECT_FALSE(std::filesystem::exists(root_ + "/d/f.txt"));
    // Another folder of the same drive, also when one name is taken from the current folder.
    EXPECT_TRUE(ren.Rename("C:\\sub\\f.txt", "C:\\moved.txt"));
    EXPECT_EQ(read("moved.txt"), "data");
    std::filesystem::current_path(on_c("sub"));
    EXPECT_TRUE(ren.Rename("C:\\g.txt", "here.txt"));
    EXPECT_EQ(read("sub/here.txt"), "data");
    rt::set_drive_root('d', root_ + "/no-such-drive");
}

TEST_F(FileOperationsTest, CopyChecksTheSourceBeforeTheTarget) {
    write("src.txt", "new");
    write("dst.txt", "old and longer");
    clsCopy copy;
    const rt::Error no_from = raised([&] { copy.Copy(" ", "C:\\x"); });
    EXPECT_EQ(no_from.number, 50022);
    EXPECT_EQ(no_from.description, "No input file name was found. FROM file");
    EXPECT_EQ(raised([&] { copy.Copy("C:\\none.txt", ""); }).number, 50023);
    EXPECT_EQ(raised([&] { copy.Copy("C:\\src.txt", ""); }).description,
              "No input file name was found. TO file");
    EXPECT_TRUE(copy.Copy("C:\\src.txt", "C:\\dst.txt"));
    EXPECT_EQ(read("dst.txt"), "new");
    EXPECT_EQ(read("src.txt"), "new");
}

TEST_F(FileOperationsTest, WriteStringToFileReplacesOrAppends) {
    clsWrite w;
    const rt::Error mode = raised([&] { w.WriteStringToFile("C:\\out.txt", "x", 3); });
    EXPECT_EQ(mode.number, 50043);
    EXPECT_TRUE(mode.description.starts_with("The file output mode is invalid.=3 "));
    EXPECT_FALSE(exists("out.txt"));
    EXPECT_EQ(raised([&] { w.WriteStringToFile("  ", "x"); }).number, 50022);

    EXPECT_TRUE(w.WriteStringToFile("C:\\out.txt", "first", omAppend));
    EXPECT_TRUE(w.WriteStringToFile("C:\\out.txt", "second", omAppend));
    EXPECT_EQ(read("out.txt"), "first\r\nsecond\r\n");
    EXPECT_TRUE(w.WriteStringToFile("C:\\out.txt", "\xE9t\xE9"));
    EXPECT_EQ(read("out.txt"), "\xE9t\xE9\r\n");  // no tail of the longer text before
    EXPECT_TRUE(w.WriteStringToFile("C:\\out.txt"));
    EXPECT_EQ(read("out.txt"), "\r\n");
}

TEST_F(FileOperationsTest, WriteStringToFileCannotReplaceAReadOnlyFile) {
    write("ro.txt", "kept");
    make_read_only("ro.txt");
    const rt::Error e = raised([] { clsWrite().WriteStringToFile("C:\\ro.txt", "new"); });
    EXPECT_EQ(e.number, 75);
    EXPECT_EQ(e.source, "KestBMSFileIO.clsWrite.WriteStringToFile()");
    EXPECT_TRUE(e.description.ends_with(" p_strFileName=C:\\ro.txt p_intOutputMode=1"));
    EXPECT_EQ(read("ro.txt"), "kept");
    EXPECT_EQ(logged(), 1);
}

}  // namespace
}  // namespace KestBMSFileIO
