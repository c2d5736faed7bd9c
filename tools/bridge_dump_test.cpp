/*
 * Has the engine write bridge files into the test's user folder, then checks the bytes and the
 * status that write_bridge_listings gives for them. The engine's own listing serves as the
 * expected text.
 */
#include "tools/bridge_dump.h"

#include <gtest/gtest.h>

#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/bridge_file_listing.h"
#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rider_order.h"

namespace tools {
namespace {

class BridgeDumpTest : public engine::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        engine::reset_rider_order();
        engine::reset_ledger_columns();
        engine::reset_product_file();
        engine::ControlText.redim(1, 25);
    }

    // What write_bridge_listings writes for `paths`, and its status.
    static std::pair<std::string, int> dumped(const std::vector<std::string>& paths) {
        std::FILE* out = std::tmpfile();
        const int status = write_bridge_listings(paths, out);
        // The stream stands at the end of what was written, so its position is the length to read
        // back.
        std::string text(static_cast<std::size_t>(std::ftell(out)), '\0');
        std::rewind(out);
        text.resize(std::fread(text.data(), 1, text.size(), out));
        std::fclose(out);
        return {text, status};
    }
};

TEST_F(BridgeDumpTest, TextsWithZeroBytesAreListedInFull) {
    // The explicit length of 9 keeps the zero byte and what follows it; without it the text would
    // end at "Lark".
    engine::ReportText(1) = std::string("Lark\0spur", 9);
    engine::ReportText(2) = "after the zero byte";
    engine::WriteBridgeFile(user("Control.Prt"));
    ASSERT_EQ(engine::g_intEngineError, 0);
    const std::string listing = engine::bridge_file_listing(user("Control.Prt"));
    // Eleven is the nine characters plus the two quotation marks around them.
    ASSERT_NE(listing.find(std::string("\"Lark\0spur\"", 11)), std::string::npos);
    const auto [text, status] = dumped({user("Control.Prt")});
    EXPECT_EQ(text, listing);
    EXPECT_EQ(status, 0);
}

TEST_F(BridgeDumpTest, AFileThatCannotBeListedEndsWithStatusOne) {
    engine::WriteBridgeFile(user("Control.Prt"));
    // The missing file comes first, so a good file after it must not set the status back to 0.
    EXPECT_EQ(dumped({user("missing.prt"), user("Control.Prt")}).second, 1);
    // /dev/full opens normally but refuses the data, which may show only when the buffered stream
    // is flushed.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(write_bridge_listings({user("Control.Prt")}, full), 1);
    std::fclose(full);
}

}  // namespace
}  // namespace tools
