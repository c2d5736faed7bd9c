#include "libs/util/fileio/session_maint.h"

#include "libs/util/fileio/scratch_tree_test_support.h"

namespace KestBMSFileIO {
namespace {

using Messages = std::vector<std::string>;

class SessionMaintTest : public kest_test::ScratchTree {
protected:
    Messages clear(const std::string& folder, const std::string& session, bool expected_result) {
        Messages messages{"stale"};
        EXPECT_EQ(clsSessionMaint().ClearTheDirectory(folder, messages, session), expected_result);
        return messages;
    }
};

TEST_F(SessionMaintTest, DeletesTheSessionsFilesOnly) {
    for (const char* name : {"work/S1a.tmp", "work/s1b.TMP", "work/S2a.tmp", "work/S1dir/x"})
        write(name, "x");
    EXPECT_EQ(clear("C:\\work", "S1", true),
              (Messages{"", "Finding directory 'C:\\work\\'.",
                        "Deleting all files from 'C:\\work\\' for session id 'S1'.",
                        "Deleted file 'C:\\work\\S1a.tmp'.", "Deleted file 'C:\\work\\s1b.TMP'."}));
    EXPECT_FALSE(exists("work/S1a.tmp"));
    EXPECT_TRUE(exists("work/S2a.tmp"));
    EXPECT_TRUE(exists("work/S1dir/x"));
    EXPECT_EQ(logged(), 0);
    // The folder is the current folder afterwards.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(on_c("work")));
}

TEST_F(SessionMaintTest, AFileThatCannotGoDoesNotStopTheRest) {
    write("work/S1a.tmp", "x");
    write("work/S1b.tmp", "x");
    make_read_only("work/S1a.tmp");
    const Messages m = clear("C:\\work\\", "S1", true);
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m[3], ">>>Error trying to delete file 'C:\\work\\S1a.tmp'. Error #75 - Path/File access error");
    EXPECT_EQ(m[4], "Deleted file 'C:\\work\\S1b.tmp'.");
}

TEST_F(SessionMaintTest, FoldersThatCannotBeReached) {
    write("work/S1a.tmp", "x");
    EXPECT_EQ(clear("  ", "S1", false), (Messages{"", "No input directory was found."}));
    EXPECT_EQ(clear("Q:\\work", "S1", false), (Messages{"", "The Q: drive was not found."}));
    EXPECT_EQ(clear("C:\\gone", "S1", false),
              (Messages{"", "Finding directory 'C:\\gone\\'.", "The directory 'C:\\gone\\' was not found."}));
    EXPECT_EQ(clear("C:\\work", "S9", true),
              (Messages{"", "Finding directory 'C:\\work\\'.", "No files found to delete from 'C:\\work\\'."}));
}

TEST_F(SessionMaintTest, TheSessionIdStartsThePattern) {
    const struct {
        const char* name;
        const char* id;
        std::vector<const char*> deleted;
    } cases[] = {
        {"empty_takes_every_file", "", {"S 1.tmp", "S1.2x.tmp", "S1a.tmp", "other"}},
        {"point", "S1.2", {"S1.2x.tmp"}},
        {"space", "S 1", {"S 1.tmp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"S1.2x.tmp", "S1a.tmp", "S 1.tmp", "other"}) write(std::string("work/") + name, "x");
        Messages expected{"", "Finding directory 'C:\\work\\'.",
                          std::string("Deleting all files from 'C:\\work\\' for session id '") + c.id + "'."};
        for (const char* name : c.deleted) expected.push_back(std::string("Deleted file 'C:\\work\\") + name + "'.");
        EXPECT_EQ(clear("C:\\work", c.id, true), expected);
        for (const char* name : c.deleted) EXPECT_FALSE(exists(std::string("work/") + name)) << name;
    }
}

TEST_F(SessionMaintTest, AFolderWrittenWithForwardSlashesGetsAClosingBackSlash) {
    write("work/S1a.tmp", "x");
    const std::string folder = on_c("work");
    EXPECT_EQ(clear(folder, "S1", true),
              (Messages{"", "Finding directory '" + folder + "\\'.",
                        "Deleting all files from '" + folder + "\\' for session id 'S1'.",
                        "Deleted file '" + folder + "\\S1a.tmp'."}));
    EXPECT_FALSE(exists("work/S1a.tmp"));
}

}  // namespace
}  // namespace KestBMSFileIO
