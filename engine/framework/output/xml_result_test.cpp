#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/output/xml_result.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/ledger_columns.h"
#include "platform/output/tool_run.h"
#include "tools/table_text.h"

namespace engine::testing {
namespace {

// Counts the nodes an XPath expression selects in a document parsed by libxml2, and gives
// the text of the first.
struct Parsed {
    xmlDocPtr doc;
    explicit Parsed(const std::string& bytes)
        : doc(xmlReadMemory(bytes.data(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET)) {}
    ~Parsed() { xmlFreeDoc(doc); }
    std::pair<int, std::string> select(const std::string& xpath) const {
        xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
        xmlXPathObjectPtr set = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), ctx);
        std::pair<int, std::string> out{0, ""};
        if (set && set->nodesetval && set->nodesetval->nodeNr > 0) {
            out.first = set->nodesetval->nodeNr;
            xmlChar* text = xmlNodeGetContent(set->nodesetval->nodeTab[0]);
            out.second = reinterpret_cast<const char*>(text);
            xmlFree(text);
        }
        xmlXPathFreeObject(set);
        xmlXPathFreeContext(ctx);
        return out;
    }
};

class XmlResultTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        reset_ledger_columns();
        g_strSession = "Case7";
        g_strCompanyID = "DEMOLIFE";
        ControlText.redim(1, kMinControlTexts);
        ControlText(ctl_text::XmlResultFile) = user("Result.xml");
        g_intIssueAge = 45;
        *column_variable("1W") = 5;
        LedgerMatrix(5, 45) = 250000;
        LedgerMatrix(5, 121) = 1234.5f;
        CaseValues(cv::FaceAmount) = 250000;
        CaseValues(cv::MecIndicator) = 2;
        ReportText(rpt::InsuredName) = "Smith & Sons <Trust> \"A\" Jos\xe9";  // Windows-1252 e acute
    }
    std::string result() const { return bytes_of(user("Result.xml")); }
};

TEST_F(XmlResultTest, AWellFormedDocumentWithOneValuePerAgeFromTheIssueAge) {
    WriteXmlResult("/out/Case7.pdf", 3);
    const std::string xml = result();
    ASSERT_EQ(plat::run_tool("xmllint --noout " + user("Result.xml")).rc, 0) << xml;
    EXPECT_EQ(
        xml.rfind(
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<RelayOut>\r\n<Engine>\r\n<Status>0</Status>\r\n"
            "</Engine>\r\n<FileInfo type=\"pdf\">\r\n<Filename>/out/Case7.pdf</Filename>\r\n</FileInfo>\r\n"
            "<Header id=\"bridge_Agent\">\r\n<Value></Value>\r\n</Header>\r\n",
            0),
        0u)
        << xml;
    EXPECT_EQ(xml.substr(xml.size() - 13), "</RelayOut>\r\n");
    Parsed doc(xml);
    EXPECT_EQ(doc.select("/RelayOut/Message").first, 0);
    EXPECT_EQ(doc.select("/RelayOut/Header").first, 31);
    EXPECT_EQ(doc.select("/RelayOut/BasicValue").first, 11);
    for (const char* id : {"value_AccumAccount", "value_AnnualLoanInt", "value_GuaranteedPremium"})
        EXPECT_EQ(doc.select(std::string("/RelayOut/BasicValue[@id='") + id + "']/Value").first, 77) << id;
    EXPECT_EQ(doc.select("/RelayOut/BasicValue[@id='value_DeathBenefit']/Value[1]").second, "250000");
    EXPECT_EQ(doc.select("/RelayOut/BasicValue[@id='value_DeathBenefit']/Value[77]").second, "1234.5");
    EXPECT_EQ(doc.select("/RelayOut/BasicValue[@id='value_AnnualLoanInt']/Value[5]").second, "0");
    EXPECT_EQ(doc.select("/RelayOut/Header[@id='bridge_MEC']/Value").second, "Y");
    EXPECT_EQ(doc.select("/RelayOut/Header[@id='bridge_IDBAdjustment']/Value").second, "0");
    EXPECT_EQ(doc.select("/RelayOut/Header[@id='bridge_InitialDB']/Value").second, "250000");
    EXPECT_EQ(doc.select("/RelayOut/Header[@id='bridge_SourceLedgerPages']/Value").second, "3");
    EXPECT_EQ(doc.select("/RelayOut/Header[@id='bridge_Years']/Value").second, "120");
}

TEST_F(XmlResultTest, ClientTextsAreEscapedAndAccentedLettersKeptInTheDeclaredCodePage) {
    WriteXmlResult("/out/Case7.pdf", 1);
    const std::string xml = result();
    EXPECT_NE(xml.find("<Value>Smith &amp; Sons &lt;Trust&gt; &quot;A&quot; Jos\xe9</Value>"), std::string::npos);
    EXPECT_EQ(Parsed(xml).select("/RelayOut/Header[@id='bridge_Client']/Value").second,
              "Smith & Sons <Trust> \"A\" Jos\xc3\xa9");  // libxml2 hands it back in UTF-8
    for (const char* id : {"bridge_Columns", "bridge_IDBAdjustment2", "bridge_InitialDB2"})
        EXPECT_NE(xml.find(std::string("<Header id=\"") + id + "\">\r\n<Value></Value>\r\n"), std::string::npos) << id;
}

