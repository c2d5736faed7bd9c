#pragma once
// Rate files: little-endian singles in the rates folder, a small header of index range,
// durations and selector multipliers, then the values. The readers here pick the case's block
// and spread it over the ages by a read option; GetRiderRates reads a rider's yearly rates
// segment by segment as its Rider.dat record describes them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/bounded_array.h"
#include "runtime/record_file.h"

namespace engine {

using rt::Integer;
using rt::Single;

inline constexpr rt::Long kRateHeaderLast = 50;
inline constexpr rt::Long kRateValuesLast = 240;
inline constexpr rt::Long kRiderFileRecordSize = 184;
inline constexpr Integer kErrRateFileMissing = 1407;
inline constexpr Integer kErrReadOption = 1408;

extern rt::Array<rt::Long> RateFileHeader;  // 0 to 50: element 1 = H1, 2 .. H1 the header
extern rt::Array<Single> RateValues;        // 0 to 240, by index
extern Integer g_intRiderYears;             // years of the rider GetRiderRates read last
// Rider.dat, open for the whole run.
extern std::optional<rt::RecordFile> RiderFile;

// A data file's bytes as read, and the same bytes as little-endian singles.
struct FileContent {
    std::string bytes;
    std::vector<Single> singles;
};

// One rate file open for reading; every record is checked against the file's length. Rate
// files do not change while an engine runs, so each is read once per process and its
// records are served from memory; a file written again since is read afresh.
class RateVectorFile {
public:
    void open(const std::string& path);
    // The content known to be the file's now.
    void open(const std::string& path, std::shared_ptr<const FileContent> content);
    bool is_open() const { return content_ != nullptr; }
    const std::string& path() const { return path_; }
    rt::Long record_count() const { return count_; }
    bool has_record(rt::Long n) const { return n >= 1 && n <= count_; }
    // Record n (from 1); a record outside the file throws RateFileShort.
    Single record(rt::Long n);

private:
    std::shared_ptr<const FileContent> content_;
    std::string path_;
    rt::Long count_ = 0;
};

// Drops the rate files read so far: each case reads its files afresh.
void forget_rate_files();

// While one lives, a file read or found unchanged once is taken as it is without looking at
// it again: a pass over the riders reads the same files many times over and sees each as
// it was at its first look. A file written meanwhile is read afresh after the hold.
class RateFilesHeld {
public:
    RateFilesHeld();
    ~RateFilesHeld();
    RateFilesHeld(const RateFilesHeld&) = delete;
    RateFilesHeld& operator=(const RateFilesHeld&) = delete;
};

// Thrown by RateVectorFile::record; the readers turn it into error 955.
struct RateFileShort {};

// One Rider.dat record.
struct RiderFileRecord {
    std::string Description;        // 40
    std::string RiderCode;          // 5, blank keeps the rider's own
    std::string Text45;             // 14
    Integer ReadOption = 0;
    Integer Years = 0;              // years or a to-age, by DurationKind
    std::string DurationKind;       // 1: "Y" years, "A" to age
    Integer ControlValue = 0;       // 99 leaves the active flag alone
    std::string RateFileNames[4];   // 12 each
    Integer RepeatCounts[4] = {0, 0, 0, 0};
    Integer SegmentEnds[4] = {0, 0, 0, 0};
    std::string SegmentKinds[4];    // 1 each: "Y", "U", "N" or blank
    rt::Long Unread134[3] = {0, 0, 0};
    std::string Text146;            // 38
};
RiderFileRecord decode_rider_record(std::string_view bytes);
// Record n of the run's open Rider.dat (opened on first use); nothing, with 956 or 955 set,
// when there is no such record.
std::optional<RiderFileRecord> read_rider_file_record(Integer record);
// Record n of the open Rider.dat, as the file holds it now; nullptr when there is no such
// record.
std::shared_ptr<const RiderFileRecord> find_rider_file_record(Integer record);

// Opens `path` and reads its header into `header`: 956 with the path in ReportText(rpt::MissingFile) when
// it is missing, 957 when H1 is not 1 to 50, 955 when the header runs past the file.
void ReadRateVector(const std::string& path, RateVectorFile& file, rt::Array<rt::Long>& header);

// The record base of the case's block in the file whose header is in RateFileHeader: the
// record of index x is base + x.
void RateRecordNumber(rt::Long& base, Integer index, Integer product_record, Integer rate_key,
                      Integer selector1, Integer selector2, Integer sex_code, Integer rate_class);

// Reads RatesDir & file_name for the case into RateValues by the read option; `value` gets
// the value at the start index and `end_index` is adjusted where the option says so.
// 1407 missing file, 1408 unknown option, 955 a record outside the file.
void ReadRateFile(const std::string& file_name, Single& value, Integer option, Integer repeat,
                  Integer start_index, Integer& end_index, Integer last_index, Integer selector1,
                  Integer selector2);

// Opens RatesDir & "Rider.dat" for the run: 956 with its path in ReportText(rpt::MissingFile) when it is
// missing or empty.
void OpenRiderFile();

// The rider's yearly rates from Rider.dat record `record` into its RiderRateMatrix row;
// `rate` ends with the value the last segment read returned.
void GetRiderRates(Integer rider, Integer record, Integer start_age, Single& rate,
                   Integer selector1, Integer offset, Integer selector2);

// Moves the rider's rates from age `to` onto age `from` (or back), clearing what is left.
void ShiftRateColumn(Integer rider, Integer from, Integer to, Integer last);

void reset_rate_files();

}  // namespace engine
