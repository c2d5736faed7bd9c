/*
 * Builds SALESTRK.CNT and Frames.pik as byte strings from what a test has set up. The chained
 * setters only record names, page frames, counts and layout codes; the bytes are laid out when
 * write() calls track_bytes() and frames_bytes(). A concept has to be added before it can be made
 * to loop. The put helpers write little-endian numbers and padded text at an offset, growing the
 * string with zeros as needed.
 */
#pragma once
// A concept folder written byte by byte for the concept readers' tests: a track file
// with named concepts and their page chains, and a Frames.pik whose frames carry only
// their layout codes.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "runtime/basic_types.h"
#include "runtime/paths.h"

namespace KestBSKRead::testing {

class ConceptFolder {
public:
    explicit ConceptFolder(std::string dir) : dir_(std::move(dir)) {}
    // Adds a concept whose pages are these frames, linked in order.
    ConceptFolder& add(const std::string& name, std::vector<rt::Integer> frames);
    // Overrides the header's track count (written as the number of concepts otherwise).
    ConceptFolder& track_count(rt::Integer n);
    ConceptFolder& max_concepts(rt::Integer n);
    // Makes the last link of concept n point back to its first.
    ConceptFolder& loop_concept(int n);
    ConceptFolder& layout(rt::Integer frame, rt::Integer code);

    // Writes SALESTRK.CNT and, when layouts were given, Frames.pik; returns the folder.
    std::string write() const;
    std::string track_bytes() const;
    std::string frames_bytes() const;
    const std::string& dir() const { return dir_; }

private:
    struct Concept {
        std::string name;
        std::vector<rt::Integer> frames;
        bool loops = false;
    };
    std::string dir_;
    std::vector<Concept> concepts_;
    // -32768 means no override, so track_bytes() falls back to the number of concepts; that one
    // value cannot be written as a count.
    rt::Integer track_count_ = -32768;
    rt::Integer max_concepts_ = 100;
    std::map<rt::Integer, rt::Integer> layouts_;
};

}  // namespace KestBSKRead::testing

namespace KestBSKRead::testing {
namespace kit_detail {

// Each half is masked to a byte, so negative numbers keep their two's complement form: -2 becomes
// FE FF.
inline void put16(std::string& b, std::size_t at, rt::Integer v) {
    if (b.size() < at + 2) b.resize(at + 2, '\0');
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

inline void put32(std::string& b, std::size_t at, rt::Long v) {
    kit_detail::put16(b, at, static_cast<rt::Integer>(v & 0xFFFF));
    kit_detail::put16(b, at + 2, static_cast<rt::Integer>((v >> 16) & 0xFFFF));
}

inline void put_text(std::string& b, std::size_t at, const std::string& s, std::size_t width) {
    if (b.size() < at + width) b.resize(at + width, '\0');
    std::string padded = s.substr(0, width);
    padded.resize(width, ' ');
    b.replace(at, width, padded);
}

}  // namespace kit_detail

inline ConceptFolder& ConceptFolder::add(const std::string& name, std::vector<rt::Integer> frames) {
    concepts_.push_back({name, std::move(frames)});
    return *this;
}

inline ConceptFolder& ConceptFolder::track_count(rt::Integer n) {
    track_count_ = n;
    return *this;
}

inline ConceptFolder& ConceptFolder::max_concepts(rt::Integer n) {
    max_concepts_ = n;
    return *this;
}

// n counts from 1, and at() throws for a concept that has not been added. On a concept without
// frames the flag has no effect.
inline ConceptFolder& ConceptFolder::loop_concept(int n) {
    concepts_.at(static_cast<std::size_t>(n - 1)).loops = true;
    return *this;
}

inline ConceptFolder& ConceptFolder::layout(rt::Integer frame, rt::Integer code) {
    layouts_[frame] = code;
    return *this;
}

inline std::string ConceptFolder::track_bytes() const {
    std::string b;
    const rt::Integer count =
        track_count_ == -32768 ? static_cast<rt::Integer>(concepts_.size()) : track_count_;
    kit_detail::put_text(b, 0, "", 32);
    kit_detail::put16(b, 32, count);
    kit_detail::put16(b, 38, max_concepts_);
    // The link records start behind room for at least 100 tracks: 40 * 100 + 240 = 4240 for a
    // maximum of 100 or less, 8240 for 200.
    const std::size_t links = 40 * static_cast<std::size_t>(std::max<rt::Integer>(max_concepts_, 100)) + 240;
    b.resize(links, '\0');
    // Link numbers run on across concepts: with two frames in the first and one in the second, the
    // first owns links 1 and 2 and the second starts at 3.
    rt::Integer link = 1;
    for (std::size_t n = 1; n <= concepts_.size(); ++n) {
        const Concept& c = concepts_[n - 1];
        const std::size_t track = 40 * n;
        kit_detail::put_text(b, track, c.name, 34);
        kit_detail::put16(b, track + 34, c.frames.empty() ? 0 : link);
        const rt::Integer first = link;
        for (std::size_t k = 0; k < c.frames.size(); ++k, ++link) {
            const std::size_t at = links + 20 * static_cast<std::size_t>(link - 1);
            const bool last = k + 1 == c.frames.size();
            kit_detail::put16(b, at, static_cast<rt::Integer>(k == 0 ? 0 : link - 1));
            // The last link holds 0, or the concept's first link number when it loops; a looping
            // concept of one page points to itself.
            kit_detail::put16(b, at + 2, last ? (c.loops ? first : rt::Integer{0}) : static_cast<rt::Integer>(link + 1));
            kit_detail::put16(b, at + 4, c.frames[k]);
            kit_detail::put16(b, at + 18, 0);
        }
    }
    return b;
}

inline std::string ConceptFolder::frames_bytes() const {
    std::string b(999, '\0');
    // The index gets its full length before any record is appended; otherwise a later frame's
    // entry would fall inside an earlier record.
    for (const auto& [frame, code] : layouts_) {
        const std::size_t entry = 999 + 6 * static_cast<std::size_t>(frame - 1);
        if (b.size() < entry + 6) b.resize(entry + 6, '\0');
    }
    for (const auto& [frame, code] : layouts_) {
        // The position is 1-based and taken before the record is appended. With frames 1 and 3 the
        // index ends at 1017, so the positions are 1018 and 1022, and frame 2's entry stays zero.
        kit_detail::put32(b, 999 + 6 * static_cast<std::size_t>(frame - 1), static_cast<rt::Long>(b.size() + 1));
        kit_detail::put16(b, b.size(), code);
        kit_detail::put16(b, b.size(), 0);
    }
    return b;
}

inline std::string ConceptFolder::write() const {
    rt::mkdir_all(dir_);
    rt::write_file(dir_ + "/SALESTRK.CNT", track_bytes());
    if (!layouts_.empty()) rt::write_file(dir_ + "/Frames.pik", frames_bytes());
    return dir_;
}

}  // namespace KestBSKRead::testing
