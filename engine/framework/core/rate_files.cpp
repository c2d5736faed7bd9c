#include "engine/framework/core/rate_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/product_hooks.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/framework/core/report_text_slots.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {

rt::Array<rt::Long> RateFileHeader(0, kRateHeaderLast);
rt::Array<Single> RateValues(0, kRateValuesLast);
Integer g_intRiderYears = 0;
std::optional<rt::RecordFile> RiderFile;

// ---- the open rate file -------------------------------------------------------------------

namespace {

// A file's bytes as last read in this case under a name, read once more as singles for the
// rate readers, the file the name led to and what tells whether it has been written since.
struct CachedFile {
    std::string resolved;
    struct stat seen {};
    std::shared_ptr<const FileContent> content;
    unsigned checked_in_hold = 0;  // the hold it was last found unchanged in
};

bool unchanged(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

std::unordered_map<std::string, CachedFile> read_files;

// The holds open (RateFilesHeld) and the number of the outermost one, from 1.
int holds_open = 0;
unsigned hold_number = 0;
unsigned current_hold() { return holds_open > 0 ? hold_number : 0; }

// The content read earlier in this case under this name, when the file is there unchanged and
// not empty: then it need not be looked for again.
std::shared_ptr<const FileContent> known_file(const std::string& path) {
    const auto it = read_files.find(path);
    if (it == read_files.end() || it->second.content->bytes.empty()) return nullptr;
    CachedFile& c = it->second;
    if (c.checked_in_hold != 0 && c.checked_in_hold == current_hold()) return c.content;
    struct stat now {};
    if (::stat(c.resolved.c_str(), &now) != 0 || !unchanged(c.seen, now)) return nullptr;
    c.checked_in_hold = current_hold();
    return c.content;
}

std::shared_ptr<const FileContent> content_of(std::string bytes) {
    auto content = std::make_shared<FileContent>();
    content->bytes = std::move(bytes);
    content->singles.resize(content->bytes.size() / 4);
    const auto* p = reinterpret_cast<const unsigned char*>(content->bytes.data());
    for (Single& v : content->singles) {
        const std::uint32_t bits = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        std::memcpy(&v, &bits, sizeof v);
        p += 4;
    }
    return content;
}

// `read` gives the bytes of the file at `path`, kept under the name while the file stays as
// it was when it was looked at.
template <class Read>
std::shared_ptr<const FileContent> cached_content(const std::string& path, Read read) {
    CachedFile c{rt::resolve_path(path), {}, nullptr, current_hold()};
    const bool seen = ::stat(c.resolved.c_str(), &c.seen) == 0;
    c.content = content_of(read());
    if (seen) read_files[path] = c;
    return c.content;
}

std::shared_ptr<const FileContent> file_content(const std::string& path) {
    if (auto known = known_file(path)) return known;
    return cached_content(path, [&] {
        rt::RecordFile file(path, rt::FileMode::read);
        return file.get_fixed(static_cast<std::size_t>(file.lof()));
    });
}

}  // namespace

void forget_rate_files() { read_files.clear(); }

RateFilesHeld::RateFilesHeld() {
    if (holds_open++ == 0) ++hold_number;
}

RateFilesHeld::~RateFilesHeld() { --holds_open; }

void RateVectorFile::open(const std::string& path) { open(path, file_content(path)); }

void RateVectorFile::open(const std::string& path, std::shared_ptr<const FileContent> content) {
    content_ = std::move(content);
    path_ = path;
    count_ = static_cast<rt::Long>(content_->singles.size());
}

// fault: a record outside the file would be read past its end; the read stops and the
// file is refused as a short one (955) with its path.
Single RateVectorFile::record(rt::Long n) {
    if (!has_record(n)) throw RateFileShort{};
    return content_->singles[static_cast<std::size_t>(n - 1)];
}

// ---- Rider.dat records --------------------------------------------------------------------

RiderFileRecord decode_rider_record(std::string_view bytes) {
    rt::ByteReader r(bytes);
    RiderFileRecord d;
    d.Description = r.get_fixed(40);
    d.RiderCode = r.get_fixed(5);
    d.Text45 = r.get_fixed(14);
    r.get(d.ReadOption);
    r.get(d.Years);
    d.DurationKind = r.get_fixed(1);
    r.get(d.ControlValue);
    for (auto& name : d.RateFileNames) name = r.get_fixed(12);
    for (auto& n : d.RepeatCounts) r.get(n);
    for (auto& n : d.SegmentEnds) r.get(n);
    for (auto& k : d.SegmentKinds) k = r.get_fixed(1);
    for (auto& n : d.Unread134) r.get(n);
    d.Text146 = r.get_fixed(38);
    return d;
}

// ---- header and record numbers ------------------------------------------------------------

namespace {

// ReadRateVector with the file's content when it is known already.
void read_rate_vector(const std::string& path, std::shared_ptr<const FileContent> known, RateVectorFile& file,
                      rt::Array<rt::Long>& header) {
    if (!known && !FileFound(path)) {
        set_file_error(kErrFileMissing, shown_path(path));
        return;
    }
    header.clear();
    try {
        file.open(path, known ? std::move(known) : file_content(path));
        const rt::Long count = rt::CLng(file.record(1));
        // fault: a count past the header's last element would lay the records outside it;
        // such a file is refused as one of another kind (957).
        if (count > header.ubound()) {
            set_file_error(kErrFileKind, shown_path(path));
            return;
        }
        header(1) = count;
        for (rt::Long i = 2; i <= count; ++i) header(i) = rt::CLng(file.record(i));
    } catch (const RateFileShort&) {
        set_file_error(kErrFileShort, shown_path(path));
    }
}

}  // namespace

void ReadRateVector(const std::string& path, RateVectorFile& file, rt::Array<rt::Long>& header) {
    read_rate_vector(path, known_file(path), file, header);
}

void RateRecordNumber(rt::Long& base, Integer index, Integer product_record, Integer rate_key,
                      Integer selector1, Integer selector2, Integer sex_code, Integer rate_class) {
    const auto H = [](int i) { return static_cast<std::int64_t>(RateFileHeader(i)); };
    std::int64_t b = g_intCompanyNumber * H(13) + g_intTableRating * H(14) + g_intStateNumber * H(11) +
                     (product_record - 1) * H(10) + rate_key * H(9) + (selector1 - 1) * H(8) +
                     (selector2 - 1) * H(7) + sex_code * H(6) + rate_class * H(5) + H(1) - H(2) + 1;
    base = rt::to_long(b);
    if (CaseValues.allocated() && CaseValues.ubound() >= 526)
        for (int i = 16; i <= 26; ++i) {
            // A multiple of 0 leaves a finite base as it is: only a value that is no number
            // makes the sum overflow.
            if (H(i) != 0 || !std::isfinite(CaseValues(cv::RateFactorBase + i)))
                base = rt::CLng(base + H(i) * CaseValues(cv::RateFactorBase + i));
        }
    if (H(4) > 0) base = rt::to_long(base + H(2) + (index - H(2)) * H(4) - index);
}

// ---- ReadRateFile -------------------------------------------------------------------------

namespace {

bool band_option(Integer option) { return option > 80; }

// Companies whose durational tables are read for any start index.
bool reads_past_last_issue(const std::string& company) {
    static constexpr const char* kCompanies[] = {
        "AMPARON", "KIRVANEL", "TORVANE", "ZELTRIVO", "ORBANTE", "JWL", "VELORUSA", "TANDELOR",
        "ZEV", "GALVERN", "GRANTEN", "MOSTRA32", "PADRIKO", "HOLVENT", "DRAVOLE"};
    return std::find(std::begin(kCompanies), std::end(kCompanies), company) != std::end(kCompanies);
}

// One read of one file for the case: the block's base, the selectors and the face amount
// last used for banding.
class RateRead {
public:
    RateRead(RateVectorFile& file, Integer start, Integer& end, Integer repeat, Integer selector1,
             Integer selector2, Single& value)
        : file_(file), start_(start), end_(end), repeat_(repeat), sel1_(selector1), sel2_(selector2),
          value_(value) {
        base_ = base_for(start_, sel2_);
        const rt::Long first = base_ + start_;
        value_ = file_.has_record(first) ? file_.record(first) : 0;
    }

