#include "tools/report_definition_text.h"

#include <map>
#include <sstream>
#include <vector>

#include "engine/framework/reports/report_definition.h"
#include "runtime/basic_types.h"
#include "runtime/cp1252.h"

namespace tools {

using engine::ReportDefinition;
using rt::Integer;

namespace {

std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = s.find(sep, start);
        parts.push_back(
            trim_field(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

Integer integer(const std::string& text, int line, const char* what) {
    return Integer(source_number(text, line, -32768, 32767, what));
}
rt::Byte byte(const std::string& text, int line, const char* what) {
    return rt::Byte(source_number(text, line, 0, 255, what));
}

// "key=value" options after the fixed fields.
std::map<std::string, std::string> options(const std::string& text, int line, std::initializer_list<const char*> known) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        const std::size_t eq = word.find('=');
        const std::string key = word.substr(0, eq);
        bool ok = eq != std::string::npos;
        if (ok) {
            ok = false;
            for (const char* k : known) ok = ok || key == k;
        }
        if (!ok) throw ReportTextError(line, "unknown option " + word);
        out[key] = word.substr(eq + 1);
    }
    return out;
}

struct Compiler {
    std::vector<ReportDefinition> reports;
    int line = 0;

    ReportDefinition& current() {
        if (reports.empty()) throw ReportTextError(line, "a [report n] section must come first");
        return reports.back();
    }

    void section(const std::string& text) {
        const std::string inner = trim_field(text.substr(1, text.size() - 2));
        if (inner.rfind("report ", 0) != 0) throw ReportTextError(line, "unknown section " + text);
        ReportDefinition d;
        d.FileId = engine::kReportFileId;
        d.Version = 1;
        d.MinLength = 6;
        d.ReportNumber = integer(trim_field(inner.substr(7)), line, "report number");
        reports.push_back(std::move(d));
    }

    void setting(const std::string& key, const std::string& value) {
        ReportDefinition& d = current();
        if (key == "version") d.Version = integer(value, line, "version");
        else if (key == "min_length") d.MinLength = integer(value, line, "min_length");
        else if (key == "underline_headings") d.UnderlineHeadings = byte(value, line, "underline_headings");
        else if (key == "heading_rule_style") d.HeadingRuleStyle = integer(value, line, "heading_rule_style");
        else if (key == "column") column(d, value);
        else if (key == "group") group(d, value);
        else throw ReportTextError(line, "unknown key " + key);
    }

    void column(ReportDefinition& d, const std::string& value) {
        const std::vector<std::string> f = split(value, '|');
        if (f.size() < 6 || f.size() > 7) throw ReportTextError(line, "a column needs 6 fields and options");
        if (d.ColumnCount == engine::kMaxReportColumns) throw ReportTextError(line, "more than 30 columns");
        const Integer c = ++d.ColumnCount;
        column_code(d, c, f[0]);
        headings(d, c, f[1]);
        d.ColumnFormat(c) = f[2];
        d.TotalType(c) = integer(f[3], line, "total type");
        d.ColumnGap(c) = integer(f[4], line, "gap");
        d.MarkerCode(c) = integer(f[5], line, "marker");
        column_options(d, c, f.size() == 7 ? f[6] : std::string());
    }

    void column_code(ReportDefinition& d, Integer c, const std::string& code) {
        std::size_t digits = code.rfind('-', 0) == 0 ? 1 : 0;
        while (digits < code.size() && std::isdigit(static_cast<unsigned char>(code[digits]))) ++digits;
        d.ColumnNumber(c) = integer(code.substr(0, digits), line, "column code");
        d.ColumnGroup(c) = code.substr(digits);
    }

    void headings(ReportDefinition& d, Integer c, const std::string& text) {
        if (text.empty()) return;
        const std::vector<std::string> lines = split(text, '/');
        if (lines.size() > std::size_t(engine::kHeadingLines)) throw ReportTextError(line, "more than 6 heading lines");
        const Integer first = Integer(engine::kHeadingLines - lines.size() + 1);
        for (std::size_t i = 0; i < lines.size(); ++i)
            d.HeadingText(c, first + Integer(i)) = rt::utf8_to_cp1252(lines[i]);
    }

