#include "engine/framework/output/testing_option_fields.h"

namespace engine {
namespace {

using namespace testing_field;

constexpr TestingField kFields[] = {
    RecordId, RecordVersion, RecordLength, PrinterOptions, DiskFileName, PrintAppend, RunOptions,
    OldEngineSourcePath, OldEngineSourceParameters, RunImmediate, DetailStartYear, DetailStopYear,
    GuidelineDetail, BypassGuideTests, PremiumSummary, InputSummary, TestReport3, TestReport4, TestReport5,
    TestReport6, Destination, DestinationAppend, PdfFileName, XmlOutput, BridgeInfo, EngineSourcePath,
    EngineSourceParameters, ShowSolveDetail, RunOptionsPE, TraceLookup, TraceSection,
};

void require(const TestingField& field, bool text) {
    if (field.text != text) rt::raise(rt::err::type_mismatch, "TestingOptions", "Type mismatch");
}

}  // namespace

std::span<const TestingField> testing_fields() { return kFields; }

Integer testing_value(const TestingOptionsRecord& record, const TestingField& field) {
    require(field, false);
    return record.integer_at(field.offset);
}

void set_testing_value(TestingOptionsRecord& record, const TestingField& field, Integer value) {
    require(field, false);
    record.set_integer(field.offset, value);
}

std::string testing_text(const TestingOptionsRecord& record, const TestingField& field) {
    require(field, true);
    return record.text_at(field.offset, field.width);
}

void set_testing_text(TestingOptionsRecord& record, const TestingField& field, std::string_view value) {
    require(field, true);
    record.set_text(field.offset, field.width, value);
}

}  // namespace engine