    bool run(Integer option) {
        switch (option) {
            case 3: case 4: case 7: case 44: case 83: case 84: case 87: by_index(option); return true;
            case 6: case 76: case 86: level(option); return true;
            case 9: fill(start_, end_, value_); return true;
            case 15: case 85: stepped(option); return true;
            case 304: by_issue_age_offset(); return true;
            case 762: by_band(); return true;
            case 763: by_rate_key(); return true;
            default: return false;
        }
    }

private:
    // Header values combine in 64 bits; each sum that a Long cannot hold raises Overflow, as
    // a damaged header must, instead of wrapping.
    static std::int64_t H(int i) { return RateFileHeader(i); }
    static std::int64_t checked(std::int64_t v) { return rt::to_long(v); }
    rt::Long base_for(Integer index, Integer selector2, Integer key = g_intRateLookupKey) const {
        rt::Long b = 0;
        RateRecordNumber(b, index, g_intProductRecord, key, sel1_, selector2, g_intSexCode, g_intRateClass);
        return b;
    }
    Single at(rt::Long x) { return file_.record(base_ + x); }
    static void fill(rt::Long from, rt::Long to, Single v) {
        for (rt::Long i = from; i <= to; ++i) RateValues(i) = v;
    }
    void cap_at_maturity() { end_ = std::min(end_, g_intMaturityAge); }

