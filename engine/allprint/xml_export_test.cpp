/*
 * Checks the calculation document and its export from one small prepared case whose numbers can be
 * worked out by hand. The fixture fills the shared engine arrays and writes a table file and an
 * identity template; tests then either read the text of CalcDataXml directly or run
 * ExportCalcDataXml and look at the files and the control text it leaves. Tables of cases cover
 * templates that are refused, templates read from other folders, the untransformed copy, and the
 * conditions under which an export is asked for. Several tests need the xmllint program.
 */
#include "engine/allprint/xml_export.h"

#include "engine/allprint/print_engine.h"

#include <gtest/gtest.h>

#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/testing_options.h"
#include "engine/framework/output/testing_option_fields.h"
#include "engine/framework/output/xml_result_writer.h"
#include "platform/output/tool_run.h"
#include "tools/table_text.h"
#include "tests/support/row_name.h"

namespace engine::testing {
namespace {

// Copies every node and attribute, so the result differs from the document only in how libxslt
// writes it out.
constexpr const char* kIdentity =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
    "<xsl:template match=\"@*|node()\"><xsl:copy><xsl:apply-templates "
    "select=\"@*|node()\"/></xsl:copy></xsl:template>\n"
    "</xsl:stylesheet>\n";

// Sets the engine's global state anew before each test; a test changes only what it is about and
// then builds or exports.
class XmlExportTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        reset_ledger_columns();
        install_field_code_services();
        FundHeader = FundFileHeader{};
        g_strSession = "Case7";
        g_strCompanyID = "DEMOLIFE";
        g_strCommandLine = "sessionid=Case7";
        ControlText.redim(1, kMinControlTexts);
        ControlValues.redim(1, kMinControlValues);
        // One row for each of the sections 400 to 402, which is what the type code mapping at the
        // head of the document looks up.
        put(prog("table.itf"),
            tools::compile_table_text("[#400 'Pay modes]\nkeys: 1, 3230,5,1, END\nrow: 00000 | Annual\n"
                                      "[#401 'States]\nkeys: 1, 3230,5,1, END\nrow: 00000 | OH\n"
                                      "[#402 'Coverages]\nkeys: 1, 3230,5,1, END\nrow: 00000 | Base\n"));
        g_intIssueAge = 45;
        // Seven entries, so that the line break after the fifth can be seen.
        for (rt::Long i = 1; i <= 7; ++i) ClientData(i) = "c" + std::to_string(i);
        // Replaces the loop's first entry: markup signs to be escaped, with an accented byte and a
        // tab to be left out.
        ClientData(1) = "A<B & \"Jos\xe9\"\t!";
        ClientData(2) = "O'Neil\r\nLine";
        CaseValues(cv::FirstOutlay) = 3;
        // A zero set on purpose between two values: it must get no element.
        CaseValues(cv::AccountValueAtIssue) = 0;
        CaseValues(cv::SurrenderValueAtIssue) = 2.5;
        // The only schedule value, so the document has exactly one schedule vector with one
        // element.
        ClientSchedules(2, 10) = 1500;
        const Integer col = ColumnByCode("1W");
        // Each year gets its own value, 1045.25 at age 45 up to 1121.25 at age 121, so a shift by
        // a year shows. A Single holds the quarters exactly.
        for (Integer a = 45; a <= 121; ++a) LedgerMatrix(col, a) = 1000.25f + Single(a);
        put(prog("Template1.xsl"), kIdentity);
    }
    // Moves on by one character after each find, so overlapping matches would count too.
    static size_t count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

TEST_F(XmlExportTest, TheDocumentIsWellFormedWithItsSectionsInOrder) {
    const std::string xml = CalcDataXml();
    ASSERT_TRUE(xml_well_formed(xml)) << xml.substr(0, 2000);
    EXPECT_EQ(xml.find('\n'), std::string::npos);  // lines end with CR alone
    // rfind from position 0 can match only at the start, so this compares a prefix. The four
    // blanks before the first entry are two from array_section and two from the element.
    EXPECT_EQ(xml.rfind("<KestCE>\r<TypeCodeMapping>\r"
                        "   <PayMode>Annual</PayMode>\r   <State>OH</State>\r   <CovType>Base</CovType>\r"
                        "</TypeCodeMapping>\r\r<DSP>\r    <DSP0001>",
                        0),
              0u)
        << xml.substr(0, 400);
    // Each search starts where the last section was found, so a section out of order is not found.
    size_t at = 0;
    for (const char* section : {"<DSP>", "<VArray>", "<ODSP>", "<Agent>", "<Calc>", "<Prod>", "<VVArray>",
                                "<RiderData>", "<OIRData>", "<GIRData>", "<PremAllocData>", "</KestCE>\r\r"}) {
        const size_t next = xml.find(section, at);
        ASSERT_NE(next, std::string::npos) << section;
        at = next;
    }
}

TEST_F(XmlExportTest, TextsAreEscapedWithAccentsAndControlCharactersLeftOut) {
    const std::string xml = CalcDataXml();
    EXPECT_NE(xml.find("<DSP0001>A&lt;B &amp; &quot;Jos&quot;!</DSP0001>"), std::string::npos);
    // The single quote by its entity; a CR kept, the line feed left out.
    EXPECT_NE(xml.find("<DSP0002>O&apos;Neil\rLine</DSP0002>"), std::string::npos);
}

TEST(XmlEscape, KeepsTheListedCharactersAndEscapesTheFiveMarkupSigns) {
    struct Case {
        const char* name;
        std::string in, out;
    };
    // The last row gives its length of 6, because the text has a null byte that would otherwise
    // end it early.
    const std::vector<Case> cases = {
        {"letters digits and signs stay", "Ab9 !#$%()*+,-./:;=?@[]^_`{|}~", "Ab9 !#$%()*+,-./:;=?@[]^_`{|}~"},
        {"markup signs become entities", "\"&'<>", "&quot;&amp;&apos;&lt;&gt;"},
        {"CR stays, LF and tab go", "a\r\nb\tc", "a\rbc"},
        {"codes above 126 go", "Jos\xe9 \x7f\xff", "Jos "},
        {"other control characters go", std::string("x\x01\x1fy\0z", 6), "xyz"},
    };
    for (const Case& c : cases) EXPECT_EQ(XmlEscape(c.in), c.out) << c.name;
}

TEST_F(XmlExportTest, ArraySectionsLeaveOutZerosAndBreakAfterEveryFifthElement) {
    const std::string xml = CalcDataXml();
    // Only the values from SetUp appear, and the tag numbers show the gap: 3 is followed by 5.
    EXPECT_NE(xml.find("<Calc>\r    <Calc0003>3.</Calc0003>  <Calc0005>2.5</Calc0005>\r</Calc>"), std::string::npos);
    EXPECT_NE(xml.find("<DSP0005>c5</DSP0005>\r  <DSP0006>c6</DSP0006>"), std::string::npos);
}

TEST_F(XmlExportTest, VectorsHoldTheNonZeroValuesByYear) {
    const std::string xml = CalcDataXml();
    EXPECT_NE(xml.find("<VArray>\r<Vector>   <VectorType tc=\"0002\">V0002</VectorType>\r  <V T=\"0010\"> 1500</V>\r"
                       "</Vector>\r\r</VArray>"),
              std::string::npos);
    // The death benefit of a client aged 45, ages 45 to 121: policy years 1 to 77.
    const size_t from = xml.find("<VVArray>"), to = xml.find("</VVArray>");
    const std::string ledger = xml.substr(from, to - from);
    // Ages 45 to 121 are 121 - 45 + 1 = 77 values, none of them zero. Looking at the ledger part
    // alone keeps the schedule's element out of the count.
    EXPECT_EQ(count(ledger, "<V T="), 77u);
    EXPECT_NE(ledger.find("<V T=\"0001\"> 1045.25</V>"), std::string::npos);
    EXPECT_NE(ledger.find("<V T=\"0077\"> 1121.25</V>"), std::string::npos);
}

TEST_F(XmlExportTest, NoFundsLeaveThePremiumAllocationEmpty) {
    // SetUp leaves FundHeader with a zero fund count, so neither a head nor a fund section is
    // written.
    EXPECT_NE(CalcDataXml().find("<PremAllocData>\r\r</PremAllocData>\r\r\r</KestCE>"), std::string::npos);
}

TEST_F(XmlExportTest, TheIdentityTemplateGivesTheDocumentBackThroughLibxslt) {
    ExportCalcDataXml();
    EXPECT_EQ(ControlText(ctl_text::XmlExportFailure), "");
    ASSERT_TRUE(rt::file_exists(user("Case7.xml")));
    EXPECT_EQ(plat::run_tool("xmllint --noout " + user("Case7.xml")).rc, 0);
    const std::string out = bytes_of(user("Case7.xml"));
    // The quotes come back plain: parsing resolves their entities, and the serializer needs none
    // for quotes in element text, while the less-than sign and the ampersand are escaped again.
    EXPECT_NE(out.find("<DSP0001>A&lt;B &amp; \"Jos\"!</DSP0001>"), std::string::npos) << out.substr(0, 300);
    // The 77 ledger values and the one schedule value.
    EXPECT_EQ(count(out, "<V T="), 78u);
}

TEST_F(XmlExportTest, AFailedTransformIsReportedInTheRewrittenControlFileAndTheRunGoesOn) {
    ControlText(ctl_text::XmlExportTemplate) = prog("Missing.xsl");
    ExportCalcDataXml();
    EXPECT_EQ(g_intEngineError, 0);
    // Read back from disk, so the next check sees what was written and not the text still in
    // memory.
    ReadControlFile(user("Case7.txt"));
    EXPECT_EQ(ControlText(ctl_text::XmlExportFailure),
              "53 File not found: " + prog("Missing.xsl") + " in 'KestBMSTransformXML.clsTransformXML'");
}

// A template that tries to write beside its result.
struct HostileTemplateCase {
    const char* name;
    const char* template_name;  // relative to the program folder
    const char* body;           // the template; %OUT% becomes the file it must not write
    const char* error_start;    // how the control file's error text begins
};

void PrintTo(const HostileTemplateCase& c, std::ostream* os) { *os << c.name; }

// Left open: each test adds the body and the closing tag. Version 1.1 is the one that has the
// xsl:document element.
constexpr const char* kStylesheetHead =
    "<xsl:stylesheet version=\"1.1\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n";

// Both bodies also produce an ordinary result element, so the tests show that a refused step
// discards the whole result and not just the extra file. The second path lies in folders that do
// not exist yet, so writing it would need them made first.
const HostileTemplateCase kHostileTemplates[] = {
    {"DocumentElementWritingOutside", "Writer.xsl",
     "<xsl:template match=\"/\"><xsl:document href=\"%OUT%\"><x/></xsl:document><r/></xsl:template>",
     "31037 The transform failed"},
    {"DocumentElementMakingAFolder", "Writer.xsl",
     "<xsl:template match=\"/\"><xsl:document href=\"%OUT%.d/new/x.xml\"><x/></xsl:document><r/></xsl:template>",
     "31037 The transform failed"},
};

class XmlExportHostileTemplate : public XmlExportTest, public ::testing::WithParamInterface<HostileTemplateCase> {};

TEST_P(XmlExportHostileTemplate, IsRefusedAndWritesNothing) {
    const HostileTemplateCase& c = GetParam();
    const std::string outside = (root_ / "outside").string(), written = outside + "/written.xml";
    // The folder must exist, or the write could fail for want of it and the test would prove
    // nothing about the refusal.
    std::filesystem::create_directories(outside);
    put(outside + "/Part.xsl", std::string(kStylesheetHead) + "<xsl:template match=\"/\"><p/></xsl:template></xsl:stylesheet>\n");
    std::string body = c.body;
    // The marker is five characters long. What follows it in the body stays, so the second row
    // aims at a path below written.xml.d.
    if (const std::size_t at = body.find("%OUT%"); at != std::string::npos) body.replace(at, 5, written);
    put(prog(c.template_name), std::string(kStylesheetHead) + body + "</xsl:stylesheet>\n");
    ControlText(ctl_text::XmlExportTemplate) = prog(c.template_name);
    ExportCalcDataXml();
    EXPECT_FALSE(std::filesystem::exists(written));
    EXPECT_FALSE(std::filesystem::exists(written + ".d"));
    // The regular result must be missing as well, not only the file the template names.
    EXPECT_FALSE(rt::file_exists(user("Case7.xml")));
    ReadControlFile(user("Case7.txt"));
    // Compares the start only, since the error's source name follows the description.
    EXPECT_EQ(ControlText(ctl_text::XmlExportFailure).rfind(c.error_start, 0), 0u) << ControlText(ctl_text::XmlExportFailure);
}

INSTANTIATE_TEST_SUITE_P(Templates, XmlExportHostileTemplate, ::testing::ValuesIn(kHostileTemplates),
                         [](const auto& info) { return std::string(info.param.name); });

// The export works with whatever template is named, wherever it and what it reads lie.
const HostileTemplateCase kTemplatesAnywhere[] = {
    {"TemplateNamedAboveTheProgramFolder", "../outside/Plain.xsl", "<xsl:template match=\"/\"><r/></xsl:template>", ""},
    {"IncludeFromOutside", "Includer.xsl", "<xsl:include href=\"../outside/Part.xsl\"/>", ""},
    {"DocumentFunctionReadingOutside", "Reader.xsl",
     "<xsl:template match=\"/\"><r><xsl:copy-of select=\"document('../outside/Part.xsl')\"/></r></xsl:template>", ""},
};

class XmlExportTemplateAnywhere : public XmlExportTest, public ::testing::WithParamInterface<HostileTemplateCase> {};

TEST_P(XmlExportTemplateAnywhere, Transforms) {
    const HostileTemplateCase& c = GetParam();
    const std::string outside = (root_ / "outside").string();
    std::filesystem::create_directories(outside);
    // Serves two rows: as the stylesheet Includer.xsl includes, whose only template comes from
    // here, and as the document Reader.xsl loads and copies.
    put(outside + "/Part.xsl", std::string(kStylesheetHead) + "<xsl:template match=\"/\"><p/></xsl:template></xsl:stylesheet>\n");
    // In the first row the name itself climbs out of the program folder, so the template is
    // written into the outside folder made above.
    put(prog(c.template_name), std::string(kStylesheetHead) + c.body + "</xsl:stylesheet>\n");
    ControlText(ctl_text::XmlExportTemplate) = prog(c.template_name);
    ExportCalcDataXml();
    EXPECT_EQ(ControlText(ctl_text::XmlExportFailure), "");
    EXPECT_TRUE(rt::file_exists(user("Case7.xml")));
}

INSTANTIATE_TEST_SUITE_P(Templates, XmlExportTemplateAnywhere, ::testing::ValuesIn(kTemplatesAnywhere),
                         [](const auto& info) { return std::string(info.param.name); });

struct TestCopyCase {
    const char* name;
    Integer run_kind;
    const char* command_line;
    bool written;
};
void PrintTo(const TestCopyCase& row, std::ostream* os) { *os << row.name; }

class XmlExportTestCopy : public XmlExportTest, public ::testing::WithParamInterface<TestCopyCase> {};

// The copy is the document plus one CR LF. Comparing it with a fresh CalcDataXml also shows that
// the export leaves the case data the document is built from unchanged.
TEST_P(XmlExportTestCopy, IsWrittenForDifferenceExceptInBatchRuns) {
    g_intRunKind = GetParam().run_kind;
    g_strCommandLine = GetParam().command_line;
    ExportCalcDataXml();
    ASSERT_EQ(rt::file_exists(user("Case7.Test.xml")), GetParam().written);
    if (GetParam().written) {
        EXPECT_EQ(plat::run_tool("xmllint --noout " + user("Case7.Test.xml")).rc, 0);
        EXPECT_EQ(bytes_of(user("Case7.Test.xml")), CalcDataXml() + "\r\n");
    }
}

// The word is given in upper and in lower case, since the search ignores case; for run kind 94 it
// is present and still has no effect.
INSTANTIATE_TEST_SUITE_P(RunKinds, XmlExportTestCopy,
                         ::testing::Values(TestCopyCase{"Batch94", 94, "sessionid=Case7 DIFFERENCE", false},
                                           TestCopyCase{"Export95", 95, "sessionid=Case7 difference", true},
                                           TestCopyCase{"NotAsked", 95, "sessionid=Case7", false}),
                         kest::testing::RowName());

struct AskedCase {
    const char* name;
    Integer run_kind, testing_flag, xml_switch;
    bool asked;
};
void PrintTo(const AskedCase& row, std::ostream* os) { *os << row.name; }

class XmlExportAsked : public XmlExportTest, public ::testing::WithParamInterface<AskedCase> {};

// Calls only CalcDataXmlAsked, so nothing is exported; run kind, testing flag and switch are all
// set from the row.
TEST_P(XmlExportAsked, ByRunKindOrByTestingWithTheXmlSwitch) {
    const AskedCase& c = GetParam();
    g_intRunKind = c.run_kind;
    g_intTestingFlag = c.testing_flag;
    set_testing_value(TestingOptions, testing_field::XmlOutput, c.xml_switch);
    EXPECT_EQ(CalcDataXmlAsked(), c.asked);
}

// Run kinds 94 and 95 ask for the export with flag and switch both off. For run kind 2 the rows
// take the two apart: flag -1 and switch 1 ask together, either one alone does not.
INSTANTIATE_TEST_SUITE_P(Runs, XmlExportAsked,
                         ::testing::Values(AskedCase{"Batch94", 94, 0, 0, true}, AskedCase{"Export95", 95, 0, 0, true},
                                           AskedCase{"PrintInTestingWithSwitch", 2, -1, 1, true},
                                           AskedCase{"PrintInTestingWithoutSwitch", 2, -1, 0, false},
                                           AskedCase{"SwitchOutsideTesting", 2, 0, 1, false},
                                           AskedCase{"PdfRun", 96, 0, 0, false}),
                         kest::testing::RowName());

}  // namespace
}  // namespace engine::testing
