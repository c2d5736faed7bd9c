// The print engine's XML outputs end to end: the demo client's session printed to PDF with
// an XML result file (run kind 97), and exported through an identity template (run kind
// 95), every document checked with xmllint and read back with libxml2.
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "platform/output/tool_run.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "tests/runnable_tree_copy.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kIdentity =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
    "<xsl:template match=\"@*|node()\"><xsl:copy><xsl:apply-templates "
    "select=\"@*|node()\"/></xsl:copy></xsl:template>\n"
    "</xsl:stylesheet>\n";

// The number of nodes an XPath expression selects in a file libxml2 parses.
int count_nodes(const std::string& path, const std::string& xpath) {
    xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
    if (!doc) return -1;
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
    xmlXPathObjectPtr set = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), ctx);
    const int n = set && set->nodesetval ? set->nodesetval->nodeNr : 0;
    xmlXPathFreeObject(set);
    xmlXPathFreeContext(ctx);
    xmlFreeDoc(doc);
    return n;
}

class XmlOutputsRoad : public kest_testing::RunnableTreeCopy {
protected:
    // A copy of the tree is kept only where a test failed, to look at.
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(base);
    }

    // The demo client calculated and printed by the batch road, then the print engine run
    // again on its session with the run kind and control strings the test sets.
    void rerun_demo_session(engine::Integer run_kind, const std::function<void(engine::ControlFileData&)>& change,
                            const std::string& extra_argument = "") {
        const std::string pdf = base + "/Demo.pdf";
        rt::write_file(base + "/KestApps.dat",
                       "[SYSTEM]\r\nFileCreatedBy=XmlRoad\r\nCompanyNumber=9\r\nAction=PDF\r\n"
                       "OutputFile=" +
                           pdf +
                           "\r\n[CLIENT]\r\nClientFirstName=Alice\r\n"
                           "ClientLastName=Demo\r\n");
        ASSERT_EQ(run(prog + "/AlmaDesk"), 0);
        engine::ControlFileData d;
        ASSERT_EQ(engine::read_control_data(prog + "/Control.txt", d), 0);
        d.run_kind = run_kind;
        change(d);
        engine::write_control_data(prog + "/Control.txt", d);
        std::vector<std::string> args = {"SessionID=Control"};
        if (!extra_argument.empty()) args.push_back(extra_argument);
        ASSERT_EQ(run(prog + "/FolioFive", args), 0);
        EXPECT_FALSE(fs::exists(prog + "/Control.ERR"));
    }

    // The last age of the demo case's ledger less its issue age, plus 1.
    int ledger_ages() const {
        engine::ControlText.redim(1, engine::kMinControlTexts);
        engine::g_intEngineError = 0;
        engine::LoadBridgeFile(company + "/Control.Prt");
        EXPECT_EQ(engine::g_intEngineError, 0);
        return int(engine::LedgerMatrix.ubound(2)) - rt::CInt(rt::Val(engine::ReportText(2))) + 1;
    }
};

TEST_F(XmlOutputsRoad, APdfWithAnXmlResultThatXmllintAccepts) {
    const std::string result = base + "/Result.xml", pdf = base + "/Result.pdf";
    rerun_demo_session(97, [&](engine::ControlFileData& d) {
        d.text(6) = pdf;
        d.text(21) = result;
    });
    ASSERT_TRUE(fs::exists(pdf));
    ASSERT_TRUE(fs::exists(result));
    EXPECT_EQ(plat::run_tool("xmllint --noout '" + result + "'").rc, 0) << rt::read_file(result);
    EXPECT_EQ(count_nodes(result, "/RelayOut/Engine[Status='0']"), 1);
    EXPECT_EQ(count_nodes(result, "/RelayOut/FileInfo[Filename='" + pdf + "']"), 1);
    EXPECT_EQ(count_nodes(result, "/RelayOut/Header"), 31);
    const int ages = ledger_ages();
    for (const char* id : {"value_AccumAccount", "value_DeathBenefit", "value_GuaranteedPremium"})
        EXPECT_EQ(count_nodes(result, std::string("/RelayOut/BasicValue[@id='") + id + "']/Value"), ages) << id;
}

