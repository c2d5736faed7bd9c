#pragma once
// Test helpers of the report window: a PDF writer that notes every text and rule it is
// given, with the position and face it was drawn at, over a document that draws nothing;
// and a fresh report state on top of the workbench's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "desk/core/desk_test_fixture.h"
#include "desk/reports/fixed_report.h"
#include "desk/reports/report_state.h"
#include "desk/screens/qt_test_app.h"
#include "engine/framework/output/cls_pdf_file.h"
#include "platform/output/recording_pdf.h"

namespace desk::testing {

// "#,##0" written out by hand, apart from the runtime's formats: whole dollars, halves away
// from zero, commas between the thousands.
inline std::string grouped(double v) {
    const long long whole = std::llround(v);
    std::string digits = std::to_string(std::llabs(whole));
    for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(std::size_t(at), ",");
    return (whole < 0 ? "-" : "") + digits;
}

struct DrawnText {
    std::string text;
    int x = 0, y = 0;
    bool bold = false;
    int size = 0;
};

struct DrawnPage {
    std::vector<DrawnText> texts;
    std::vector<std::string> rules;  // the coordinates text of each DrawLine

    // The texts drawn at one y, left to right, joined by " | ".
    std::vector<std::string> lines() const {
        std::vector<std::pair<int, std::vector<const DrawnText*>>> rows;
        for (const DrawnText& t : texts) {
            auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == t.y; });
            if (it == rows.end()) rows.push_back({t.y, {&t}});
            else it->second.push_back(&t);
        }
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> out;
        for (auto& [y, row] : rows) {
            std::sort(row.begin(), row.end(), [](const DrawnText* a, const DrawnText* b) { return a->x < b->x; });
            std::string line;
            for (const DrawnText* t : row) line += (line.empty() ? "" : " | ") + t->text;
            out.push_back(line);
        }
        return out;
    }
    const DrawnText* find(const std::string& text) const {
        for (const DrawnText& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    }
};

class NotingPdf : public engine::clsPdfFile {
public:
    explicit NotingPdf(DrawnPage& page) : clsPdfFile(std::make_unique<plat::RecordingPdf>()), page_(page) {}
    void PrintToPDF(std::string_view text) override {
        if (!text.empty())
            page_.texts.push_back({std::string(text), int(CurrentX()), int(CurrentY()), FontBold(), int(FontSize())});
        clsPdfFile::PrintToPDF(text);
    }
    void DrawLine(std::string_view coordinates, rt::Integer& thick) override {
        page_.rules.emplace_back(coordinates);
        clsPdfFile::DrawLine(coordinates, thick);
    }

private:
    DrawnPage& page_;
};

class ReportTest : public WorkbenchTest {
protected:
    void SetUp() override {
        qt_app();
        WorkbenchTest::SetUp();
        reset_report_state();
        reset_fixed_report();
        inst.use_company();
        UserDir = inst.prog;
        g_strCompanyName = "Larkspur Mutual Life Insurance Company";
    }
    void TearDown() override {
        reset_fixed_report();
        reset_report_state();
        WorkbenchTest::TearDown();
    }

    // The report of g_intReportKind drawn on a noting PDF writer.
    DrawnPage draw_on_pdf() {
        DrawnPage page;
        g_makeReportPdf = [&page] { return std::make_unique<NotingPdf>(page); };
        g_blnToPdf = true;
        FixedReport report;
        report.DrawReport();
        g_blnToPdf = false;
        g_makeReportPdf = nullptr;
        return page;
    }
};

}  // namespace desk::testing
