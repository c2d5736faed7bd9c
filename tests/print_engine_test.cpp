// The print engine end to end: the demo client calculated and printed to PDF by the
// workbench's batch road with no display, the PDF checked with qpdf and the poppler tools
// and its ledger values compared with the bridge file; and the failures that must leave
// one line in the error file, no PDF and a failed exit.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/session_lock.h"
#include "engine/framework/reports/report_definition.h"
#include "platform/output/tool_run.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/runnable_tree_copy.h"

namespace {

namespace fs = std::filesystem;

// The batch road on a copy of the runnable tree.
class PrintRoad : public kest_testing::RunnableTreeCopy {
protected:
    void SetUp() override {
        RunnableTreeCopy::SetUp();
        pdf = base + "/Demo.pdf";
        fs::remove(pdf);
    }

    // "Demo, Alice" to PDF, as scripts/run-demo asks for it.
    int print_demo_client() const {
        rt::write_file(base + "/KestApps.dat", "[SYSTEM]\r\nFileCreatedBy=PrintRoad\r\nCompanyNumber=9\r\nAction=PDF\r\n"
                                               "OutputFile=" + pdf + "\r\n[CLIENT]\r\nClientFirstName=Alice\r\n"
                                               "ClientLastName=Demo\r\n");
        return run(prog + "/AlmaDesk");
    }

    std::string pdf;
};

// The case as the print engine reads it, through the project's own bridge reader.
void load_bridge(const std::string& path) {
    engine::ControlText.redim(1, engine::kMinControlTexts);
    engine::g_intEngineError = 0;
    engine::LoadBridgeFile(path);
    ASSERT_EQ(engine::g_intEngineError, 0) << engine::ReportText(231);
}

// The columns of ledger report `number`, in print order, as column codes ("0P", "11Z").
std::vector<std::string> ledger_columns(const std::string& rpt, engine::Integer number) {
    const std::string bytes = rt::read_file(rpt);
    rt::ByteReader in(bytes);
    while (!in.at_end()) {
        engine::ReportDefinition def;
        engine::read_report_definition(in, def);
        if (def.ReportNumber != number) continue;
        std::vector<std::string> codes;
        for (engine::Integer c = 1; c <= def.ColumnCount; ++c)
            codes.push_back(std::to_string(def.ColumnNumber(c)) + rt::Trim(def.ColumnGroup(c)));
        return codes;
    }
    return {};
}

// A printed amount ("$1,234", "(12)", "4.50%") as a number and its decimals.
bool amount_of(std::string token, double& value, int& decimals) {
    bool negative = false;
    if (token.size() > 2 && token.front() == '(' && token.back() == ')') {
        negative = true;
        token = token.substr(1, token.size() - 2);
    }
    std::string digits;
    for (char ch : token)
        if (ch != '$' && ch != ',' && ch != '%') digits += ch;
    if (!std::regex_match(digits, std::regex(R"(-?\d+(\.\d+)?)"))) return false;
    const std::size_t point = digits.find('.');
    decimals = point == std::string::npos ? 0 : int(digits.size() - point - 1);
    value = std::stod(digits) * (negative ? -1 : 1);
    return true;
}

TEST_F(PrintRoad, TheDemoClientEndsInAPdfThatStandardToolsAccept) {
    ASSERT_EQ(print_demo_client(), 0);
    const std::vector<std::string> log = lines_of(base + "/KestApps.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "'Demo, Alice' - ledger printed.");
    EXPECT_FALSE(fs::exists(prog + "/Control.ERR"));
    ASSERT_TRUE(fs::exists(pdf));

    EXPECT_EQ(plat::run_tool("qpdf --check '" + pdf + "'").rc, 0);
    const std::string info = plat::tool_output("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page size:\s+612 x 792 pts \(letter\))"))) << info;
    // Every font row of pdffonts says "yes" in its embedded column.
    const std::vector<std::string> fonts = rt::Split(plat::tool_output("pdffonts '" + pdf + "'"), "\n");
    ASSERT_GT(fonts.size(), 2u);
    for (std::size_t i = 2; i < fonts.size(); ++i) {
        if (rt::Trim(fonts[i]).empty()) continue;
        EXPECT_TRUE(std::regex_search(fonts[i], std::regex(R"(\S+\s+(yes)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$)")))
            << fonts[i];
    }
    const std::string outline = plat::tool_output("qpdf --json --json-key=outlines '" + pdf + "'");
    EXPECT_NE(outline.find("\"title\": \"Cover Page\""), std::string::npos) << outline;
    EXPECT_NE(outline.find("\"title\": \"Tabular Detail\""), std::string::npos) << outline;

