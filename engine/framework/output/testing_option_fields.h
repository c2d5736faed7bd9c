#pragma once
// Where each testing option lives in the 1116-byte Testing.cfg record, and typed
// access to it. The record and its file belong to the engine core (TestingOptions,
// TestingConfig); this is the field layout the options dialog, the output run and
// the print engine read and write. Bytes outside the fields are never touched.
#include <span>
#include <string>
#include <string_view>

#include "engine/framework/core/testing_options.h"

namespace engine {

struct TestingField {
    const char* name;    // the dialog control it belongs to
    std::size_t offset;  // from 0
    std::size_t width;   // 2 for a number
    bool text;
};

namespace testing_field {
inline constexpr TestingField RecordId{"RecordId", 0, 2, false};
inline constexpr TestingField RecordVersion{"RecordVersion", 2, 2, false};
inline constexpr TestingField RecordLength{"RecordLength", 4, 2, false};
inline constexpr TestingField PrinterOptions{"PrinterOptions", 6, 2, false};  // 0 Print, 1 Disk File, 2 Both
inline constexpr TestingField DiskFileName{"Fld(0)", 8, 20, true};
inline constexpr TestingField PrintAppend{"PrintAppendCk", 28, 2, false};
inline constexpr TestingField RunOptions{"RunOptions", 30, 2, false};  // 0 Executable, 1 Source Code
inline constexpr TestingField OldEngineSourcePath{"Fld(2)", 32, 30, true};
inline constexpr TestingField OldEngineSourceParameters{"Fld(4)", 62, 30, true};
inline constexpr TestingField RunImmediate{"RunImmediateCk", 92, 2, false};
inline constexpr TestingField DetailStartYear{"Fld(5)", 94, 2, false};
inline constexpr TestingField DetailStopYear{"Fld(6)", 96, 2, false};
inline constexpr TestingField GuidelineDetail{"GuidelineDetailCk", 98, 2, false};
inline constexpr TestingField BypassGuideTests{"BypassGuideCk", 100, 2, false};
inline constexpr TestingField PremiumSummary{"OutputOptsCk(0)", 102, 2, false};
inline constexpr TestingField InputSummary{"OutputOptsCk(5)", 104, 2, false};
inline constexpr TestingField TestReport3{"OutputOptsCk(1)", 108, 2, false};
inline constexpr TestingField TestReport4{"OutputOptsCk(2)", 110, 2, false};
inline constexpr TestingField TestReport5{"OutputOptsCk(3)", 112, 2, false};
inline constexpr TestingField TestReport6{"OutputOptsCk(4)", 114, 2, false};
inline constexpr TestingField Destination{"HTMLcmb", 116, 2, false};  // 0 Printer, 1 PDF File
inline constexpr TestingField DestinationAppend{"HTMLAppendck", 118, 2, false};
inline constexpr TestingField PdfFileName{"Fld(7)", 120, 50, true};
inline constexpr TestingField XmlOutput{"OutputOptsCk(6)", 350, 2, false};
inline constexpr TestingField BridgeInfo{"BridgeInfoCk", 352, 2, false};
inline constexpr TestingField EngineSourcePath{"Fld(1)", 356, 30, true};
inline constexpr TestingField EngineSourceParameters{"Fld(3)", 386, 30, true};
inline constexpr TestingField ShowSolveDetail{"ShowsolveDetchk", 416, 2, false};
inline constexpr TestingField RunOptionsPE{"RunOptionsPE", 418, 2, false};  // 0, 1, 2 None for Shift-F6
inline constexpr TestingField TraceLookup{"TraceChk", 420, 2, false};
inline constexpr TestingField TraceSection{"TraceSectNum", 422, 2, false};  // 0 = all sections
}  // namespace testing_field

// Every field, in record order; the reserved ranges are not among them.
std::span<const TestingField> testing_fields();

// A number field; a text field raises 13 (type mismatch).
Integer testing_value(const TestingOptionsRecord& record, const TestingField& field);
void set_testing_value(TestingOptionsRecord& record, const TestingField& field, Integer value);
// A text field as stored (padding included); a number field raises 13.
std::string testing_text(const TestingOptionsRecord& record, const TestingField& field);
// Blank-padded or cut to the field's width.
void set_testing_text(TestingOptionsRecord& record, const TestingField& field, std::string_view value);

}  // namespace engine
