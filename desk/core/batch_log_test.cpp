/*
 * Checks the batch log by writing entries through WriteBatchLog and reading the file back from the
 * install folder. The log keeps state between calls: the first write after reset_batch_log puts a
 * heading line before its entry, and later writes add one line each. That is why expected counts
 * are one higher than the number of entries, and why a reset stands in for a new process. The name
 * in a line is read from g_aryData at slot 1 for a client and slot 65 for an agent, so those slots
 * are filled before the write.
 */
#include "desk/core/batch_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "desk/core/desk_test_fixture.h"
#include "runtime/strings.h"

namespace desk {
namespace {

class BatchLogTest : public testing::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        // Without the reset, a heading written in an earlier test would count as done, and the
        // first line here would already be an entry.
        reset_batch_log();
        inst.use();
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out = rt::Split(rt::read_file(inst.base + "/KestApps.log"), "\r\n");
        // The file ends in a line break, so the split leaves one empty piece at the end. Only that
        // one is dropped; a stray blank line elsewhere still shows up in the counts.
        if (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }
    // Compares the start only, since the rest of the heading is the time of the run.
    static bool is_heading(const std::string& line) { return line.rfind("***** Batch processed on ", 0) == 0; }
};

TEST(BatchLogHeading, ShowsMonthDayYearAndTheTwentyFourHourTime) {
    // Month 3 and day 5 differ, so a swapped order would show, and 15 hours tells the 24-hour
    // clock from a 12-hour one.
    EXPECT_EQ(batch_log_heading(rt::DateTimeSerial(2026, 3, 5, 15, 7, 9)),
              "***** Batch processed on 03-05-2026 at 15:07:09 *****");
    EXPECT_EQ(batch_log_heading(rt::DateTimeSerial(2026, 12, 17, 0, 0, 0)),
              "***** Batch processed on 12-17-2026 at 00:00:00 *****");
}

TEST_F(BatchLogTest, OneHeadingPerProcessThenOneLinePerNote) {
    g_aryData(1) = "Demo, Alice";
    g_aryData(65) = "Sample Agent";
    std::string added = "client added.";
    WriteBatchLog(0, kLogClient, added);
    std::string failed = "Policy cannot be illustrated, error in calculation.\r\nPlease recheck input.";
    // The quiet flag holds nothing back outside start mode 2: this error still gets its line.
    WriteBatchLog(-1, kLogClient, failed, true);
    std::string agent = "agent updated.";
    WriteBatchLog(0, kLogAgent, agent);

    const std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_TRUE(is_heading(got[0])) << got[0];
    EXPECT_EQ(got[1], "'Demo, Alice' - client added.");
    EXPECT_EQ(got[2], "'Demo, Alice' - **ERROR** - Policy cannot be illustrated, error in calculation.  "
                      "Please recheck input.");
    EXPECT_EQ(got[3], "'Sample Agent' - agent updated.");
    // WriteBatchLog changes the caller's string: CR and LF each become a space, hence the two
    // spaces after "calculation."
    EXPECT_EQ(failed, "Policy cannot be illustrated, error in calculation.  Please recheck input.");

    // A second process appends below, with its own heading.
    reset_batch_log();
    WriteBatchLog(0, kLogClient, added);
    const std::vector<std::string> again = lines();
    // The four earlier lines stay, then a heading at index 4 and one entry at index 5.
    ASSERT_EQ(again.size(), 6u);
    EXPECT_TRUE(is_heading(again[4]));
    EXPECT_EQ(again[5], "'Demo, Alice' - client added.");
}

TEST_F(BatchLogTest, AutomationKeepsQuietErrorsInMemory) {
    g_intStartMode = 2;
    g_aryData(1) = "Web, Client";
    std::string quiet = "engine\nfailed";
    WriteBatchLog(-1, kLogClient, quiet, true);
    EXPECT_EQ(g_strLastBatchError, "engine failed");
    // Not even a heading is written for an error that is kept in memory.
    EXPECT_FALSE(rt::file_exists(inst.base + "/KestApps.log"));

    std::string loud = "ledger NOT printed.";
    WriteBatchLog(-1, kLogClient, loud);
    std::string note = "client added.";
    // The quiet flag holds back errors only; with status 0 the line is written in start mode 2
    // too.
    WriteBatchLog(0, kLogClient, note, true);
    const std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1], "'Web, Client' - **ERROR** - ledger NOT printed.");
    EXPECT_EQ(got[2], "'Web, Client' - client added.");
}

