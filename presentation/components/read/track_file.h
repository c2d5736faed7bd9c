#pragma once
// The track file SALESTRK.CNT of a concept folder: the concepts ("tracks") it lists
// and, for each, the chain of its pages.
//
// Layout (little-endian, Integers 16-bit, 1-based byte positions; M is MaxConcepts
// raised to 100):
//   header, 40 bytes at 1: LLpath (32 bytes), nTrack, nDelStk, nLinks, MaxConcepts;
//   track n, 40 bytes at 40n+1: TrackName (34 bytes), PicStart, STATUS, RESV;
//   200 reserved bytes after the M tracks;
//   link l, 20 bytes at 40M+241+20(l-1): PRIOR, NextPtr, Picture, TimeOut, Effect,
//     Source, RESV1 to RESV4.
// Bytes past the end of the file read as zeros, texts as blanks.
#include <functional>
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace KestBSKRead {

using rt::Integer;
using rt::Long;

inline constexpr const char* kTrackFileName = "SALESTRK.CNT";
inline constexpr Integer kConceptPageLimit = 250;
inline constexpr std::size_t kLLpathWidth = 32;
inline constexpr std::size_t kTrackNameWidth = 34;

struct TrackHeader {
    std::string LLpath;
    Integer nTrack = 0, nDelStk = 0, nLinks = 0, MaxConcepts = 0;
};
struct TrackRecord {
    std::string TrackName;
    Integer PicStart = 0, STATUS = 0, RESV = 0;
};
struct LinkRecord {
    Integer PRIOR = 0, NextPtr = 0, Picture = 0, TimeOut = 0, Effect = 0, Source = 0;
    Integer RESV1 = 0, RESV2 = 0, RESV3 = 0, RESV4 = 0;
};

// The Integer at a 1-based byte position of a binary file's bytes: past the end 0, below
// 1 error 63.
Integer IntegerAt(const std::string& bytes, Long position);

// The records at a 1-based byte position of the file's bytes; a position below 1
// raises 63.
TrackHeader ReadTrackHeaderAt(const std::string& bytes, Long position);
TrackRecord ReadTrackRecordAt(const std::string& bytes, Long position);
LinkRecord ReadLinkRecordAt(const std::string& bytes, Long position);

// Where track n and link l lie. The readers have always worked these out in 16 bits:
// track 820, MaxConcepts 814 or link 1640 raise 6.
Long TrackPosition(Integer concept_number);
Long LinkPosition(Integer max_concepts, Integer link);

// A concept folder's track file, read whole.
class TrackFile {
public:
    explicit TrackFile(std::string bytes);
    const TrackHeader& header() const { return header_; }
    TrackRecord track(Integer concept_number) const;
    // The frame numbers of the concept's pages in chain order: at most 250, so a chain
    // that leads back into itself still ends.
    std::vector<Integer> pages(Integer concept_number) const;
    // The same walk, handing each page on as it is read: a link that cannot be read leaves
    // the pages before it taken.
    void for_each_page(Integer concept_number, const std::function<void(Integer)>& take) const;

private:
    std::string bytes_;
    TrackHeader header_;
};

// The name a concept is shown by: cut before a ">>" that does not begin it, trimmed.
std::string shown_track_name(const std::string& track_name);
// The shown name of concept n; "[unknown]" and False when the file lists no concepts.
bool ShownConceptName(const TrackFile& file, Integer concept_number, std::string& name);

}  // namespace KestBSKRead
