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
        EXPECT_TRUE(current_folder_unchanged());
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

TEST_F(SessionMaintTest, SessionIdsThatWouldWidenThePatternAreRefused) {
    write("work/S1a.tmp", "x");
    EXPECT_EQ(clear("C:\\work", "", false), (Messages{"", "No input session id was found."}));
    for (const char* id : {"*", "S?", "..", "S1 ", "a/b"})
        EXPECT_EQ(clear("C:\\work", id, false),
                  (Messages{"", std::string("The session id '") + id + "' is not valid."}));
    EXPECT_TRUE(exists("work/S1a.tmp"));
}

}  // namespace
}  // namespace KestBMSFileIO