TEST_F(BatchLogTest, TheWebSessionsBaseNameNamesItsLog) {
    g_strInterchangeBase = "00042";
    std::string text = "client added.";
    WriteBatchLog(0, kLogClient, text);
    EXPECT_TRUE(rt::file_exists(inst.base + "/00042.log"));
}

// Names and texts come from outside: a terminal showing the log never gets their control
// characters, and a reader still sees which ones were there.
TEST_F(BatchLogTest, ControlCharactersAreWrittenEscaped) {
    g_aryData(1) = "Demo\x1b[2J\x1b]0;owned\x07, Alice";
    // The NUL is appended as a char, because inside the literal it would end the text there. CR
    // and LF come out as spaces, not as escapes.
    std::string text = std::string("ledger\tprinted\x7f") + '\0' + "\r\n.";
    WriteBatchLog(0, kLogClient, text);
    const std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], "'Demo\\x1B[2J\\x1B]0;owned\\x07, Alice' - ledger\\x09printed\\x7F\\x00  .");
    EXPECT_EQ(escape_controls("Jos\xe9 \x80 plain"), "Jos\xe9 \x80 plain");  // Windows-1252 letters stay
}

// A name is whole in the log up to 60 characters; a longer one is a readable prefix and its
// size, in every line of its client (an agent's, and a line waiting for its document, too).
TEST_F(BatchLogTest, ALongNameIsCutToAPrefixWithItsSize) {
    const struct {
        const char* what;
        std::string name, shown;
    } cases[] = {
        {"60 characters", std::string(60, 'n'), std::string(60, 'n')},
        {"61 characters", std::string(61, 'n'), std::string(60, 'n') + "... (61 characters)"},
        {"a megabyte", std::string(1 << 20, 'n') + ", Ann", std::string(60, 'n') + "... (1048581 characters)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_batch_log();
        // The log is appended to, so the previous case's lines would otherwise come first.
        if (rt::file_exists(inst.base + "/KestApps.log")) rt::kill(inst.base + "/KestApps.log");
        g_aryData(1) = c.name;
        g_aryData(65) = c.name;
        std::string added = "client added.", agent = "agent added.";
        WriteBatchLog(0, kLogClient, added);
        WriteBatchLog(0, kLogAgent, agent);
        hold_batch_log();
        // The pending line has no result yet; release_batch_log supplies "ledger printed." for it.
        WriteBatchLogPending();
        release_batch_log("ledger printed.");
        const std::vector<std::string> got = lines();
        // Stops here on an empty log, where begin() + 1 below would be out of range.
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(std::vector<std::string>(got.begin() + 1, got.end()),
                  (std::vector<std::string>{"'" + c.shown + "' - client added.", "'" + c.shown + "' - agent added.",
                                            "'" + c.shown + "' - ledger printed."}));
    }
}

// A log the disk refuses ends nothing: its lines go to the standard error, with the reason.
TEST_F(BatchLogTest, ALogThatCannotBeWrittenGoesToTheStandardError) {
    g_aryData(1) = "Demo, Alice";
    std::string text = "ledger printed.";
    // A folder under the log's own name makes opening the file fail.
    std::filesystem::create_directories(inst.base + "/KestApps.log");  // no file can be written there
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(WriteBatchLog(0, kLogClient, text));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("The batch log could not be written ("), std::string::npos) << said;
    EXPECT_NE(said.find("'Demo, Alice' - ledger printed.\r\n"), std::string::npos) << said;
}

}  // namespace
}  // namespace desk