    const std::vector<std::string> pages = plat::pdf_page_texts(pdf);
    const std::size_t n = pages.size();
    ASSERT_GE(n, 3u);
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+" + std::to_string(n) + "\n"))) << info;
    for (std::size_t k = 0; k < n; ++k) {
        const std::string& page = pages[k];
        EXPECT_NE(page.find("Page " + std::to_string(k + 1) + " of " + std::to_string(n)), std::string::npos)
            << "page " << k + 1 << ":\n" << page;
        for (const char* code : {"@FI", "{", "xx"}) EXPECT_EQ(page.find(code), std::string::npos) << code << " on page " << k + 1;
    }
    load_bridge(prog + "/Larkspur/Control.Prt");
    const std::string company = rt::Trim(engine::ReportText(192));
    EXPECT_NE(pages[0].find("Alice Demo"), std::string::npos) << pages[0];
    if (!company.empty()) { EXPECT_NE(pages[0].find(company), std::string::npos) << pages[0]; }
}

// Each ledger row's year, age and values against the bridge file: the rows are exactly the
// years marked printed (10Z), and every value the bridge's, rounded as the mask shows it.
TEST_F(PrintRoad, LedgerRowsHoldTheBridgeFilesValuesForExactlyThePrintedYears) {
    ASSERT_EQ(print_demo_client(), 0);
    load_bridge(prog + "/Larkspur/Control.Prt");
    const engine::Integer issue_age = engine::Integer(rt::Val(engine::ReportText(2)));
    const engine::Integer years = engine::ProductRecord.MaturityAge() - issue_age + 1;
    std::set<int> printed;
    const engine::Integer flags = engine::ColumnByCode("10Z");
    for (engine::Integer y = 1; y <= years; ++y)
        if (engine::LedgerMatrix(flags, y) == 1) printed.insert(y);
    ASSERT_FALSE(printed.empty());

    const std::vector<std::string> codes = ledger_columns(prog + "/UXLedg.RPT", 2);
    ASSERT_GE(codes.size(), 3u);
    ASSERT_EQ(codes[0], "12Z");  // the policy year opens each row
    std::set<int> seen;
    const std::regex row(R"(^\s*(\d+)\s+\d+\s+\S.*$)");
    const std::vector<std::string> pages = plat::pdf_page_texts(pdf);
    for (std::size_t k = 1; k < pages.size(); ++k) {
        if (pages[k].find("Tabular Detail") == std::string::npos) continue;
        for (const std::string& line : rt::Split(pages[k], "\n")) {
            if (!std::regex_match(line, row)) continue;
            std::vector<std::string> tokens;
            for (const std::string& t : rt::Split(rt::Trim(std::regex_replace(line, std::regex(R"(\s+)"), " ")), " "))
                if (std::regex_search(t, std::regex(R"(\d)"))) tokens.push_back(t);  // markers ("*", "X") are no values
            const int year = std::stoi(tokens[0]);
            ASSERT_EQ(tokens.size(), codes.size()) << line;
            seen.insert(year);
            const engine::Integer age = issue_age + year - 1;
            for (std::size_t c = 0; c < codes.size(); ++c) {
                double printed_value = 0;
                int decimals = 0;
                ASSERT_TRUE(amount_of(tokens[c], printed_value, decimals)) << tokens[c] << " in " << line;
                const double bridge = engine::LedgerMatrix(engine::ColumnByCode(codes[c]), age);
                EXPECT_NEAR(printed_value, bridge, 0.5 * std::pow(10.0, -decimals) + 1e-9)
                    << "year " << year << " column " << codes[c];
            }
        }
    }
    EXPECT_EQ(seen, printed);
}

struct Failure {
    const char* name;
    void (*make)(const std::string& base, const std::string& prog);
};

