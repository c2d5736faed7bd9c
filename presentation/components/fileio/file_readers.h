#pragma once
// KestBSKFileIO's reader classes for outside programs: each opens one presentation data
// file, keeps it open between its read calls and closes it on request. A binary or
// record open makes a missing file empty in an existing folder (76 without the folder);
// a sequential open reports it (53). Reads on a closed object raise 52; positions and
// record numbers below 1 raise 63.
#include <memory>
#include <optional>
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "runtime/basic_types.h"
#include "runtime/record_file.h"
#include "runtime/seq_file.h"
#include "runtime/variant.h"

namespace KestBSKFileIO {

using rt::Integer;
using rt::Long;

// As a binary or record open does: a missing file becomes an empty one (76 when its
// folder is missing too); an existing file is left as it is.
void CreateMissingFileEmpty(const std::string& name);

// What the reader classes share: the kept file, their error object and routine names.
class KeptFileReader : public plat::ComObject {
public:
    const KestError::clsError& error_object() const { return m_objError; }

protected:
    explicit KeptFileReader(const char* class_text) : class_text_(class_text) {}
    template <class F>
    auto guarded(const char* method, F&& body) {
        return KestError::guarded(m_objError, std::string(class_text_) + method, std::forward<F>(body), {});
    }

private:
    const char* class_text_;
    KestError::clsError m_objError;
};

// A binary or record file, read only; a missing one is made empty by the open.
class BinaryReader : public KeptFileReader {
public:
    bool OpenFile(const std::string& p_strFileName);
    bool CloseFile();

protected:
    using KeptFileReader::KeptFileReader;
    rt::RecordFile& file();

private:
    std::optional<rt::RecordFile> file_;
};

// A text file read item by item or line by line.
class SequentialReader : public KeptFileReader {
public:
    bool OpenFile(const std::string& p_strFileName);
    bool CloseFile();

protected:
    using KeptFileReader::KeptFileReader;
    rt::SeqInput& input();
    bool at_end(const char* method);

private:
    std::optional<rt::SeqInput> input_;
};

class clsGraphLib : public SequentialReader {
public:
    clsGraphLib() : SequentialReader("KestBSKFileIO.clsGraphLib.") {}
    bool Read(std::string& p_strReadValue);
    bool ISEOF() { return at_end("ISEOF()"); }
};

class clsGraphLibGra : public SequentialReader {
public:
    clsGraphLibGra() : SequentialReader("KestBSKFileIO.clsGraphLibGra.") {}
    bool ReadString(std::string& p_strReadValue);
    bool ReadInteger(Integer& p_intReadValue);
    bool Read2Integers(Integer& p_intReadValue1, Integer& p_intReadValue2);
};

// Lines end at CR (a LF after it skipped); items are typed by their written form.
class clsTextFile : public SequentialReader {
public:
    clsTextFile() : SequentialReader("KestBSKFileIO.clsTextFile.") {}
    bool ReadLine(std::string& p_strReadValue);
    // A quoted item as text, a number as a Double, an empty item as Empty, #TRUE# and
    // #FALSE# as Booleans, #NULL# as Null, a date as its serial number, #ERROR n# as the
    // error value n.
    bool Read(rt::Variant& p_strReadValue);
    bool ISEOF() { return at_end("ISEOF()"); }
};

class clsDescribeTxt : public BinaryReader {
public:
    clsDescribeTxt() : BinaryReader("KestBSKFileIO.clsDescribeTxt.") {}
    // Record n of 22 bytes: its two 11-character fields as stored.
    bool Read(Integer p_intOffSet, std::string& p_strReadValue1, std::string& p_strReadValue2);
};

class clsTermFile : public BinaryReader {
public:
    clsTermFile() : BinaryReader("KestBSKFileIO.clsTermFile.") {}
    bool Read(Integer p_intOffSet, rt::Single& p_sngReadValue);
};

// Reads at the caller's byte position, or at the current one when it is negative.
class clsBinaryFile : public BinaryReader {
public:
    clsBinaryFile() : BinaryReader("KestBSKFileIO.clsBinaryFile.") {}
    // As many bytes as the text passed in holds.
    bool ReadString(Long p_lngOffSet, std::string& p_strReadValue);
    bool ReadInteger(Long p_lngOffSet, Integer& p_intReadValue);
    bool ReadLong(Integer p_lngOffSet, Long& p_lngReadValue);

private:
    void position(Long offset);
};

class clsReportRec : public BinaryReader {
public:
    clsReportRec() : BinaryReader("KestBSKFileIO.clsReportRec.") {}
    // Record n of 40 bytes: its number, 3-character code and 35-character name.
    bool Read(Integer p_intOffSet, Integer& p_intReadValue1, std::string& p_strReadValue1,
              std::string& p_strReadValue2);
};

class clsDirectory : public KeptFileReader {
public:
    clsDirectory() : KeptFileReader("KestBSKFileIO.clsDirectory.") {}
    // The name of the first ordinary file matching the path's pattern, or "".
    bool GetDirectory(const std::string& p_strPath, std::string& p_strReturnValue);
};

}  // namespace KestBSKFileIO