    // A new face amount at `index` picks its band, which selects the records from now on.
    bool band_changed(Integer index) {
        if (FaceByAge(index) == amount_) return false;
        amount_ = FaceByAge(index);
        FindBand(amount_, sel2_);
        base_ = base_for(start_, sel2_);
        return true;
    }

    // The value at t and the copies for the repeat count, never past the end index.
    void put_repeated(Integer& t, Single v) {
        RateValues(t) = v;
        for (Integer c = 1; c < repeat_ && t < end_; ++c) RateValues(++t) = v;
    }

    // Options 4, 84 and 304: the durations of the start index's block; false when the start
    // index lies beyond the table's last issue index and nothing is to be read.
    bool durational_end(bool check_last_issue) {
        end_ = rt::to_integer(H(3));
        if (H(4) < 1) return true;
        if (check_last_issue) {
            const std::int64_t last_issue = checked(checked(H(2) - 1) + checked(checked(H(3) - H(2)) + 1) / H(4));
            if (start_ > last_issue) {
                end_ = static_cast<Integer>(start_ - 1);
                value_ = 0;
                return false;
            }
        }
        end_ = rt::to_integer(start_ + H(4) - 1);
        return true;
    }

    void by_index(Integer option) {
        amount_ = FaceByAge(start_);
        rt::Long shift = 0;
        if (option == 4 || option == 84) {
            if (!durational_end(!reads_past_last_issue(g_strCompanyID))) return;
        } else if (option == 7 || option == 87) {
            shift = start_;
            end_ = rt::to_integer(checked(start_ + H(3)) - H(2));
        } else if (option == 44) {
            if (H(4) > 0) end_ = rt::to_integer(start_ + H(4) - 1);
        } else {
            end_ = rt::to_integer(H(3));
        }
        cap_at_maturity();
        for (Integer t = start_; t <= end_; ++t) {
            if (band_option(option)) band_changed(t);
            put_repeated(t, at(t - shift));
        }
        value_ = RateValues(start_);
    }

    void level(Integer option) {
        Single r = at(start_);
        amount_ = FaceByAge(start_);
        for (Integer i = start_; i <= end_; ++i) {
            if (option != 6 && band_changed(i)) r = at(option == 76 ? start_ : i);
            RateValues(i) = r;
        }
    }

    void stepped(Integer option) {
        amount_ = FaceByAge(start_);
        // fault: a repeat count of 0 as the step would never end the loop; it steps by one.
        const Integer step = std::max<Integer>(repeat_, 1);
        for (rt::Long i = start_; i <= end_; i += step) {
            if (option == 85) band_changed(static_cast<Integer>(i));
            fill(i, std::min<rt::Long>(i + step - 1, end_), at(i));
        }
    }

