#pragma once
// One record of a report definition file (<pp>Ledg.RPT): the columns of a ledger report,
// their headings, masks, totals and markers, and the spanning column groups. Records follow
// one another with no padding; strings carry a 16-bit length, so records vary in length.
// Reserved fields are skipped on reading and written as zeros and empty strings.
#include <string>

#include "runtime/bounded_array.h"
#include "runtime/record_file.h"

namespace engine {

using rt::Byte;
using rt::Integer;

inline constexpr Integer kReportFileId = 800;
inline constexpr Integer kReportFileVersionLimit = 20;
inline constexpr Integer kMaxReportColumns = 30;
inline constexpr Integer kMaxColumnGroups = 15;
inline constexpr Integer kHeadingLines = 6;
// A record with every string empty.
inline constexpr std::size_t kEmptyReportRecordSize = 3384;

struct ReportDefinition {
    Integer FileId = 0;
    Integer Version = 0;
    Integer MinLength = 0;
    Integer ReportNumber = 0;
    Integer ColumnCount = 0;
    Byte UnderlineHeadings = 0;
    Integer HeadingRuleStyle = 0;
    rt::Array2<std::string> HeadingText{0, kMaxReportColumns, 1, kHeadingLines};
    rt::Array2<Byte> HeadingExpand{0, kMaxReportColumns, 1, kHeadingLines};
    rt::Array<std::string> ColumnGroup{0, kMaxReportColumns};
    rt::Array<Integer> ColumnNumber{0, kMaxReportColumns};
    rt::Array<Integer> LedgerColumn{0, kMaxReportColumns};
    rt::Array<Byte> ColumnLastYear{0, kMaxReportColumns};
    rt::Array<Byte> MarkerYear{0, kMaxReportColumns};
    rt::Array<Integer> TotalType{0, kMaxReportColumns};
    rt::Array<rt::Long> ColumnClickCommand{0, kMaxReportColumns};
    rt::Array<std::string> ColumnFormat{0, kMaxReportColumns};
    rt::Array<Integer> HeadingStyle{0, kMaxReportColumns};
    rt::Array<Integer> HeadingItalic{0, kMaxReportColumns};
    rt::Array<Integer> ColumnGap{0, kMaxReportColumns};
    rt::Array<Integer> MarkerCode{0, kMaxReportColumns};
    rt::Array<Integer> NoHeadingRule{0, kMaxReportColumns};
    rt::Array<Integer> HeadingBold{0, kMaxReportColumns};
    Integer GroupCount = 0;
    rt::Array<Integer> GroupFirstColumn{0, kMaxColumnGroups};
    rt::Array<Integer> GroupLastColumn{0, kMaxColumnGroups};
    rt::Array<std::string> GroupText{0, kMaxColumnGroups};
    rt::Array<Integer> GroupStyle{0, kMaxColumnGroups};
    rt::Array<Integer> GroupItalic{0, kMaxColumnGroups};
    rt::Array<Integer> GroupKind{0, kMaxColumnGroups};
    rt::Array<Integer> GroupRuleStyle{0, kMaxColumnGroups};
    rt::Array<Byte> GroupFlush{0, kMaxColumnGroups};
};

// Reads one record. A record cut short in its fields raises 62 (the reader's end of data);
// one cut in the reserved tail after them reads to the end of the data.
void read_report_definition(rt::ByteReader& in, ReportDefinition& def);
void write_report_definition(rt::ByteWriter& out, const ReportDefinition& def);

// Empty when the record's counts and column indexes fit its tables, else what is wrong.
std::string report_definition_fault(const ReportDefinition& def);

}  // namespace engine
