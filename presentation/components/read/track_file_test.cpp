// The track file: where its records lie and how chains are walked.
#include "presentation/components/read/track_file.h"

#include <gtest/gtest.h>

#include "presentation/components/read/concept_test_kit.h"
#include "runtime/expect_error.h"

namespace KestBSKRead {
namespace {

using testing::ConceptFolder;

TEST(TrackFile, RecordPositions) {
    const struct {
        const char* name;
        Integer max_concepts, link;
        Long position;
    } links[] = {
        {"room for 100 below 100", 0, 1, 4241},  {"room for 100 at 100", 100, 1, 4241},
        {"link 7", 100, 7, 4361},                {"room for 150", 150, 1, 6241},
        {"last addressable link", 100, 1639, 4241 + 20 * 1638},
    };
    // Room for 100 tracks puts link 1 at 40 * 100 + 241 = 4241, and link 7 follows 6 * 20 = 120
    // bytes later. Room for 150 moves link 1 to 6241.
    for (const auto& c : links) EXPECT_EQ(LinkPosition(c.max_concepts, c.link), c.position) << c.name;
    EXPECT_EQ(TrackPosition(3), 121);
    EXPECT_EQ(TrackPosition(819), 32761);
    // Each of these is the first value too large: 820 and 814 both give 32801, and link 1640 gives
    // a distance of 32780.
    EXPECT_BASIC_ERROR(6, TrackPosition(820));
    EXPECT_BASIC_ERROR(6, LinkPosition(814, 1));
    EXPECT_BASIC_ERROR(6, LinkPosition(100, 1640));
}

TEST(TrackFile, RecordsAndChains) {
    const TrackFile file(ConceptFolder("unused").add("Alpha>>x", {4, 5, 6}).add("Empty", {})
                             .add("Loop", {8, 9}).loop_concept(3).track_bytes());
    EXPECT_EQ(file.header().nTrack, 3);
    // The stored name keeps its ">>" and its padding: 8 characters and 26 blanks fill the 34
    // bytes.
    EXPECT_EQ(file.track(1).TrackName, "Alpha>>x" + std::string(26, ' '));
    EXPECT_EQ(file.pages(1), (std::vector<Integer>{4, 5, 6}));
    EXPECT_TRUE(file.pages(2).empty());
    const std::vector<Integer> loop = file.pages(3);
    // The two pages alternate until the limit, so even indexes hold 8 and odd ones 9.
    ASSERT_EQ(loop.size(), 250u);
    EXPECT_EQ(loop[248], 8);
    EXPECT_EQ(loop[249], 9);
    // Past the end of the file records read as blanks and zeros; below byte 1 is refused.
    EXPECT_EQ(file.track(700).PicStart, 0);
    // Track -1 would start at 40 * -1 + 1 = -39.
    EXPECT_BASIC_ERROR(63, file.track(-1));
}

TEST(TrackFile, ShownNames) {
    const struct {
        const char* stored;
        const char* shown;
    } names[] = {{" Retirement>>Web  ", "Retirement"}, {">>Hidden  ", ">>Hidden"}, {"Plain   ", "Plain"}};
    // A leading ">>" stays, since cutting there would leave nothing to show.
    for (const auto& c : names) EXPECT_EQ(shown_track_name(c.stored), c.shown) << c.stored;
}

}  // namespace
}  // namespace KestBSKRead
