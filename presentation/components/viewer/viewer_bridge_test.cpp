// The viewer's own bridge reading: its fixed table and its limits, lines it skips, the
// comma form's key count, and failures logged rather than raised.
#include "presentation/components/viewer/viewer_bridge.h"

#include <gtest/gtest.h>

#include "platform/class_factory.h"
#include "runtime/paths.h"

namespace skyloom {
namespace {

// Each read() overwrites the same file and refills the same table, so a test can follow a good
// read with a failing one and see what the clearing removed.
class ViewerBridge : public ::testing::Test {
protected:
    void SetUp() override { plat::RegisterClasses(); }
    bool read(const std::string& text) {
        rt::write_file("Bridge.2", text);
        return ReadBridgeFile("Bridge.2", table, errors);
    }
    // The table needs n + 2 entries for this text, because the reader adds the column and row
    // counts as keys.
    std::string key_lines(int n) {
        std::string s = "keyword\r\n";
        for (int i = 1; i <= n; ++i) s += "k" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
        return s + "[VALUES]\r\n0 0\r\n";
    }
    ViewerValueTable table;
    KestError::clsError error;
    ViewerErrors errors{"KestUISkyloom.OCX.", &error};
};

TEST_F(ViewerBridge, BlankAndCommentLinesAreNoEntries) {
    // Two entries are left of the four lines, and the two added counts make 4. Sorted by name, "a"
    // (entry 2) comes before "b" (entry 1), hence the order 2, 1, 3, 4.
    ASSERT_TRUE(read("keyword\r\nb=2\r\n\r\n' note\r\na=1/n/x\r\n[values]\r\n1 2\r\n5\r\n6\r\n"));
    EXPECT_EQ(table.KeyOrder(0), 4);
    EXPECT_EQ(table.KeyID(1), "b");
    EXPECT_EQ(table.KeyID(2), "a");
    EXPECT_EQ(table.KeyValue(2), "1\r\nx");
    EXPECT_EQ((std::vector<Integer>{table.KeyOrder(1), table.KeyOrder(2), table.KeyOrder(3), table.KeyOrder(4)}),
              (std::vector<Integer>{2, 1, 3, 4}));
    EXPECT_EQ(table.ColValue(1, 2), 6);
    EXPECT_EQ(error.Number(), 0);
}

TEST_F(ViewerBridge, KeyRoomOf1500) {
    ASSERT_TRUE(read(key_lines(1498)));
    EXPECT_EQ(table.KeyOrder(0), 1500);
    // 1499 keys put bridgecolumns at 1500 and bridgerows at 1501, one past the room; the failure
    // comes before splitting and before the count is set.
    EXPECT_FALSE(read(key_lines(1499)));
    EXPECT_EQ(error.Number(), 9);
    EXPECT_EQ(error.Source(), "KestUISkyloom.OCX.ReadBridgeFile()");
    EXPECT_EQ(table.KeyOrder(0), 0);
    EXPECT_EQ(table.KeyValue(1), "k1=1");  // stored, never split
    EXPECT_EQ(table.KeyValue(1500), "bridgecolumns=0");
}

TEST_F(ViewerBridge, CommaFormKeepsItsItemCount) {
    // Items 2 and 3 give 1 column and 2 rows, so 4 lands in row 2. This form never splits its
    // keys, which leaves KeyID empty.
    ASSERT_TRUE(read("\"Ann\",1,2,\"x/n/y\",9\r\n3\r\n4\r\n"));
    EXPECT_EQ(table.KeyOrder(0), 5);
    EXPECT_EQ(table.KeyValue(4), "x\r\ny");
    EXPECT_EQ(table.KeyID(1), "");
    EXPECT_EQ(table.ColValue(1, 2), 4);

    // The count of 2 is stored before the missing third item raises the error, so it survives the
    // failure.
    EXPECT_FALSE(read("\"Ann\",1\r\n"));
    EXPECT_EQ(error.Number(), 9);
    EXPECT_EQ(table.KeyOrder(0), 2);
    EXPECT_EQ(table.KeyValue(2), "1");
}

TEST_F(ViewerBridge, FiftyOneColumnsKeepRowOneToColumnFifty) {
    std::string text = "\"Ann\",51,1\r\n";
    // Each value equals its column number, so finding 50 in column 50 shows that only the 51st
    // store failed.
    for (int c = 1; c <= 51; ++c) text += std::to_string(c) + ",";
    EXPECT_FALSE(read(text + "\r\n"));
    EXPECT_EQ(error.Number(), 9);
    EXPECT_EQ(table.ColValue(50, 1), 50);
}

TEST_F(ViewerBridge, MissingFileClearsAndLogsNothing) {
    ASSERT_TRUE(read(key_lines(3)));
    // The first read leaves keys behind to prove that the table is cleared even when the file is
    // missing.
    EXPECT_FALSE(ReadBridgeFile("none\\Bridge.9", table, errors));
    EXPECT_EQ(error.Number(), 0);
    EXPECT_EQ(table.KeyOrder(0), 0);
    EXPECT_EQ(table.KeyValue(1), "");
}

TEST_F(ViewerBridge, ParseTextLineAddsNothingPastAThousand) {
    std::string line;
    // Counting from 0 gives 1001 items, one more than the limit.
    for (int i = 0; i <= 1000; ++i) line += "1,";
    std::vector<std::string> items{"kept"};
    EXPECT_FALSE(ParseTextLine(line, items, 1, errors));
    EXPECT_EQ(items, std::vector<std::string>{"kept"});
    EXPECT_EQ(error.Source(), "KestUISkyloom.OCX.ParseTextLine()");
    // The build without an error object only answers False.
    EXPECT_FALSE(ParseTextLine(line, items, 1, ViewerErrors{}));
}

}  // namespace
}  // namespace skyloom