    void column_options(ReportDefinition& d, Integer c, const std::string& text) {
        const auto o = options(text, line,
                               {"last", "mark_year", "click", "style", "italic", "bold", "no_rule", "expand", "ledger"});
        for (const auto& [key, v] : o) {
            if (key == "last") d.ColumnLastYear(c) = byte(v, line, "last");
            else if (key == "mark_year") d.MarkerYear(c) = byte(v, line, "mark_year");
            else if (key == "click")
                d.ColumnClickCommand(c) = rt::Long(source_number(v, line, INT32_MIN, INT32_MAX, "click"));
            else if (key == "style") d.HeadingStyle(c) = integer(v, line, "style");
            else if (key == "italic") d.HeadingItalic(c) = integer(v, line, "italic");
            else if (key == "bold") d.HeadingBold(c) = integer(v, line, "bold");
            else if (key == "no_rule") d.NoHeadingRule(c) = integer(v, line, "no_rule");
            else if (key == "ledger") d.LedgerColumn(c) = integer(v, line, "ledger");
            else expand_rows(d, c, v);
        }
    }

    void expand_rows(ReportDefinition& d, Integer c, const std::string& rows) {
        for (char r : rows) {
            if (r < '1' || r > '6') throw ReportTextError(line, "expand names heading lines 1 to 6");
            d.HeadingExpand(c, r - '0') = 1;
        }
    }

    void group(ReportDefinition& d, const std::string& value) {
        const std::vector<std::string> f = split(value, '|');
        if (f.size() < 2 || f.size() > 3) throw ReportTextError(line, "a group needs its columns, text and options");
        if (d.GroupCount == engine::kMaxColumnGroups) throw ReportTextError(line, "more than 15 groups");
        const Integer g = ++d.GroupCount;
        const std::size_t dash = f[0].find('-', 1);
        if (dash == std::string::npos) throw ReportTextError(line, "group columns are written first-last");
        d.GroupFirstColumn(g) = integer(trim_field(f[0].substr(0, dash)), line, "first column");
        d.GroupLastColumn(g) = integer(trim_field(f[0].substr(dash + 1)), line, "last column");
        d.GroupText(g) = rt::utf8_to_cp1252(f[1]);
        const auto o = options(f.size() == 3 ? f[2] : std::string(), line, {"style", "italic", "kind", "rule", "flush"});
        for (const auto& [key, v] : o) {
            if (key == "style") d.GroupStyle(g) = integer(v, line, "style");
            else if (key == "italic") d.GroupItalic(g) = integer(v, line, "italic");
            else if (key == "kind") d.GroupKind(g) = integer(v, line, "kind");
            else if (key == "rule") d.GroupRuleStyle(g) = integer(v, line, "rule");
            else d.GroupFlush(g) = byte(v, line, "flush");
        }
    }

