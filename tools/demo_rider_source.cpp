#include "tools/demo_rider_source.h"

#include "engine/framework/core/rate_file_writer.h"
#include "runtime/strings.h"
#include "tools/demo_source_text.h"

namespace demo {

namespace {

constexpr std::string_view kHeading = "record,description,code,option,years,kind,control,segments";

struct RowReader {
    const std::string& source;
    const CsvRow& row;

    [[noreturn]] void fail(const std::string& message) const { throw SourceError(source, row.line, message); }

    rt::Integer integer(const std::string& text) const {
        const std::string t = rt::Trim(text);
        std::size_t used = 0;
        int v = 0;
        try {
            v = std::stoi(t, &used);
        } catch (const std::exception&) {
            fail("\"" + text + "\" is not a whole number");
        }
        if (used != t.size() || v < -32768 || v > 32767) fail("\"" + text + "\" is not a whole number");
        return rt::Integer(v);
    }

    std::string text(const std::string& t, std::size_t width, const char* what) const {
        if (t.size() > width) fail(std::string(what) + " holds at most " + std::to_string(width) + " characters");
        return t;
    }
};

void read_segments(const RowReader& in, const std::string& text, engine::RiderFileRecord& r) {
    const std::vector<std::string> groups = rt::Split(rt::Trim(text), " ");
    if (groups.empty() || groups.size() > 4) in.fail("a record has one to four segments");
    for (std::size_t j = 0; j < groups.size(); ++j) {
        const std::vector<std::string> parts = rt::Split(groups[j], "/");
        if (parts.size() != 4) in.fail("a segment reads file/repeat/end/kind");
        r.RateFileNames[j] = in.text(parts[0], 12, "a rate-file name");
        r.RepeatCounts[j] = in.integer(parts[1]);
        r.SegmentEnds[j] = in.integer(parts[2]);
        r.SegmentKinds[j] = in.text(parts[3], 1, "a segment kind");
    }
}

engine::RiderFileRecord read_rider(const RowReader& in) {
    const std::vector<std::string>& c = in.row.cells;
    if (c.size() != 8) in.fail("expected " + std::string(kHeading));
    engine::RiderFileRecord r;
    r.Description = in.text(c[1], 40, "the description");
    r.RiderCode = in.text(c[2], 5, "the rider code");
    r.ReadOption = in.integer(c[3]);
    r.Years = in.integer(c[4]);
    r.DurationKind = in.text(c[5], 1, "the duration kind");
    r.ControlValue = in.integer(c[6]);
    read_segments(in, c[7], r);
    return r;
}

std::string segment_text(const engine::RiderFileRecord& r) {
    std::string out;
    for (int j = 0; j < 4; ++j) {
        const std::string name = rt::RTrim(r.RateFileNames[j]), kind = rt::RTrim(r.SegmentKinds[j]);
        if (j > 0 && name.empty() && r.RepeatCounts[j] == 0 && r.SegmentEnds[j] == 0 && kind.empty()) continue;
        out += (out.empty() ? "" : " ") + name + "/" + std::to_string(r.RepeatCounts[j]) + "/" +
               std::to_string(r.SegmentEnds[j]) + "/" + kind;
    }
    return out;
}

}  // namespace

std::vector<engine::RiderFileRecord> compile_riders(std::string_view text, const std::string& source) {
    std::vector<engine::RiderFileRecord> records;
    for (const CsvRow& row : parse_csv(text, source, kHeading)) {
        const RowReader in{source, row};
        if (row.cells.empty() || in.integer(row.cells[0]) != rt::Integer(records.size() + 1))
            in.fail("records are numbered 1, 2, ... in order; expected " + std::to_string(records.size() + 1));
        records.push_back(read_rider(in));
    }
    if (records.empty()) throw SourceError(source, 0, "no rider records");
    return records;
}

std::string riders_file_from_source(std::string_view text, const std::string& source) {
    return engine::rider_file_bytes(compile_riders(text, source));
}

std::string riders_source_text(std::string_view file) {
    std::string out = "# Rider.dat: " + std::to_string(file.size() / engine::kRiderFileRecordSize) + " records\n" +
                      std::string(kHeading) + "\n";
    for (std::size_t n = 0; (n + 1) * engine::kRiderFileRecordSize <= file.size(); ++n) {
        const engine::RiderFileRecord r =
            engine::decode_rider_record(file.substr(n * engine::kRiderFileRecordSize, engine::kRiderFileRecordSize));
        out += std::to_string(n + 1) + "," + rt::RTrim(r.Description) + "," + rt::RTrim(r.RiderCode) + "," +
               std::to_string(r.ReadOption) + "," + std::to_string(r.Years) + "," + rt::RTrim(r.DurationKind) + "," +
               std::to_string(r.ControlValue) + "," + segment_text(r) + "\n";
    }
    return out;
}

}  // namespace demo