    void by_issue_age_offset() {
        if (!durational_end(true)) return;
        cap_at_maturity();
        rt::Long k = CoverageRecords(0).IssueAge;
        for (Integer t = start_; t <= end_; ++t, ++k) {
            base_ = base_for(t, 0);
            put_repeated(t, at(t + k));
        }
        value_ = RateValues(start_);
    }

    void by_band() {
        const Integer bands = ProductRecord.BandCount();
        for (Integer b = 1; b <= bands; ++b) {
            base_ = base_for(start_, b);
            RateValues(start_ + b - 1) = at(start_);
        }
        value_ = RateValues(start_);
        end_ = std::max<Integer>(end_, rt::to_integer(rt::Long{start_} + bands - 1));
    }

    void by_rate_key() {
        const Integer n = H(9) > 0 ? 40 : 1;
        for (Integer k = start_; k <= start_ + n; ++k) {
            base_ = base_for(start_, sel2_, static_cast<Integer>(k - start_));
            if (!file_.has_record(base_ + start_)) break;
            RateValues(k) = at(start_);
            end_ = std::max(end_, k);
        }
        value_ = RateValues(start_);
    }

    RateVectorFile& file_;
    Integer start_;
    Integer& end_;
    Integer repeat_;
    Integer sel1_, sel2_;
    Single& value_;
    rt::Long base_ = 0;
    Single amount_ = 0;
};

std::string number_text(double v) { return rt::Str(v); }

void report_missing_rate_file(const std::string& path) {
    const double rider = CaseValues.allocated() ? CaseValues(cv::MessageValue1) : 0;
    const double segment = CaseValues.allocated() ? CaseValues(cv::MessageValue2) : 0;
    set_report_text(rpt::MessageDetail, "Rate File: " + shown_path(path) + " not found!! (r=" + number_text(rider) +
                                            " f=" + number_text(segment));
    g_intEngineError = kErrRateFileMissing;
}

}  // namespace

void ReadRateFile(const std::string& file_name, Single& value, Integer option, Integer repeat,
                  Integer start_index, Integer& end_index, Integer last_index, Integer selector1,
                  Integer selector2) {
    Integer handled = 0;
    {
        std::string name = file_name;
        product_module().ReadProductRateFile(
            handled, RateReadArguments{name, value, option, repeat, start_index, end_index,
                                       last_index, selector1, selector2});
    }
    if (handled != 0) return;

    if (option == 99) {
        value = static_cast<Single>(rt::Val(file_name));
        RateFileHeader.clear();
        RateFileHeader(2) = start_index;
        RateFileHeader(3) = end_index;
        for (rt::Long i = start_index; i <= end_index; ++i) RateValues(i) = value;
        return;
    }

    const std::string path = RatesDir + file_name;
    std::shared_ptr<const FileContent> known = known_file(path);
    if (!known && !rt::file_exists(path)) {
        report_missing_rate_file(path);
        return;
    }
    RateVectorFile file;
    read_rate_vector(path, std::move(known), file, RateFileHeader);
    if (g_intEngineError > 0) return;
    try {
        RateRead read(file, start_index, end_index, repeat, selector1, selector2, value);
        if (!read.run(option)) {
            set_report_text(rpt::MessageDetail, file_name + rt::Str(rt::Long{option}) + " Invalid read option ");
            g_intEngineError = kErrReadOption;
        }
    } catch (const RateFileShort&) {
        set_file_error(kErrFileShort, shown_path(path));
    }
}

// ---- Rider.dat and GetRiderRates ----------------------------------------------------------

namespace {

// A Rider.dat record with what each read of it works out: its first file name as a
// number, whether it names a rider code, and its file names trimmed, "0" standing for a
// blank one.
struct RiderFileEntry {
    explicit RiderFileEntry(std::string_view bytes) : record(decode_rider_record(bytes)) {
        first_name_value = rt::Val(record.RateFileNames[0]);
        has_rider_code = !rt::Trim(record.RiderCode).empty();
        for (std::size_t j = 0; j < names.size(); ++j) {
            names[j] = rt::Trim(record.RateFileNames[j]);
            if (names[j].empty()) names[j] = "0";
        }
    }
    RiderFileRecord record;
    double first_name_value = 0;
    bool has_rider_code = false;
    std::array<std::string, 4> names;
};

// Rider.dat's records decoded from the content last read: every pass over the riders reads
// the same records again.
struct DecodedRiderFile {
    std::shared_ptr<const FileContent> content;
    std::vector<std::shared_ptr<const RiderFileEntry>> records;
};
DecodedRiderFile decoded_rider_file;

// The open Rider.dat's content, read through the open file and again once the file has been
// written since.
std::shared_ptr<const FileContent> rider_file_content() {
    const std::string& path = RiderFile->path();
    if (auto known = known_file(path)) return known;
    return cached_content(path, [] {
        RiderFile->seek(1);
        return RiderFile->get_fixed(static_cast<std::size_t>(RiderFile->lof()));
    });
}

std::shared_ptr<const RiderFileEntry> find_rider_file_entry(Integer record) {
    DecodedRiderFile& d = decoded_rider_file;
    if (auto content = rider_file_content(); content != d.content) {
        d.content = std::move(content);
        d.records.assign(d.content->bytes.size() / kRiderFileRecordSize, nullptr);
    }
    if (record < 1 || static_cast<std::size_t>(record) > d.records.size()) return nullptr;
    std::shared_ptr<const RiderFileEntry>& r = d.records[static_cast<std::size_t>(record - 1)];
    if (!r) {
        const auto at = static_cast<std::size_t>(record - 1) * kRiderFileRecordSize;
        r = std::make_shared<const RiderFileEntry>(std::string_view(d.content->bytes).substr(at, kRiderFileRecordSize));
    }
    return r;
}

// The Rider.dat record, or nullptr with 956 or 955 set.
std::shared_ptr<const RiderFileEntry> rider_file_entry(Integer record) {
    if (!RiderFile) OpenRiderFile();
    if (g_intEngineError > 0) return nullptr;
    std::shared_ptr<const RiderFileEntry> r = find_rider_file_entry(record);
    // fault: a record number past the end of Rider.dat would be read past the end of the
    // file; the read stops with the file refused as a short one (955).
    if (!r) set_file_error(kErrFileShort, shown_path(RiderFile->path()));
    return r;
}

}  // namespace

std::shared_ptr<const RiderFileRecord> find_rider_file_record(Integer record) {
    std::shared_ptr<const RiderFileEntry> e = find_rider_file_entry(record);
    return e ? std::shared_ptr<const RiderFileRecord>(e, &e->record) : nullptr;
}

std::optional<RiderFileRecord> read_rider_file_record(Integer record) {
    const std::shared_ptr<const RiderFileEntry> e = rider_file_entry(record);
    return e ? std::optional<RiderFileRecord>(e->record) : std::nullopt;
}

void OpenRiderFile() {
    RiderFile.reset();
    decoded_rider_file = {};
    const std::string path = RatesDir + "Rider.dat";
    if (!FileFound(path)) {
        set_file_error(kErrFileMissing, shown_path(path));
        return;
    }
    RiderFile.emplace(path, rt::FileMode::read);
}

namespace {

RiderRecord* rider_record(Integer rider) {
    if (!RiderRecords.allocated() || rider < RiderRecords.lbound() || rider > RiderRecords.ubound())
        return nullptr;
    return &RiderRecords(rider);
}

bool has_rate_row(Integer rider) {
    return rider > 0 && RiderRateMatrix.allocated() && rider >= RiderRateMatrix.lbound(1) &&
           rider <= RiderRateMatrix.ubound(1);
}

void clear_rider(Integer rider, Integer from_index, Single& rate) {
    rate = 0;
    if (RiderRecord* r = rider_record(rider)) {
        r->Active = 0;
        r->IssueRate = 0;
        r->Field11 = 0;
    }
    RateFileHeader.clear();
    for (rt::Long i = from_index; i <= g_intMaturityAge; ++i) RateValues(i) = 0;
}


void copy_to_rate_row(Integer rider, Integer from, Integer to) {
    if (!has_rate_row(rider)) return;
    const rt::Long last = std::min<rt::Long>(to, RiderRateMatrix.ubound(2));
    for (rt::Long a = from; a <= last; ++a) RiderRateMatrix(rider, a) = RateValues(a);
}

}  // namespace

void GetRiderRates(Integer rider, Integer record, Integer start_age, Single& rate, Integer selector1,
                   Integer offset, Integer selector2) {
    if (rider == 0 || record == 0) {
        clear_rider(rider, static_cast<Integer>(start_age + offset), rate);
        return;
    }
    const std::shared_ptr<const RiderFileEntry> entry = rider_file_entry(record);
    if (!entry) return;
    const RiderFileRecord* d = &entry->record;
    RiderRecord* r = rider_record(rider);
    rate = static_cast<Single>(entry->first_name_value);
    if (r) {
        r->Field1 = d->Description;
        if (entry->has_rider_code) r->RiderCode = d->RiderCode;
    }

    Integer years = d->Years;
    std::string kind = d->DurationKind;
    if (r && r->ToAge > 0) {
        years = r->ToAge;
        kind = "A";
    }
    g_intRiderYears = kind == "Y" ? static_cast<Integer>(years + offset)
                    : kind == "A" ? static_cast<Integer>(years - start_age + 1)
                                  : years;
    Integer segment_start = static_cast<Integer>(start_age + offset);
    const Integer limit = kind == "Y" ? static_cast<Integer>(years + segment_start) : years;
    g_sngMessageValue1 = limit;
    const Integer last_age = std::min({static_cast<Integer>(start_age + g_intRiderYears - 1), limit, g_intMaturityAge});

    bool active = false;
    for (int j = 0; j < 4; ++j) {
        const std::string& name = entry->names[static_cast<std::size_t>(j)];
        const Integer repeat = d->RepeatCounts[j];
        const std::string& seg_kind = d->SegmentKinds[j];
        Integer segment_end = last_age;
        const Integer end = seg_kind == "Y" ? static_cast<Integer>(d->SegmentEnds[j] + start_age - 1)
                                            : d->SegmentEnds[j];
        g_sngMessageValue1 = end;
        if (end < segment_start && seg_kind != "U") continue;
        if (seg_kind == "N") {
            // fault: a repeat count of 0 divides by zero; it counts as one.
            const Integer step = std::max<Integer>(repeat, 1);
            const Integer s = static_cast<Integer>((end - segment_start) % step);
            g_sngMessageValue2 = s + 1;
            segment_end = std::min<Integer>(static_cast<Integer>(end + step - (s + 1)), last_age);
        } else if (end < segment_end && seg_kind != "U") {
            segment_end = end;
        }
        CaseValues(cv::MessageValue1) = record;
        CaseValues(cv::MessageValue2) = j + 1;
        ReadRateFile(name, rate, d->ReadOption, repeat, segment_start, segment_end, last_age, selector1, selector2);
        if (g_intEngineError > 0) return;
        if (RateFileHeader(7) > 0) active = true;
        copy_to_rate_row(rider, segment_start, segment_end);
        if (j == 0 && r) r->IssueRate = rate;
        if (segment_end >= last_age) break;
        segment_start = static_cast<Integer>(segment_end + 1);
    }
    if (!r) return;
    r->ToAge = last_age;
    if (d->ControlValue != 99) r->Active = active ? 1 : 0;
}

void ShiftRateColumn(Integer rider, Integer from, Integer to, Integer last) {
    const Integer d = static_cast<Integer>(to - from);
    if (to >= from) {
        for (Integer a = from; a <= last - d; ++a) RiderRateMatrix(rider, a) = RiderRateMatrix(rider, a + d);
        for (Integer a = static_cast<Integer>(last - d + 1); a <= g_intMaturityAge; ++a) RiderRateMatrix(rider, a) = 0;
    } else {
        for (Integer a = last; a >= from; --a) RiderRateMatrix(rider, a) = RiderRateMatrix(rider, a + d);
        for (Integer a = static_cast<Integer>(last + 1); a <= g_intMaturityAge; ++a) RiderRateMatrix(rider, a) = 0;
    }
}

void reset_rate_files() {
    RateFileHeader.clear();
    RateValues.clear();
    g_intRiderYears = 0;
    RiderFile.reset();
    decoded_rider_file = {};
    forget_rate_files();
}

}  // namespace engine
