#include "engine/framework/reports/report_definition.h"

namespace engine {
namespace {

constexpr std::size_t kReservedAfterNumber = 42;
constexpr std::size_t kReservedAfterColumns = 808;
constexpr std::size_t kReservedAfterGroups = 482;
constexpr int kReservedStrings = 5;
constexpr rt::Long kColumnSlots = kMaxReportColumns + 1;

// The record's fields in file order, for reading and for writing alike, up to the reserved
// tail that nothing reads.
template <class Io, class Def>
void transfer_fields(Io& io, Def& d) {
    io.field(d.FileId);
    io.field(d.Version);
    io.field(d.MinLength);
    io.field(d.ReportNumber);
    io.reserved(kReservedAfterNumber);
    io.reserved_strings();
    io.field(d.ColumnCount);
    io.field(d.UnderlineHeadings);
    io.field(d.HeadingRuleStyle);
    io.strings(d.HeadingText);
    io.reserved(std::size_t(kColumnSlots * kHeadingLines));
    io.field(d.HeadingExpand);
    io.strings(d.ColumnGroup);
    io.field(d.ColumnNumber);
    io.field(d.LedgerColumn);
    io.reserved(std::size_t(2 * 2 * kColumnSlots));
    io.field(d.ColumnLastYear);
    io.field(d.MarkerYear);
    io.field(d.TotalType);
    io.field(d.ColumnClickCommand);
    io.strings(d.ColumnFormat);
    io.reserved(std::size_t(kColumnSlots));
    io.field(d.HeadingStyle);
    io.field(d.HeadingItalic);
    io.field(d.ColumnGap);
    io.field(d.MarkerCode);
    io.field(d.NoHeadingRule);
    io.field(d.HeadingBold);
    io.reserved(kReservedAfterColumns);
    io.reserved_strings();
    io.field(d.GroupCount);
    io.field(d.GroupFirstColumn);
    io.field(d.GroupLastColumn);
    io.strings(d.GroupText);
    io.field(d.GroupStyle);
    io.field(d.GroupItalic);
    io.field(d.GroupKind);
    io.field(d.GroupRuleStyle);
    io.field(d.GroupFlush);
}

template <class Io>
void transfer_tail(Io& io) {
    io.reserved(kReservedAfterGroups);
    io.reserved_strings();
}

struct Reading {
    rt::ByteReader& in;
    template <class T>
    void field(T& v) { in.get(v); }
    template <class A>
    void strings(A& a) {
        for (std::string& s : a) s = in.get_string();
    }
    void reserved(std::size_t n) { in.skip(n); }
    void reserved_strings() {
        for (int i = 0; i < kReservedStrings; ++i) in.get_string();
    }
};

struct Writing {
    rt::ByteWriter& out;
    template <class T>
    void field(const T& v) { out.put(v); }
    template <class A>
    void strings(const A& a) {
        for (const std::string& s : a) out.put_string(s);
    }
    void reserved(std::size_t n) { out.put_bytes(std::string(n, '\0')); }
    void reserved_strings() {
        for (int i = 0; i < kReservedStrings; ++i) out.put_string("");
    }
};

}  // namespace

void read_report_definition(rt::ByteReader& in, ReportDefinition& def) {
    Reading io{in};
    transfer_fields(io, def);
    try {
        transfer_tail(io);
    } catch (const rt::Error&) {
        in.seek(in.position() + in.remaining());  // the file ends in the reserved tail: read as empty
    }
}

void write_report_definition(rt::ByteWriter& out, const ReportDefinition& def) {
    Writing io{out};
    transfer_fields(io, def);
    transfer_tail(io);
}

std::string report_definition_fault(const ReportDefinition& d) {
    const std::string report = "report " + std::to_string(d.ReportNumber) + ": ";
    if (d.ColumnCount > kMaxReportColumns)
        return report + "column count " + std::to_string(d.ColumnCount) + " above 30";
    // fault: a group count past the group tables, or a group over columns the table does not
    // have, sends the composer to group entries and column edges outside their tables (or to
    // edges no column of this table set), so such a record is refused as a damaged file.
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
