#pragma once
// The bridge file: one calculated case handed from a calculation engine to the print engine
// and the main program's summaries. A binary dump of the case arrays in a fixed order, with
// bounds up front and three marks that tell a reader how far the writer got.
#include <string>

#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;
using rt::Long;

inline constexpr Integer kBridgeFileId = 700;
inline constexpr Integer kBridgeFormatVersion = 55;
inline constexpr Integer kBridgeVersionLimit = 125;
inline constexpr Integer kLedgerSinglesTag = 8196;
inline constexpr Long kBridgeFirstMark = 32924;
inline constexpr Long kBridgeSecondMark = 111699;
inline constexpr Long kBridgeEndMark = 99111699;
inline constexpr std::size_t kBridgeTitleWidth = 75;

// On-disk sizes of the fixed records.
inline constexpr std::size_t kCoverageRecordBytes = 92;
inline constexpr std::size_t kBenefitRecordBytes = 249;
inline constexpr std::size_t kRiderRecordBytes = 256;

// Writes the case arrays to `path` through a temporary file renamed into place, so a reader
// never meets half a file. A failed write sets g_intEngineError to the run-time error number
// with the path in ReportText(rpt::MissingFile).
void WriteBridgeFile(const std::string& path);

// Reads the file into the case arrays and globals. g_intEngineError: 0 loaded; 956 missing,
// 955 too short for what its bounds promise, 957 not a bridge file (or impossible bounds),
// 958 too new, a foreign matrix type or a mark out of place (detail in ReportText(rpt::MessageItem) and
// message values 3 and 4). A print run (ControlText(ctl_text::PlanText) ending in "PRINT") stops after the
// first mark.
void LoadBridgeFile(const std::string& path);

// The title the writer puts at offset 6: "Print report " & date & time & " " & company & " ".
std::string bridge_title(double now, const std::string& company);

}  // namespace engine
