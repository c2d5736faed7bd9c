#pragma once
// The testing options record: the 1116 bytes of Testing.cfg in the user folder.
// Integers are 16-bit little-endian; texts are fixed-width Windows-1252 as stored
// (blank-padded when the dialog writes them, zero bytes in a cleared record).
// Reserved ranges keep the bytes they were read with.
#include <string>
#include <string_view>

#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;

inline constexpr std::size_t kTestingRecordSize = 1116;
inline constexpr Integer kTestingRecordId = 850;
inline constexpr Integer kTestingRecordVersion = 11;

struct TestingOptionsRecord {
    TestingOptionsRecord();

    Integer RecordId = 0;
    Integer RecordVersion = 0;
    Integer RecordLength = 0;
    Integer PrinterOption = 0;             // 0 Print, 1 Disk File, 2 Both
    std::string DiskFileName;              // 20
    Integer DiskFileAppend = 0;
    Integer EngineRun = 0;                 // 0 Executable, 1 Source Code
    std::string OldEngineSourcePath;       // 30
    std::string OldEngineSourceParameters; // 30
    Integer RunImmediate = 0;
    Integer DetailStartYear = 0;
    Integer DetailStopYear = 0;
    Integer GuidelineDetail = 0;
    Integer BypassGuidelineTests = 0;
    Integer PremiumSummary = 0;
    Integer InputSummary = 0;
    Integer Reserved106 = 0;
    Integer TestReport3 = 0;
    Integer TestReport4 = 0;
    Integer TestReport5 = 0;
    Integer TestReport6 = 0;
    Integer Destination = 0;               // 0 Printer, 1 PDF File
    Integer DestinationAppend = 0;
    std::string PdfFileName;               // 50
    std::string Reserved170;               // 180
    Integer XmlOutput = 0;
    Integer BridgeInfo = 0;
    Integer Reserved354 = 0;
    std::string EngineSourcePath;          // 30
    std::string EngineSourceParameters;    // 30
    Integer ShowSolveMonthlyDetail = 0;
    Integer PrintEngineRun = 0;            // 0 Executable, 1 Source Code, 2 None for Shift-F6
    Integer TraceLookupTable = 0;
    Integer TraceSectionNumber = 0;        // 0 = all sections
    std::string Reserved424;               // 692

    // Sets the three header fields as a saved record carries them.
    void stamp_header();
};

// A text for a fixed-width field: cut or padded with blanks.
std::string fixed_text(std::string_view value, std::size_t width);

std::string to_bytes(const TestingOptionsRecord& record);
// Exactly kTestingRecordSize bytes, or raises 59 (bad record length).
TestingOptionsRecord from_bytes(std::string_view bytes);

// Reads the record from `path`. A file of any other length is deleted first; no
// file gives a record of zero bytes.
TestingOptionsRecord read_testing_options(std::string_view path);
// Writes the record to `path` in one piece.
void write_testing_options(std::string_view path, const TestingOptionsRecord& record);

}  // namespace engine
