// The track file: where its records lie, how chains are walked, and the concept folder
// the concept readers' tests write.
#include "presentation/components/read/concept_test_kit.h"

#include <algorithm>

#include "runtime/paths.h"

namespace KestBSKRead::testing {
namespace {

void put16(std::string& b, std::size_t at, rt::Integer v) {
    if (b.size() < at + 2) b.resize(at + 2, '\0');
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& b, std::size_t at, rt::Long v) {
    put16(b, at, static_cast<rt::Integer>(v & 0xFFFF));
    put16(b, at + 2, static_cast<rt::Integer>((v >> 16) & 0xFFFF));
}

void put_text(std::string& b, std::size_t at, const std::string& s, std::size_t width) {
    if (b.size() < at + width) b.resize(at + width, '\0');
    std::string padded = s.substr(0, width);
    padded.resize(width, ' ');
    b.replace(at, width, padded);
}

}  // namespace

ConceptFolder& ConceptFolder::add(const std::string& name, std::vector<rt::Integer> frames) {
    concepts_.push_back({name, std::move(frames)});
    return *this;
}

ConceptFolder& ConceptFolder::track_count(rt::Integer n) {
    track_count_ = n;
    return *this;
}

ConceptFolder& ConceptFolder::max_concepts(rt::Integer n) {
    max_concepts_ = n;
    return *this;
}

ConceptFolder& ConceptFolder::loop_concept(int n) {
    concepts_.at(static_cast<std::size_t>(n - 1)).loops = true;
    return *this;
}

ConceptFolder& ConceptFolder::layout(rt::Integer frame, rt::Integer code) {
    layouts_[frame] = code;
    return *this;
}

std::string ConceptFolder::track_bytes() const {
    std::string b;
    const rt::Integer count =
        track_count_ == -32768 ? static_cast<rt::Integer>(concepts_.size()) : track_count_;
    put_text(b, 0, "", 32);
    put16(b, 32, count);
    put16(b, 38, max_concepts_);
    const std::size_t links = 40 * static_cast<std::size_t>(std::max<rt::Integer>(max_concepts_, 100)) + 240;
    b.resize(links, '\0');
    rt::Integer link = 1;
    for (std::size_t n = 1; n <= concepts_.size(); ++n) {
        const Concept& c = concepts_[n - 1];
        const std::size_t track = 40 * n;
        put_text(b, track, c.name, 34);
        put16(b, track + 34, c.frames.empty() ? 0 : link);
        const rt::Integer first = link;
        for (std::size_t k = 0; k < c.frames.size(); ++k, ++link) {
            const std::size_t at = links + 20 * static_cast<std::size_t>(link - 1);
            const bool last = k + 1 == c.frames.size();
            put16(b, at, static_cast<rt::Integer>(k == 0 ? 0 : link - 1));
            put16(b, at + 2, last ? (c.loops ? first : rt::Integer{0}) : static_cast<rt::Integer>(link + 1));
            put16(b, at + 4, c.frames[k]);
            put16(b, at + 18, 0);
        }
    }
    return b;
}

std::string ConceptFolder::frames_bytes() const {
    std::string b(999, '\0');
    for (const auto& [frame, code] : layouts_) {
        const std::size_t entry = 999 + 6 * static_cast<std::size_t>(frame - 1);
        if (b.size() < entry + 6) b.resize(entry + 6, '\0');
    }
    for (const auto& [frame, code] : layouts_) {
        put32(b, 999 + 6 * static_cast<std::size_t>(frame - 1), static_cast<rt::Long>(b.size() + 1));
        put16(b, b.size(), code);
        put16(b, b.size(), 0);
    }
    return b;
}

std::string ConceptFolder::write() const {
    rt::mkdir_all(dir_);
    rt::write_file(dir_ + "/SALESTRK.CNT", track_bytes());
    if (!layouts_.empty()) rt::write_file(dir_ + "/Frames.pik", frames_bytes());
    return dir_;
}

}  // namespace KestBSKRead::testing

#include <gtest/gtest.h>

#include "presentation/components/read/track_file.h"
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
    for (const auto& c : links) EXPECT_EQ(LinkPosition(c.max_concepts, c.link), c.position) << c.name;
    EXPECT_EQ(TrackPosition(3), 121);
    EXPECT_EQ(TrackPosition(819), 32761);
    EXPECT_BASIC_ERROR(6, TrackPosition(820));
    EXPECT_BASIC_ERROR(6, LinkPosition(814, 1));
    EXPECT_BASIC_ERROR(6, LinkPosition(100, 1640));
}

TEST(TrackFile, RecordsAndChains) {
    const TrackFile file(ConceptFolder("unused").add("Alpha>>x", {4, 5, 6}).add("Empty", {})
                             .add("Loop", {8, 9}).loop_concept(3).track_bytes());
    EXPECT_EQ(file.header().nTrack, 3);
    EXPECT_EQ(file.track(1).TrackName, "Alpha>>x" + std::string(26, ' '));
    EXPECT_EQ(file.pages(1), (std::vector<Integer>{4, 5, 6}));
    EXPECT_TRUE(file.pages(2).empty());
    const std::vector<Integer> loop = file.pages(3);
    ASSERT_EQ(loop.size(), 250u);
    EXPECT_EQ(loop[248], 8);
    EXPECT_EQ(loop[249], 9);
    // Past the end of the file records read as blanks and zeros; below byte 1 is refused.
    EXPECT_EQ(file.track(700).PicStart, 0);
    EXPECT_BASIC_ERROR(63, file.track(-1));
}

TEST(TrackFile, ShownNames) {
    const struct {
        const char* stored;
        const char* shown;
    } names[] = {{" Retirement>>Web  ", "Retirement"}, {">>Hidden  ", ">>Hidden"}, {"Plain   ", "Plain"}};
    for (const auto& c : names) EXPECT_EQ(shown_track_name(c.stored), c.shown) << c.stored;
}

}  // namespace
}  // namespace KestBSKRead
