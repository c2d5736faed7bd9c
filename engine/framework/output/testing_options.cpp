#include "engine/framework/output/testing_options.h"

#include "runtime/paths.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace engine {
namespace {

// Every field in file order; one list serves reading and writing.
template <class Record, class Io>
void each_field(Record& r, Io&& io) {
    io(r.RecordId); io(r.RecordVersion); io(r.RecordLength); io(r.PrinterOption);
    io(r.DiskFileName, 20); io(r.DiskFileAppend); io(r.EngineRun);
    io(r.OldEngineSourcePath, 30); io(r.OldEngineSourceParameters, 30);
    io(r.RunImmediate); io(r.DetailStartYear); io(r.DetailStopYear); io(r.GuidelineDetail);
    io(r.BypassGuidelineTests); io(r.PremiumSummary); io(r.InputSummary); io(r.Reserved106);
    io(r.TestReport3); io(r.TestReport4); io(r.TestReport5); io(r.TestReport6);
    io(r.Destination); io(r.DestinationAppend); io(r.PdfFileName, 50); io(r.Reserved170, 180);
    io(r.XmlOutput); io(r.BridgeInfo); io(r.Reserved354);
    io(r.EngineSourcePath, 30); io(r.EngineSourceParameters, 30);
    io(r.ShowSolveMonthlyDetail); io(r.PrintEngineRun); io(r.TraceLookupTable); io(r.TraceSectionNumber);
    io(r.Reserved424, 692);
}

struct Writer {
    rt::ByteWriter& w;
    void operator()(const Integer& v) { w.put(v); }
    void operator()(const std::string& s, std::size_t width) {
        // Stored bytes go back as they are; a short text is blank-padded.
        w.put_bytes(fixed_text(s, width));
    }
};

struct Reader {
    rt::ByteReader& r;
    void operator()(Integer& v) { r.get(v); }
    void operator()(std::string& s, std::size_t width) { s = r.get_fixed(width); }
};

}  // namespace

TestingOptionsRecord::TestingOptionsRecord() {
    each_field(*this, [](auto& field, std::size_t width = 0) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) field.assign(width, '\0');
    });
}

void TestingOptionsRecord::stamp_header() {
    RecordId = kTestingRecordId;
    RecordVersion = kTestingRecordVersion;
    RecordLength = static_cast<Integer>(kTestingRecordSize);
}

std::string fixed_text(std::string_view value, std::size_t width) {
    return rt::pad_right(value.substr(0, std::min(value.size(), width)), width);
}

std::string to_bytes(const TestingOptionsRecord& record) {
    rt::ByteWriter w;
    each_field(record, Writer{w});
    return w.take();
}

TestingOptionsRecord from_bytes(std::string_view bytes) {
    if (bytes.size() != kTestingRecordSize) rt::raise(rt::err::bad_record_length, "TestingOptions");
    TestingOptionsRecord record;
    rt::ByteReader r(bytes);
    each_field(record, Reader{r});
    return record;
}

TestingOptionsRecord read_testing_options(std::string_view path) {
    if (rt::file_exists(path) && rt::file_len(path) != static_cast<std::int64_t>(kTestingRecordSize))
        rt::kill(path);
    if (!rt::file_exists(path)) return TestingOptionsRecord{};
    return from_bytes(rt::read_file(path));
}

void write_testing_options(std::string_view path, const TestingOptionsRecord& record) {
    rt::replace_file(path, to_bytes(record));
}

}  // namespace engine
