// The readable form of the report definition files: the demo carrier's sources, the
// compiler and the dump, and the round trip compile -> dump -> compile.
#include <gtest/gtest.h>

#include "runtime/strings.h"

#include <string>

#include "engine/framework/reports/report_definition.h"
#include "platform/output/tool_run.h"
#include "runtime/paths.h"
#include "tools/report_definition_text.h"
#include "tests/support/row_name.h"

namespace {

using engine::ReportDefinition;
using rt::Integer;

std::string source(const std::string& name) { return rt::read_file(std::string(DEMO_REPORT_SOURCE) + "/" + name); }

// A report file is a plain run of records without a count in front, so reading goes on until the
// bytes end. Each record is filled in place through the reference that emplace_back returns.
std::vector<ReportDefinition> records(const std::string& file) {
    std::vector<ReportDefinition> out;
    rt::ByteReader in(file);
    while (!in.at_end()) engine::read_report_definition(in, out.emplace_back());
    return out;
}

class DemoReportFiles : public ::testing::TestWithParam<std::string> {};

// Beyond the byte comparison of source, built file and recompiled dump, the last check compares
// texts: dumping the recompiled file must give the same dump again, so the dump is a stable form
// that can be edited and compared.
TEST_P(DemoReportFiles, BuiltFileIsTheCompiledSourceAndSurvivesTheRoundTrip) {
    const std::string pp = GetParam();
    const std::string built = rt::read_file(std::string(KEST_PROG_DIR) + "/" + pp + "Ledg.RPT");
    EXPECT_EQ(built, tools::compile_report_text(source(pp + "Ledg.txt")));
    const std::string dumped = tools::report_file_to_text(built);
    EXPECT_EQ(tools::compile_report_text(dumped), built);
    EXPECT_EQ(tools::report_file_to_text(tools::compile_report_text(dumped)), dumped);
}

// The Tabular Detail in groups by basis: the Flex UL's guaranteed and non-guaranteed values,
// the Index UL's guaranteed, alternate scale and illustrated values headed by their rates, the
// two bases that are not guaranteed saying so, and each basis with its surrender value
// (field codes in Windows-1252, as the report composition expands them). No column of any
// report is totalled: a totals line has no label, so it reads as the sum of the rows above.
TEST_P(DemoReportFiles, TabularDetailGroupsItsValuesByBasisAndTotalsNothing) {
    const std::vector<ReportDefinition> defs =
        records(rt::read_file(std::string(KEST_PROG_DIR) + "/" + GetParam() + "Ledg.RPT"));
    // The checks below index defs[0] and defs[1], so a shorter file has to end the test here.
    ASSERT_GE(defs.size(), 2u);
    const ReportDefinition& d = defs[0];
    EXPECT_EQ(d.FileId, 800);
    EXPECT_LT(d.Version, 20);
    EXPECT_EQ(d.ReportNumber, 2);
    // Each group's heading and its bases: account value, surrender value and death benefit
    // each. The Index UL's two non-guaranteed bases share one heading (one for each would be
    // wider than its columns); each of their columns names its basis.
    struct Group {
        std::string text;
        int bases;
    };
    // The expected texts hold the single byte B1, as the built record does, not the UTF-8 pair of
    // the source form. The literals are split after \xB1 where a digit follows, since the digit
    // would be read as part of the hex escape.
    const std::vector<Group> groups =
        GetParam() == "UX" ? std::vector<Group>{{"Guaranteed Values", 1}, {"Non-Guaranteed Values", 1}}
                           : std::vector<Group>{{"Guaranteed at \xB1" "014\xB1%", 1},
                                                {"Non-Guaranteed: Alternate Scale \xB1" "06MZ001I%, Illustrated \xB1" "013\xB1%", 2}};
    // Equal counts are a precondition of the loop, which uses the record's count to index the
    // expected groups. Groups count from 1 in the record and from 0 in the vector.
    ASSERT_EQ(d.GroupCount, Integer(groups.size()));
    for (Integer g = 1; g <= d.GroupCount; ++g) {
        const Group& expected = groups[std::size_t(g - 1)];
        EXPECT_EQ(d.GroupText(g), expected.text) << g;
        const Integer first = d.GroupFirstColumn(g);
        EXPECT_EQ(d.GroupLastColumn(g) - first + 1, 3 * expected.bases) << "the columns of group " << g;
        // Each basis takes three columns with its surrender value in the middle. In a group that
        // starts at column 7, the second basis (b = 1) has it in column 7 + 3 + 1 = 11.
        for (int b = 0; b < expected.bases; ++b)
            EXPECT_EQ(d.ColumnGroup(first + 3 * b + 1), "S") << "the surrender value of basis " << b + 1 << " of group " << g;
    }
    if (GetParam() == "UL")
        for (Integer c = 7; c <= 12; ++c) {
            Integer line = 1;
            while (line < 6 && rt::Trim(d.HeadingText(c, line)).empty()) ++line;
            EXPECT_EQ(rt::Trim(d.HeadingText(c, line)), c <= 9 ? "Alternate" : "Illustrated") << "column " << c;
        }
    for (const ReportDefinition& r : defs)
        for (int c = 1; c <= r.ColumnCount; ++c) EXPECT_EQ(r.TotalType(c), 0) << "report " << r.ReportNumber << " column " << c;
    // Report 3 must directly follow the Tabular Detail in the file; the order of the records is
    // checked as well as their presence.
    EXPECT_EQ(defs[1].ReportNumber, 3);
}

// The parameter is the file name's prefix and also picks the expected groups. The group test
// treats a value other than "UX" as the Index UL, so a further product needs its own branch there.
INSTANTIATE_TEST_SUITE_P(Products, DemoReportFiles, ::testing::Values("UX", "UL"),
    [](const auto& info) { return info.param; });

// Runs the tools as separate programs, so their argument order, the dump's standard output and
// their exit codes are covered as well as the conversion itself.
TEST(ReportTextTest, ToolsCompileAndDumpThroughFiles) {
    const std::string tools = std::string(KEST_BUILD_DIR) + "/tools/";
    const std::string src = std::string(DEMO_REPORT_SOURCE) + "/UXLedg.txt";
    const std::string rpt = ::testing::TempDir() + "tool_round_trip.RPT";
    const std::string txt = ::testing::TempDir() + "tool_round_trip.txt";
    ASSERT_EQ(plat::run_tool(tools + "report_compile " + src + " " + rpt).rc, 0);
    const plat::ToolRun dump = plat::run_tool(tools + "report_dump " + rpt + " > " + txt);
    ASSERT_EQ(dump.rc, 0) << dump.out;
    // Read before the second compile, which overwrites the same file.
    const std::string first = rt::read_file(rpt);
    ASSERT_EQ(plat::run_tool(tools + "report_compile " + txt + " " + rpt).rc, 0);
    EXPECT_EQ(rt::read_file(rpt), first);
    // A readable source is not a compiled file, and the dump has to refuse it with a non-zero exit
    // code.
    const plat::ToolRun bad = plat::run_tool(tools + "report_dump " + src);
    EXPECT_NE(bad.rc, 0);
}

TEST(ReportTextTest, EveryFieldOfTheSourceReachesTheRecord) {
    // The first column sets the options and the second leaves them out, so both forms are read.
    // "12Z" splits into number 12 and group "Z", while "-3" is a number with an empty group. The
    // heading's slashes separate its six lines.
    const std::string file = tools::compile_report_text(
        "# notes are skipped\n"
        "[report 0410]\n"
        "version = 3\nmin_length = 100\nunderline_headings = 1\nheading_rule_style = -2\n"
        "column = 12Z | A/B/C/D/E/F | ##0 | 5 | 120 | -99 | last=10 mark_year=7 click=70001 style=2 italic=1 "
        "bold=1 no_rule=1 expand=16 ledger=44\n"
        "column = -3 |  | #,##0;(#,##0) | 0 | 0 | 10190\n"
        "group = 1-2 | <1S  | style=1 italic=1 kind=2 rule=3 flush=1\n");
    const std::vector<ReportDefinition> defs = records(file);
    ASSERT_EQ(defs.size(), 1u);
    const ReportDefinition& d = defs[0];
    EXPECT_EQ(d.ReportNumber, 410);
    EXPECT_EQ(d.Version, 3);
    EXPECT_EQ(d.MinLength, 100);
    EXPECT_EQ(d.UnderlineHeadings, 1);
    EXPECT_EQ(d.HeadingRuleStyle, -2);
    EXPECT_EQ(d.ColumnCount, 2);
    EXPECT_EQ(d.ColumnNumber(1), 12);
    EXPECT_EQ(d.ColumnGroup(1), "Z");
    for (int row = 1; row <= 6; ++row) EXPECT_EQ(d.HeadingText(1, row), std::string(1, char('A' + row - 1)));
    EXPECT_EQ(d.HeadingExpand(1, 1), 1);
    EXPECT_EQ(d.HeadingExpand(1, 2), 0);
    EXPECT_EQ(d.HeadingExpand(1, 6), 1);
    EXPECT_EQ(d.ColumnFormat(1), "##0");
    EXPECT_EQ(d.TotalType(1), 5);
    EXPECT_EQ(d.ColumnGap(1), 120);
    EXPECT_EQ(d.MarkerCode(1), -99);
    EXPECT_EQ(d.ColumnLastYear(1), 10);
    EXPECT_EQ(d.MarkerYear(1), 7);
    // 70001 is more than 16 bits can hold, so this fails if the click command is ever stored in a
    // narrower field.
    EXPECT_EQ(d.ColumnClickCommand(1), 70001);
    EXPECT_EQ(d.HeadingStyle(1), 2);
    EXPECT_EQ(d.HeadingItalic(1), 1);
    EXPECT_EQ(d.HeadingBold(1), 1);
    EXPECT_EQ(d.NoHeadingRule(1), 1);
    EXPECT_EQ(d.LedgerColumn(1), 44);
    EXPECT_EQ(d.ColumnNumber(2), -3);
    EXPECT_EQ(d.ColumnGroup(2), "");
    EXPECT_EQ(d.HeadingText(2, 6), "");
    EXPECT_EQ(d.ColumnFormat(2), "#,##0;(#,##0)");
    EXPECT_EQ(d.MarkerCode(2), 10190);
    EXPECT_EQ(d.GroupFirstColumn(1), 1);
    EXPECT_EQ(d.GroupLastColumn(1), 2);
    EXPECT_EQ(d.GroupText(1), "<1S");
    EXPECT_EQ(d.GroupStyle(1), 1);
    EXPECT_EQ(d.GroupItalic(1), 1);
    EXPECT_EQ(d.GroupKind(1), 2);
    EXPECT_EQ(d.GroupRuleStyle(1), 3);
    EXPECT_EQ(d.GroupFlush(1), 1);
    // The dump must write out the options too; one that it dropped would change the recompiled
    // bytes.
    EXPECT_EQ(tools::compile_report_text(tools::report_file_to_text(file)), file);
}

// The column code is a bare number, so its group is empty along with the heading and the format.
// What remains is the fixed part of a record, and a change to the record's layout shows up here as
// a different size.
TEST(ReportTextTest, ARecordWithEveryStringEmptyTakes3384Bytes) {
    EXPECT_EQ(tools::compile_report_text("[report 1]\ncolumn = 5 |  |  | 0 | 0 | -99\n").size(),
              engine::kEmptyReportRecordSize);
}

TEST(ReportTextTest, FaultsOfTheSourceNameTheirLine) {
    struct Case {
        const char* name;
        std::string text;
        int line;
    };
    std::string many = "[report 1]\n";
    for (int c = 0; c < 31; ++c) many += "column = 1P | | # | 0 | 0 | -99\n";
    const Case cases[] = {
        {"key before section", "column = 1P | | # | 0 | 0 | -99\n", 1},
        {"unknown option", "[report 1]\ncolumn = 1P | | # | 0 | 0 | -99 | colour=3\n", 2},
        {"too few fields", "[report 1]\n\ncolumn = 1P | | # | 0\n", 3},
        {"not a number", "[report 1]\ncolumn = 1P | | # | x | 0 | -99\n", 2},
        {"seven heading lines", "[report 1]\ncolumn = 1P | a/b/c/d/e/f/g | # | 0 | 0 | -99\n", 2},
        {"31 columns", many, 32},
        {"group past the columns", "[report 1]\ncolumn = 1P | | # | 0 | 0 | -99\ngroup = 1-2 | x\n", 3},
        {"no columns", "[report 1]\nversion = 1\n[report 2]\ncolumn = 1P | | # | 0 | 0 | -99\n", 3},
        {"byte out of range", "[report 1]\ncolumn = 1P | | # | 0 | 0 | -99 | last=256\n", 2},
    };
    for (const Case& c : cases) {
        try {
            tools::compile_report_text(c.text);
            ADD_FAILURE() << c.name << ": compiled";
        } catch (const tools::ReportTextError& e) {
            EXPECT_EQ(e.line, c.line) << c.name << ": " << e.what();
        }
    }
}

TEST(ReportTextTest, DumpRefusesTextsTheSourceCannotHold) {
    ReportDefinition d;
    d.FileId = 800;
    d.ColumnCount = 1;
    // A slash separates heading lines in the source form. Written out as it stands, "Age/Year"
    // would come back as two lines, so the dump must throw instead of producing a text that
    // compiles to something else.
    d.HeadingText(1, 6) = "Age/Year";
    rt::ByteWriter out;
    engine::write_report_definition(out, d);
    EXPECT_THROW(tools::report_file_to_text(out.bytes()), std::runtime_error);
    // A record cut off after 100 bytes, far less than an empty one takes, must be refused too.
    EXPECT_THROW(tools::report_file_to_text(out.bytes().substr(0, 100)), std::runtime_error);
}

}  // namespace