    void check_last() {
        if (reports.empty()) return;
        const std::string fault = engine::report_definition_fault(reports.back());
        if (!fault.empty()) throw ReportTextError(line, fault);
        // The engines read a report without columns; a source that gives none is unfinished.
        if (reports.back().ColumnCount < 1)
            throw ReportTextError(line, "report " + std::to_string(reports.back().ReportNumber) + ": no columns");
    }
};

void check_text(const std::string& text, bool heading, Integer report) {
    if (text.find('|') != std::string::npos || (heading && text.find('/') != std::string::npos) ||
        text.find('\n') != std::string::npos)
        throw std::runtime_error("report " + std::to_string(report) + ": the source form cannot hold the text \"" +
                                 text + "\"");
}

std::string heading_field(const ReportDefinition& d, Integer c) {
    Integer first = 1;
    while (first <= engine::kHeadingLines && d.HeadingText(c, first).empty()) ++first;
    std::string out;
    for (Integer row = first; row <= engine::kHeadingLines; ++row) {
        check_text(d.HeadingText(c, row), true, d.ReportNumber);
        out += (row > first ? "/" : "") + rt::cp1252_to_utf8(d.HeadingText(c, row));
    }
    return out;
}

void option(std::ostream& out, const char* key, long value) {
    if (value != 0) out << ' ' << key << '=' << value;
}

void write_column(std::ostream& out, const ReportDefinition& d, Integer c) {
    check_text(d.ColumnFormat(c), false, d.ReportNumber);
    check_text(d.ColumnGroup(c), true, d.ReportNumber);
    out << "column = " << d.ColumnNumber(c) << d.ColumnGroup(c) << " | " << heading_field(d, c) << " | "
        << d.ColumnFormat(c) << " | " << d.TotalType(c) << " | " << d.ColumnGap(c) << " | " << d.MarkerCode(c);
    std::ostringstream o;
    option(o, "last", d.ColumnLastYear(c));
    option(o, "mark_year", d.MarkerYear(c));
    option(o, "click", d.ColumnClickCommand(c));
    option(o, "style", d.HeadingStyle(c));
    option(o, "italic", d.HeadingItalic(c));
    option(o, "bold", d.HeadingBold(c));
    option(o, "no_rule", d.NoHeadingRule(c));
    std::string rows;
    for (Integer row = 1; row <= engine::kHeadingLines; ++row)
        if (d.HeadingExpand(c, row) != 0) rows += char('0' + row);
    if (!rows.empty()) o << " expand=" << rows;
    option(o, "ledger", d.LedgerColumn(c));
    if (!o.str().empty()) out << " |" << o.str();
    out << '\n';
}

void write_group(std::ostream& out, const ReportDefinition& d, Integer g) {
    check_text(d.GroupText(g), false, d.ReportNumber);
    out << "group = " << d.GroupFirstColumn(g) << '-' << d.GroupLastColumn(g) << " | "
        << rt::cp1252_to_utf8(d.GroupText(g));
    std::ostringstream o;
    option(o, "style", d.GroupStyle(g));
    option(o, "italic", d.GroupItalic(g));
    option(o, "kind", d.GroupKind(g));
    option(o, "rule", d.GroupRuleStyle(g));
    option(o, "flush", d.GroupFlush(g));
    if (!o.str().empty()) out << " |" << o.str();
    out << '\n';
}

void write_report(std::ostream& out, const ReportDefinition& d) {
    out << "[report " << d.ReportNumber << "]\n"
        << "version = " << d.Version << "\nmin_length = " << d.MinLength
        << "\nunderline_headings = " << int(d.UnderlineHeadings) << "\nheading_rule_style = " << d.HeadingRuleStyle
        << '\n';
    for (Integer c = 1; c <= d.ColumnCount; ++c) write_column(out, d, c);
    for (Integer g = 1; g <= d.GroupCount; ++g) write_group(out, d, g);
}

}  // namespace

std::string compile_report_text(std::string_view source) {
    Compiler compiler;
    read_section_source(
        source, compiler.line,
        [&](const std::string& text) {
            compiler.check_last();
            compiler.section(text);
        },
        [&](const std::string& key, const std::string& value) { compiler.setting(key, value); });
    compiler.check_last();
    if (compiler.reports.empty()) throw ReportTextError(compiler.line, "no report");
    rt::ByteWriter out;
    for (const ReportDefinition& d : compiler.reports) engine::write_report_definition(out, d);
    return out.take();
}

std::string report_file_to_text(std::string_view file) {
    rt::ByteReader in(file);
    std::ostringstream out;
    bool first = true;
    while (!in.at_end()) {
        ReportDefinition d;
        engine::read_report_definition(in, d);
        const std::string fault = engine::report_definition_fault(d);
        if (!fault.empty()) throw std::runtime_error(fault);
        if (!first) out << '\n';
        first = false;
        write_report(out, d);
    }
    return out.str();
}

}  // namespace tools