// The print engine alone on a session the batch left behind, spoilt one way at a time.
TEST_F(PrintRoad, FailuresLeaveOneErrorLineNoPdfAndAFailedExit) {
    ASSERT_EQ(print_demo_client(), 0);
    ASSERT_TRUE(fs::exists(pdf));
    const std::string kept = base + "/kept";
    kest_testing::copy_runnable_tree(prog, kept);
    const std::vector<Failure> failures = {
        {"missing CMP.OPT", [](const std::string&, const std::string& p) { fs::remove(p + "/CMP.OPT"); }},
        {"PDF folder that cannot be written",
         [](const std::string& b, const std::string& p) {
             engine::ControlFileData d;
             ASSERT_EQ(engine::read_control_data(p + "/Control.txt", d), 0);
             d.text(6) = b + "/KestApps.dat/Demo.pdf";  // a file where the folder should be
             engine::write_control_data(p + "/Control.txt", d);
         }},
        {"damaged bridge file",
         [](const std::string&, const std::string& p) {
             const std::string bridge = p + "/Larkspur/Control.Prt";
             const std::string bytes = rt::read_file(bridge);
             rt::write_file(bridge, bytes.substr(0, bytes.size() / 3));
         }},
        {"damaged report font",
         [](const std::string&, const std::string& p) {
             rt::write_file(p + "/Fonts/LiberationSans-Regular.ttf", std::string(3000, 'x'));
         }},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        fs::remove_all(prog);
        kest_testing::copy_runnable_tree(kept, prog);
        fs::remove(pdf);
        f.make(base, prog);
        EXPECT_NE(run(prog + "/FolioFive", {"SessionID=Control"}), 0);
        EXPECT_EQ(lines_of(prog + "/Control.ERR").size(), 1u);
        EXPECT_FALSE(fs::exists(pdf));
        EXPECT_FALSE(fs::exists(base + "/KestApps.dat/Demo.pdf"));
    }
    // A run stopped half way through its pages leaves the earlier document as it was.
    fs::remove_all(prog);
    kest_testing::copy_runnable_tree(kept, prog);
    ASSERT_EQ(run(prog + "/FolioFive", {"SessionID=Control"}), 0);
    const std::string earlier = rt::read_file(pdf);
    rt::write_file(prog + "/Fonts/LiberationSans-Regular.ttf", std::string(3000, 'x'));
    EXPECT_NE(run(prog + "/FolioFive", {"SessionID=Control"}), 0);
    EXPECT_NE(rt::read_file(prog + "/Control.ERR").find(prog + "/Fonts/LiberationSans-Regular.ttf"), std::string::npos);
    EXPECT_EQ(rt::read_file(pdf), earlier);
}

// A batch's PDF always appends: named after a file that is not a PDF, the join with it fails,
// the file stays byte for byte and every client says why, however its clients are run.
TEST_F(PrintRoad, ABatchIntoAFileThatIsNotAPdfLeavesItAsItWasAndSaysSo) {
    const std::string notes = base + "/notes.pdf", kept = "notes kept by the agent\r\n";
    rt::write_file(notes, kept);
    std::string batch =
        "[SYSTEM]\r\nFileCreatedBy=PrintRoad\r\nCompanyNumber=9\r\nAction=PDF\r\nOutputFile=" + notes + "\r\n";
    for (const std::string name : {"Alice", "Brian"})
        batch += "[CLIENT]\r\nClientFirstName=" + name + "\r\nClientLastName=Demo\r\n";
    rt::write_file(base + "/KestApps.dat", batch);
    EXPECT_EQ(run(prog + "/AlmaDesk"), 1) << "no client printed";
    EXPECT_EQ(rt::read_file(notes), kept);
    std::vector<std::string> errors;
    for (const std::string& line : lines_of(base + "/KestApps.log"))
        if (line.find("**ERROR**") != std::string::npos) errors.push_back(line);
    const std::string why =
        " - **ERROR** - PDF file access error:  '" + notes + "' (the earlier document could not be joined to the new pages)";
    const std::string not_printed = " - **ERROR** - ledger NOT printed.";
    EXPECT_EQ(errors, (std::vector<std::string>{"'Demo, Alice'" + why, "'Demo, Alice'" + not_printed,
                                                "'Demo, Brian'" + why, "'Demo, Brian'" + not_printed}));
    for (const auto& e : fs::directory_iterator(base))
        EXPECT_NE(e.path().filename().string().rfind("notes.pdf.", 0), 0u) << e.path() << " was left beside it";
}

TEST_F(PrintRoad, SessionNamesThatCouldLeaveTheUserFolderAreRefused) {
    EXPECT_EQ(run(prog + "/FolioFive", {"SessionID=../x"}), 2);
    EXPECT_FALSE(fs::exists(base + "/x.ERR"));
}

TEST_F(PrintRoad, ASecondCopyForTheSameSessionIsRefusedAndLeavesTheFirstOnesFilesAlone) {
    ASSERT_EQ(print_demo_client(), 0);
    fs::remove(pdf);
    engine::SessionLock first;
    ASSERT_EQ(first.acquire(prog, "Control"), engine::SessionLock::Result::held);
    EXPECT_EQ(run(prog + "/FolioFive", {"SessionID=Control"}), 3);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_FALSE(fs::exists(prog + "/Control.ERR"));
    first.release();
    EXPECT_EQ(run(prog + "/FolioFive", {"SessionID=Control"}), 0);
    EXPECT_TRUE(fs::exists(pdf));
}

}  // namespace