TEST_F(XmlResultTest, AnErrorWritesStatusFourWithItsMessageLoggedOnceMore) {
    put(prog("table.itf"), tools::compile_table_text("[#592 'Messages by error number]\n"
                                                     "keys: 1, 3230,5,1, END\n"
                                                     "row: 01417 | 1 PDF file access error\n"));
    g_intEngineError = 1417;
    WriteXmlResult("/out/Case7.pdf", 0);
    const std::string xml = result();
    EXPECT_NE(xml.find("<Status>4</Status>\r\n</Engine>\r\n<Message level=\"WARNING\"><Keyword></Keyword><Text>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(Parsed(xml).select("/RelayOut/Message/Text").second, g_strLastMessage);
    EXPECT_NE(g_strLastMessage.find("PDF file access error"), std::string::npos);
    EXPECT_NE(bytes_of(user("Case7.ERR")).find("PDF file access error"), std::string::npos);
}

TEST_F(XmlResultTest, AnEarlierResultIsReplacedNotAppendedTo) {
    put(user("Result.xml"), std::string(100000, 'x'));
    WriteXmlResult("/out/Case7.pdf", 1);
    EXPECT_EQ(result().find('x' + std::string(10, 'x')), std::string::npos);
    EXPECT_EQ(plat::run_tool("xmllint --noout " + user("Result.xml")).rc, 0);
}

// The header ids in the order the calling system reads them (the layout's table, written out
// here by hand).
TEST_F(XmlResultTest, TheHeadersComeInTheirFixedOrder) {
    WriteXmlResult("/out/Case7.pdf", 1);
    const std::vector<std::string> expected{
        "bridge_Agent", "bridge_Columns", "bridge_CommPrem", "bridge_CompanyName", "bridge_GLP", "bridge_GSP",
        "bridge_IllustrationID", "bridge_InitialAnnPrem", "bridge_InitialBasis", "bridge_InterestRate", "bridge_MEC",
        "bridge_MECLimit", "bridge_MinPrem", "bridge_Policy", "bridge_SourceLedgerPages", "bridge_Years",
        "bridge_Age", "bridge_Client", "bridge_IDBAdjustment", "bridge_InitialDB", "bridge_JointEquivAge",
        "bridge_RiskClass", "bridge_Sex", "bridge_Age2", "bridge_Client2", "bridge_IDBAdjustment2",
        "bridge_InitialDB2", "bridge_RiskClass2", "bridge_Sex2", "bridge_LapseYear", "bridge_YearsGuaranteed"};
    const std::string xml = result();
    std::vector<std::string> ids;
    for (std::size_t at = xml.find("<Header id=\""); at != std::string::npos; at = xml.find("<Header id=\"", at + 1)) {
        const std::size_t from = at + 12;
        ids.push_back(xml.substr(from, xml.find('"', from) - from));
    }
    EXPECT_EQ(ids, expected);
}

// The interest rate header: the rate to two decimals with the addend 0.49 and no first
// rounding. Reference worked by hand from the rounding rule (b = 100 x rate, w = floor(b),
// f = b - w cleaned of noise; one cent more exactly when f + 0.49 + 0.5 reaches 1, that is
// when f is at least 0.01; f = 0 keeps w): the rate is raised to the next cent unless it is
// within a hundredth of a cent above a whole cent.
TEST_F(XmlResultTest, TheInterestRateIsRaisedToTheCent) {
    const struct {
        const char* name;
        double rate;
        const char* shown;
    } rows[] = {{"WholeCents", 4.5, "4.5"},          {"ATenthOfACentAbove", 5.121, "5.13"},
                {"HalfACentAbove", 6.125, "6.13"},    {"JustUnderACentAbove", 6.0049, "6.01"},
                {"BelowAHundredthOfACent", 7.12004, "7.12"}};
    for (const auto& row : rows) {
        CaseValues(cv::FundRate2) = row.rate;
        WriteXmlResult("/out/Case7.pdf", 1);
        EXPECT_EQ(Parsed(result()).select("/RelayOut/Header[@id='bridge_InterestRate']/Value").second, row.shown)
            << row.name;
    }
}

// The carriers' own sources: VONTRA2 takes the death benefit adjustment, its initial death
// benefit and the loan interest series; PADRIKO's term plans take the premium of column 3P.
TEST_F(XmlResultTest, CarrierRulesChooseTheirSources) {
    *column_variable("4L") = 6;
    *column_variable("3P") = 7;
    *column_variable("4P") = 8;
    LedgerMatrix(6, 46) = 812.5f;
    LedgerMatrix(7, 45) = 300;
    LedgerMatrix(8, 45) = 450;
    CaseValues(cv::InitialDeathBenefit) = 275000;
    ClientData(cf::PlanType) = "Term";

    g_strCompanyID = "VONTRA2";
    WriteXmlResult("/out/Case7.pdf", 1);
    Parsed vontra(result());
    EXPECT_EQ(vontra.select("/RelayOut/Header[@id='bridge_IDBAdjustment']/Value").second, "250000");
    EXPECT_EQ(vontra.select("/RelayOut/Header[@id='bridge_InitialDB']/Value").second, "275000");
    EXPECT_EQ(vontra.select("/RelayOut/BasicValue[@id='value_AnnualLoanInt']/Value[2]").second, "812.5");
    EXPECT_EQ(vontra.select("/RelayOut/BasicValue[@id='value_AnnualPremium']/Value[1]").second, "450");

    g_strCompanyID = "PADRIKO";
    WriteXmlResult("/out/Case7.pdf", 1);
    Parsed padriko(result());
    EXPECT_EQ(padriko.select("/RelayOut/BasicValue[@id='value_AnnualPremium']/Value[1]").second, "300");
    EXPECT_EQ(padriko.select("/RelayOut/BasicValue[@id='value_AnnualLoanInt']/Value[2]").second, "0");
    EXPECT_EQ(padriko.select("/RelayOut/Header[@id='bridge_InitialDB']/Value").second, "250000");
}

}  // namespace
}  // namespace engine::testing
