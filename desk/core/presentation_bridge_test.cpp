#include "desk/core/presentation_bridge.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/expect_error.h"
#include "runtime/paths.h"

namespace desk {
namespace {

class PresentationBridgeRead : public ::testing::Test {
protected:
    PresentationBridge read(const std::string& text, rt::Integer most_years = 121) {
        rt::write_file(path, text);
        return ReadPresentationBridge(path, most_years);
    }
    std::string path = (std::filesystem::current_path() / "Bridge.").string();
};

// The first line of a bridge the print engine writes for a demo client, and two of its years.
const std::string kHeader =
    "\"Larkspur Mutual Life Insurance Company\",13,2,\"Alice Demo\",45,\"Larkspur Flex UL\",\"4.5\","
    "\"Sample Agent\",\"Sample Agent(License Number )/n//n//n//n/\",250000,\" \",\"Female\"\r\n";

TEST_F(PresentationBridgeRead, TheHeaderItemsAndEachYearsValues) {
    const PresentationBridge b = read(kHeader +
                                      "6000,0,5412.56,1782.56,250000,0,0,0,5023.03,250000,0,0,0\r\n"
                                      "3000,0,7903.74,4455.24,250000,0,0,0,7046.11,250000,0,0,0\r\n");
    EXPECT_EQ(b.columns, 13);
    EXPECT_EQ(b.years, 2);
    EXPECT_EQ(b.issue_age, 45);
    EXPECT_EQ(b.description, "Larkspur Flex UL");
    EXPECT_EQ(b.face_amount, 250000);
    EXPECT_EQ(b.value(1, 1), 6000);
    EXPECT_EQ(b.value(1, 4), 1782.56);
    EXPECT_EQ(b.value(2, 9), 7046.11);
    EXPECT_EQ(b.value(2, 13), 0);
    // Outside the announced table every value is 0.
    EXPECT_EQ(b.value(3, 1), 0);
    EXPECT_EQ(b.value(1, 14), 0);
    EXPECT_EQ(b.value(0, 1), 0);
}

// Values are free-format fields: commas, blanks and line ends separate them alike.
TEST_F(PresentationBridgeRead, ValuesMaySpreadOverLinesAndBlanks) {
    const PresentationBridge b = read("x,3,2,n,30,p,r,a,g,1000\r\n1 2\r\n3,4\r\n5 6\r\n");
    ASSERT_EQ(b.values.size(), 6u);
    EXPECT_EQ(b.value(2, 1), 4);
    EXPECT_EQ(b.value(2, 3), 6);
}

TEST_F(PresentationBridgeRead, AFileEndingEarlyGivesZeroForWhatItLacks) {
    const PresentationBridge b = read("x,4,10,n,30,p,r,a,g,1000\r\n1,2,3,4,5\r\n");
    EXPECT_EQ(b.years, 10);
    EXPECT_EQ(b.value(2, 1), 5);
    EXPECT_EQ(b.value(2, 2), 0);
    EXPECT_EQ(b.value(10, 4), 0);
}

TEST_F(PresentationBridgeRead, TheYearsAreCutToWhatTheCallerReads) {
    std::string text = "x,1,80,n,30,p,r,a,g,1000\r\n";
    for (int y = 1; y <= 80; ++y) text += std::to_string(y) + "\r\n";
    const PresentationBridge b = read(text, 50);
    EXPECT_EQ(b.years, 50);
    EXPECT_EQ(b.values.size(), 50u);
    EXPECT_EQ(b.value(50, 1), 50);
    EXPECT_EQ(b.value(51, 1), 0);
}

TEST_F(PresentationBridgeRead, NumbersAreTheirLeadingDigitsAndHalvesGoToEven) {
    const PresentationBridge b = read("x,2abc,1,n,44.5,p,r,a,g,\"250000 dollars\"\r\n7,8\r\n");
    EXPECT_EQ(b.columns, 2);
    EXPECT_EQ(b.issue_age, 44);
    EXPECT_EQ(b.face_amount, 250000);
    const PresentationBridge none = read("x\r\n");
    EXPECT_EQ(none.columns, 0);
    EXPECT_EQ(none.years, 0);
    EXPECT_TRUE(none.values.empty());
}

TEST_F(PresentationBridgeRead, AMissingFileOrAnItemTooLargeForItsIntegerRaises) {
    EXPECT_BASIC_ERROR(53, ReadPresentationBridge(path + "missing", 121));
    EXPECT_BASIC_ERROR(6, read("x,99999,1\r\n"));
    EXPECT_BASIC_ERROR(6, read("x,1,1,n,1,p,r,a,g,9999999999\r\n"));
}

}  // namespace
}  // namespace desk
