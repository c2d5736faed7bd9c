#include "engine/framework/reports/report_definition.h"

namespace engine {
namespace {

constexpr std::size_t kReservedAfterNumber = 42;
constexpr std::size_t kReservedAfterColumns = 808;
constexpr std::size_t kReservedAfterGroups = 482;
constexpr int kReservedStrings = 5;
constexpr rt::Long kColumnSlots = kMaxReportColumns + 1;
constexpr rt::Long kGroupSlots = kMaxColumnGroups + 1;

void skip_strings(rt::ByteReader& in) {
    for (int i = 0; i < kReservedStrings; ++i) in.get_string();
}
void put_empty_strings(rt::ByteWriter& out) {
    for (int i = 0; i < kReservedStrings; ++i) out.put_string("");
}
void get_strings(rt::ByteReader& in, rt::Array<std::string>& a) {
    for (std::string& s : a) s = in.get_string();
}
void get_strings(rt::ByteReader& in, rt::Array2<std::string>& a) {
    for (std::string& s : a) s = in.get_string();
}
template <class A>
void put_strings(rt::ByteWriter& out, const A& a) {
    for (const std::string& s : a) out.put_string(s);
}

}  // namespace

void read_report_definition(rt::ByteReader& in, ReportDefinition& d) {
    in.get(d.FileId);
    in.get(d.Version);
    in.get(d.MinLength);
    in.get(d.ReportNumber);
    in.skip(kReservedAfterNumber);
    skip_strings(in);
    in.get(d.ColumnCount);
    in.get(d.UnderlineHeadings);
    in.get(d.HeadingRuleStyle);
    get_strings(in, d.HeadingText);
    in.skip(std::size_t(kColumnSlots * kHeadingLines));
    in.get(d.HeadingExpand);
    get_strings(in, d.ColumnGroup);
    in.get(d.ColumnNumber);
    in.get(d.LedgerColumn);
    in.skip(std::size_t(2 * 2 * kColumnSlots));
    in.get(d.ColumnLastYear);
    in.get(d.MarkerYear);
    in.get(d.TotalType);
    in.get(d.ColumnClickCommand);
    get_strings(in, d.ColumnFormat);
    in.skip(std::size_t(kColumnSlots));
    in.get(d.HeadingStyle);
    in.get(d.HeadingItalic);
    in.get(d.ColumnGap);
    in.get(d.MarkerCode);
    in.get(d.NoHeadingRule);
    in.get(d.HeadingBold);
    in.skip(kReservedAfterColumns);
    skip_strings(in);
    in.get(d.GroupCount);
    in.get(d.GroupFirstColumn);
    in.get(d.GroupLastColumn);
    get_strings(in, d.GroupText);
    in.get(d.GroupStyle);
    in.get(d.GroupItalic);
    in.get(d.GroupKind);
    in.get(d.GroupRuleStyle);
    in.get(d.GroupFlush);
    in.skip(kReservedAfterGroups);
    skip_strings(in);
}

void write_report_definition(rt::ByteWriter& out, const ReportDefinition& d) {
    out.put(d.FileId);
    out.put(d.Version);
    out.put(d.MinLength);
    out.put(d.ReportNumber);
    out.put_bytes(std::string(kReservedAfterNumber, '\0'));
    put_empty_strings(out);
    out.put(d.ColumnCount);
    out.put(d.UnderlineHeadings);
    out.put(d.HeadingRuleStyle);
    put_strings(out, d.HeadingText);
    out.put_bytes(std::string(std::size_t(kColumnSlots * kHeadingLines), '\0'));
    out.put(d.HeadingExpand);
    put_strings(out, d.ColumnGroup);
    out.put(d.ColumnNumber);
    out.put(d.LedgerColumn);
    out.put_bytes(std::string(std::size_t(2 * 2 * kColumnSlots), '\0'));
    out.put(d.ColumnLastYear);
    out.put(d.MarkerYear);
    out.put(d.TotalType);
    out.put(d.ColumnClickCommand);
    put_strings(out, d.ColumnFormat);
    out.put_bytes(std::string(std::size_t(kColumnSlots), '\0'));
    out.put(d.HeadingStyle);
    out.put(d.HeadingItalic);
    out.put(d.ColumnGap);
    out.put(d.MarkerCode);
    out.put(d.NoHeadingRule);
    out.put(d.HeadingBold);
    out.put_bytes(std::string(kReservedAfterColumns, '\0'));
    put_empty_strings(out);
    out.put(d.GroupCount);
    out.put(d.GroupFirstColumn);
    out.put(d.GroupLastColumn);
    put_strings(out, d.GroupText);
    out.put(d.GroupStyle);
    out.put(d.GroupItalic);
    out.put(d.GroupKind);
    out.put(d.GroupRuleStyle);
    out.put(d.GroupFlush);
    out.put_bytes(std::string(kReservedAfterGroups, '\0'));
    put_empty_strings(out);
}

std::string report_definition_fault(const ReportDefinition& d) {
    const std::string report = "report " + std::to_string(d.ReportNumber) + ": ";
    if (d.ColumnCount < 1 || d.ColumnCount > kMaxReportColumns)
        return report + "column count " + std::to_string(d.ColumnCount) + " outside 1 to 30";
    if (d.GroupCount < 0 || d.GroupCount > kMaxColumnGroups)
        return report + "group count " + std::to_string(d.GroupCount) + " outside 0 to 15";
    for (Integer g = 1; g <= d.GroupCount; ++g) {
        const Integer first = d.GroupFirstColumn(g), last = d.GroupLastColumn(g);
        if (first < 1 || last < first || last > d.ColumnCount)
            return report + "group " + std::to_string(g) + " spans columns " + std::to_string(first) + " to " +
                   std::to_string(last) + " of " + std::to_string(d.ColumnCount);
    }
    return {};
}

}  // namespace engine
