/*
 * Reads the track file's header, tracks, links and track names for outside programs. A call loads
 * the whole file, lets the shared track file code decode the record at the given position, and
 * copies the fields into the object. Decoding finishes before the first field is assigned, so a
 * failed read leaves the object's earlier values. The three record classes name their routine in
 * the error; the list of names lets errors through as they come.
 */
#include "presentation/components/fileio/track_records.h"

#include "presentation/components/read/track_file.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBSKFileIO {
namespace {

// Outside programs get a missing file reported (53), never an empty one made in its place.
std::string file_bytes(const std::string& name) { return rt::read_file(name); }

template <class F>
bool logged(KestError::clsError& err, const char* routine, F&& body) {
    return KestError::guarded(err, routine, std::forward<F>(body), {});
}

}  // namespace

// Padding comes first, so the cut has at least 32 characters to work on: "ab" gets 30 blanks, and
// 40 characters lose 8.
void clsSaleCnt::LLpath(const std::string& value) { m_strLLpath = rt::pad_right(value, 32).substr(0, 32); }

bool clsSaleCnt::Read(const std::string& file) {
    return logged(m_objError, "KestBSKFileIO.clsSalesCnt.Read()", [&] {
        const KestBSKRead::TrackHeader h = KestBSKRead::ReadTrackHeaderAt(file_bytes(file), 1);
        m_strLLpath = h.LLpath;
        nTrack = h.nTrack;
        nDelStk = h.nDelStk;
        nLinks = h.nLinks;
        MaxConcepts = h.MaxConcepts;
        return true;
    });
}

void clsSaleInfo::TrackName(const std::string& value) { m_strTrackName = rt::pad_right(value, 34).substr(0, 34); }

// The position is a 16-bit Integer, so the last track that can be reached is 819, at 40 * 819 + 1
// = 32761. Positions below 1 raise 63.
bool clsSaleInfo::Read(const std::string& file, Integer position) {
    return logged(m_objError, "KestBSKFileIO.clsSalesInfo.Read()", [&] {
        const KestBSKRead::TrackRecord t = KestBSKRead::ReadTrackRecordAt(file_bytes(file), position);
        m_strTrackName = t.TrackName;
        PicStart = t.PicStart;
        STATUS = t.STATUS;
        RESV = t.RESV;
        return true;
    });
}

// Links lie behind the room for the tracks, so their position is a Long.
bool clsSaleData::Read(const std::string& file, Long position) {
    return logged(m_objError, "KestBSKFileIO.clsSalesData.Read()", [&] {
        const KestBSKRead::LinkRecord l = KestBSKRead::ReadLinkRecordAt(file_bytes(file), position);
        PRIOR = l.PRIOR;
        NextPtr = l.NextPtr;
        Picture = l.Picture;
        TimeOut = l.TimeOut;
        Effect = l.Effect;
        Source = l.Source;
        RESV1 = l.RESV1;
        RESV2 = l.RESV2;
        RESV3 = l.RESV3;
        RESV4 = l.RESV4;
        return true;
    });
}

bool clsConcept::ReadConcepts(const std::string& dir, rt::Array<std::string>& list, Integer& count) {
    const KestBSKRead::TrackFile file(file_bytes(dir + "\\" + KestBSKRead::kTrackFileName));
    // Set before the test for 0, so the caller's count is right even when the result is false.
    count = file.header().nTrack;
    if (count == 0) return false;
    // Tracks are numbered from 1; element 0 exists but is not filled.
    list.redim(0, count);
    for (Integer n = 1; n <= count; ++n) list(n) = rt::RTrim(file.track(n).TrackName);
    return true;
}

}  // namespace KestBSKFileIO
