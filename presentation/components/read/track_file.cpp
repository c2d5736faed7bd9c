/*
 * Decodes the track file from a string of its bytes. A position function turns a track or link
 * number into a 1-based byte position, and a record reader takes the fields from there in file
 * order. TrackFile keeps the bytes and the header, and walks a concept's pages by starting at its
 * track's PicStart and following NextPtr from link to link.
 */
#include "presentation/components/read/track_file.h"

#include <algorithm>
#include <cstdint>

#include "runtime/strings.h"

namespace KestBSKRead {
namespace {

constexpr Integer kTrackRoom = 100;

// Reads fields one after another from a 1-based position, as a binary Get does.
class FieldReader {
public:
    // Keeps a reference to the bytes, so the string must outlive the reader. Only the start is
    // checked, as the position then only grows.
    FieldReader(const std::string& bytes, Long position) : b_(bytes), pos_(position) {
        if (position < 1) rt::raise(rt::err::bad_record_number);
    }
    Integer integer() {
        const auto v = static_cast<std::uint16_t>(byte() | (byte() << 8));
        return static_cast<Integer>(v);
    }
    std::string text(std::size_t width) {
        std::string s;
        for (std::size_t i = 0; i < width; ++i) {
            const bool inside = static_cast<std::size_t>(pos_) <= b_.size();
            s.push_back(inside ? b_[static_cast<std::size_t>(pos_ - 1)] : ' ');
            ++pos_;
        }
        return s;
    }

private:
    // The cast through unsigned char keeps a byte above 127 from spreading its sign into the
    // higher bits.
    unsigned byte() {
        const bool inside = static_cast<std::size_t>(pos_) <= b_.size();
        const unsigned v = inside ? static_cast<unsigned char>(b_[static_cast<std::size_t>(pos_ - 1)]) : 0u;
        ++pos_;
        return v;
    }
    const std::string& b_;
    std::int64_t pos_;
};

}  // namespace

Integer IntegerAt(const std::string& bytes, Long position) { return FieldReader(bytes, position).integer(); }

TrackHeader ReadTrackHeaderAt(const std::string& bytes, Long position) {
    FieldReader f(bytes, position);
    TrackHeader h;
    h.LLpath = f.text(kLLpathWidth);
    // The list runs in file order, and each read moves the position on, so reordering the names
    // would swap their values.
    for (Integer* v : {&h.nTrack, &h.nDelStk, &h.nLinks, &h.MaxConcepts}) *v = f.integer();
    return h;
}

TrackRecord ReadTrackRecordAt(const std::string& bytes, Long position) {
    FieldReader f(bytes, position);
    TrackRecord t;
    t.TrackName = f.text(kTrackNameWidth);
    for (Integer* v : {&t.PicStart, &t.STATUS, &t.RESV}) *v = f.integer();
    return t;
}

LinkRecord ReadLinkRecordAt(const std::string& bytes, Long position) {
    FieldReader f(bytes, position);
    LinkRecord l;
    for (Integer* v : {&l.PRIOR, &l.NextPtr, &l.Picture, &l.TimeOut, &l.Effect, &l.Source, &l.RESV1, &l.RESV2,
                       &l.RESV3, &l.RESV4})
        *v = f.integer();
    return l;
}

// Track 3 lies at 40 * 3 + 1 = 121. The product is worked out as a Long, and to_integer then
// refuses track 820, whose 32801 is above 32767.
Long TrackPosition(Integer concept_number) { return rt::to_integer(40 * Long{concept_number} + 1); }

// The base and the link's distance must each fit 16 bits, but their sum is a Long: with room for
// 100 tracks, link 1639 lies at 4241 + 32760 = 37001.
Long LinkPosition(Integer max_concepts, Integer link) {
    const Integer base = rt::to_integer(40 * Long{std::max(max_concepts, kTrackRoom)} + 241);
    return Long{base} + rt::to_integer(20 * (Long{link} - 1));
}

// header_ is read from bytes_, so bytes_ must stay declared before it in the class.
TrackFile::TrackFile(std::string bytes) : bytes_(std::move(bytes)), header_(ReadTrackHeaderAt(bytes_, 1)) {}

TrackRecord TrackFile::track(Integer concept_number) const {
    return ReadTrackRecordAt(bytes_, TrackPosition(concept_number));
}

std::vector<Integer> TrackFile::pages(Integer concept_number) const {
    std::vector<Integer> pages;
    for_each_page(concept_number, [&](Integer page) { pages.push_back(page); });
    return pages;
}

// A link of 0 or below ends the chain, so a PicStart of 0 means no pages. The count stops a
// looping chain after kConceptPageLimit pages.
void TrackFile::for_each_page(Integer concept_number, const std::function<void(Integer)>& take) const {
    Integer link = track(concept_number).PicStart;
    for (Integer count = 0; link > 0 && count < kConceptPageLimit; ++count) {
        const LinkRecord record = ReadLinkRecordAt(bytes_, LinkPosition(header_.MaxConcepts, link));
        take(record.Picture);
        link = record.NextPtr;
    }
}

std::string shown_track_name(const std::string& track_name) {
    // InStr counts from 1, so " Retirement>>Web" gives 12 and the 11 characters before it are
    // kept. A result of 0 (no mark) or 1 (mark first) keeps the whole name.
    const Long at = rt::InStr(track_name, ">>");
    return rt::Trim(at > 1 ? rt::Left(track_name, at - 1) : track_name);
}

// concept_number is not compared with nTrack: a record past the end of the file gives an empty
// name and True.
bool ShownConceptName(const TrackFile& file, Integer concept_number, std::string& name) {
    if (file.header().nTrack == 0) {
        name = "[unknown]";
        return false;
    }
    name = shown_track_name(file.track(concept_number).TrackName);
    return true;
}

}  // namespace KestBSKRead
