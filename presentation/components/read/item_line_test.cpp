// The library's line splitter with its limit of 1000 items.
#include "presentation/components/read/item_line.h"

#include <gtest/gtest.h>

#include "runtime/expect_error.h"

namespace KestBSKRead {
namespace {

TEST(ParseTextLine, FillsAThousandFieldsAndRefusesMore) {
    std::string line;
    // The line ends with a comma, which adds no item of its own; appending "1001" later makes the
    // 1001st.
    for (int i = 1; i <= 1000; ++i) line += std::to_string(i) + ",";
    // A small table with an old value shows that it is both enlarged and emptied.
    rt::Array<std::string> fields(0, 3);
    fields(1) = "old";
    EXPECT_TRUE(ParseTextLine("a", fields, 1));
    EXPECT_EQ(fields.ubound(), 1000);
    EXPECT_EQ(fields(1), "a");
    EXPECT_EQ(fields(2), "");
    EXPECT_TRUE(ParseTextLine(line, fields, 1));
    EXPECT_EQ(fields(1000), "1000");
    const rt::Error e = rt::testing::error_of([&] { ParseTextLine(line + "1001", fields, 1); });
    EXPECT_EQ(e.number, 9);
    EXPECT_EQ(e.source, "KestBSKRead.GenericModule.ParseTextLine()");
    // The thousand items before the failing one were already stored.
    EXPECT_EQ(fields(1000), "1000");
}

}  // namespace
}  // namespace KestBSKRead
