/*
 * Runs real batches through forked lanes and checks the log they leave, which positions run in the
 * workbench, and how many lanes a batch gets. Two fixture helpers form a pair: two_lines writes
 * what a client logs, and expected builds the same lines in position order, so comparing them
 * shows a lost, doubled or misplaced line. Lanes are separate processes, so their work reaches a
 * test only through the log or other files, while vectors filled by a callback show the
 * workbench's own runs.
 */
#include "desk/core/batch_lanes.h"

#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "desk/core/batch_log.h"
#include "desk/core/desk_test_fixture.h"
#include "desk/core/interchange_file.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/support/processor_pin.h"

namespace desk {
namespace {

class BatchLanesTest : public testing::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        // The heading flag belongs to the process: left set by an earlier test, it would keep the
        // heading out of this log, and after_heading would drop a client's line instead.
        reset_batch_log();
        inst.use();
        // Taken before any lane is forked, so a lane inherits this value while its own getpid()
        // differs.
        workbench = ::getpid();
    }
    std::vector<std::string> log() const {
        std::vector<std::string> out = rt::Split(rt::read_file(inst.base + "/KestApps.log"), "\r\n");
        // Each log line ends in a line break, so the split leaves an empty last element that is no
        // line.
        if (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }
    // Two lines per client; the early clients take longest, so the lanes finish them last.
    void two_lines(rt::Integer position, rt::Integer clients) const {
        write_batch_log_line("Client " + std::to_string(position), false, "first");
        // With 12 clients, client 1 sleeps 44 ms and client 11 only 4 ms, so later reports can
        // arrive first and must be held back.
        std::this_thread::sleep_for(std::chrono::milliseconds(4 * (clients - position)));
        write_batch_log_line("Client " + std::to_string(position), position % 3 == 0, "second");
    }
    std::vector<std::string> expected(rt::Integer clients) const {
        std::vector<std::string> lines;
        for (rt::Integer i = 1; i <= clients; ++i) {
            lines.push_back("'Client " + std::to_string(i) + "' - first");
            // The error mark must follow the same rule as two_lines: positions 3, 6, 9 and so on.
            lines.push_back("'Client " + std::to_string(i) + "' - " + (i % 3 == 0 ? "**ERROR** - " : "") + "second");
        }
        return lines;
    }
    std::vector<std::string> after_heading() const {
        std::vector<std::string> lines = log();
        // ASSERT_FALSE cannot be used in a function that returns a value, so the erase needs its
        // own guard against an empty log.
        EXPECT_FALSE(lines.empty());
        if (!lines.empty()) lines.erase(lines.begin());
        return lines;
    }

    pid_t workbench = 0;
};

TEST_F(BatchLanesTest, TheLogHoldsEachClientsLinesInTheClientsOrderAndTheLastClientRunsHere) {
    constexpr rt::Integer kClients = 12;
    std::vector<rt::Integer> here;
    std::vector<rt::Integer> reruns;
    run_batch_in_lanes(
        kClients, 4,
        [&](rt::Integer i) {
            if (::getpid() == workbench) here.push_back(i);
            two_lines(i, kClients);
        },
        [&](rt::Integer i) { reruns.push_back(i); });
    EXPECT_EQ(after_heading(), expected(kClients));
    // The last position is never sent to a lane; any rerun would show up ahead of it.
    EXPECT_EQ(here, std::vector<rt::Integer>{kClients});
    EXPECT_TRUE(reruns.empty());
}

TEST_F(BatchLanesTest, AClientWhoseLaneEndedRunsAgainHereInItsPlace) {
    constexpr rt::Integer kClients = 9;
    std::vector<rt::Integer> here;
    std::vector<rt::Integer> reruns;
    run_batch_in_lanes(
        kClients, 3,
        [&](rt::Integer i) {
            if (::getpid() != workbench) {
                // The lane's result pipe closes without a report for 4, so finish runs that
                // position again.
                if (i == 4) ::_exit(3);  // a lane that ends mid-client, its first line written
                // run_lane catches this and exits with status 1, leaving 6 unreported too; the
                // remaining lane can take the other positions.
                if (i == 6) throw rt::Error(5, "test", "a lane that fails");
            } else {
                here.push_back(i);
            }
            two_lines(i, kClients);
        },
        [&](rt::Integer i) { reruns.push_back(i); });
    EXPECT_EQ(after_heading(), expected(kClients));
    EXPECT_EQ(std::set<rt::Integer>(reruns.begin(), reruns.end()).count(4), 1u);
    EXPECT_EQ(std::set<rt::Integer>(reruns.begin(), reruns.end()).count(6), 1u);
    EXPECT_EQ(here.back(), kClients);
    // With only 4 and 6 rerun, here is {4, 6, 9}, three entries for two reruns. Comparing the
    // sizes also allows further reruns, as when fewer lanes could be forked.
    EXPECT_EQ(here.size(), reruns.size() + 1);
}

TEST_F(BatchLanesTest, LinesWrittenBeforeTheBatchStayFirstUnderOneHeading) {
    write_batch_log_line("Before", false, "client updated.");
    run_batch_in_lanes(3, 2, [&](rt::Integer i) { two_lines(i, 3); }, [](rt::Integer) {});
    std::vector<std::string> lines = after_heading();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "'Before' - client updated.");
    lines.erase(lines.begin());
    // Only the first line of the file was dropped as heading, so a second heading would fail this
    // comparison.
    EXPECT_EQ(lines, expected(3));
}

