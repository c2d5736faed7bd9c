// The status file's age offset: byte 18 decides, Texas always shows 1, a missing
// file fails and leaves 1.
#include "presentation/components/read/status_file.h"

#include <gtest/gtest.h>

#include "runtime/paths.h"
#include "runtime/expect_error.h"

namespace KestBSKRead {
namespace {

// Writes a zero-filled file with the setting at byte 18 and returns its name. A size of 17 or less
// leaves the setting out, because index 17 would be outside the string.
std::string status_file(int age_setting, std::size_t size = 200) {
    std::string bytes(size, '\0');
    if (size > 17) bytes[17] = static_cast<char>(age_setting);
    rt::write_file("colstat.gra", bytes);
    return "colstat.gra";
}

TEST(StatusFile, AgeOffsetByTheAgeSettingAndTheState) {
    const struct {
        const char* name;
        int setting;
        const char* state;
        std::size_t size;
        rt::Integer offset;
    } cases[] = {
        {"setting 1", 1, "", 200, 0},      {"setting 0", 0, "", 200, 1},    {"setting 2", 2, "", 200, 1},
        {"setting 255", 255, "", 200, 1},  {"Texas", 1, "TX", 200, 1},      {"texas in lower case", 1, "tx", 200, 1},
        {"another state", 1, "NY", 200, 0}, {"too short for the setting", 1, "", 17, 1},
    };
    for (const auto& c : cases) {
        // 7 is neither possible result, so a call that left the offset alone would fail the check.
        // Each case writes the file anew before reading it.
        rt::Integer offset = 7;
        EXPECT_TRUE(SetShowAge(offset, status_file(c.setting, c.size), c.state)) << c.name;
        EXPECT_EQ(offset, c.offset) << c.name;
    }
}

TEST(StatusFile, MissingFileFailsAndLeavesOne) {
    // Starts at 0 so that the 1 checked at the end can only come from the failing call.
    rt::Integer offset = 0;
    const rt::Error e = rt::testing::error_of([&] { SetShowAge(offset, "nowhere\\colstat.gra"); });
    // The number, text and source are checked on one caught error, so the call runs once.
    EXPECT_EQ(e.number, 50001);
    EXPECT_EQ(e.description, "Cannot locate file: nowhere/colstat.gra");  // as the file system spells it
    EXPECT_EQ(e.source, "KestBSKRead.clsColstat.SetShowAge()");
    EXPECT_EQ(offset, 1);
}

}  // namespace
}  // namespace KestBSKRead