TEST_F(XmlOutputsRoad, TheDemoCaseCalculationDataPassesAnIdentityTemplate) {
    const std::string output = base + "/Export.xml";
    rt::write_file(prog + "/identity.xsl", kIdentity);
    rerun_demo_session(
        95,
        [&](engine::ControlFileData& d) {
            d.text(22) = output;
            d.text(23) = prog + "/identity.xsl";
        },
        "DIFFERENCE");
    ASSERT_TRUE(fs::exists(output));
    EXPECT_EQ(plat::run_tool("xmllint --noout '" + output + "'").rc, 0);
    EXPECT_EQ(count_nodes(output, "/KestCE/TypeCodeMapping"), 1);
    EXPECT_GT(count_nodes(output, "/KestCE/VVArray/Vector"), 0);
    EXPECT_GT(count_nodes(output, "/KestCE/Calc/*"), 0);
    engine::ControlFileData d;
    ASSERT_EQ(engine::read_control_data(prog + "/Control.txt", d), 0);
    EXPECT_EQ(d.text(24), "");
    // The untransformed copy beside the control file, asked for on the command line.
    EXPECT_EQ(plat::run_tool("xmllint --noout '" + prog + "/Control.Test.xml'").rc, 0);
}

TEST_F(XmlOutputsRoad, ABatchExportWritesNoTestCopyAndNoPdf) {
    const std::string output = base + "/Batch.xml", pdf = base + "/Batch.pdf";
    rt::write_file(prog + "/identity.xsl", kIdentity);
    rerun_demo_session(
        94,
        [&](engine::ControlFileData& d) {
            d.text(6) = pdf;
            d.text(22) = output;
            d.text(23) = prog + "/identity.xsl";
        },
        "DIFFERENCE");
    EXPECT_EQ(plat::run_tool("xmllint --noout '" + output + "'").rc, 0);
    EXPECT_FALSE(fs::exists(prog + "/Control.Test.xml"));
    EXPECT_FALSE(fs::exists(pdf));
}

// An XML export is a file: the batch writes it on a machine with no printer at all.
TEST_F(XmlOutputsRoad, AnXmlBatchNeedsNoPrinter) {
    rt::write_file(prog + "/identity.xsl", kIdentity);
    rt::write_file(base + "/KestApps.dat",
                   "[SYSTEM]\r\nFileCreatedBy=XmlRoad\r\nCompanyNumber=9\r\nAction=XML\r\nOutputFile=Batch.xml\r\n"
                   "XmlTemplate=identity.xsl\r\n[CLIENT]\r\nClientFirstName=Alice\r\nClientLastName=Demo\r\n");
    ASSERT_EQ(run(prog + "/AlmaDesk"), 0);
    std::string output;
    for (const auto& e : fs::recursive_directory_iterator(base))
        if (e.path().filename() == "Batch.xml") output = e.path().string();
    const std::string log = rt::read_file(base + "/KestApps.log");
    EXPECT_EQ(log.find("No printer selected!"), std::string::npos) << log;
    EXPECT_NE(log.find("'Demo, Alice' - ledger printed."), std::string::npos) << log;
    ASSERT_FALSE(output.empty()) << log;
    EXPECT_EQ(plat::run_tool("xmllint --noout '" + output + "'").rc, 0);
    EXPECT_EQ(count_nodes(output, "/KestCE/TypeCodeMapping"), 1);
}

}  // namespace

// A batch with Action=XML as an outside program writes it: the carrier's own template when
// the file names none, and a message that says so when there is none to take.
class BatchXmlRoad : public XmlOutputsRoad {
protected:
    int batch(const std::string& template_line, const std::string& output = "Batch.xml") {
        rt::write_file(base + "/KestApps.dat", "[SYSTEM]\r\nFileCreatedBy=XmlRoad\r\nCompanyNumber=9\r\nAction=XML\r\n"
                                               "OutputFile=" + output + "\r\n" + template_line +
                                                   "[CLIENT]\r\nClientFirstName=Alice\r\nClientLastName=Demo\r\n");
        return run(prog + "/AlmaDesk");
    }
    std::string log() const { return rt::read_file(base + "/KestApps.log"); }
};