// The lanes take positions as the workbench adds them: a lane runs the first client while
// the workbench has not yet sent the later ones, each with the client it was sent with, and
// the log still holds every client's lines in order.
TEST_F(BatchLanesTest, LanesRunTheFirstClientsWhileTheLaterOnesAreStillBeingAdded) {
    constexpr rt::Integer kClients = 6;
    const std::string ran = inst.base + "/ran";
    BatchLanes lanes(2, [&](rt::Integer i) {
        rt::write_file(ran + std::to_string(i), std::to_string(g_aryBatchClients(i)));
        two_lines(i, kClients);
    });
    for (rt::Integer position = 1; position <= kClients; ++position) {
        // Set after the lanes were forked, so their copies of the array lack it; a lane learns the
        // client from the job it reads.
        g_aryBatchClients(position) = static_cast<rt::Integer>(100 + position);
        // The last position needs its array entry but is not sent, because finish runs it here.
        if (position == kClients) break;
        lanes.send(position);
        if (position == 1) {
            // Gives a lane up to 500 waits of 10 ms, about five seconds, before the test gives up.
            for (int wait = 0; wait < 500 && !rt::file_exists(ran + "1"); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_TRUE(rt::file_exists(ran + "1")) << "no lane ran the first client before the others were sent";
        }
    }
    lanes.finish(kClients, [](rt::Integer) {});
    for (rt::Integer i = 1; i <= kClients; ++i) EXPECT_EQ(rt::read_file(ran + std::to_string(i)), std::to_string(100 + i));
    EXPECT_EQ(after_heading(), expected(kClients));
}

TEST(BatchLaneCount, OneLaneForEachProcessorAtMostOneForEachClientBeforeTheLast) {
    // One client leaves none before the last, and the lower bound raises that 0 to 1.
    EXPECT_EQ(batch_lane_count(1), 1);
    EXPECT_EQ(batch_lane_count(2), 1);
    EXPECT_EQ(batch_lane_count(250), std::min(kest_testing::processors_allowed(), 249));
    // Pinned only after the check against all allowed processors, and kept in scope for the last
    // one, where min(1, 249) gives 1.
    const kest_testing::OneProcessor pin;
    ASSERT_TRUE(pin.pinned());
    EXPECT_EQ(batch_lane_count(250), 1);
}

}  // namespace
}  // namespace desk
