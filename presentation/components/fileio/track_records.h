#pragma once
// KestBSKFileIO's record classes of the track file SALESTRK.CNT for outside programs:
// the header, one track and one link, each read at the byte position the caller gives,
// and the list of track names. Records are only read, never written back.
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace KestBSKFileIO {

using rt::Integer;
using rt::Long;

// The track file's header (byte 1).
class clsSaleCnt : public plat::ComObject {
public:
    // Always 32 characters: a value set is padded with blanks or cut.
    const std::string& LLpath() const { return m_strLLpath; }
    void LLpath(const std::string& value);
    Integer nTrack = 0, nDelStk = 0, nLinks = 0, MaxConcepts = 0;

    bool Read(const std::string& p_strFileName);
    const KestError::clsError& error_object() const { return m_objError; }

private:
    std::string m_strLLpath = std::string(32, ' ');
    KestError::clsError m_objError;
};

// One track record (track n lies at byte 40n+1).
class clsSaleInfo : public plat::ComObject {
public:
    // Always 34 characters, as LLpath.
    const std::string& TrackName() const { return m_strTrackName; }
    void TrackName(const std::string& value);
    Integer PicStart = 0, STATUS = 0, RESV = 0;

    bool Read(const std::string& p_strFileName, Integer p_intOffSet);
    const KestError::clsError& error_object() const { return m_objError; }

private:
    std::string m_strTrackName = std::string(34, ' ');
    KestError::clsError m_objError;
};

// One link record, at a 32-bit byte position.
class clsSaleData : public plat::ComObject {
public:
    Integer PRIOR = 0, NextPtr = 0, Picture = 0, TimeOut = 0, Effect = 0, Source = 0;
    Integer RESV1 = 0, RESV2 = 0, RESV3 = 0, RESV4 = 0;

    bool Read(const std::string& p_strFileName, Long p_lngOffSet);
    const KestError::clsError& error_object() const { return m_objError; }

private:
    KestError::clsError m_objError;
};

// The track names of a concept folder.
class clsConcept : public plat::ComObject {
public:
    // nItems receives the track count; with tracks, ConceptList is redimensioned 0 to the
    // count and holds the names without trailing blanks. False, the list untouched, when
    // there are none. Errors reach the caller unlogged.
    bool ReadConcepts(const std::string& ConceptDir, rt::Array<std::string>& ConceptList, Integer& nItems);
};

}  // namespace KestBSKFileIO