TEST_F(BatchXmlRoad, NoTemplateNamedTakesTheCarriersTemplate) {
    ASSERT_EQ(batch(""), 0) << log();
    const std::string output = prog + "/Batch.xml";
    ASSERT_TRUE(fs::exists(output)) << log();
    EXPECT_EQ(plat::run_tool("xmllint --noout '" + prog + "/Template1.xsl'").rc, 0);
    EXPECT_EQ(plat::run_tool("xmllint --noout '" + output + "'").rc, 0) << rt::read_file(output);
    EXPECT_EQ(count_nodes(output, "/Illustration/Client[Name='Demo, Alice']"), 1) << rt::read_file(output);
    EXPECT_EQ(count_nodes(output, "/Illustration/Policy[Product='Larkspur Flex UL']"), 1);
    EXPECT_GT(count_nodes(output, "/Illustration/Ledger/Column/Value[@year='1']"), 3);
    EXPECT_NE(log().find("'Demo, Alice' - ledger printed."), std::string::npos) << log();
}

TEST_F(BatchXmlRoad, NoTemplateNamedAndNoneInstalledNamesTheDefault) {
    fs::remove(prog + "/Template1.xsl");
    EXPECT_EQ(batch(""), 1);
    EXPECT_NE(log().find("Template1.xsl"), std::string::npos) << log();
    EXPECT_NE(log().find("ledger NOT printed."), std::string::npos) << log();
}

TEST_F(BatchXmlRoad, ANamedTemplateThatIsMissingIsNamedInTheLog) {
    EXPECT_EQ(batch("XMLTemplate=Missing.xsl\r\n"), 1);
    EXPECT_NE(log().find("Missing.xsl"), std::string::npos) << log();
    EXPECT_FALSE(fs::exists(prog + "/Batch.xml"));
}

// A full path, as an outside program gives it for a PDF, is taken as given: the result goes
// there.
TEST_F(BatchXmlRoad, AnAbsoluteOutputFileIsWrittenWhereItNames) {
    fs::create_directories(base + "/results");
    const std::string output = base + "/results/Alice.xml";
    ASSERT_EQ(batch("", output), 0) << log();
    ASSERT_TRUE(fs::exists(output)) << log();
    EXPECT_EQ(plat::run_tool("xmllint --noout '" + output + "'").rc, 0);
    EXPECT_EQ(count_nodes(output, "/Illustration/Client[Name='Demo, Alice']"), 1) << rt::read_file(output);
    EXPECT_NE(log().find("'Demo, Alice' - ledger printed."), std::string::npos) << log();
}

TEST_F(BatchXmlRoad, AnAbsoluteTemplateIsTakenWhereverItLies) {
    rt::write_file(prog + "/identity.xsl", kIdentity);
    ASSERT_EQ(batch("XMLTemplate=" + prog + "/identity.xsl\r\n"), 0) << log();
    EXPECT_EQ(count_nodes(prog + "/Batch.xml", "/KestCE/TypeCodeMapping"), 1);

    fs::remove(prog + "/Batch.xml");
    rt::write_file(base + "/outside.xsl", kIdentity);
    ASSERT_EQ(batch("XMLTemplate=" + base + "/outside.xsl\r\n"), 0) << log();
    EXPECT_EQ(count_nodes(prog + "/Batch.xml", "/KestCE/TypeCodeMapping"), 1);
}

// A result that cannot be written is named as the file system spells it, with the reason.
TEST_F(BatchXmlRoad, AResultThatCannotBeWrittenIsNamedAsTheFileSystemSpellsIt) {
    const std::string output = base + "/no-such-folder/Alice.xml";
    EXPECT_EQ(batch("", output), 1);
    const std::string said = log();
    EXPECT_NE(said.find("The result cannot be written: " + output + " ("), std::string::npos) << said;
    EXPECT_EQ(said.find("\\"), std::string::npos) << said;
    EXPECT_NE(said.find("ledger NOT printed."), std::string::npos) << said;
}
