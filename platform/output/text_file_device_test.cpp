#include "platform/output/text_file_device.h"

#include <gtest/gtest.h>

#include "platform/output/test_scratch.h"
#include "runtime/paths.h"

namespace plat {
namespace {

void item(TextFileDevice& d, double x, double y, std::string_view text) {
    d.SetCurrentX(x);
    d.SetCurrentY(y);
    d.Print(text);
}

TEST(TextFileDevice, ItemsOnALineAndLineBreaksByPosition) {
    ScratchFolder scratch;
    {
        TextFileDevice d("disk.asc", false);
        item(d, 10, 0, "Year");
        item(d, 100, 0, "Value");
        d.Print(" (guaranteed)");  // a second part of the same item
        item(d, 10, 12, "1");
        d.Line(0, 14, 500, 14, 0);  // rules have no text form
        item(d, 100, 12, "1,000");
        d.EndDoc();
    }
    EXPECT_EQ(rt::read_file("disk.asc"), " Year Value (guaranteed)\r\n 1 1,000\r\n");
}

TEST(TextFileDevice, AppendKeepsWhatWasThere) {
    ScratchFolder scratch;
    rt::write_file("append.asc", "before\r\n");
    TextFileDevice d("append.asc", true);
    item(d, 0, 0, "after");
    d.EndDoc();
    d.EndDoc();  // a second end changes nothing
    EXPECT_EQ(rt::read_file("append.asc"), "before\r\n after\r\n");
}

TEST(TextFileDevice, UnopenableFileRaises) {
    ScratchFolder scratch;
    EXPECT_THROW(TextFileDevice("no such folder/disk.asc", false), rt::Error);
}

}  // namespace
}  // namespace plat
