#pragma once
// For the print engine's tests: a fresh engine and report module with the print engine's
// report lists installed, a report definition file that holds every ledger the lists name,
// and a description of the report table that a test compares whole.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/allprint/print_run.h"
#include "engine/allprint/qt_devices.h"
#include "engine/allprint/report_generation.h"
#include "engine/allprint/report_lists.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/reports_test_fixture.h"

namespace engine::testing {

class AllPrintTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        reset_print_run();
        install_qt_devices();
        reset_product_file();
        install_report_lists();
        std::vector<ReportDefinition> defs;
        for (Integer n : {2, 3, 4, 21, 22, 23, 24, 31, 32, 33, 40, 41, 108, 208, 213, 214, 215, 216, 2003, 3003})
            defs.push_back(definition(n, {{"0P"}, {"1C"}}));
        write_reports(defs);
        RiderOrder.redim(0, 212);
        RiderRecords.redim(0, 10);
    }
    void TearDown() override {
        DefaultReportFootnotes = DefaultReportColumns;
        BuildReports = nullptr;
    }

    // The case's product line and plan series, as the bridge file's product record gives them.
    static void product(const std::string& line, const std::string& series = "UL1") {
        g_strProductCode = line;
        ProductRecord.set_ProductCode(line);
        ProductRecord.set_PlanSeries(series);
        ReportCase.PlanPrefix = series;
    }

    // A rider of `amount` at slot s of the rider index block.
    static void rider_at(Integer slot, Integer rider, Single amount) {
        RiderOrder(slot) = rider;
        RiderRecords(rider).Amount = amount;
    }

    // One line per report: kind, code, third argument, title, "+" for a continuation, "u" for
    // an uncounted report, then its fields ("n" or "n/argument").
    static std::vector<std::string> reports() {
        std::vector<std::string> out;
        for (Integer r = 1; r <= ReportCount; ++r) {
            const ReportEntry& e = ReportTable(r);
            std::string line = std::to_string(e.Kind) + " " + e.Title + " " + std::to_string(e.Reserved) + " " +
                               e.Caption;
            if (e.ContinuePrevious == 1) line += " +";
            if (e.Uncounted != 0) line += " u";
            if (e.FieldCount > 0) {
                line += " [";
                for (Integer f = e.FirstField; f <= e.LastField; ++f) {
                    if (f > e.FirstField) line += " ";
                    line += std::to_string(ReportFieldCode(f));
                    if (ReportFieldValue(f) != ReportFieldCode(f)) line += "/" + std::to_string(ReportFieldValue(f));
                }
                line += "]";
            }
            out.push_back(line);
        }
        return out;
    }
};

// The demo carrier's UX reports for Demo, Alice at 45, printing policy years 1 to 10.
class DemoReportsTest : public AllPrintTest {
protected:
    void SetUp() override {
        AllPrintTest::SetUp();
        for (const char* file : {"SYFOOTW.ITF", "UXFOOTW.ITF", "UXLedg.RPT"})
            std::filesystem::copy_file(std::string(KEST_PROG_DIR) + "/" + file, prog(file),
                                       std::filesystem::copy_options::overwrite_existing);
        // The narrative page's graph, from the graph folder the footnote file names.
        std::filesystem::create_directories(root_ / "Alma/Graphs");
        std::filesystem::copy_file(std::string(KEST_PROG_DIR) + "/Graphs/Report1.gra", root_ / "Alma/Graphs/Report1.gra",
                                   std::filesystem::copy_options::overwrite_existing);
        ProductFootnotePath = prog("UXFOOTW.ITF");
        ReportFilePath = prog("UXLedg.RPT");
        product("UX");
        g_intIssueAge = 45;
        g_intMaturityAge = 99;
        DefaultLastYear = 55;
        AllocateLedgerColumns();
        ClientData(cf::ClientName) = "Demo, Alice";
        ReportText(rpt::InsuredName) = "Alice Demo";  // the name as the pages print it, first name first
        ReportText(rpt::RiderCodes) = "NONE";  // no riders: the footnotes add no rider summary
        print_years(1, 10);
    }
};

}  // namespace engine::testing
